// A game on the in-memory window, started in a fresh temporary directory
// (where it writes RAPPORT.TXT), with helpers to set up positions and to read
// the report back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/jeu.h"
#include "platform/memory/memory_platform.h"
#include "records/cp1252.h"

namespace trivole::test {

// Changes into a new temporary directory for the life of the object.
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
    const std::filesystem::path& chemin() const { return chemin_; }

private:
    std::filesystem::path chemin_, ancien_;
};

inline std::string lire_fichier(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// The report's lines as the program meant them: CR LF split, Windows-1252 text
// compared through its encoder.
inline std::string octets(std::initializer_list<std::string> lignes) {
    std::string s;
    for (const std::string& l : lignes) s += vers_cp1252(l) + "\r\n";
    return s;
}

class Banc : public ::testing::Test {
protected:
    void SetUp() override { demarrer(); }

    // Starts the program afresh on the same window and settings.
    void demarrer() {
        jeu = std::make_unique<Jeu>(ui);
        ui.connect(jeu.get());
        jeu->Form_Load();
    }

    std::string rapport() const { return lire_fichier(dossier.chemin() / "RAPPORT.TXT"); }

    // Runs the computer's move animation to its end.
    void fin_du_coup() {
        for (int i = 0; i < 100 && ui.timer_enabled(Timer::cadence); ++i) ui.advance(20);
    }

    // A point click as the person makes it, then the computer's reply.
    void jouer_case(int p) {
        ui.click(ctl::loge(p));
        fin_du_coup();
    }

    // Lays out a position directly: each (piece, point) put in play on its point.
    // The record's counters are rebuilt from it; every other piece is off board.
    void position(std::initializer_list<std::pair<int, int>> pieces) {
        Jeu& j = *jeu;
        j.init_jeu();
        for (int id = 0; id < nb_pions; ++id) ui.set_enabled(ctl::pion(id), false);
        for (auto [id, p] : pieces) {
            j.plateau.loges[p] = static_cast<octet>(id);
            j.plateau.place_pion[id] = static_cast<octet>(p);
            ui.set_enabled(ctl::pion(id), true);
            ui.set_visible(ctl::pion(id), true);
            for (int k = 0; k < 2; ++k) {
                const int t = j.trivoles_de_case[k][p];
                ++j.plateau.pions_par_trivole[t];
                ++(est_rouge(id) ? j.plateau.rouges_par_trivole : j.plateau.bleus_par_trivole)[t];
            }
        }
        ui.set_text(ctl::StatutRouge, "GLISSE");
        ui.set_text(ctl::StatutBleu, "GLISSE");
    }

    DossierTemporaire dossier;
    MemoryPlatform ui;
    std::unique_ptr<Jeu> jeu;
};

}  // namespace trivole::test
