// A per-user settings store addressed by application, section and key.
// Section and key names compare without regard to case.
#pragma once

#include <string>
#include <string_view>

namespace trivole {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::string read(std::string_view application, std::string_view section, std::string_view key,
                             std::string_view fallback) = 0;
    virtual void save(std::string_view application, std::string_view section, std::string_view key,
                      std::string_view value) = 0;
};

}  // namespace trivole
