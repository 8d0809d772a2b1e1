// A scratch directory, made current for the life of the object (the game
// writes its report in the current directory), then removed.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace trivole {

class DossierTemporaire {
public:
    DossierTemporaire() {
        std::string modele = (std::filesystem::temp_directory_path() / "trivole-XXXXXX").string();
        chemin_ = mkdtemp(modele.data());
        ancien_ = std::filesystem::current_path();
        std::filesystem::current_path(chemin_);
    }
    ~DossierTemporaire() {
        std::filesystem::current_path(ancien_);
        std::error_code ec;
        std::filesystem::remove_all(chemin_, ec);
    }
    DossierTemporaire(const DossierTemporaire&) = delete;
    DossierTemporaire& operator=(const DossierTemporaire&) = delete;
    const std::filesystem::path& chemin() const { return chemin_; }

private:
    std::filesystem::path chemin_, ancien_;
};

}  // namespace trivole
