// The window as the person sees it: its frame, the controls painted in
// their places and colours, the surface block by block at any device pixel
// ratio, and every scene against its reference picture.
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTimer>

#include "banc_qt.h"
#include "scenes.h"
#include "window/qt/peinture.h"
#include "window/qt/style_qt.h"

using namespace trivole;
using namespace trivole::test;

namespace {

QColor echantillon(const QImage& image, int x, int y) {
    const qreal r = image.devicePixelRatio();
    return image.pixelColor(static_cast<int>((x + 0.5) * r), static_cast<int>((y + 0.5) * r));
}

// What the screen shows of a control, in its own coordinates.
QImage vue_de(Partie& p, Control c) {
    const Rect r = p.ui.area(c);
    return p.fenetre().grab(QRect(r.left, r.top, r.width, r.height)).toImage();
}

// The surface alone, as the screen shows it with every control hidden.
QImage surface_seule(Partie& p) {
    for (Control c : p.ui.order()) p.ui.set_visible(c, false);
    return p.fenetre().grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class TestFenetre : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }

    void la_fenetre() {
        Partie p;
        VueQt& f = p.fenetre();
        QCOMPARE(f.windowTitle().size(), 158);
        QVERIFY(f.windowTitle().startsWith(QStringLiteral("TRIVOLE     ")));
        QVERIFY(f.windowTitle().endsWith(QStringLiteral("     Version 2001")));
        QCOMPARE(f.size(), QSize(794, 544));
        QCOMPARE(f.minimumSize(), f.maximumSize());
        const Qt::WindowFlags drapeaux = f.windowFlags();
        QVERIFY(drapeaux & Qt::WindowCloseButtonHint);
        QVERIFY(!(drapeaux & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(drapeaux & Qt::WindowMaximizeButtonHint));
        QVERIFY(f.findChild<QMenuBar*>() == nullptr);
        QVERIFY(!f.windowIcon().isNull());
        // One widget paints the window; only the level's scroll bar and box,
        // which the person works with the keyboard and the mouse, are widgets
        // of their own.
        int widgets = 0;
        for (const QWidget* w : f.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            widgets += w->isWindow() ? 0 : 1;  // the pop-up menu is a window of its own
        }
        QCOMPARE(widgets, 2);
        QScrollBar* barre = f.barre_de_niveau();
        QCOMPARE(barre->orientation(), Qt::Horizontal);
        QCOMPARE(barre->minimum(), 0);
        QCOMPARE(barre->maximum(), 3);
        QCOMPARE(barre->singleStep(), 1);
        QCOMPARE(barre->geometry(), QRect(672, 96, 57, 17));
        QLineEdit* boite = f.saisie_du_niveau();
        QCOMPARE(boite->geometry(), QRect(688, 56, 17, 19));
        QCOMPARE(boite->text(), QStringLiteral("0"));
        QCOMPARE(boite->alignment(), Qt::AlignCenter);
        QCOMPARE(boite->toolTip(), QString::fromUtf8(info(Kind::Niveau).tip));
        QCOMPARE(QFontInfo(boite->font()).family(), QStringLiteral("Liberation Sans"));
    }

    // The buttons' pictures shrink with them, so that the caption keeps its room.
    void les_images_des_boutons() {
        for (const int ecran : {ecran_large, ecran_petit}) {
            Partie p({.ecran = ecran});
            for (Control c : {ctl::BoutonDepart, ctl::BoutonAide, ctl::BoutonQuitter}) {
                const Rect r = p.ui.area(c);
                const QFont police = en_qfont({p.ui.state(c).font_name, p.ui.state(c).font_size, true});
                const int cote = peinture::cote_image(QRect(0, 0, r.width, r.height), police);
                QVERIFY(cote >= 8);
                QVERIFY(cote + QFontMetrics(police).height() <= r.height);
            }
        }
    }

    // What the design colours look like on the screen, one sample inside each
    // kind of control.
    void les_couleurs_a_l_ecran() {
        Partie p({.charger = false, .montrer = true});
        struct Cas {
            Control c;
            QPoint ou;
            QColor attendue;
        } const cas[] = {
            {ctl::loge(0), {4, 30}, QColor(0, 192, 192)},
            {ctl::loge(8), {4, 30}, QColor(128, 192, 192)},
            {ctl::loge(8), {0, 0}, QColor()},  // the sunken border is not the back colour
            {ctl::LeTrivole(0), {100, 4}, QColor(128, 255, 128)},
            {ctl::LeTrivole(0), {100, 0}, QColor(0, 255, 0)},
            {ctl::LeTrivole(1), {8, 100}, QColor(0, 255, 0)},
            {ctl::QUOI_FAIRE, {160, 74}, QColor(255, 224, 192)},
            // Buttons show their colour flat, not shaded by the style.
            {ctl::BoutonNum, {6, 6}, QColor(255, 224, 192)},
            {ctl::BoutonNum, {134, 50}, QColor(255, 224, 192)},
            {ctl::BoutonDepart, {6, 50}, QColor(255, 224, 192)},
            {ctl::BoutonQuitter, {134, 6}, QColor(255, 224, 192)},
            {ctl::Bleu(0), {1, 1}, QColor(128, 192, 192)},
            {ctl::rondBleu(0), {20, 34}, QColor(0, 0, 255)},
            {ctl::rondRouge(9), {20, 34}, QColor(255, 0, 0)},
            {ctl::labPion(3), {0, 0}, QColor(0, 0, 255)},
            {ctl::labchar(5), {2, 16}, QColor(0, 255, 0)},
            {ctl::labchar(5), {0, 0}, QColor(0, 0, 0)},
        };
        // The pieces and the numbers show once the game shows them.
        for (int i = 0; i < 18; ++i) p.ui.set_visible(ctl::pion(i), true);
        p.ui.set_visible(ctl::labPion(3), true);
        p.ui.set_visible(ctl::labchar(5), true);
        for (const Cas& k : cas) {
            const QColor vue = echantillon(vue_de(p, k.c), k.ou.x(), k.ou.y());
            const QString message = nom_controle(k.c) + QStringLiteral(" shows ") + vue.name();
            if (k.attendue.isValid()) {
                QVERIFY2(vue == k.attendue, qPrintable(message));
            } else {
                QVERIFY2(vue != QColor(128, 192, 192), qPrintable(message));
            }
        }
        p.ui.set_visible(ctl::adieu, true);
        const QImage adieu = p.fenetre().grab().toImage();
        QCOMPARE(echantillon(adieu, 472 + 5, 344 + 5), QColor(0, 255, 255));
        QCOMPARE(echantillon(adieu, 472 + 23 + 2, 344 + 24 + 2), QColor(0, 255, 255));
    }

    // A box of several lines wraps its text at words, and a word too long
    // for a line goes on to the next: in the small layout the prompt shows
    // "CONFISQUEZ" on two lines, in its colours.
    void les_boites_de_plusieurs_lignes() {
        Partie p({.ecran = ecran_petit});
        p.ui.set_text(ctl::QUOI_FAIRE, "  CONFISQUEZ");
        const QImage vue = vue_de(p, ctl::QUOI_FAIRE);
        const QColor encre = qcouleur(conception(ctl::QUOI_FAIRE).fore);
        const int interligne =
            QFontMetrics(en_qfont({p.ui.state(ctl::QUOI_FAIRE).font_name, 14.25, true})).lineSpacing();
        const Rect r = p.ui.area(ctl::QUOI_FAIRE);
        const auto encre_entre = [&](int haut, int bas) {
            int n = 0;
            for (int y = haut; y < bas; ++y) {
                for (int x = 0; x < r.width; ++x) n += echantillon(vue, x, y) == encre ? 1 : 0;
            }
            return n;
        };
        QVERIFY(encre_entre(0, interligne) > 0);
        QVERIFY(encre_entre(interligne, 2 * interligne) > 0);
        QCOMPARE(echantillon(vue, r.width - 4, r.height - 4), qcouleur(conception(ctl::QUOI_FAIRE).back));
    }

    // The window follows the model: a piece moved, raised or hidden shows so
    // on the screen at once, and a line under a point shows the point.
    void l_ecran_suit_le_modele() {
        Partie p;
        const auto vu = [&](int x, int y) { return echantillon(p.fenetre().grab().toImage(), x, y); };
        QCOMPARE(vu(288 + 4, 24 + 4), QColor(0, 192, 192));
        p.ui.set_visible(ctl::Bleu(1), true);
        p.ui.move(ctl::Bleu(1), 512 + 2, 8 + 2);
        p.ui.set_visible(ctl::Bleu(0), true);
        p.ui.move(ctl::Bleu(0), 288 + 2, 8 + 2);
        QCOMPARE(vu(512 + 22, 8 + 32), QColor(0, 0, 255));
        QCOMPARE(vu(288 + 22, 8 + 32), QColor(0, 0, 255));
        // A point raised above the pieces covers them.
        p.ui.bring_to_front(ctl::loge(0));
        QCOMPARE(vu(288 + 22, 8 + 32), QColor(0, 192, 192));
        p.ui.set_visible(ctl::Bleu(1), false);
        QCOMPARE(vu(512 + 22, 8 + 32), QColor(0, 192, 192));
        // A repaint of several parts at once paints each whole: the band
        // behind one part does not run over another's piece.
        p.ui.set_visible(ctl::Bleu(1), true);
        QImage partiel(p.fenetre().size(), QImage::Format_RGB32);
        partiel.fill(Qt::black);
        // The region lands at the offset given, its top left corner first.
        p.fenetre().render(&partiel, QPoint(512, 8), QRegion(512, 8, 44, 44) + QRegion(512, 300, 44, 44));
        QCOMPARE(partiel.pixelColor(512 + 22, 8 + 32), QColor(0, 0, 255));
        QCOMPARE(partiel.pixelColor(512 + 3, 8 + 3), QColor(128, 192, 192));
        p.ui.set_visible(ctl::Bleu(1), false);
        // The level's widgets follow the model too.
        p.ui.set_visible(ctl::ScrollNiveau, false);
        QVERIFY(!p.fenetre().barre_de_niveau()->isVisible());
        p.ui.set_text(ctl::Niveau, "3");
        QCOMPARE(p.fenetre().saisie_du_niveau()->text(), QStringLiteral("3"));
        p.ui.move(ctl::Niveau, 552, 56);
        QCOMPARE(p.fenetre().saisie_du_niveau()->pos(), QPoint(552, 56));
    }

    void la_peinture_data() {
        QTest::addColumn<int>("ecran");
        QTest::addColumn<QList<QList<int>>>("points");  // x, y, r, g, b
        QTest::addColumn<QColor>("gauche");
        QTest::addColumn<QColor>("droite");
        QTest::newRow("grande") << ecran_large
                                << QList<QList<int>>{{0, 300, 25, 0, 230},      {1, 300, 25, 0, 230},
                                                     {2, 300, 26, 0, 229},      {616, 10, 230, 36, 0},
                                                     {615, 10, 230, 0, 25},     {120, 7, 0, 4, 63},
                                                     {120, 8, 0, 4, 63},        {120, 9, 0, 4, 63},
                                                     {559, 300, 128, 128, 128}, {61, 300, 255, 255, 255}}
                                << QColor(36, 0, 219) << QColor(220, 0, 35);
        QTest::newRow("petite") << ecran_petit
                                << QList<QList<int>>{{0, 300, 9, 0, 246},     {1, 300, 9, 0, 246},
                                                     {3, 300, 11, 0, 244},    {493, 450, 255, 0, 0},
                                                     {602, 450, 255, 218, 0}, {200, 0, 0, 32, 32},
                                                     {200, 1, 0, 32, 32},     {200, 3, 0, 34, 32},
                                                     {200, 4, 0, 34, 32},     {200, 5, 0, 34, 32},
                                                     {200, 384, 0, 224, 32}}
                                << QColor(25, 0, 230) << QColor(247, 0, 8);
    }
    // The painting as the game reads it back and as the screen shows it.
    void la_peinture() {
        QFETCH(int, ecran);
        QFETCH(QList<QList<int>>, points);
        QFETCH(QColor, gauche);
        QFETCH(QColor, droite);
        Partie p({.ecran = ecran});
        const QImage vue = p.fenetre().grab().toImage();
        for (const QList<int>& e : points) {
            const QColor attendue(e[2], e[3], e[4]);
            const QString ou = QStringLiteral("at %1,%2").arg(e[0]).arg(e[1]);
            QVERIFY2(qcouleur(p.ui.pixel(e[0], e[1])) == attendue, qPrintable(ou));
            QVERIFY2(echantillon(vue, e[0], e[1]) == attendue, qPrintable(ou + QStringLiteral(" on screen")));
        }
        QCOMPARE(qcouleur(p.jeu.fond_gauche), gauche);
        QCOMPARE(qcouleur(p.jeu.fond_droite), droite);
    }

    void la_surface_entiere_data() {
        QTest::addColumn<int>("ecran");
        QTest::newRow("grande") << ecran_large;
        QTest::newRow("petite") << ecran_petit;
    }
    // The screen shows the model's surface pixel for pixel; where nothing is
    // painted, the window's own back colour.
    void la_surface_entiere() {
        QFETCH(int, ecran);
        Partie p({.ecran = ecran});
        const QImage vue = surface_seule(p);
        const QColor fond_fenetre = p.fenetre().palette().color(QPalette::Window);
        const std::vector<Couleur> pixels = p.ui.pixels({0, 0, fenetre_largeur, fenetre_hauteur});
        int differences = 0, non_peints = 0;
        QString premiere;
        for (int y = 0; y < fenetre_hauteur; ++y) {
            for (int x = 0; x < fenetre_largeur; ++x) {
                const Couleur m = pixels[static_cast<std::size_t>(y) * fenetre_largeur + x];
                const bool peint = !is_system_colour(m);
                non_peints += peint ? 0 : 1;
                if (echantillon(vue, x, y) != (peint ? qcouleur(m) : fond_fenetre)) {
                    if (differences++ == 0) premiere = QStringLiteral("%1,%2").arg(x).arg(y);
                }
            }
        }
        QVERIFY2(differences == 0, qPrintable(QString::number(differences) +
                                              QStringLiteral(" pixels differ, first at ") + premiere));
        // Only the small layout leaves part of the window unpainted.
        QCOMPARE(non_peints,
                 ecran == ecran_petit ? fenetre_largeur * fenetre_hauteur - mini_largeur * mini_hauteur : 0);
        // What the game reads back is what it drew.
        for (const auto& [x, y] :
             {std::pair{32, 8}, std::pair{0, 0}, std::pair{616, 300}, std::pair{700, 520}}) {
            QCOMPARE(p.ui.pixel(x, y), pixels[static_cast<std::size_t>(y) * fenetre_largeur + x]);
        }
    }

    // On a HiDPI screen each window pixel is a block of device pixels: sharp
    // edges between neighbouring columns, and pixel() still in window pixels.
    // The ratio is the one the test runs with (QT_SCALE_FACTOR).
    void la_surface_haute_densite() {
        const qreal attendu = qEnvironmentVariableIsSet("TRIVOLE_DPR_ATTENDU")
                                  ? qEnvironmentVariable("TRIVOLE_DPR_ATTENDU").toDouble()
                                  : 1.0;
        Partie p;
        VueQt& f = p.fenetre();
        QCOMPARE(f.devicePixelRatioF(), attendu);
        QCOMPARE(qcouleur(p.ui.pixel(1, 300)), QColor(25, 0, 230));
        QCOMPARE(qcouleur(p.ui.pixel(2, 300)), QColor(26, 0, 229));
        const QImage vue = f.grab().toImage();
        QCOMPARE(vue.devicePixelRatio(), attendu);
        QCOMPARE(vue.size(), QSize(794, 544) * attendu);
        const int n = static_cast<int>(attendu);
        for (int d = 0; d < 12 * n; ++d) {
            for (int ligne = 0; ligne < n; ++ligne) {
                const QColor vu = vue.pixelColor(d, 300 * n + ligne);
                QVERIFY2(vu == qcouleur(p.ui.pixel(d / n, 300)),
                         qPrintable(QStringLiteral("device column %1").arg(d)));
            }
        }
    }

    // A line shows as exactly the device pixels that a painter filling each
    // of its window pixels fills, at the ratio the test runs with (1, 2 or a
    // fractional one): whole blocks that tile the window, cut at its edges.
    void les_traits_au_pixel_pres() {
        Partie p({.charger = false});
        const QImage vide = surface_seule(p);
        struct Trait {
            int x1, y1, x2, y2;
            Couleur c;
        } const traits[] = {
            {3, 573, 3, 0, rgb(200, 10, 10)},         // up from below the bottom edge
            {799, 7, -5, 7, rgb(10, 200, 10)},        // leftwards across both side edges
            {10, 10, 60, 30, rgb(10, 10, 200)},       // shallow
            {60, 40, 45, 90, rgb(200, 200, 10)},      // steep, leftwards
            {700, 500, 820, 560, rgb(10, 200, 200)},  // off the corner
            {5, 5, 5, 5, rgb(200, 10, 200)},          // one pixel
            {20, 3, 20, 12, rgb(90, 90, 90)},         // across earlier lines
        };
        for (const Trait& t : traits) p.ui.draw_line(t.x1, t.y1, t.x2, t.y2, t.c);
        QImage attendue = vide.copy();
        QPainter peintre(&attendue);
        const std::vector<Couleur> pixels = p.ui.pixels({0, 0, fenetre_largeur, fenetre_hauteur});
        for (int y = 0; y < fenetre_hauteur; ++y) {
            for (int x = 0; x < fenetre_largeur; ++x) {
                const Couleur m = pixels[static_cast<std::size_t>(y) * fenetre_largeur + x];
                if (!is_system_colour(m)) peintre.fillRect(QRect(x, y, 1, 1), qcouleur(m));
            }
        }
        peintre.end();
        const QImage vue = surface_seule(p);
        QCOMPARE(vue.size(), attendue.size());
        for (int y = 0; y < vue.height(); ++y) {
            for (int x = 0; x < vue.width(); ++x) {
                if (vue.pixel(x, y) != attendue.pixel(x, y)) {
                    QFAIL(qPrintable(
                        QStringLiteral("device pixel %1,%2 is %3, a painter gives %4")
                            .arg(x)
                            .arg(y)
                            .arg(QColor(vue.pixel(x, y)).name(), QColor(attendue.pixel(x, y)).name())));
                }
            }
        }
    }

    // Every scene in both layouts against its reference picture, taken of
    // the window at device pixel ratios 1 and 2 and kept with the tests: the
    // window must show them pixel for pixel. TRIVOLE_REFERENCES names a
    // directory to write the pictures into instead.
    void les_images_de_reference_data() {
        QTest::addColumn<int>("scene");
        QTest::addColumn<int>("ecran");
        for (int s = 0; s < static_cast<int>(les_scenes().size()); ++s) {
            for (auto [ecran, nom] : {std::pair{ecran_large, "grande"}, std::pair{ecran_petit, "petite"}}) {
                QTest::newRow(qPrintable(QStringLiteral("%1-%2").arg(les_scenes()[s].nom, nom)))
                    << s << ecran;
            }
        }
    }
    void les_images_de_reference() {
        QFETCH(int, scene);
        QFETCH(int, ecran);
        const Scene& s = les_scenes()[scene];
        // A box the scene brings up is answered as a person would.
        QTimer repondeur;
        QObject::connect(&repondeur, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                box->button(QMessageBox::Ok)->click();
            }
        });
        repondeur.start(20);
        Partie p({.ecran = ecran, .montrer = false, .reglages = s.reglages});
        s.jouer(p.seance);
        repondeur.stop();
        p.montrer();
        // No blinking text cursor in the pictures.
        if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
        const QImage vue = p.fenetre().grab().toImage().convertToFormat(QImage::Format_RGB32);
        const int ratio = qRound(vue.devicePixelRatio());
        const QString nom = QStringLiteral("%1-%2-x%3.png")
                                .arg(QString::fromUtf8(s.nom), ecran == ecran_petit ? u"petite" : u"grande")
                                .arg(ratio);
        const QString ecrire = qEnvironmentVariable("TRIVOLE_REFERENCES");
        if (!ecrire.isEmpty()) {
            QVERIFY(vue.save(QDir(ecrire).filePath(nom)));
            return;
        }
        QImage reference(QStringLiteral(TRIVOLE_REFERENCES_DIR "/") + nom);
        QVERIFY2(!reference.isNull(), qPrintable(nom + QStringLiteral(" cannot be read")));
        reference = reference.convertToFormat(QImage::Format_RGB32);
        QCOMPARE(vue.size(), reference.size());
        int differences = 0;
        QPoint premiere;
        for (int y = 0; y < vue.height(); ++y) {
            for (int x = 0; x < vue.width(); ++x) {
                if (vue.pixel(x, y) == reference.pixel(x, y)) continue;
                if (differences++ == 0) premiere = QPoint(x, y);
            }
        }
        if (differences > 0) {
            // The picture seen, for a look at what differs.
            const QString vu = QDir::temp().filePath(QStringLiteral("vu-") + nom);
            vue.save(vu);
            QFAIL(qPrintable(
                QStringLiteral("%1: %2 device pixels differ, the first at %3,%4 (%5 against %6); "
                               "seen: %7")
                    .arg(nom)
                    .arg(differences)
                    .arg(premiere.x())
                    .arg(premiere.y())
                    .arg(QColor(vue.pixel(premiere)).name(), QColor(reference.pixel(premiere)).name(), vu)));
        }
    }
};

QTEST_MAIN(TestFenetre)
#include "test_fenetre.moc"
