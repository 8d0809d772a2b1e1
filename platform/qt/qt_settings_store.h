// The per-user settings store on QSettings: one INI file per application in
// the user's configuration directory ($XDG_CONFIG_HOME, else ~/.config),
// <directory>/<application>/<application>.ini.
//
// QSettings compares section and key names with their case on this system;
// the store promises that it does not. Every read and save therefore looks up
// the entry whose names match without regard to case and uses the names it
// finds in the file, so ("config", "niveau") and ("Config", "Niveau") are the
// same entry, also in the file.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "platform/settings_store.h"

namespace trivole {

class QtSettingsStore : public SettingsStore {
public:
    // The configuration directory as the environment gives it now.
    QtSettingsStore();
    explicit QtSettingsStore(QString directory);

    // The file that holds an application's settings.
    QString file(std::string_view application) const;

    // A value comes back as text: a plain string as it is (UTF-8), a list as
    // its items joined by ", ", raw bytes as they are, any other value as its
    // text if it has one, else empty. Nothing stored there can make it fail.
    std::string read(std::string_view application, std::string_view section, std::string_view key,
                     std::string_view fallback) override;
    // Writes into the existing entry whatever the case of its names, and
    // removes other entries that differ from it only by case.
    void save(std::string_view application, std::string_view section, std::string_view key,
              std::string_view value) override;

private:
    QString directory_;
};

}  // namespace trivole
