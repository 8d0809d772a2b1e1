// The computer's decision: the chooser of each phase at each level, as
// joue_rouge calls it, on positions where every strategy of the level scans
// and misses, so that the level's whole chain runs before the last rule
// answers (the slowest case). The chooser also builds and encodes its report
// line; the file write is left out (see bench/README.md).
#include <benchmark/benchmark.h>

#include "bench/banc_bench.h"
#include "records/rapport.h"

namespace trivole::bench {
namespace {

enum Phase { pose = 0, glisse = 1, saut = 2 };

void disposer(Banc& b, int phase) {
    switch (phase) {
        case pose:
            // Four pieces a side, no two of one colour on a line.
            b.position({{0, 8}, {1, 3}, {2, 21}, {3, 13}, {9, 0}, {10, 10}, {11, 19}, {12, 6}});
            b.jeu.bleus_poses = 4;
            b.jeu.prochain_rouge = 13;
            b.jeu.phase_rouge = POSE;
            break;
        case glisse:
            // Nine a side, six empty points, no line to complete or block;
            // the first red piece that can slide is the seventh.
            b.position({{0, 23},
                        {1, 4},
                        {2, 18},
                        {3, 13},
                        {4, 11},
                        {5, 7},
                        {6, 15},
                        {7, 6},
                        {8, 20},
                        {9, 22},
                        {10, 12},
                        {11, 5},
                        {12, 19},
                        {13, 14},
                        {14, 21},
                        {15, 17},
                        {16, 9},
                        {17, 1}});
            b.jeu.bleus_poses = 9;
            b.jeu.prochain_rouge = nb_pions;
            b.jeu.phase_rouge = GLISSE;
            break;
        default:
            // Red down to three, blue to five, no two of one colour on a line.
            b.position({{0, 1}, {1, 20}, {2, 23}, {3, 15}, {4, 10}, {9, 6}, {10, 4}, {11, 17}});
            b.jeu.bleus_poses = 9;
            b.jeu.prochain_rouge = nb_pions;
            b.jeu.plateau.bleus_restants = 5;
            b.jeu.plateau.rouges_restants = 3;
            b.jeu.phase_rouge = SAUT;
            break;
    }
}

void BM_Decision(benchmark::State& state) {
    const int phase = static_cast<int>(state.range(0));
    ServicesSansFichier systeme;
    Banc b(systeme);
    disposer(b, phase);
    b.jeu.niveau = static_cast<octet>(state.range(1));
    Jeu& jeu = b.jeu;
    for (auto _ : state) {
        jeu.trouve = FAUX;
        switch (phase) {
            case pose: jeu.pose_rouge(); break;
            case glisse: jeu.glisse_rouge(); break;
            default: jeu.saute_rouge(); break;
        }
        benchmark::DoNotOptimize(jeu.case_arrivee);
    }
    if (!jeu.partie_en_cours() || jeu.case_arrivee == AUCUN) state.SkipWithError("no move was chosen");
    state.SetLabel(jeu.rapport.ligne);
}
BENCHMARK(BM_Decision)->ArgNames({"phase", "niveau"})->ArgsProduct({{pose, glisse, saut}, {0, 1, 2, 3}});

// The same decisions without their report line: the level's strategies in
// the order the choosers try them, then the last rule. This is the search
// itself; what is left of it is reading the board and the pieces' in-play
// flags from the window.
void BM_Strategies(benchmark::State& state) {
    const int phase = static_cast<int>(state.range(0));
    const int niveau = static_cast<int>(state.range(1));
    ServicesSansFichier systeme;
    Banc b(systeme);
    disposer(b, phase);
    Jeu& jeu = b.jeu;
    jeu.niveau = static_cast<octet>(niveau);
    for (auto _ : state) {
        jeu.trouve = FAUX;
        switch (phase) {
            case pose:
                if (niveau >= 1) jeu.pose_complete();
                if (niveau >= 2 && jeu.trouve == FAUX) jeu.pose_bloque();
                if (niveau >= 3 && jeu.trouve == FAUX) jeu.pose_parcours();
                if (jeu.trouve == FAUX) jeu.case_arrivee = jeu.premiere_case_vide();
                break;
            case glisse:
                if (niveau >= 1) jeu.glisse_complete();
                if (niveau == 2 && jeu.trouve == FAUX) jeu.glisse_bloque();
                if (niveau >= 3 && jeu.trouve == FAUX) jeu.glisse_bloque_choix();
                if (jeu.trouve == FAUX) jeu.glisse_premier();
                break;
            default:
                jeu.saute_complete();
                if (niveau >= 2 && jeu.trouve == FAUX) jeu.saute_bloque();
                if (jeu.trouve == FAUX) {
                    for (int id = premier_rouge; id < nb_pions; ++id) {
                        if (!b.ui.enabled(ctl::rouge(id))) continue;
                        jeu.case_depart = jeu.plateau.place_pion[id];
                        break;
                    }
                    jeu.case_arrivee = jeu.premiere_case_vide();
                }
                break;
        }
        benchmark::DoNotOptimize(jeu.case_arrivee);
        benchmark::DoNotOptimize(jeu.case_depart);
    }
    if (jeu.case_arrivee == AUCUN) state.SkipWithError("no move was chosen");
}
BENCHMARK(BM_Strategies)->ArgNames({"phase", "niveau"})->ArgsProduct({{pose, glisse, saut}, {0, 1, 2, 3}});

// The share of a decision that is its report line: built, encoded, not written.
void BM_LigneDuRapport(benchmark::State& state) {
    ServicesSansFichier systeme;
    Fenetre fenetre(systeme);
    Rapport rapport(systeme, fenetre);
    for (auto _ : state) {
        rapport.glisse(true, 5, 12);
        benchmark::DoNotOptimize(rapport.ligne.data());
    }
}
BENCHMARK(BM_LigneDuRapport);

}  // namespace
}  // namespace trivole::bench
