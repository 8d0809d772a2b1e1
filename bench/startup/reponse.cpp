// The computer's reply time in the real window: from the person's click on a
// point to the computer's move applied (the tick that turns `cadence` off),
// through the Qt view, the window model, Qt's services, the game and the event
// loop with its 20 ms timer, as the program runs them.
//
//   trivole_bench_reponse [SAMPLES]     (default 30, after 2 warm-up games)
//
// Each sample is a new game: "Départ", the computer's first move when it is
// its turn, then a click on point 12 and the computer's answer. Prints every
// sample and the median, in milliseconds. Runs wherever Qt has a platform:
// under X, or with QT_QPA_PLATFORM=offscreen.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMouseEvent>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/seance.h"
#include "platform/qt/services_qt.h"
#include "platform/settings_store.h"
#include "window/fenetre.h"
#include "window/qt/vue.h"

namespace {

using namespace trivole;

// Hands every event on to the game, and notes the times that matter: when a
// click reaches the game, and when a tick ends a move of the computer.
class Chrono final : public Events {
public:
    Chrono(Jeu& jeu, const Services& systeme) : jeu_(jeu), systeme_(systeme) { horloge_.start(); }

    qint64 maintenant() const { return horloge_.nsecsElapsed(); }

    // Runs the event loop until the next click reaches the game, or the
    // next move of the computer has been applied. False after 5 s.
    bool attendre_clic() { return attendre(clics_); }
    bool attendre_coup() { return attendre(coups_); }

    qint64 dernier_clic() const { return t_clic_; }
    qint64 dernier_coup() const { return t_coup_; }

    void click(Control c) override {
        t_clic_ = maintenant();
        ++clics_;
        jeu_.click(c);
        if (boucle_ != nullptr) boucle_->quit();
    }
    void tick(Timer t) override {
        jeu_.tick(t);
        if (t == Timer::cadence && !systeme_.timer_enabled(Timer::cadence)) {
            t_coup_ = maintenant();
            ++coups_;
            if (boucle_ != nullptr) boucle_->quit();
        }
    }
    void menu(MenuItem m) override { jeu_.menu(m); }
    void scroll_changed(int v) override { jeu_.scroll_changed(v); }
    void unload() override { jeu_.unload(); }

private:
    bool attendre(const int& compteur) {
        const int avant = compteur;
        QEventLoop boucle;
        QTimer garde;
        garde.setSingleShot(true);
        QObject::connect(&garde, &QTimer::timeout, &boucle, &QEventLoop::quit);
        garde.start(5000);
        boucle_ = &boucle;
        while (compteur == avant && garde.isActive()) boucle.exec();
        boucle_ = nullptr;
        return compteur != avant;
    }

    Jeu& jeu_;
    const Services& systeme_;
    QElapsedTimer horloge_;
    QEventLoop* boucle_ = nullptr;
    int clics_ = 0;
    int coups_ = 0;
    qint64 t_clic_ = 0;
    qint64 t_coup_ = 0;
};

// A press and a release of the left button at the middle of a control,
// queued for the event loop as the window system would deliver them.
void cliquer(QWidget* w, const Rect& r) {
    const QPointF milieu(r.left + r.width / 2.0, r.top + r.height / 2.0);
    const QPointF global = w->mapToGlobal(milieu);
    QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonPress, milieu, global, Qt::LeftButton,
                                                   Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonRelease, milieu, global, Qt::LeftButton,
                                                   Qt::NoButton, Qt::NoModifier));
}

double ms(qint64 ns) { return static_cast<double>(ns) / 1e6; }

double mediane(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const int echantillons = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    constexpr int echauffement = 2;

    // RAPPORT.TXT goes to a scratch directory.
    QTemporaryDir dossier;
    if (!dossier.isValid() || !QDir::setCurrent(dossier.path())) {
        std::fprintf(stderr, "trivole_bench_reponse: no scratch directory\n");
        return 1;
    }

    // No stored settings (level 0), and the user's own are left alone.
    ReglagesEnMemoire reglages;
    ServicesQt systeme(reglages);
    Seance seance(systeme);
    Fenetre& ui = seance.fenetre;
    VueQt vue(ui, seance.parole, systeme);
    systeme.set_window(&vue);
    Chrono chrono(seance.jeu, systeme);
    seance.ecouter(&chrono);
    seance.demarrer();
    vue.show();
    QEventLoop().processEvents(QEventLoop::AllEvents, 200);

    const Rect depart = ui.area(ctl::BoutonDepart);
    const Rect point = ui.area(ctl::loge(12));
    std::vector<double> reponses, livraisons;
    std::printf("sample  click->move applied (ms)  click queued->reached the game (ms)\n");
    for (int i = 0; i < echauffement + echantillons; ++i) {
        cliquer(&vue, depart);
        if (!chrono.attendre_clic()) {
            std::fprintf(stderr, "trivole_bench_reponse: \"Départ\" was not delivered\n");
            return 1;
        }
        // The computer starts every other game.
        if (systeme.timer_enabled(Timer::cadence) && !chrono.attendre_coup()) {
            std::fprintf(stderr, "trivole_bench_reponse: the computer's first move never ended\n");
            return 1;
        }
        const qint64 t0 = chrono.maintenant();
        cliquer(&vue, point);
        if (!chrono.attendre_clic() || !systeme.timer_enabled(Timer::cadence) || !chrono.attendre_coup()) {
            std::fprintf(stderr, "trivole_bench_reponse: the click on point 12 got no answer\n");
            return 1;
        }
        if (i < echauffement) continue;
        reponses.push_back(ms(chrono.dernier_coup() - t0));
        livraisons.push_back(ms(chrono.dernier_clic() - t0));
        std::printf("%6d  %25.2f  %35.3f\n", i - echauffement + 1, reponses.back(), livraisons.back());
    }
    const auto [mini, maxi] = std::minmax_element(reponses.begin(), reponses.end());
    std::printf("median reply %.2f ms (min %.2f, max %.2f) over %d samples; specified 200 ms, %+.1f %%\n",
                mediane(reponses), *mini, *maxi, echantillons, (mediane(reponses) / 200.0 - 1) * 100);
    std::printf("median delivery of the click %.3f ms\n", mediane(livraisons));
    return 0;
}
