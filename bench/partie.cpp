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
    std::unique_ptr<FenetreMemoire> ui = mode == controles_et_fichier
                                             ? std::make_unique<FenetreMemoire>()
                                             : std::make_unique<FenetreSansFichier>();
    Banc b(*ui);
    Jeu& jeu = b.jeu;
    ui->scroll_to(niveau);
    outils::Hasard hasard(graine);
    outils::Joueur joueur(jeu, *ui, hasard);
    joueur.par_pixels(mode == pixels);

    long actions = 0, tics = 0, parties = 0;
    for (auto _ : state) {
        // The same game every time: same seed, and the person starts.
        hasard = outils::Hasard(graine);
        jeu.qui = 1;
        ui->boxes.clear();
        ui->click(ctl::BoutonDepart);
        joueur.nouvelle_partie();
        int n = 0;
        while (jeu.partie_en_cours() && n < actions_max) {
            if (ui->timer_enabled(Timer::cadence)) {
                ui->advance(20);
                ++tics;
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
        state.counters["timer_steps"] = static_cast<double>(tics) / static_cast<double>(parties);
        state.SetLabel(ui->boxes.empty() ? "" : ui->boxes.back().text);
    }
}
BENCHMARK(BM_Partie)
    ->ArgNames({"niveau", "mode"})
    ->ArgsProduct({{0, 1, 2, 3}, {pixels, controles, controles_et_fichier}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace trivole::bench
