// What the person does in the Qt window and what reaches the game: clicks
// through the layers, buttons held down, the keyboard, tool tips, the menu,
// the scroll bar, the level box, the timers, message boxes, closing and
// ending, and the system services.
#include <QApplication>
#include <QFile>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTimer>
#include <QToolTip>
#include <optional>
#include <tuple>

#include "banc_qt.h"
#include "platform/memory/services_memoire.h"
#include "scenes.h"
#include "window/qt/peinture.h"

using namespace trivole;
using namespace trivole::test;

namespace {

// One scene, set up through the adapter's operations, so that both windows
// can be given the same: pieces on points (placed, slid), pieces in their
// slots enabled or not, every number shown, and the exit panel open with a
// piece raised above it.
void scene(Controls& ui) {
    for (int i = 0; i < 18; ++i) {
        ui.set_visible(ctl::pion(i), true);
        ui.set_enabled(ctl::pion(i), i % 2 == 0);
    }
    for (int i = 0; i < 24; ++i) ui.set_visible(ctl::labloge(i), true);
    for (int i = 0; i < 16; ++i) ui.set_visible(ctl::labchar(i), true);
    for (int i = 0; i < 18; ++i) ui.set_visible(ctl::labPion(i), true);
    ui.set_visible(ctl::Bleu(3), false);                                         // uncovers nom(3)
    ui.move(ctl::Bleu(0), ui.left(ctl::loge(0)) + 2, ui.top(ctl::loge(0)) + 2);  // placed
    ui.move(ctl::Bleu(2), ui.left(ctl::loge(9)) + 1, ui.top(ctl::loge(9)) + 1);  // slid
    ui.bring_to_front(ctl::Bleu(2));
    ui.move(ctl::rouge(11), ui.left(ctl::loge(16)) + 2, ui.top(ctl::loge(16)) + 2);  // disabled
    ui.set_visible(ctl::adieu, true);
    ui.bring_to_front(ctl::adieu);
    ui.bring_to_front(ctl::rouge(16));
}

struct Clic {
    const char* quoi;
    QPoint ou;
    std::optional<Control> attendu;
};

QString decrire(const std::vector<Control>& clics) {
    QStringList noms;
    for (Control c : clics) noms << nom_controle(c);
    return noms.isEmpty() ? QStringLiteral("nothing") : noms.join(u',');
}

// Answers the next message box with OK, reporting what it showed.
struct Reponse {
    QString titre, texte;
    bool modale = false;
    QList<QAbstractButton*> boutons;
};
void repondre(Reponse* r) {
    QTimer::singleShot(50, [r] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            repondre(r);
            return;
        }
        r->titre = box->windowTitle();
        r->texte = box->text();
        r->modale = box->isModal();
        r->boutons = box->buttons();
        box->button(QMessageBox::Ok)->click();
    });
}

}  // namespace

class TestEvenements : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }

    // Named cases: the covering rule, the inert border of a point, the labels
    // that forward to their point or piece, disabled and hidden controls.
    void les_clics_par_cas() {
        Partie p({.jeu = false, .charger = false});
        scene(p.ui);
        const QPoint l0(288, 8), l5(64, 456), l9(440, 80), l16(288, 152);
        const Clic cas[] = {
            {"inside a free point", l5 + QPoint(30, 35), ctl::loge(5)},
            {"its border, top left", l5, std::nullopt},
            {"its border, one pixel in", l5 + QPoint(1, 20), std::nullopt},
            {"its border, right", l5 + QPoint(43, 20), std::nullopt},
            {"its first inside pixel", l5 + QPoint(2, 2), ctl::loge(5)},
            {"its number", l5 + QPoint(17, 15), ctl::labloge(5)},
            {"placed piece, inside's first pixel", l0 + QPoint(2, 2), ctl::Bleu(0)},
            {"placed piece, inside's last pixel", l0 + QPoint(41, 41), ctl::Bleu(0)},
            {"placed piece's number", l0 + QPoint(2 + 18, 2 + 12), ctl::labPion(0)},
            {"slid piece", l9 + QPoint(2, 2), ctl::Bleu(2)},
            {"strip beside a slid piece", l9 + QPoint(41, 20), ctl::loge(9)},
            {"disabled piece on a point", l16 + QPoint(30, 35), std::nullopt},
            {"disabled piece in its slot", QPoint(12 + 30, 8 + 56 + 35), std::nullopt},
            {"its disabled number", QPoint(12 + 18, 8 + 56 + 12), std::nullopt},
            {"enabled piece in its slot, on its disc", QPoint(12 + 30, 8 + 4 * 56 + 35), ctl::Bleu(4)},
            {"a letter no piece covers", QPoint(30 + 4, 193 + 8), ctl::nom(3)},
            {"a trivole number", QPoint(200 + 5, 24 + 9), ctl::labchar(0)},
            {"a trivole line", QPoint(150, 28), std::nullopt},
            {"the hidden capture notice", QPoint(300, 520), std::nullopt},
            {"a button", QPoint(700, 330), ctl::BoutonAide},
            {"the exit panel over a point", QPoint(480, 400), ctl::adieu},
            {"a button inside the panel", QPoint(472 + 80, 344 + 80), ctl::BoutonOUI},
            {"a piece raised above the panel", QPoint(564 + 30, 8 + 7 * 56 + 35), ctl::rouge(16)},
        };
        // A double click is one click.
        QTest::mouseDClick(p.fenetre().windowHandle(), Qt::LeftButton, Qt::NoModifier, l5 + QPoint(30, 35));
        QCOMPARE(decrire(p.espion.clics), QStringLiteral("loge(5)"));
        for (const Clic& k : cas) {
            p.espion.clics.clear();
            p.cliquer(k.ou.x(), k.ou.y());
            const std::vector<Control> attendu = k.attendu ? std::vector{*k.attendu} : std::vector<Control>{};
            QVERIFY2(p.espion.clics == attendu,
                     qPrintable(QString::fromUtf8(k.quoi) + QStringLiteral(": ") + decrire(p.espion.clics)));
        }
    }

    // Over the whole window, a click of the mouse reaches the control that
    // the model's hit rule names there, or none when it names none: the view
    // adds nothing and loses nothing on the way, its own widgets included.
    void les_clics_comme_la_fenetre_en_memoire() {
        Partie p({.jeu = false, .charger = false});
        ServicesMemoire systeme_memoire;
        Fenetre memoire(systeme_memoire);
        Espion espion_memoire;
        memoire.connect(&espion_memoire);
        scene(p.ui);
        scene(memoire);
        int compares = 0;
        for (int y = 1; y < fenetre_hauteur; y += 5) {
            for (int x = 1; x < fenetre_largeur; x += 5) {
                const std::optional<Control> cible = memoire.control_at(x, y);
                // The scroll bar answers a click with a new value, not a click.
                if (cible && cible->kind == Kind::ScrollNiveau) continue;
                p.espion.clics.clear();
                espion_memoire.clics.clear();
                p.cliquer(x, y);
                memoire.click_at(x, y);
                QVERIFY2(p.espion.clics == espion_memoire.clics,
                         qPrintable(QStringLiteral("at %1,%2: Qt %3, memory %4")
                                        .arg(x)
                                        .arg(y)
                                        .arg(decrire(p.espion.clics), decrire(espion_memoire.clics))));
                ++compares;
            }
        }
        QVERIFY(compares > 15000);
    }

    // From the mouse to the game: a click inside a free point places a piece
    // there, and the same spot then belongs to that piece.
    void un_clic_jusqu_au_jeu() {
        Partie p({.reglages = {{"qui", "1"}}});
        p.cliquer(ctl::BoutonDepart);
        QCOMPARE(p.jeu.etat, etats::bleu_pose);
        const QPoint l3(512, 456);
        p.cliquer(l3.x() + 30, l3.y() + 35);
        QCOMPARE(p.jeu.plateau.loges[3], octet{0});
        QCOMPARE(QPoint(p.ui.left(ctl::Bleu(0)), p.ui.top(ctl::Bleu(0))), l3 + QPoint(2, 2));
        QTRY_VERIFY(!p.systeme.timer_enabled(Timer::cadence));
        p.espion.clics.clear();
        p.cliquer(l3.x() + 30, l3.y() + 35);
        QCOMPARE(decrire(p.espion.clics), QStringLiteral("Bleu(0)"));
        QCOMPARE(p.jeu.bleus_poses, octet{1});
    }

    // "AFFICHAGE" pops the menu up where it was clicked; each item switches
    // its numbers on and off, its check mark following.
    void le_menu_des_numeros() {
        Partie p;
        QMenu* menu = p.fenetre().menu();
        QCOMPARE(menu->title(), QStringLiteral("Options"));
        const QStringList attendus{QStringLiteral("Voir Numéros de cases"),
                                   QStringLiteral("Voir Numéros de Trivoles"),
                                   QStringLiteral("Voir Numéros de Pièces")};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(menu->actions()[i]->text(), attendus[i]);
            QVERIFY(menu->actions()[i]->isCheckable());
            QVERIFY(!menu->actions()[i]->isChecked());  // start-up switched them off
        }
        const auto choisir = [&](MenuItem m, QPoint ou) {
            p.cliquer(ou.x(), ou.y());
            QTRY_VERIFY(menu->isVisible());
            // At the click, or beside it where the screen ends.
            const QPoint clic = p.fenetre().mapToGlobal(ou);
            QCOMPARE(menu->y(), clic.y());
            QVERIFY(menu->x() == clic.x() || menu->geometry().right() + 1 == clic.x() ||
                    menu->geometry().right() + 1 == menu->screen()->geometry().right() + 1);
            QAction* a = p.fenetre().action(m);
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(a).center());
            QTRY_VERIFY(!menu->isVisible());
            QCOMPARE(a->isChecked(), p.ui.checked(m));
        };
        const auto montres = [&](Kind k) {
            int n = 0;
            const KindInfo& r = info(k);
            for (int i = r.first; i < r.first + r.count; ++i)
                n += p.ui.visible({k, static_cast<std::int16_t>(i)});
            return n;
        };
        QCOMPARE(montres(Kind::labloge), 0);
        choisir(MenuItem::mnuCases, {700, 410});
        QVERIFY(p.ui.checked(MenuItem::mnuCases));
        QCOMPARE(montres(Kind::labloge), 24);
        QCOMPARE(montres(Kind::labchar), 0);
        choisir(MenuItem::mnuCases, {640, 390});
        QVERIFY(!p.ui.checked(MenuItem::mnuCases));
        QCOMPARE(montres(Kind::labloge), 0);
        choisir(MenuItem::mnuTrivoles, {765, 435});
        QCOMPARE(montres(Kind::labchar), 16);
        // The piece numbers wait for their pieces.
        choisir(MenuItem::mnuPieces, {700, 410});
        QVERIFY(p.ui.checked(MenuItem::mnuPieces));
        QCOMPARE(montres(Kind::labPion), 18);
        QVERIFY(!p.ui.visible(ctl::Bleu(0)));
        p.cliquer(ctl::BoutonDepart);
        QVERIFY(p.ui.visible(ctl::Bleu(0)));
        QCOMPARE(p.espion.menus.size(), std::size_t{4});
    }

    // ClkNom paints three letters a tick, the first of them stepping by 5.
    void les_lettres_de_la_signature() {
        Partie p;
        struct Tick {
            int jaune = -1, magenta = -1, cyan = -1;
        };
        std::vector<Tick> vus;
        p.espion.avant_tick = [&](Timer t) {
            if (t != Timer::ClkNom) return;
            for (int k = 0; k < 13; ++k) p.ui.set_fore_color(ctl::nom(k), rgb(0, 0, 0));
        };
        p.espion.apres_tick = [&](Timer t) {
            if (t != Timer::ClkNom) return;
            Tick v;
            for (int k = 0; k < 13; ++k) {
                const QColor c = qcouleur(p.ui.state(ctl::nom(k)).fore);
                if (c == QColor(255, 255, 0)) v.jaune = k;
                if (c == QColor(255, 0, 255)) v.magenta = k;
                if (c == QColor(0, 255, 255)) v.cyan = k;
            }
            vus.push_back(v);
        };
        QCOMPARE(p.systeme.timer_enabled(Timer::ClkNom), true);
        // Ticks that came while the window was being shown count too.
        const auto deja = std::count(p.espion.ticks.begin(), p.espion.ticks.end(), Timer::ClkNom);
        QTRY_VERIFY_WITH_TIMEOUT(vus.size() >= 5, 3000);
        const int sequence[] = {0, 5, 10, 2, 7, 12, 4, 9, 1, 6, 11, 3, 8};
        for (std::size_t i = 0; i < 5; ++i) {
            const int premiere = sequence[(deja + i) % 13];
            QCOMPARE(vus[i].jaune, premiere);
            QCOMPARE(vus[i].magenta, (premiere + 2) % 13);
            QCOMPARE(vus[i].cyan, (premiere + 4) % 13);
        }
        // The first game stops it, all letters yellow.
        p.cliquer(ctl::BoutonDepart);
        QVERIFY(!p.systeme.timer_enabled(Timer::ClkNom));
        for (int k = 0; k < 13; ++k) QCOMPARE(p.ui.state(ctl::nom(k)).fore, palette::jaune);
    }

    // cligno turns the moving disc yellow and red again, on the screen too.
    void le_clignotement() {
        Partie p;
        p.ui.set_visible(ctl::rouge(9), true);
        p.jeu.rond_choisi = ctl::rondRouge(9);
        std::vector<QColor> disque, ecran;
        p.espion.apres_tick = [&](Timer t) {
            if (t != Timer::cligno) return;
            disque.push_back(qcouleur(p.ui.fill_color(ctl::rondRouge(9))));
            const Rect r = p.ui.area(ctl::rouge(9));
            ecran.push_back(
                p.fenetre().grab(QRect(r.left, r.top, r.width, r.height)).toImage().pixelColor(20, 34));
            if (disque.size() == 3) p.systeme.set_timer_enabled(Timer::cligno, false);
        };
        p.systeme.set_timer_enabled(Timer::cligno, true);
        QTRY_COMPARE(disque.size(), std::size_t{3});
        const std::vector<QColor> attendu{QColor(255, 255, 0), QColor(255, 0, 0), QColor(255, 255, 0)};
        QCOMPARE(disque, attendu);
        QCOMPARE(ecran, attendu);
    }

    // The level bar: 0 to 3, a change by the person or by the program is
    // reported, setting the same value is not.
    void la_barre_de_niveau() {
        Partie p;
        QScrollBar* barre = p.fenetre().barre_de_niveau();
        QVERIFY(barre->isVisible());
        QTest::mouseClick(barre, Qt::LeftButton, Qt::NoModifier,
                          QPoint(barre->width() - 4, barre->height() / 2));
        QCOMPARE(barre->value(), 1);
        QCOMPARE(p.espion.defilements, std::vector<int>{1});
        QCOMPARE(p.jeu.niveau, octet{1});
        QCOMPARE(p.ui.text(ctl::Niveau), std::string("1"));
        p.ui.set_value(ctl::ScrollNiveau, 1);
        QCOMPARE(p.espion.defilements.size(), std::size_t{1});
        p.ui.set_value(ctl::ScrollNiveau, 9);
        QCOMPARE(p.ui.value(ctl::ScrollNiveau), 3);
        QCOMPARE(p.espion.defilements, (std::vector<int>{1, 3}));
        QCOMPARE(p.jeu.niveau, octet{3});
    }

    // Typing in the level box changes what it shows and nothing the game reads.
    void la_boite_du_niveau() {
        Partie p;
        QLineEdit* boite = p.fenetre().saisie_du_niveau();
        QVERIFY(!boite->isReadOnly());
        p.cliquer(ctl::Niveau);
        QTest::keyClicks(boite, QStringLiteral("2"));
        QVERIFY(boite->text().contains(u'2'));
        QCOMPARE(QString::fromStdString(p.ui.text(ctl::Niveau)), boite->text());
        QCOMPARE(p.jeu.niveau, octet{0});
        QCOMPARE(p.ui.value(ctl::ScrollNiveau), 0);
        // Its selection stays when the focus goes elsewhere.
        boite->selectAll();
        QFocusEvent sortie(QEvent::FocusOut, Qt::MouseFocusReason);
        QApplication::sendEvent(boite, &sortie);
        QCOMPARE(boite->selectedText(), boite->text());
        // The other boxes only show what the game writes.
        for (Control c : {ctl::QUOI_FAIRE, ctl::StatutBleu, ctl::StatutRouge}) {
            p.cliquer(c);
            QTest::keyClicks(&p.fenetre(), QStringLiteral("X"));
        }
        QCOMPARE(p.ui.text(ctl::StatutRouge), std::string("ATTENTE"));
        QCOMPARE(p.ui.text(ctl::QUOI_FAIRE), std::string("Appuyez sur Départ"));
    }

    // A button shows itself down while the mouse holds it and the pointer
    // stays on it; it clicks when the mouse lets go there, not elsewhere.
    void un_bouton_tenu() {
        Partie p;
        QWindow* w = p.fenetre().windowHandle();
        const Rect r = p.ui.area(ctl::BoutonNum);
        const QPoint milieu(r.left + r.width / 2, r.top + r.height / 2);
        const auto coin = [&] {
            return p.fenetre().grab(QRect(r.left, r.top, 1, 1)).toImage().pixelColor(0, 0);
        };
        const QColor leve = coin();
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, milieu);
        QTRY_VERIFY(coin() != leve);  // the lit edge turns to shadow
        QTest::mouseMove(w, QPoint(r.left - 20, milieu.y()));
        QTRY_COMPARE(coin(), leve);
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(r.left - 20, milieu.y()));
        QCOMPARE(p.ui.menus_requested(), 0);
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, milieu);
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, milieu + QPoint(30, 10));
        QCOMPARE(p.ui.menus_requested(), 1);
        QTRY_VERIFY(p.fenetre().menu()->isVisible());
        p.fenetre().menu()->close();
    }

    // Tab goes round the window: the board, the painted buttons in the
    // window's order, the exit panel's buttons while it shows, the level's
    // bar (between games) and box; the space bar presses the button that
    // has the focus.
    void le_clavier() {
        Partie p;
        VueQt& f = p.fenetre();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.saisie_du_niveau()->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(p.ui.focus(), std::optional(ctl::Niveau));
        // From the last stop round to the first: the board, on point 0.
        QTest::keyClick(f.saisie_du_niveau(), Qt::Key_Tab);
        QTRY_VERIFY(f.hasFocus());
        QCOMPARE(p.ui.focus(), std::optional(ctl::loge(0)));
        // Départ next: the space bar starts a game.
        QTest::keyClick(&f, Qt::Key_Tab);
        QTest::keyClick(&f, Qt::Key_Space);
        QCOMPARE(p.espion.clics, std::vector<Control>{ctl::BoutonDepart});
        QTest::keyClick(&f, Qt::Key_Tab);
        QTest::keyClick(&f, Qt::Key_Tab);
        QTest::keyClick(&f, Qt::Key_Tab);
        QTest::keyClick(&f, Qt::Key_Space);
        QCOMPARE(p.espion.clics.back(), ctl::BoutonQuitter);
        QVERIFY(p.ui.visible(ctl::adieu));
        // The exit panel takes the keyboard on "OUI"; its other button comes
        // next, then round to the board: during a game the level's bar
        // hides, and its box, where typing changes nothing then, is no stop.
        // "Annuler" hides the panel, and the keyboard is back on "Quitter".
        QCOMPARE(p.ui.focus(), std::optional(ctl::BoutonOUI));
        QTest::keyClick(&f, Qt::Key_Tab);
        QCOMPARE(p.ui.focus(), std::optional(ctl::BoutonAnnul));
        QTest::keyClick(&f, Qt::Key_Tab);
        QCOMPARE(p.ui.focus(), std::optional(ctl::loge(0)));
        QVERIFY(!f.saisie_du_niveau()->hasFocus());
        QVERIFY(f.saisie_du_niveau()->focusPolicy() == Qt::NoFocus);
        QTest::keyClick(&f, Qt::Key_Backtab);
        QCOMPARE(p.ui.focus(), std::optional(ctl::BoutonAnnul));
        QTest::keyClick(&f, Qt::Key_Space);
        QCOMPARE(p.espion.clics.back(), ctl::BoutonAnnul);
        QVERIFY(!p.ui.visible(ctl::adieu));
        QCOMPARE(p.ui.focus(), std::optional(ctl::BoutonQuitter));
        QTest::keyClick(&f, Qt::Key_Backtab);
        QTest::keyClick(&f, Qt::Key_Space);
        QCOMPARE(p.espion.clics.back(), ctl::BoutonNum);
        QTRY_VERIFY(f.menu()->isVisible());
        f.menu()->close();
        QTest::keyClick(&f, Qt::Key_Tab);
        QTest::keyClick(&f, Qt::Key_Tab);
        QCOMPARE(p.ui.focus(), std::optional(ctl::loge(0)));
    }

    // The focus frame shows on the focused control only, once a key has
    // moved the focus; "AFFICHAGE" pressed from the keyboard opens its menu
    // at the button, with Return as with Space.
    void le_cadre_du_focus() {
        Partie p;
        VueQt& f = p.fenetre();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        const auto changes_hors_de = [&](const QImage& a, const QImage& b,
                                         std::initializer_list<Control> dans) {
            int dedans = 0, dehors = 0;
            for (int y = 0; y < a.height(); ++y)
                for (int x = 0; x < a.width(); ++x) {
                    if (a.pixel(x, y) == b.pixel(x, y)) continue;
                    const bool d = std::any_of(dans.begin(), dans.end(),
                                               [&](Control c) { return p.ui.area(c).contains(x, y); });
                    (d ? dedans : dehors) += 1;
                }
            return std::pair(dedans, dehors);
        };
        // The level box has the keyboard at start-up; its caret goes with it.
        const QImage depart = f.grab().toImage();
        p.ui.set_focus(ctl::BoutonDepart);  // as a click leaves it: no frame
        const QImage avant = f.grab().toImage();
        QCOMPARE(changes_hors_de(depart, avant, {ctl::Niveau}).second, 0);
        QTest::keyClick(&f, Qt::Key_Tab);
        QCOMPARE(p.ui.focus(), std::optional(ctl::BoutonAide));
        const QImage aide = f.grab().toImage();
        const auto [dans_aide, hors_aide] = changes_hors_de(avant, aide, {ctl::BoutonAide});
        QVERIFY(dans_aide > 0);
        QCOMPARE(hors_aide, 0);
        QTest::keyClick(&f, Qt::Key_Tab);
        QCOMPARE(p.ui.focus(), std::optional(ctl::BoutonNum));
        const QImage num = f.grab().toImage();
        QCOMPARE(changes_hors_de(avant, num, {ctl::BoutonNum}).second, 0);  // Aide's frame is gone

        for (Qt::Key k : {Qt::Key_Space, Qt::Key_Return}) {
            QTest::keyClick(&f, k);
            QMenu* menu = f.menu();
            QTRY_VERIFY(menu->isVisible());
            const Rect r = p.ui.area(ctl::BoutonNum);
            const QPoint centre = f.mapToGlobal(QPoint(r.left + r.width / 2, r.top + r.height / 2));
            QCOMPARE(menu->y(), centre.y());
            // At the button's centre, or beside it where the screen ends.
            QVERIFY(menu->x() == centre.x() || menu->geometry().right() + 1 == centre.x() ||
                    menu->geometry().right() + 1 == menu->screen()->geometry().right() + 1);
            menu->close();
            QTRY_VERIFY(!menu->isVisible());
        }
    }

    // The buttons' keys act wherever the keyboard is in the window, the
    // level's box included, as a click on their button.
    void les_raccourcis() {
        Partie p;
        VueQt& f = p.fenetre();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QTRY_VERIFY(f.saisie_du_niveau()->hasFocus());
        QTest::keyClick(f.saisie_du_niveau(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(p.espion.clics, std::vector<Control>{ctl::BoutonDepart});
        QCOMPARE(f.saisie_du_niveau()->text(), QStringLiteral("0"));  // nothing typed
        QTest::keyClick(&f, Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(p.espion.clics.back(), ctl::BoutonQuitter);
        QVERIFY(p.ui.visible(ctl::adieu));
        p.espion.jeu = nullptr;  // the help is not beside the tests: its box would wait
        QTest::keyClick(&f, Qt::Key_F1);
        QCOMPARE(p.espion.clics.back(), ctl::BoutonAide);
        QCOMPARE(p.espion.clics.size(), std::size_t{3});
    }

    void le_cadre_se_voit_data() {
        QTest::addColumn<int>("ecran");
        QTest::newRow("grande") << ecran_large;
        QTest::newRow("petite") << ecran_petit;
    }
    // The keyboard's frame stands out from what it covers (a contrast of at
    // least 3:1 with the same pixels unfocused) over at least the area of a
    // two-pixel outline of its control: on a point, empty or under a piece
    // placed or slid there, on each kind of button and on the level's bar,
    // at the end of a game, when all of them show. The focus given without a
    // key, as a click or the game gives it, shows nothing.
    void le_cadre_se_voit() {
        QFETCH(int, ecran);
        QTimer repondeur;  // the box that ends the game, answered as a person would
        QObject::connect(&repondeur, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->button(QMessageBox::Ok)->click();
        });
        repondeur.start(20);
        Partie p({.ecran = ecran, .montrer = false, .reglages = {{"qui", "1"}}});
        scenes::fin(p.seance);
        repondeur.stop();
        p.montrer();
        VueQt& f = p.fenetre();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        const struct {
            const char* quoi;
            Control controle;
            std::optional<int> pion;  // the piece standing on the point
        } cas[] = {
            {"an empty point", ctl::loge(3), std::nullopt},
            {"the light point", ctl::loge(8), std::nullopt},
            {"a point under a placed blue piece", ctl::loge(0), 0},
            {"a point under a slid blue piece", ctl::loge(7), 2},
            {"a point under a red piece", ctl::loge(20), 10},
            {"a button", ctl::BoutonDepart, std::nullopt},
            {"a button with a picture", ctl::BoutonNum, std::nullopt},
            {"the level's bar", ctl::ScrollNiveau, std::nullopt},
        };
        const auto contraste = [](QRgb a, QRgb b) {
            const double la = peinture::luminance(QColor(a)), lb = peinture::luminance(QColor(b));
            return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
        };
        // The pixels of a control that the frame changes enough to be seen.
        const auto nets = [&](const QImage& sans, Control c) {
            const QImage avec = f.grab().toImage();
            const Rect r = p.ui.area(c);
            int n = 0;
            for (int y = r.top; y < r.top + r.height; ++y)
                for (int x = r.left; x < r.left + r.width; ++x) {
                    if (sans.pixel(x, y) != avec.pixel(x, y) &&
                        contraste(sans.pixel(x, y), avec.pixel(x, y)) >= 3)
                        ++n;
                }
            return n;
        };
        const auto contour = [&](Control c) {
            const Rect r = p.ui.area(c);
            return 2 * (2 * r.width + 2 * r.height) - 16;
        };
        const auto verifier = [&](const QImage& sans, Control c, const char* quoi) {
            const int n = nets(sans, c), attendus = contour(c);
            QVERIFY2(n >= attendus,
                     qPrintable(QStringLiteral("%1: %2 of %3").arg(quoi).arg(n).arg(attendus)));
        };

        p.ui.set_focus(ctl::BoutonQuitter);
        const QImage sans_cadre = f.grab().toImage();
        for (const auto& [quoi, c, pion] : cas) {
            QVERIFY2(p.ui.takes_focus(c), quoi);
            if (c.kind == Kind::loge) QCOMPARE(int(p.ui.piece_on(c.index)), pion.value_or(AUCUN));
            if (pion) {
                const Rect r = p.ui.area(c), piece = p.ui.area(ctl::pion(*pion));
                QVERIFY2(piece.contains(r.left + 2, r.top + 2) &&
                             piece.contains(r.left + r.width - 4, r.top + r.height - 4),
                         quoi);  // it covers the point's inside, or most of it
            }
            p.ui.set_focus(c);
            QCOMPARE(p.ui.focus(), std::optional(c));
            QVERIFY2(nets(sans_cadre, c) == 0, quoi);  // no key yet
        }
        QTest::keyClick(&f, Qt::Key_Tab);
        for (const auto& [quoi, c, pion] : cas) {
            p.ui.set_focus(c);
            verifier(sans_cadre, c, quoi);
        }
        // The bar reached as a person reaches it: Qt's focus moves there.
        p.ui.set_focus(ctl::BoutonQuitter);
        QTest::keyClick(&f, Qt::Key_Tab);
        QCOMPARE(p.ui.focus(), std::optional(ctl::ScrollNiveau));
        QVERIFY(f.barre_de_niveau()->hasFocus());
        verifier(sans_cadre, ctl::ScrollNiveau, "the level's bar, by Tab");

        p.ui.set_focus(ctl::BoutonQuitter);
        QTest::keyClick(&f, Qt::Key_Space);
        QVERIFY(p.ui.visible(ctl::adieu));
        QCOMPARE(p.ui.focus(), std::optional(ctl::BoutonOUI));
        p.ui.set_focus(ctl::BoutonQuitter);
        const QImage panneau = f.grab().toImage();
        QTest::keyClick(&f, Qt::Key_Tab);
        QCOMPARE(p.ui.focus(), std::optional(ctl::BoutonOUI));
        verifier(panneau, ctl::BoutonOUI, "a button on the exit panel");

        // The frame of a point the panel covers, with a piece on it, stays
        // under the panel (in the large layout, where it covers points).
        if (ecran != ecran_large) return;
        const Rect dessus = p.ui.area(ctl::adieu);
        const auto sous_le_panneau = [&](int k) {
            const Rect r = p.ui.area(ctl::loge(k));
            return r.left < dessus.left + dessus.width && dessus.left < r.left + r.width &&
                   r.top < dessus.top + dessus.height && dessus.top < r.top + r.height;
        };
        int k = 0;
        while (k < nb_cases && !sous_le_panneau(k)) ++k;
        QVERIFY(k < nb_cases);
        p.ui.move(ctl::Bleu(4), p.ui.left(ctl::loge(k)) + 2, p.ui.top(ctl::loge(k)) + 2);
        p.ui.set_focus(ctl::BoutonQuitter);
        const QImage sans_le_point = f.grab().toImage();
        p.ui.set_focus(ctl::loge(k));
        QCOMPARE(nets(sans_le_point, ctl::adieu), 0);
    }

    // A control's tool tip shows where the pointer rests on it, and none
    // where the control has none.
    void les_bulles() {
        Partie p;
        const auto survoler = [&](int x, int y) {
            QHelpEvent aide(QEvent::ToolTip, QPoint(x, y), p.fenetre().mapToGlobal(QPoint(x, y)));
            QApplication::sendEvent(&p.fenetre(), &aide);
        };
        for (const auto& [x, y, texte] : {std::tuple{700, 260, "Commencer une nouvelle partie"},
                                          std::tuple{700, 480, "Fermer le programme"},
                                          std::tuple{700, 410,
                                                     "  Afficher les Numéros des  pièces, des cases ou "
                                                     "des trivoles  "}}) {
            survoler(x, y);
            QTRY_COMPARE(QToolTip::text(), QString::fromUtf8(texte));
            QVERIFY(QToolTip::isVisible());
        }
        survoler(300, 300);
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    // A box is modal with one OK button, titled "TRIVOLE" unless told
    // otherwise; no tick runs while it is open.
    void les_boites_de_message() {
        Partie p;
        p.systeme.set_interval(Timer::cligno, 1);
        p.systeme.set_timer_enabled(Timer::cligno, true);
        for (const auto& [titre, attendu] : {std::pair{"", "TRIVOLE"}, std::pair{"0.5", "0.5"}}) {
            Reponse r;
            repondre(&r);
            const std::size_t avant = p.espion.ticks.size();
            p.systeme.message_box("Il n'en reste que 2 : VOUS AVEZ PERDU", titre);
            QCOMPARE(p.espion.ticks.size(), avant);
            QCOMPARE(r.titre, QString::fromUtf8(attendu));
            QCOMPARE(r.texte, QStringLiteral("Il n'en reste que 2 : VOUS AVEZ PERDU"));
            QVERIFY(r.modale);
            QCOMPARE(r.boutons.size(), 1);
            p.espion.apres_tick = nullptr;
        }
        const std::size_t apres = p.espion.ticks.size();
        QTRY_VERIFY(p.espion.ticks.size() > apres);
    }

    // The close box and the game's own close both run the unload once.
    void la_fermeture() {
        for (const bool par_le_jeu : {false, true}) {
            Partie p;
            if (par_le_jeu) {
                p.cliquer(ctl::BoutonQuitter);
                QVERIFY(p.ui.visible(ctl::adieu));
                p.cliquer(ctl::BoutonOUI);
            } else {
                QVERIFY(p.fenetre().close());
            }
            QCOMPARE(p.espion.dechargements, 1);
            QVERIFY(!p.fenetre().isVisible());
            QVERIFY(!p.reglages.read(p.systeme.program_name(), "config", "niveau", "").empty());
            for (int t = 0; t < timer_count; ++t) QVERIFY(!p.systeme.timer_enabled(static_cast<Timer>(t)));
            p.systeme.set_timer_enabled(Timer::ClkNom, true);
            QVERIFY(!p.systeme.timer_enabled(Timer::ClkNom));
            p.systeme.close_window();
            p.fenetre().close();
            QCOMPARE(p.espion.dechargements, 1);
            const QString rapport = [&] {
                QFile f(QDir(p.dossier.path()).filePath(QStringLiteral("RAPPORT.TXT")));
                return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
            }();
            QCOMPARE(rapport.contains(QStringLiteral("FIN de S")), par_le_jeu);
        }
    }

    // Stored settings that fail their check end the program during start-up:
    // a box, then nothing; no unload, no settings written, the window unseen.
    void la_fin_au_demarrage() {
        Reponse r;
        repondre(&r);
        Partie p({.montrer = false, .reglages = {{"niveau", "01"}, {"qui", "02"}}});
        QVERIFY(p.systeme.program_ended());
        QCOMPARE(r.texte, QStringLiteral("Mauvaise signature"));
        QVERIFY(!p.fenetre().isVisible());
        for (int t = 0; t < timer_count; ++t) QVERIFY(!p.systeme.timer_enabled(static_cast<Timer>(t)));
        p.fenetre().close();
        QCOMPARE(p.espion.dechargements, 0);
        QCOMPARE(p.reglages.read(p.systeme.program_name(), "config", "niveau", ""), std::string("01"));
        QCOMPARE(p.reglages.read(p.systeme.program_name(), "config", "qui", ""), std::string("02"));
        QTest::qWait(200);
        QVERIFY(p.espion.ticks.empty());
    }

    // Programs start from the program's own directory only, with their
    // arguments as given, and no shell between.
    void le_lancement_d_un_programme() {
        Partie p({.montrer = false});
        const QString nom = QStringLiteral("trivole-essai-%1").arg(QCoreApplication::applicationPid());
        const QString chemin = QDir(QCoreApplication::applicationDirPath()).filePath(nom);
        QFile script(chemin);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(
            "#!/bin/sh\nout=\"$1\"; shift\nprintf '%s\\n' \"$@\" > \"$out.tmp\" && mv \"$out.tmp\" "
            "\"$out\"\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString sortie = QDir(p.dossier.path()).filePath(QStringLiteral("sortie"));
        QVERIFY(p.systeme.start_program(nom.toStdString(),
                                        {sortie.toStdString(), "trivole.html", "deux mots; $HOME"}));
        QTRY_VERIFY(QFile::exists(sortie));
        QFile lu(sortie);
        QVERIFY(lu.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(lu.readAll()), QStringLiteral("trivole.html\ndeux mots; $HOME\n"));
        QFile::remove(chemin);
        QVERIFY(!p.systeme.start_program(nom.toStdString(), {}));
        QVERIFY(!p.systeme.start_program("sh", {"-c", "true"}));
        QVERIFY(!p.systeme.start_program("/bin/sh", {"-c", "true"}));
        QVERIFY(!p.systeme.start_program("../bin/sh", {}));
    }

    void la_largeur_de_l_ecran() {
        Partie p({.montrer = false});
        p.systeme.force_screen_width(std::nullopt);
        QCOMPARE(p.systeme.screen_width_twips(), QGuiApplication::primaryScreen()->size().width() * 15);
        p.systeme.force_screen_width(800);
        QCOMPARE(p.systeme.screen_width_twips(), largeur_ecran_minimale);
        QCOMPARE(p.systeme.program_name(), std::string("test_evenements"));
    }
};

QTEST_MAIN(TestEvenements)
#include "test_evenements.moc"
