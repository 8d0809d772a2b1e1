// The window through Qt's own accessibility API, as an assistive tool reads
// and drives it: the tree, roles, names, states, actions, the events that
// tell what changed, and the keyboard's paths.
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTimer>
#include <climits>
#include <vector>

#include "a_l_ecoute.h"
#include "banc_qt.h"
#include "tools/position.h"
#include "window/qt/accessible.h"

using namespace trivole;
using namespace trivole::test;

namespace {

// What was told to the tools: the event, and the role and name of its object.
struct Evenement {
    QAccessible::Event type;
    QAccessible::Role role;
    QString nom;
    QString texte;                // a notification's: its child's name
    QAccessible::State change{};  // a state change's: the states that flipped
    QAccessible::State etats{};   // the object's states then
};
std::vector<Evenement> evenements;

void noter(QAccessibleEvent* e) {
    QAccessibleInterface* i = e->accessibleInterface();
    if (i == nullptr) return;
    Evenement n{e->type(), i->role(), i->text(QAccessible::Name), {}, {}, i->state()};
    if (i->role() == QAccessible::Notification && i->childCount() == 1)
        n.texte = i->child(0)->text(QAccessible::Name);
    if (e->type() == QAccessible::StateChanged)
        n.change = static_cast<QAccessibleStateChangeEvent*>(e)->changedStates();
    evenements.push_back(n);
}

QAccessibleInterface* racine(Partie& p) { return QAccessible::queryAccessibleInterface(&p.fenetre()); }

// The first object below `o` (depth first) with this role and name.
QAccessibleInterface* trouver(QAccessibleInterface* o, QAccessible::Role role, const QString& nom) {
    for (int i = 0; i < o->childCount(); ++i) {
        QAccessibleInterface* e = o->child(i);
        if (e == nullptr) continue;
        if (e->role() == role && e->text(QAccessible::Name) == nom) return e;
        if (QAccessibleInterface* t = trouver(e, role, nom)) return t;
    }
    return nullptr;
}

QAccessibleInterface* la_case(Partie& p, int n) {
    QAccessibleInterface* plateau = trouver(racine(p), QAccessible::List, QStringLiteral("plateau"));
    return plateau != nullptr ? plateau->child(n) : nullptr;
}

bool presser(QAccessibleInterface* o) {
    QAccessibleActionInterface* a = o->actionInterface();
    if (a == nullptr || !a->actionNames().contains(QAccessibleActionInterface::pressAction())) return false;
    a->doAction(QAccessibleActionInterface::pressAction());
    return true;
}

// The window as a screen reader first finds it: active, and its prompt told
// as it first showed; what was told so far forgotten.
void pret(Partie& p) {
    p.fenetre().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&p.fenetre()));
    QTRY_COMPARE(p.parole.announcements(), 1);
    QCOMPARE(p.parole.announcement(), std::string("Appuyez sur Départ"));
    evenements.clear();
}

std::vector<QString> notifications() {
    std::vector<QString> n;
    for (const Evenement& e : evenements) {
        if (e.type == QAccessible::ObjectShow && e.role == QAccessible::Notification) n.push_back(e.texte);
    }
    return n;
}

}  // namespace

class TestAccessible : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        // A tool listens: the events are noted here, as Qt's own tests do.
        installer_l_accessibilite();
        QAccessible::installUpdateHandler(&noter);
        QVERIFY(un_outil_ecoute());  // tells the window, as a screen reader's first question does
    }
    void init() { evenements.clear(); }

    // The window is a frame named by its caption; below it each thing a
    // person reads or acts on, by its role and name.
    void l_arbre() {
        Partie p;
        pret(p);
        QAccessibleInterface* f = racine(p);
        QVERIFY(f != nullptr);
        QCOMPARE(f->role(), QAccessible::Window);
        // Named by its caption as read: the caption's run of spaces only places its words.
        QCOMPARE(f->text(QAccessible::Name), QStringLiteral("TRIVOLE Version 2001"));
        QCOMPARE(p.fenetre().windowTitle().size(), 158);
        // The status bar: the prompt, the statuses, and the announcement of
        // the prompt as the window first showed.
        QAccessibleInterface* barre = f->child(0);
        QCOMPARE(barre->role(), QAccessible::StatusBar);
        QCOMPARE(barre->childCount(), 4);
        QCOMPARE(barre->child(0)->text(QAccessible::Name), QStringLiteral("Appuyez sur Départ"));
        QCOMPARE(barre->child(1)->text(QAccessible::Name), QStringLiteral("BLEU : ATTENTE"));
        QCOMPARE(barre->child(2)->role(), QAccessible::StaticText);
        QCOMPARE(barre->child(3)->role(), QAccessible::Notification);
        QCOMPARE(barre->child(3)->parent(), barre);
        QCOMPARE(barre->indexOfChild(barre->child(3)), 3);
        QCOMPARE(barre->child(3)->child(0)->text(QAccessible::Name), QStringLiteral("Appuyez sur Départ"));
        QAccessibleInterface* plateau = trouver(f, QAccessible::List, QStringLiteral("plateau"));
        QVERIFY(plateau != nullptr);
        QCOMPARE(plateau->childCount(), 24);
        QAccessibleInterface* c4 = plateau->child(4);
        QCOMPARE(c4->role(), QAccessible::ListItem);
        QCOMPARE(c4->text(QAccessible::Name), QStringLiteral("case 4, vide"));
        QCOMPARE(c4->text(QAccessible::Description), QStringLiteral("haut : 12, gauche : 5, droite : 3"));
        QCOMPARE(c4->parent(), plateau);
        QCOMPARE(plateau->indexOfChild(c4), 4);
        for (const char* nom : {"Départ", "Aide", "AFFICHAGE", "Quitter", "OUI", "Annuler"}) {
            QAccessibleInterface* b = trouver(f, QAccessible::Button, QString::fromUtf8(nom));
            QVERIFY2(b != nullptr, nom);
            const int rang = b->parent()->indexOfChild(b);
            QVERIFY2(rang >= 0, nom);
            QCOMPARE(b->parent()->child(rang), b);
        }
        QAccessibleInterface* depart = trouver(f, QAccessible::Button, QStringLiteral("Départ"));
        QCOMPARE(depart->text(QAccessible::Description), QStringLiteral("Commencer une nouvelle partie"));
        // Its keys, where a screen reader reads an accelerator.
        const QString presse = QAccessibleActionInterface::pressAction();
        QCOMPARE(depart->actionInterface()->keyBindingsForAction(presse),
                 (QStringList{QString(), QString(), QStringLiteral("Ctrl+N")}));
        QCOMPARE(trouver(f, QAccessible::Button, QStringLiteral("Aide"))
                     ->actionInterface()
                     ->keyBindingsForAction(presse),
                 (QStringList{QString(), QString(), QStringLiteral("F1")}));
        QVERIFY(trouver(f, QAccessible::Button, QStringLiteral("OUI"))
                    ->actionInterface()
                    ->keyBindingsForAction(presse)
                    .isEmpty());
        // The level's own widgets, named by the label above them.
        QAccessibleInterface* niveau = QAccessible::queryAccessibleInterface(p.fenetre().barre_de_niveau());
        QCOMPARE(niveau->text(QAccessible::Name), QStringLiteral("Niveau"));
        QCOMPARE(niveau->parent(), f);
        QVERIFY(f->indexOfChild(niveau) >= 0);
        QCOMPARE(niveau->valueInterface()->maximumValue().toInt(), 3);
        QAccessibleInterface* boite = QAccessible::queryAccessibleInterface(p.fenetre().saisie_du_niveau());
        QCOMPARE(boite->text(QAccessible::Name), QStringLiteral("Niveau"));
        QCOMPARE(boite->text(QAccessible::Description),
                 QStringLiteral("réglé par la barre"));  // short: Tab passes it
        // Where an object lies on the screen is where the view paints it:
        // point 4, the middle of the outer square's bottom side, 44 pixels
        // wide, at 288, 456 in the large layout.
        QCOMPARE(c4->rect(), QRect(p.fenetre().mapToGlobal(QPoint(288, 456)), QSize(44, 44)));
        QAccessibleInterface* colonne = trouver(
            f, QAccessible::StaticText, QStringLiteral("BLEU : 0 pion en réserve, 0 pion rouge pris"));
        QVERIFY(colonne != nullptr);
        // The left column: nine 40-pixel slots from 8, one every 56 pixels.
        QCOMPARE(colonne->rect(), QRect(p.fenetre().mapToGlobal(QPoint(12, 8)), QSize(40, 8 * 56 + 40)));
        QCOMPARE(f->childAt(c4->rect().center().x(), c4->rect().center().y()), plateau);
        QVERIFY(trouver(f, QAccessible::Graphic, QStringLiteral("JOUONSTRIVOLE")) != nullptr);
    }

    // Hidden controls stay, invisible; what takes no clicks offers no
    // press; the level set through the bar's value is the game's level.
    void les_etats_et_les_actions() {
        Partie p;
        pret(p);
        QAccessibleInterface* f = racine(p);
        QAccessibleInterface* oui = trouver(f, QAccessible::Button, QStringLiteral("OUI"));
        QVERIFY(oui->state().invisible);
        QVERIFY(oui->actionInterface()->actionNames().isEmpty());
        QVERIFY(!presser(oui));

        QAccessible::queryAccessibleInterface(p.fenetre().barre_de_niveau())
            ->valueInterface()
            ->setCurrentValue(2);
        QCOMPARE(p.jeu.niveau, octet{2});

        // A press returns at once; the click runs from the event loop just after.
        QAccessibleInterface* depart = trouver(f, QAccessible::Button, QStringLiteral("Départ"));
        QVERIFY(presser(depart));
        QVERIFY(p.espion.clics.empty());
        QTRY_COMPARE(p.espion.clics, std::vector<Control>{ctl::BoutonDepart});
        QTRY_VERIFY(!p.systeme.timer_enabled(Timer::cadence));  // the computer opened on point 0
        QCOMPARE(la_case(p, 0)->text(QAccessible::Name), QStringLiteral("case 0, pion rouge"));
        // During the game the bar is hidden: a value set through it, as a
        // click on it, changes nothing.
        QAccessibleInterface* barre = QAccessible::queryAccessibleInterface(p.fenetre().barre_de_niveau());
        QVERIFY(barre->state().invisible);
        barre->valueInterface()->setCurrentValue(0);
        QCOMPARE(barre->valueInterface()->currentValue().toInt(), 2);
        QCOMPARE(p.fenetre().barre_de_niveau()->value(), 2);
        QCOMPARE(p.jeu.niveau, octet{2});
        // Pressing a point places there, as a click at its centre.
        QVERIFY(presser(la_case(p, 5)));
        QTRY_COMPARE(p.jeu.plateau.loges[5], octet{0});
        QTRY_VERIFY(!p.systeme.timer_enabled(Timer::cadence));
        QCOMPARE(la_case(p, 5)->text(QAccessible::Name), QStringLiteral("case 5, pion bleu"));
        QCOMPARE(trouver(f, QAccessible::StaticText,
                         QStringLiteral("BLEU : 8 pions en réserve, 0 pion rouge pris")) != nullptr,
                 true);
    }

    // The report's lines are told as they are written, the lines of one
    // event together, as a fresh notification each time; a move's changes
    // on the board are told as name changes.
    void les_annonces() {
        Partie p({.reglages = {{"qui", "1"}}});  // the person starts
        pret(p);
        p.cliquer(ctl::BoutonDepart);
        QTRY_COMPARE(notifications(),
                     std::vector<QString>{QStringLiteral(
                         "Début de partie\nNiveau 0\nROUGE : POSE\nBLEU : POSE\nChoisissez une case")});
        // The board is read once, so that its points are known to the tools.
        for (int n = 0; n < 24; ++n) QVERIFY(la_case(p, n) != nullptr);
        QCOMPARE(la_case(p, 8)->text(QAccessible::Name), QStringLiteral("case 8, vide"));
        QCoreApplication::processEvents();
        evenements.clear();
        p.cliquer(ctl::loge(8));
        QTRY_COMPARE(
            notifications(),
            std::vector<QString>{QStringLiteral("BLEU pose un pion en  8.\nROUGE pose un pion en  0.")});
        QTRY_VERIFY(!p.systeme.timer_enabled(Timer::cadence));
        QTRY_VERIFY(std::any_of(evenements.begin(), evenements.end(), [](const Evenement& e) {
            return e.type == QAccessible::NameChanged && e.nom == QStringLiteral("case 8, pion bleu");
        }));
        // A point's text is its name, and its change is told as a text's
        // (a screen reader's braille line follows the text of the focused
        // object, and drops a list item's new name).
        QVERIFY(std::any_of(evenements.begin(), evenements.end(), [](const Evenement& e) {
            return e.type == QAccessible::TextUpdated && e.nom == QStringLiteral("case 8, pion bleu");
        }));
        QAccessibleTextInterface* texte = la_case(p, 8)->textInterface();
        QVERIFY(texte != nullptr);
        QCOMPARE(texte->text(0, texte->characterCount()), QStringLiteral("case 8, pion bleu"));
        int debut = -1, fin = -1;
        // Word by word as Qt's texts go: the words, and the runs between them.
        QCOMPARE(texte->textAtOffset(5, QAccessible::WordBoundary, &debut, &fin), QStringLiteral("8"));
        QCOMPARE(std::pair(debut, fin), std::pair(5, 6));
        QCOMPARE(texte->textAfterOffset(5, QAccessible::WordBoundary, &debut, &fin), QStringLiteral(", "));
        QCOMPARE(texte->textBeforeOffset(5, QAccessible::WordBoundary, &debut, &fin), QStringLiteral(" "));
        QCOMPARE(texte->textAtOffset(INT_MAX, QAccessible::LineBoundary, &debut, &fin),
                 QStringLiteral("case 8, pion bleu"));
        QCOMPARE(texte->textAtOffset(INT_MAX, QAccessible::SentenceBoundary, &debut, &fin), QString());
        QCOMPARE(texte->textAtOffset(-2, QAccessible::CharBoundary, &debut, &fin), QStringLiteral("c"));
        QCOMPARE(texte->textAfterOffset(INT_MAX, QAccessible::WordBoundary, &debut, &fin), QString());
        QCOMPARE(std::pair(debut, fin), std::pair(17, 17));
        QVERIFY(std::any_of(evenements.begin(), evenements.end(), [](const Evenement& e) {
            return e.type == QAccessible::NameChanged && e.nom == QStringLiteral("case 0, pion rouge");
        }));
        // The notification shown before is hidden first.
        QVERIFY(std::any_of(evenements.begin(), evenements.end(), [](const Evenement& e) {
            return e.type == QAccessible::ObjectHide && e.role == QAccessible::Notification;
        }));
    }

    // Each announcement is a fresh notification after the window's objects:
    // the one it replaces hides, and the last four stay, so that a screen
    // reader that reads one a little late still finds its text.
    void les_notifications_se_suivent() {
        Partie p;
        pret(p);
        QAccessibleInterface* barre = racine(p)->child(0);
        p.ui.set_focus(ctl::loge(0));  // entering the board tells where the pieces stand
        for (int r = 0; r < 4; ++r) QVERIFY(p.ui.press(letter('R')));
        QCOMPARE(p.parole.announcements(), 6);
        QCOMPARE(barre->childCount(), 3 + 4);
        for (int k = 0; k < 4; ++k) {
            QAccessibleInterface* n = barre->child(3 + k);
            QCOMPARE(n->role(), QAccessible::Notification);
            QCOMPARE(n->parent(), barre);
            QCOMPARE(barre->indexOfChild(n), 3 + k);
            QCOMPARE(n->state().invisible, k < 3);
            QVERIFY(n->child(0)->text(QAccessible::Name).endsWith(QStringLiteral("Appuyez sur Départ")));
        }
        const auto cachees = std::count_if(evenements.begin(), evenements.end(), [](const Evenement& e) {
            return e.type == QAccessible::ObjectHide && e.role == QAccessible::Notification &&
                   e.etats.invisible;
        });
        QCOMPARE(cachees, 5);
        QCOMPARE(notifications().size(), std::size_t{5});
    }

    // The piece chosen to move selects its point, and the tools are told;
    // let go of, it no longer does.
    void la_piece_choisie() {
        Partie p;
        pret(p);
        disposer_position(p.jeu, {{0, 3}, {1, 13}, {2, 22}, {9, 20}, {10, 16}, {11, 9}});
        p.jeu.phase_bleu = p.jeu.phase_rouge = GLISSE;
        p.jeu.bleus_poses = pions_par_camp;
        p.jeu.prochain_rouge = nb_pions;
        p.jeu.etat = etats::bleu_choisit;
        p.parole.all_told();
        QVERIFY(!la_case(p, 3)->state().selected);
        const auto selection = [](bool choisie) {
            const QString nom =
                choisie ? QStringLiteral("case 3, pion bleu, choisi") : QStringLiteral("case 3, pion bleu");
            return std::any_of(evenements.begin(), evenements.end(), [&](const Evenement& e) {
                return e.type == QAccessible::StateChanged && e.nom == nom && e.change.selected &&
                       e.etats.selected == choisie;
            });
        };
        p.cliquer(ctl::loge(3));
        QVERIFY(la_case(p, 3)->state().selected);
        QVERIFY(selection(true));
        QCOMPARE(notifications().back(),
                 QStringLiteral("pion bleu de la case 3 choisi, vers 2 ou 4\nChoisissez la case d'arrivée"));
        evenements.clear();
        p.cliquer(ctl::loge(3));
        QVERIFY(!la_case(p, 3)->state().selected);
        QVERIFY(selection(false));
    }

    // Tab goes round; the arrows follow the lines; Return on a point does
    // what a click at its centre does; the keyboard's focus is told to the
    // tools, on the point that has it.
    void le_clavier_sur_le_plateau() {
        Partie p;
        pret(p);
        VueQt& f = p.fenetre();
        p.cliquer(ctl::BoutonDepart);  // the computer opens on 0; Départ has the keyboard
        QTRY_VERIFY(!p.systeme.timer_enabled(Timer::cadence));
        QCOMPARE(p.ui.focus(), std::optional(ctl::BoutonDepart));
        QTest::keyClick(&f, Qt::Key_Backtab);
        QCOMPARE(p.ui.focus(), std::optional(ctl::loge(0)));
        evenements.clear();
        QTest::keyClick(&f, Qt::Key_Right);
        QCOMPARE(p.ui.focus(), std::optional(ctl::loge(1)));
        QVERIFY(std::any_of(evenements.begin(), evenements.end(), [](const Evenement& e) {
            return e.type == QAccessible::Focus && e.nom == QStringLiteral("case 1, vide");
        }));
        QCOMPARE(racine(p)->focusChild()->text(QAccessible::Name), QStringLiteral("plateau"));
        QCOMPARE(racine(p)->focusChild()->focusChild()->text(QAccessible::Name),
                 QStringLiteral("case 1, vide"));
        QTest::keyClick(&f, Qt::Key_Up);  // no line leaves point 1 upward: the focus stays
        QCOMPARE(p.ui.focus(), std::optional(ctl::loge(1)));
        // R: where the pieces stand, and the prompt, told again.
        evenements.clear();
        QTest::keyClick(&f, Qt::Key_R);
        QTRY_COMPARE(
            notifications(),
            std::vector<QString>{QStringLiteral(
                "aucun des pions bleus ; pions rouges : case 0 ; BLEU : 9 pions en réserve, 0 pion rouge "
                "pris ; ROUGE : 8 pions en réserve, 0 pion bleu pris\nBLEU : POSE\nROUGE : POSE\nChoisissez "
                "une case")});
        QTest::keyClick(&f, Qt::Key_Return);
        QCOMPARE(p.jeu.plateau.loges[1], octet{0});
        QTRY_VERIFY(!p.systeme.timer_enabled(Timer::cadence));
        // A release alone clicks nothing: the release that follows a box's
        // closing belongs to the box.
        QTest::keyClick(&f, Qt::Key_Down);
        QTest::keyClick(&f, Qt::Key_Down);
        QCOMPARE(p.ui.focus(), std::optional(ctl::loge(3)));
        QTest::keyRelease(&f, Qt::Key_Return);
        QCOMPARE(p.jeu.plateau.loges[3], AUCUN);
        QCOMPARE(p.jeu.bleus_poses, octet{1});
    }

    // The menu that AFFICHAGE opens hangs below it; each item toggles a
    // set of numbers, a check box checked or not; opened from the keyboard,
    // its first item has it; Escape closes it, and the keyboard is back on
    // AFFICHAGE, which the tools are told.
    void le_menu() {
        Partie p;
        pret(p);
        VueQt& f = p.fenetre();
        QAccessibleInterface* bouton = trouver(racine(p), QAccessible::Button, QStringLiteral("AFFICHAGE"));
        QCOMPARE(bouton->childCount(), 0);
        p.ui.set_focus(ctl::BoutonNum);
        QTest::keyClick(&f, Qt::Key_Space);
        QMenu* menu = f.menu();
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(bouton->childCount(), 1);
        QAccessibleInterface* m = bouton->child(0);
        QCOMPARE(m->role(), QAccessible::PopupMenu);
        QCOMPARE(m->text(QAccessible::Name), QStringLiteral("Options"));
        QCOMPARE(m->parent(), bouton);
        QCOMPARE(bouton->indexOfChild(m), 0);
        QCOMPARE(m->childCount(), 3);
        const QString noms[] = {QStringLiteral("Voir Numéros de cases"),
                                QStringLiteral("Voir Numéros de Trivoles"),
                                QStringLiteral("Voir Numéros de Pièces")};
        for (int i = 0; i < 3; ++i) {
            QAccessibleInterface* e = m->child(i);
            QCOMPARE(e->role(), QAccessible::CheckBox);
            QCOMPARE(e->text(QAccessible::Name), noms[i]);
            QCOMPARE(e->parent(), m);
            QCOMPARE(m->indexOfChild(e), i);
            QVERIFY(e->state().checkable);
            QVERIFY(!e->state().checked);  // the numbers are hidden at start-up
            QCOMPARE(e->state().focused, i == 0);
        }
        // Its action is the choice a click makes: the menu closes, the numbers show.
        QAccessibleActionInterface* a = m->child(1)->actionInterface();
        a->doAction(QAccessibleActionInterface::toggleAction());
        QTRY_VERIFY(!menu->isVisible());
        QVERIFY(p.ui.checked(MenuItem::mnuTrivoles));
        QVERIFY(p.ui.visible(ctl::labchar(0)));
        QCOMPARE(bouton->childCount(), 0);

        QTest::keyClick(&f, Qt::Key_Return);
        QTRY_VERIFY(menu->isVisible());
        QVERIFY(bouton->child(0)->child(1)->state().checked);
        evenements.clear();
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!menu->isVisible());
        QCOMPARE(p.ui.focus(), std::optional(ctl::BoutonNum));
        QTRY_VERIFY(std::any_of(evenements.begin(), evenements.end(), [](const Evenement& e) {
            return e.type == QAccessible::Focus && e.nom == QStringLiteral("AFFICHAGE");
        }));
    }

    // The exit panel is a dialog named by its question, whose description
    // gives its answers; it takes the keyboard on "OUI", which the tools are
    // told, and a screen reader says the dialog with it; its credits are
    // beside it, not in it. Escape does what "Annuler" does; the Return that
    // answers a message box clicks nothing behind it.
    void le_panneau_et_les_boites() {
        Partie p;
        pret(p);
        VueQt& f = p.fenetre();
        p.ui.set_focus(ctl::BoutonQuitter);
        QTest::keyClick(&f, Qt::Key_Space);
        QVERIFY(p.ui.visible(ctl::adieu));
        QCOMPARE(p.ui.focus(), std::optional(ctl::BoutonOUI));
        QAccessibleInterface* oui = trouver(racine(p), QAccessible::Button, QStringLiteral("OUI"));
        QCOMPARE(std::count_if(evenements.begin(), evenements.end(),
                               [](const Evenement& e) {
                                   return e.type == QAccessible::Focus && e.nom == QStringLiteral("OUI");
                               }),
                 1);
        QAccessibleInterface* dialogue = oui->parent();
        QCOMPARE(dialogue->role(), QAccessible::Dialog);
        QCOMPARE(dialogue->text(QAccessible::Name), QStringLiteral("Voulez-vous quitter le programme ?"));
        QCOMPARE(dialogue->text(QAccessible::Description), QStringLiteral("OUI ou Annuler"));
        QVERIFY(!dialogue->state().invisible);
        for (int i = 0; i < dialogue->childCount(); ++i)
            QVERIFY(!dialogue->child(i)->text(QAccessible::Name).contains(QStringLiteral("Logiciel libre")));
        QAccessibleInterface* credits =
            trouver(racine(p), QAccessible::StaticText,
                    QStringLiteral("TRIVOLE, le jeu des lignes de trois\nLogiciel "
                                   "libre, sans aucune garantie"));
        QVERIFY(credits != nullptr);
        QCOMPARE(credits->parent(), racine(p));
        QVERIFY(notifications().empty());  // the dialog says itself
        QTest::keyClick(&f, Qt::Key_Escape);
        QVERIFY(!p.ui.visible(ctl::adieu));
        QCOMPARE(p.ui.focus(), std::optional(ctl::BoutonQuitter));
        QCOMPARE(p.espion.clics, (std::vector<Control>{ctl::BoutonQuitter, ctl::BoutonAnnul}));

        // The level's bar: the arrows move its thumb the way they point.
        QScrollBar* barre = f.barre_de_niveau();
        barre->setFocus(Qt::TabFocusReason);
        QCOMPARE(p.ui.focus(), std::optional(ctl::ScrollNiveau));
        QTest::keyClick(barre, Qt::Key_Right);
        QTest::keyClick(barre, Qt::Key_Right);
        QCOMPARE(p.jeu.niveau, octet{2});
        QTest::keyClick(barre, Qt::Key_Left);
        QCOMPARE(p.jeu.niveau, octet{1});

        // A box opened by the game, named by its text as it is read (a
        // screen reader shows an alert's name on the braille line): Return
        // closes it, and its release reaches the window, whose focused
        // button stays unpressed.
        p.ui.set_focus(ctl::BoutonAide);
        QString nom_de_la_boite;
        QTimer::singleShot(0, [&] {
            QWidget* boite = QApplication::activeModalWidget();
            QVERIFY(boite != nullptr);
            nom_de_la_boite = QAccessible::queryAccessibleInterface(boite)->text(QAccessible::Name);
            // Its label is named alike: a screen reader would say it after the name.
            auto* etiquette = boite->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(etiquette != nullptr);
            QCOMPARE(QAccessible::queryAccessibleInterface(etiquette)->text(QAccessible::Name),
                     nom_de_la_boite);
            QTest::keyPress(boite, Qt::Key_Return);
        });
        p.systeme.message_box("On ne peut pas glisser de12 à  5", {});
        QTest::keyRelease(&f, Qt::Key_Return);
        QCOMPARE(nom_de_la_boite, QStringLiteral("On ne peut pas glisser de 12 à 5"));
        QCOMPARE(p.espion.clics, (std::vector<Control>{ctl::BoutonQuitter, ctl::BoutonAnnul}));
    }

    // The keys of the board as Qt reports them: the digits of the top row
    // and of the keypad, the top row of a French keyboard by the place of
    // its keys, T and D.
    void les_touches_du_plateau() {
        Partie p;
        pret(p);
        VueQt& f = p.fenetre();
        p.ui.set_focus(ctl::loge(4));
        QTest::keyClick(&f, Qt::Key_1);
        QTest::keyClick(&f, Qt::Key_7);
        QCOMPARE(p.ui.focus(), std::optional(ctl::loge(17)));
        QTRY_VERIFY(std::any_of(evenements.begin(), evenements.end(), [](const Evenement& e) {
            return e.type == QAccessible::Focus && e.nom == QStringLiteral("case 17, vide");
        }));
        QTest::keyClick(&f, Qt::Key_5, Qt::KeypadModifier);
        QCOMPARE(p.ui.focus(), std::optional(ctl::loge(5)));
        // "è", where a French keyboard has 7 with Shift: the key of code 16.
        QKeyEvent appui(QEvent::KeyPress, Qt::Key_Egrave, Qt::NoModifier, 16, 0, 0, QStringLiteral("è"));
        QKeyEvent relache(QEvent::KeyRelease, Qt::Key_Egrave, Qt::NoModifier, 16, 0, 0, QStringLiteral("è"));
        QApplication::sendEvent(&f, &appui);
        QApplication::sendEvent(&f, &relache);
        QCOMPARE(p.ui.focus(), std::optional(ctl::loge(7)));
        evenements.clear();
        QTest::keyClick(&f, Qt::Key_T);
        QTest::keyClick(&f, Qt::Key_D);
        QCOMPARE(notifications(),
                 (std::vector<QString>{
                     QStringLiteral("trivole 0 : 7 vide, 0 vide, 1 vide\ntrivole 3 : 7 vide, 6 vide, "
                                    "5 vide"),
                     QStringLiteral("aucun coup\nAppuyez sur Départ")}));
        // The level's box takes digits as typing.
        f.saisie_du_niveau()->setFocus();
        QTRY_COMPARE(p.ui.focus(), std::optional(ctl::Niveau));
        QTest::keyClick(f.saisie_du_niveau(), Qt::Key_2);
        QCOMPARE(f.saisie_du_niveau()->text(), QStringLiteral("02"));
    }

    // When the window has the keyboard back (a box or the help closed, the
    // desktop switched back to it), the point that has it is told after
    // Qt tells that the window has it, so that a screen reader says the
    // point and not the window's title alone.
    void le_focus_revient_apres_la_fenetre() {
        Partie p;
        pret(p);
        VueQt& f = p.fenetre();
        p.ui.set_focus(ctl::loge(4));
        f.clearFocus();
        evenements.clear();
        f.setFocus(Qt::ActiveWindowFocusReason);
        const auto rang = [](QAccessible::Role role) {
            const auto e = std::find_if(evenements.begin(), evenements.end(), [&](const Evenement& v) {
                return v.type == QAccessible::Focus && v.role == role;
            });
            return e - evenements.begin();
        };
        QTRY_VERIFY(rang(QAccessible::ListItem) < static_cast<std::ptrdiff_t>(evenements.size()));
        QVERIFY(rang(QAccessible::Window) < rang(QAccessible::ListItem));
        QCOMPARE(evenements[static_cast<std::size_t>(rang(QAccessible::ListItem))].nom,
                 QStringLiteral("case 4, vide"));
    }

    // Tab from the level's box onto the board: Qt tells that the window has
    // the keyboard, then the point that has it is told, and only then where
    // the pieces stand, which the keyboard's arrival calls for. No focus
    // event on the point comes after: a screen reader keeps only the last
    // of two focus events on one object still in its queue, and would say
    // the summary first.
    void le_point_est_dit_avant_ce_qu_il_amene() {
        Partie p;
        pret(p);
        VueQt& f = p.fenetre();
        f.saisie_du_niveau()->setFocus();
        QTRY_COMPARE(p.ui.focus(), std::optional(ctl::Niveau));
        evenements.clear();
        QTest::keyClick(f.saisie_du_niveau(), Qt::Key_Tab);
        QCOMPARE(p.ui.focus(), std::optional(ctl::loge(0)));
        QTRY_COMPARE(notifications().size(), std::size_t{1});
        QVERIFY(notifications()[0].startsWith(QStringLiteral("aucun des pions bleus")));
        QTest::qWait(50);  // what the window posted for later has run
        std::ptrdiff_t point = -1, annonce = -1;
        for (std::size_t i = 0; i < evenements.size(); ++i) {
            const Evenement& e = evenements[i];
            if (e.type == QAccessible::Focus && e.role == QAccessible::ListItem) point = std::ptrdiff_t(i);
            if (e.type == QAccessible::ObjectShow && e.role == QAccessible::Notification)
                annonce = std::ptrdiff_t(i);
        }
        QVERIFY(point >= 0);
        QCOMPARE(evenements[static_cast<std::size_t>(point)].nom, QStringLiteral("case 0, vide"));
        QVERIFY2(point < annonce, "the board's summary was told before the point that has the keyboard");
    }
};

QTEST_MAIN(TestAccessible)
#include "test_accessible.moc"
