// The per-user settings store: one INI file per application in the user's
// configuration directory ($XDG_CONFIG_HOME when it is an absolute path, else
// ~/.config), <directory>/<application>/<application>.ini.
//
// QSettings reads and prints the INI format, but only ever on a private copy
// of the file: on the file itself it would wait without end for its lock,
// open a fifo and wait there, read a file of any size whole, and save by
// renaming a new file over whatever a link points to. The person's file is
// read and written by platform/fichiers.h instead, which only ever touches a
// regular file and waits a bounded time for the lock. What could not be read
// or saved is said on standard error, each reason once per run; the game
// goes on with its defaults, or without saving.
//
// QSettings compares section and key names with their case on this system;
// the store promises that it does not. Every read and save therefore looks up
// the entry whose names match without regard to case and uses the names it
// finds in the file, so ("config", "niveau") and ("Config", "Niveau") are the
// same entry, also in the file.
#pragma once

#include <QString>
#include <chrono>
#include <set>
#include <string>
#include <string_view>

#include "platform/settings_store.h"

namespace trivole {

class QtSettingsStore : public SettingsStore {
public:
    // How long a save waits for another program's lock on the file; once a
    // wait has run out, later saves of the run try once without waiting.
    static constexpr std::chrono::milliseconds attente_verrou{250};

    // The configuration directory as the environment gives it now.
    QtSettingsStore();
    explicit QtSettingsStore(QString directory);

    // The file that holds an application's settings.
    QString file(std::string_view application) const;

    // A value comes back as text: a plain string as it is (UTF-8), a list as
    // its items joined by ", ", raw bytes as they are, any other value as its
    // text if it has one, else empty. Nothing stored there can make it fail.
    // A file that is not a regular file, cannot be read or is far larger
    // than the game's counts as absent.
    std::string read(std::string_view application, std::string_view section, std::string_view key,
                     std::string_view fallback) override;
    // Writes into the existing entry whatever the case of its names, and
    // removes other entries that differ from it only by case.
    void save(std::string_view application, std::string_view section, std::string_view key,
              std::string_view value) override;

private:
    // One line on standard error, once per run for each text.
    void dire(const std::string& texte);

    QString directory_;
    std::set<std::string> dits_;
    bool attendre_verrou_ = true;
};

}  // namespace trivole
