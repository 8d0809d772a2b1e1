// Where the controls stand in both layouts, checked through what they must
// do together rather than against their own table: each line runs through
// its three points, each letter hides behind its reserve slot, and the
// screen's width picks the layout.
#include "banc.h"
#include "window/controles.h"

namespace trivole::test {
namespace {

using namespace ctl;

struct Rectangle {
    int left, top, width, height;
    bool touche(const Rectangle& o) const {
        return left < o.left + o.width && o.left < left + width && top < o.top + o.height &&
               o.top < top + height;
    }
    bool contient(const Rectangle& o) const {
        return left <= o.left && o.left + o.width <= left + width && top <= o.top &&
               o.top + o.height <= top + height;
    }
};

class Disposition : public Banc, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        sys->screen_width_pixels = GetParam();
        seance->demarrer();
    }
    Rectangle rect(Control c) const {
        const auto& s = ui->state(c);
        return {s.left, s.top, s.width, s.height};
    }
    bool petit() const { return GetParam() < 800; }
};

TEST_P(Disposition, LaLargeurDeLEcranChoisitLaDisposition) {
    EXPECT_EQ(jeu->mini, petit() ? -1 : FAUX);
    const Rectangle loge6 = rect(loge(6));
    EXPECT_EQ(loge6.left, 64);
    EXPECT_EQ(loge6.top, petit() ? 176 : 232);
    EXPECT_EQ(loge6.width, petit() ? 34 : 44);
    // The exit panel keeps its place in both.
    EXPECT_EQ(rect(adieu).left, 472);
    EXPECT_EQ(rect(adieu).top, 344);
}

TEST_P(Disposition, ChaqueTraitPasseParSesTroisCases) {
    for (int t = 0; t < 16; ++t) {
        const Rectangle trait = rect(LeTrivole(t));
        EXPECT_LE(std::min(trait.width, trait.height), 9) << "trivole " << t;
        for (int k = 0; k < 3; ++k) {
            const int p = jeu->trivoles[k][t];
            EXPECT_TRUE(trait.touche(rect(loge(p)))) << "trivole " << t << " misses point " << p;
        }
        // It runs from the first point of the line to the last, no further.
        const bool horizontal = trait.width > trait.height;
        int debut = 10000, fin = -1;
        for (int k = 0; k < 3; ++k) {
            const Rectangle l = rect(loge(jeu->trivoles[k][t]));
            debut = std::min(debut, horizontal ? l.left : l.top);
            fin = std::max(fin, horizontal ? l.left + l.width : l.top + l.height);
        }
        EXPECT_GE(horizontal ? trait.left : trait.top, debut) << "trivole " << t;
        EXPECT_LE(horizontal ? trait.left + trait.width : trait.top + trait.height, fin) << "trivole " << t;
    }
}

TEST_P(Disposition, ChaqueLettreSeCacheDerriereSaReserve) {
    jeu->disposer_reserves();  // as every new game lays them out
    for (int k = 0; k < 13; ++k) {
        const Control piece = k < 6 ? Bleu(k) : rouge(premier_rouge + k - 6);
        EXPECT_TRUE(rect(piece).contient(rect(nom(k)))) << "letter " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Ecrans, Disposition, ::testing::Values(1280, 800, 799, 640),
                         [](const auto& info) { return "ecran" + std::to_string(info.param); });

}  // namespace
}  // namespace trivole::test
