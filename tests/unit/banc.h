// A run of the game over a system in memory, started in a fresh temporary
// directory (where it writes RAPPORT.TXT), with helpers to set up positions
// and to read the report back.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/jeu.h"
#include "core/seance.h"
#include "platform/memory/services_memoire.h"
#include "tools/dossier_temporaire.h"
#include "tools/position.h"
#include "tools/reference_cp1252.h"

namespace trivole::test {

inline std::string lire_fichier(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// The report's lines as the program meant them: each ended by CR LF, its
// letters in Windows-1252 as the C library converts them. Never through the
// game's own encoder, whose faults would then be expected too.
inline std::string octets(const std::vector<std::string>& lignes) {
    outils::ReferenceCp1252 cp1252;
    std::string s;
    for (const std::string& l : lignes) s += cp1252(l) + "\r\n";
    return s;
}

// The lines of a text file of the tests' data (UTF-8, one line each, as
// tests/donnees holds them). A file that cannot be read fails the test that
// asks for it rather than passing for an empty one.
inline std::vector<std::string> lire_lignes(const std::filesystem::path& p) {
    std::ifstream f(p);
    if (!f) throw std::runtime_error("cannot read " + p.string());
    std::vector<std::string> lignes;
    for (std::string l; std::getline(f, l);) lignes.push_back(l);
    return lignes;
}

// A side's phase as the names of parameterised tests spell it.
inline std::string nom_phase(octet phase) {
    switch (phase) {
        case POSE: return "Pose";
        case GLISSE: return "Glisse";
        case SAUT: return "Saut";
    }
    return "Phase" + std::to_string(phase);
}

// A case of the turn handed to blue, in a table of cases: blue's phase, and
// the turn state and the prompt it must then find. Named by phase and state.
struct InviteAttendue {
    octet phase_bleu;
    octet etat;
    const char* invite;
    std::string nom() const { return nom_phase(phase_bleu) + "Etat" + std::to_string(etat); }
};
inline void PrintTo(const InviteAttendue& c, std::ostream* os) { *os << c.nom(); }

// The system in memory, which also notes what the window showed when each
// message box came up: the order of a box and the texts around it matters.
class ServicesTemoins : public ServicesMemoire {
public:
    struct Vu {
        std::string quoi_faire, statut_rouge, statut_bleu;
        bool niveau_visible;
    };
    const Fenetre* fenetre = nullptr;
    std::vector<Vu> vus;                                  // one per entry of `boxes`
    std::function<void(std::string_view)> a_l_ouverture;  // told as each box opens

protected:
    void show_message_box(std::string_view texte, std::string_view titre) override {
        if (fenetre != nullptr) {
            vus.push_back({fenetre->text(ctl::QUOI_FAIRE), fenetre->text(ctl::StatutRouge),
                           fenetre->text(ctl::StatutBleu), fenetre->visible(ctl::ScrollNiveau)});
        }
        if (a_l_ouverture) a_l_ouverture(texte);
        ServicesMemoire::show_message_box(texte, titre);
    }
};

class Banc : public ::testing::Test {
protected:
    Banc() { nouvelle_execution(); }
    void SetUp() override { demarrer(); }

    // Starts the program afresh: a new run, its own system and window, with
    // the same stored settings and current directory.
    void demarrer() {
        nouvelle_execution();
        seance->demarrer();
    }

    // A run of the program, not started yet.
    void nouvelle_execution() {
        seance.reset();
        systeme = std::make_unique<ServicesTemoins>();
        systeme->settings = stockage;
        seance = std::make_unique<Seance>(*systeme);
        systeme->fenetre = &seance->fenetre;
        sys = systeme.get();
        ui = &seance->fenetre;
        jeu = &seance->jeu;
    }

    std::string rapport() const { return lire_fichier(dossier.chemin() / "RAPPORT.TXT"); }

    // Runs the computer's move animation to its end.
    void fin_du_coup() { seance->finir_le_coup(); }

    // A point click as the person makes it, then the computer's reply.
    void jouer_case(int p) {
        ui->click(ctl::loge(p));
        fin_du_coup();
    }

    // Lays out a position directly: each (piece, point) put in play on its point.
    // The record's counters are rebuilt from it; every other piece is off board.
    void position(const std::vector<std::pair<int, int>>& pieces) { disposer_position(*jeu, pieces); }

    // A position in the middle of a game: the pieces as position() lays them,
    // both phases with their status words, the counts that go with them (in
    // the placing phase the next piece of a side follows its highest id on the
    // board; later, a side's pieces on the board are all it has left), and the
    // turn state.
    void situation(const std::vector<std::pair<int, int>>& pieces, octet phase_bleu, octet phase_rouge,
                   octet etat) {
        jeu->disposer_reserves();  // the pieces off the board wait in their slots
        position(pieces);
        Jeu& j = *jeu;
        for (auto [id, p] : pieces) ui->set_back_color(ctl::pion(id), rgb(128, 192, 192));
        int bleus = 0, rouges = 0, prochain_bleu = 0, prochain_rouge = premier_rouge;
        for (auto [id, p] : pieces) {
            if (est_rouge(id)) {
                ++rouges;
                prochain_rouge = std::max(prochain_rouge, id + 1);
            } else {
                ++bleus;
                prochain_bleu = std::max(prochain_bleu, id + 1);
            }
        }
        const char* const statut[] = {"POSE", "GLISSE", "SAUT"};
        j.phase_bleu = phase_bleu;
        j.phase_rouge = phase_rouge;
        ui->set_text(ctl::StatutBleu, statut[phase_bleu]);
        ui->set_text(ctl::StatutRouge, statut[phase_rouge]);
        j.bleus_poses = static_cast<octet>(phase_bleu == POSE ? prochain_bleu : 9);
        j.prochain_rouge = static_cast<octet>(phase_rouge == POSE ? prochain_rouge : nb_pions);
        j.plateau.bleus_restants = static_cast<octet>(phase_bleu == POSE ? 9 : bleus);
        j.plateau.rouges_restants = static_cast<octet>(phase_rouge == POSE ? 9 : rouges);
        j.etat = etat;
    }

    // The centre of point p, where a person clicks it: the point itself, or the
    // piece that covers it.
    int centre_x(int p) const { return ui->left(ctl::loge(p)) + ui->state(ctl::loge(p)).width / 2; }
    int centre_y(int p) const { return ui->top(ctl::loge(p)) + ui->state(ctl::loge(p)).height / 2; }

    // Clicks the centre of each point in turn, each followed by the end of the
    // computer's reply: the way a person plays a whole game.
    void jouer(const std::vector<int>& points) {
        for (int p : points) {
            ui->click_at(centre_x(p), centre_y(p));
            fin_du_coup();
        }
    }

    // What every end of a game leaves: no game runs, nothing moves, and the
    // level can be chosen again.
    void verifier_fin_de_partie() const {
        EXPECT_EQ(jeu->etat, 0);
        EXPECT_EQ(ui->text(ctl::QUOI_FAIRE), "FIN de Partie");
        EXPECT_EQ(ui->text(ctl::StatutRouge), "ATTENTE");
        EXPECT_EQ(ui->text(ctl::StatutBleu), "ATTENTE");
        EXPECT_TRUE(ui->visible(ctl::ScrollNiveau));
        EXPECT_FALSE(sys->timer_enabled(Timer::cadence));
    }

    // The report's text after its first `depuis` bytes.
    std::string rapport_depuis(std::size_t depuis) const { return rapport().substr(depuis); }

    DossierTemporaire dossier;
    ReglagesEnMemoire reglages;
    SettingsStore* stockage = &reglages;  // where every run keeps its settings
    std::unique_ptr<ServicesTemoins> systeme;
    std::unique_ptr<Seance> seance;
    // The current run's system, window and game.
    ServicesTemoins* sys = nullptr;
    Fenetre* ui = nullptr;
    Jeu* jeu = nullptr;
};

}  // namespace trivole::test
