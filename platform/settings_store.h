// A per-user settings store addressed by application, section and key.
// Section and key names compare without regard to case.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <tuple>

namespace trivole {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::string read(std::string_view application, std::string_view section, std::string_view key,
                             std::string_view fallback) = 0;
    virtual void save(std::string_view application, std::string_view section, std::string_view key,
                      std::string_view value) = 0;
};

// The store in memory: what the tests and the tools keep between two runs of
// the program, and what the in-memory window uses when given no other.
class ReglagesEnMemoire : public SettingsStore {
public:
    std::string read(std::string_view application, std::string_view section, std::string_view key,
                     std::string_view fallback) override;
    void save(std::string_view application, std::string_view section, std::string_view key,
              std::string_view value) override;

private:
    using Cle = std::tuple<std::string, std::string, std::string>;
    static Cle cle(std::string_view application, std::string_view section, std::string_view key);
    std::map<Cle, std::string> valeurs_;
};

}  // namespace trivole
