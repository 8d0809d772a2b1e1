// A whole headless game: "Départ", then the seeded person of the simulator
// against the computer until the game ends, every computer move animated
// through its ten timer ticks on the virtual clock. The person's clicks go
// either through the window's hit-testing at pixels (mode 0), or straight
// to their control (modes 1 and 2); the report is built but not written
// (modes 0 and 1), or written to RAPPORT.TXT in a scratch directory (mode 2).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/banc_bench.h"
#include "tools/dossier_temporaire.h"
#include "tools/joueur.h"

namespace trivole::bench {
namespace {

enum Mode { pixels = 0, controles = 1, controles_et_fichier = 2 };

constexpr std::uint64_t graine = 3;
constexpr int actions_max = 5000;

void BM_Partie(benchmark::State& state) {
    const int niveau = static_cast<int>(state.range(0));
    const int mode = static_cast<int>(state.range(1));
    DossierTemporaire dossier;
    std::unique_ptr<ServicesMemoire> systeme = mode == controles_et_fichier
                                                   ? std::make_unique<ServicesMemoire>()
                                                   : std::make_unique<ServicesSansFichier>();
    Banc b(*systeme);
    Jeu& jeu = b.jeu;
    Fenetre& ui = b.ui;
    ui.scroll_to(niveau);
    outils::Hasard hasard(graine);
    outils::Joueur joueur(jeu, ui, hasard);
    joueur.par_pixels(mode == pixels);

    long actions = 0, coups = 0, parties = 0;
    for (auto _ : state) {
        // The same game every time: same seed, and the person starts.
        hasard = outils::Hasard(graine);
        jeu.qui = 1;
        systeme->boxes.clear();
        ui.click(ctl::BoutonDepart);
        joueur.nouvelle_partie();
        int n = 0;
        while (jeu.partie_en_cours() && n < actions_max) {
            if (systeme->timer_enabled(Timer::cadence)) {
                b.seance.finir_le_coup();
                ++coups;
            } else {
                joueur.jouer();
                ++n;
            }
        }
        if (jeu.partie_en_cours()) {
            state.SkipWithError("the game did not end");
            break;
        }
        actions += n;
        ++parties;
    }
    if (parties > 0) {
        state.counters["person_actions"] = static_cast<double>(actions) / static_cast<double>(parties);
        state.counters["computer_moves"] = static_cast<double>(coups) / static_cast<double>(parties);
        state.SetLabel(systeme->boxes.empty() ? "" : systeme->boxes.back().text);
    }
}
BENCHMARK(BM_Partie)
    ->ArgNames({"niveau", "mode"})
    ->ArgsProduct({{0, 1, 2, 3}, {pixels, controles, controles_et_fichier}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace trivole::bench
