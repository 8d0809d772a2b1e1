// Requests that reach the window over the accessibility bus, as any program
// of the desktop can send them: at any offset, on any object, at any time.
// Each answers at once, and none changes the game, the level box's text,
// the check marks or the report; what takes no click now takes no press,
// and a tool reads the level box but never writes into it.
#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTimer>
#include <array>
#include <climits>
#include <vector>

#include "a_l_ecoute.h"
#include "banc_qt.h"
#include "window/qt/accessible.h"

using namespace trivole;
using namespace trivole::test;

namespace {

// A request answers at once: far within this, even under the sanitizers.
constexpr qint64 borne_ms = 1000;

// What a request from the bus leaves as it was.
struct Etat {
    octet etat = 0;
    octet niveau = 0;
    Plateau plateau{};
    std::array<bool, menu_item_count> coches{};
    std::string saisie_modele;  // the level box, as the model has it
    QString saisie;             // and as it shows
    int curseur = 0;
    QString selection;
    QByteArray rapport;
    std::size_t evenements = 0;  // clicks, menu choices and moves of the bar the game heard of
};

Etat etat_de(Partie& p) {
    Etat e;
    e.etat = p.jeu.etat;
    e.niveau = p.jeu.niveau;
    e.plateau = p.jeu.plateau;
    for (int m = 0; m < menu_item_count; ++m) e.coches[m] = p.ui.checked(static_cast<MenuItem>(m));
    e.saisie_modele = p.ui.text(ctl::Niveau);
    e.saisie = p.fenetre().saisie_du_niveau()->text();
    e.curseur = p.fenetre().saisie_du_niveau()->cursorPosition();
    e.selection = p.fenetre().saisie_du_niveau()->selectedText();
    QFile f(QDir(p.dossier.path()).filePath(QStringLiteral("RAPPORT.TXT")));
    if (f.open(QIODevice::ReadOnly)) e.rapport = f.readAll();
    e.evenements = p.espion.clics.size() + p.espion.menus.size() + p.espion.defilements.size();
    return e;
}

// What differs between two states, in words; empty when nothing does. The
// caret and the selection count only where `curseur` says so: a tool moves
// them, as a person's keys do, while the box takes the keyboard.
QString difference(const Etat& a, const Etat& b, bool curseur) {
    const Plateau& x = a.plateau;
    const Plateau& y = b.plateau;
    if (a.etat != b.etat) return QStringLiteral("etat %1 became %2").arg(a.etat).arg(b.etat);
    if (a.niveau != b.niveau) return QStringLiteral("the level %1 became %2").arg(a.niveau).arg(b.niveau);
    if (x.loges != y.loges || x.place_pion != y.place_pion || x.bleus_restants != y.bleus_restants ||
        x.rouges_restants != y.rouges_restants)
        return QStringLiteral("the board changed");
    if (a.coches != b.coches) return QStringLiteral("a check mark changed");
    if (a.saisie_modele != b.saisie_modele || a.saisie != b.saisie)
        return QStringLiteral("the level box held \"%1\", now \"%2\" (the model: \"%3\")")
            .arg(a.saisie, b.saisie, QString::fromStdString(b.saisie_modele));
    if (curseur && (a.curseur != b.curseur || a.selection != b.selection))
        return QStringLiteral("the box's caret or selection moved");
    if (a.rapport != b.rapport) return QStringLiteral("the report changed");
    if (a.evenements != b.evenements) return QStringLiteral("the game heard of an event");
    return {};
}

QAccessibleInterface* racine(Partie& p) { return QAccessible::queryAccessibleInterface(&p.fenetre()); }
QAccessibleInterface* la_boite(Partie& p) {
    return QAccessible::queryAccessibleInterface(p.fenetre().saisie_du_niveau());
}
QAccessibleInterface* la_barre(Partie& p) {
    return QAccessible::queryAccessibleInterface(p.fenetre().barre_de_niveau());
}

// Every object below `o`, depth first.
void tous(QAccessibleInterface* o, std::vector<QAccessibleInterface*>& vus) {
    for (int i = 0; i < o->childCount(); ++i) {
        if (QAccessibleInterface* e = o->child(i)) {
            vus.push_back(e);
            tous(e, vus);
        }
    }
}

QString nom(QAccessibleInterface* o) {
    return QStringLiteral("%1 \"%2\"").arg(int(o->role())).arg(o->text(QAccessible::Name));
}

// The offsets a tool may send, for a text of n characters: the caret (-2),
// the end (-1), the start, the end, past it, and the extremes.
std::vector<int> decalages(int n) { return {-2, -1, 0, n, n + 1, INT_MAX, INT_MIN}; }

const QAccessible::TextBoundaryType unites[] = {QAccessible::CharBoundary,      QAccessible::WordBoundary,
                                                QAccessible::SentenceBoundary,  QAccessible::LineBoundary,
                                                QAccessible::ParagraphBoundary, QAccessible::NoBoundary};

const QString actions_connues[] = {
    QAccessibleActionInterface::pressAction(),      QAccessibleActionInterface::toggleAction(),
    QAccessibleActionInterface::setFocusAction(),   QAccessibleActionInterface::showMenuAction(),
    QAccessibleActionInterface::increaseAction(),   QAccessibleActionInterface::decreaseAction(),
    QAccessibleActionInterface::scrollLeftAction(), QAccessibleActionInterface::scrollRightAction()};

// One request, timed, then what it changed; empty when it answered at once
// and changed nothing.
template <typename Requete>
QString sans_effet(Partie& p, const QString& quoi, bool curseur, Requete&& requete) {
    const Etat avant = etat_de(p);
    QElapsedTimer t;
    t.start();
    requete();
    const qint64 duree = t.elapsed();
    QCoreApplication::processEvents();  // what a request left for the event loop runs too
    if (duree >= borne_ms) return QStringLiteral("%1 took %2 ms").arg(quoi).arg(duree);
    const QString d = difference(avant, etat_de(p), curseur);
    return d.isEmpty() ? d : quoi + QStringLiteral(": ") + d;
}

#define SANS_EFFET(p, quoi, curseur, requete)                              \
    do {                                                                   \
        const QString d_ = sans_effet(p, quoi, curseur, [&] { requete; }); \
        QVERIFY2(d_.isEmpty(), qPrintable(d_));                            \
    } while (false)

// A piece of text a tool was given: within the text, and what the text holds there.
QString morceau_sense(const QString& texte, const QString& lu, int debut, int fin) {
    if (debut < 0 || debut > fin || fin > texte.size())
        return QStringLiteral("the offsets %1, %2 lie outside \"%3\"").arg(debut).arg(fin).arg(texte);
    if (lu != texte.mid(debut, fin - debut))
        return QStringLiteral("\"%1\" is not \"%2\" at %3, %4").arg(lu, texte).arg(debut).arg(fin);
    return {};
}

// Every request of the text interface, at every offset, by every unit: each
// answers at once, with offsets in the text, and changes nothing that the
// game or the report holds; the caret and the selection move only where
// `curseur_libre` says so, and stay in the text.
void requetes_de_texte(Partie& p, QAccessibleInterface* o, bool curseur_libre) {
    QAccessibleTextInterface* t = o->textInterface();
    const QString texte = t->text(0, t->characterCount());
    const int n = static_cast<int>(texte.size());
    // The box's text is its value; a point's, its name.
    QCOMPARE(texte, o->text(o->role() == QAccessible::EditableText ? QAccessible::Value : QAccessible::Name));
    const std::vector<int> ds = decalages(n);
    for (const int d : ds) {
        for (const QAccessible::TextBoundaryType u : unites) {
            for (int ou = 0; ou < 3; ++ou) {
                const QString quoi = QStringLiteral("%1: text %2 offset %3 by unit %4")
                                         .arg(nom(o), QStringList{"before", "at", "after"}[ou])
                                         .arg(d)
                                         .arg(int(u));
                int debut = -7, fin = -7;
                QString lu;
                SANS_EFFET(p, quoi, true, {
                    lu = ou == 0   ? t->textBeforeOffset(d, u, &debut, &fin)
                         : ou == 1 ? t->textAtOffset(d, u, &debut, &fin)
                                   : t->textAfterOffset(d, u, &debut, &fin);
                });
                const QString m = morceau_sense(texte, lu, debut, fin);
                QVERIFY2(m.isEmpty(), qPrintable(quoi + QStringLiteral(": ") + m));
            }
        }
        for (const int e : ds) {
            QString lu;
            SANS_EFFET(p, QStringLiteral("text(%1, %2)").arg(d).arg(e), true, lu = t->text(d, e));
            QVERIFY2(lu.size() <= n && texte.contains(lu), qPrintable(lu));
        }
        int debut = -7, fin = -7;
        SANS_EFFET(p, QStringLiteral("attributes at %1").arg(d), true, t->attributes(d, &debut, &fin));
        QVERIFY(0 <= debut && debut <= fin && fin <= n);
        SANS_EFFET(p, QStringLiteral("characterRect at %1").arg(d), true, t->characterRect(d));
        SANS_EFFET(p, QStringLiteral("selection %1").arg(d), true, t->selection(d, &debut, &fin));
        QVERIFY(0 <= debut && debut <= fin && fin <= n);
        SANS_EFFET(p, QStringLiteral("offsetAtPoint %1").arg(d), true, t->offsetAtPoint(QPoint(d, d)));
        // The caret and the selection: moved only while a person could move them.
        const QString quoi = QStringLiteral("%1: caret and selection at %2").arg(nom(o)).arg(d);
        SANS_EFFET(p, quoi, !curseur_libre, {
            t->setCursorPosition(d);
            t->setSelection(0, d, INT_MAX);
            t->addSelection(INT_MIN, d);
            t->setSelection(d, 0, 1);
            t->removeSelection(d);
            t->scrollToSubstring(d, INT_MIN);
        });
        QVERIFY(0 <= t->cursorPosition() && t->cursorPosition() <= n);
        QVERIFY(t->selectionCount() >= 0);
    }
    SANS_EFFET(p, QStringLiteral("characterCount"), true, QCOMPARE(t->characterCount(), n));
}

// Writing into an object's text, at every offset: if it takes such
// requests at all, they change nothing.
void ecritures(Partie& p, QAccessibleInterface* o, bool curseur_libre) {
    for (const QAccessible::Text quel : {QAccessible::Name, QAccessible::Description, QAccessible::Value,
                                         QAccessible::Help, QAccessible::Accelerator}) {
        const QString avant = o->text(quel);
        SANS_EFFET(p, QStringLiteral("%1: setText %2").arg(nom(o)).arg(int(quel)), !curseur_libre,
                   o->setText(quel, QStringLiteral("3")));
        QCOMPARE(o->text(quel), avant);
    }
    QAccessibleEditableTextInterface* e = o->editableTextInterface();
    if (e == nullptr) return;
    const int n = o->textInterface() != nullptr ? o->textInterface()->characterCount() : 0;
    for (const int d : decalages(n)) {
        const QString quoi = QStringLiteral("%1: edit at %2").arg(nom(o)).arg(d);
        SANS_EFFET(p, quoi, !curseur_libre, {
            e->insertText(d, QStringLiteral("3"));
            e->deleteText(d, d + (d < INT_MAX));
            e->deleteText(0, d);
            e->replaceText(d, INT_MAX, QStringLiteral("2"));
        });
    }
}

// Where a game is when the tools send their requests.
enum class Moment { entre_deux_parties, texte_tape, boite_videe, pendant_une_partie, menu_ouvert };

void amener(Partie& p, Moment m) {
    QLineEdit* boite = p.fenetre().saisie_du_niveau();
    switch (m) {
        case Moment::entre_deux_parties: break;
        case Moment::texte_tape:
        case Moment::boite_videe:
            // A person typed in the box: words and sentences, or nothing.
            p.cliquer(ctl::Niveau);
            boite->selectAll();
            if (m == Moment::texte_tape) {
                QTest::keyClicks(boite, QStringLiteral("un deux. Trois"));
            } else {
                QTest::keyClick(boite, Qt::Key_Backspace);
            }
            break;
        case Moment::pendant_une_partie:
            p.cliquer(ctl::BoutonDepart);
            QTRY_VERIFY(!p.systeme.timer_enabled(Timer::cadence));
            break;
        case Moment::menu_ouvert:
            p.cliquer(ctl::BoutonNum);
            QTRY_VERIFY(p.fenetre().menu()->isVisible());
            break;
    }
}

bool curseur_libre(Partie& p) { return p.ui.takes_focus(ctl::Niveau); }

}  // namespace

Q_DECLARE_METATYPE(Moment)

class TestRequetesDuBus : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        installer_l_accessibilite();
        QVERIFY(un_outil_ecoute());
    }

    // The word or the sentence at the end of the level box's text, as a
    // screen reader reviewing the box word by word asks for it: Qt 6.4's
    // own answer never came back, and the window froze.
    void le_mot_a_la_fin_de_la_boite_data() {
        QTest::addColumn<int>("decalage");
        QTest::addColumn<QAccessible::TextBoundaryType>("unite");
        for (const int d : {1, -1, -2}) {
            QTest::addRow("mot en %d", d) << d << QAccessible::WordBoundary;
            QTest::addRow("phrase en %d", d) << d << QAccessible::SentenceBoundary;
        }
    }
    void le_mot_a_la_fin_de_la_boite() {
        QFETCH(int, decalage);
        QFETCH(QAccessible::TextBoundaryType, unite);
        Partie p;
        QAccessibleInterface* boite = la_boite(p);
        QCOMPARE(boite->text(QAccessible::Value), QStringLiteral("0"));
        QCOMPARE(boite->textInterface()->cursorPosition(), 1);  // a text set puts the caret after it
        for (int ou = 0; ou < 3; ++ou) {
            int debut = -7, fin = -7;
            QString lu;
            SANS_EFFET(p, QStringLiteral("%1").arg(ou), true, {
                QAccessibleTextInterface* t = boite->textInterface();
                lu = ou == 0   ? t->textBeforeOffset(decalage, unite, &debut, &fin)
                     : ou == 1 ? t->textAtOffset(decalage, unite, &debut, &fin)
                               : t->textAfterOffset(decalage, unite, &debut, &fin);
            });
            const QString m = morceau_sense(QStringLiteral("0"), lu, debut, fin);
            QVERIFY2(m.isEmpty(), qPrintable(m));
        }
    }

    // Inside the text, the pieces are what a reader expects of a line
    // edit: a character, a word or the run between two, a sentence with
    // its trailing space, the one line; at the end, nothing.
    void les_morceaux_d_un_texte_tape() {
        Partie p;
        amener(p, Moment::texte_tape);
        QAccessibleTextInterface* t = la_boite(p)->textInterface();
        QCOMPARE(t->text(0, -1), QStringLiteral("un deux. Trois"));
        struct Cas {
            int decalage;
            QAccessible::TextBoundaryType unite;
            const char *avant, *a, *apres;
        };
        const Cas cas[] = {
            {0, QAccessible::CharBoundary, "", "u", "n"},
            {4, QAccessible::WordBoundary, " ", "deux", ". "},
            {2, QAccessible::WordBoundary, "un", " ", "deux"},
            {10, QAccessible::SentenceBoundary, "un deux. ", "Trois", ""},
            {14, QAccessible::CharBoundary, "s", "", ""},
            {14, QAccessible::WordBoundary, "Trois", "", ""},
            {5, QAccessible::LineBoundary, "", "un deux. Trois", ""},
            {14, QAccessible::LineBoundary, "", "un deux. Trois", ""},
        };
        for (const Cas& c : cas) {
            int debut = 0, fin = 0;
            QCOMPARE(t->textBeforeOffset(c.decalage, c.unite, &debut, &fin), QString::fromUtf8(c.avant));
            QCOMPARE(t->textAtOffset(c.decalage, c.unite, &debut, &fin), QString::fromUtf8(c.a));
            QCOMPARE(t->textAfterOffset(c.decalage, c.unite, &debut, &fin), QString::fromUtf8(c.apres));
        }
    }

    // Every object of the window, at several moments of a run, under every
    // request that reads or writes its text or its value at every offset.
    void chaque_objet_sous_toutes_les_requetes_data() {
        QTest::addColumn<Moment>("moment");
        QTest::addRow("entre deux parties") << Moment::entre_deux_parties;
        QTest::addRow("texte tapé dans la boîte") << Moment::texte_tape;
        QTest::addRow("boîte vidée") << Moment::boite_videe;
        QTest::addRow("pendant une partie") << Moment::pendant_une_partie;
        QTest::addRow("menu ouvert") << Moment::menu_ouvert;
    }
    void chaque_objet_sous_toutes_les_requetes() {
        QFETCH(Moment, moment);
        Partie p;
        amener(p, moment);
        std::vector<QAccessibleInterface*> objets;
        objets.push_back(racine(p));
        tous(racine(p), objets);
        QVERIFY(std::find(objets.begin(), objets.end(), la_boite(p)) != objets.end());
        int textes = 0, valeurs = 0;
        for (QAccessibleInterface* o : objets) {
            const bool libre = curseur_libre(p);
            if (o->textInterface() != nullptr) {
                ++textes;
                requetes_de_texte(p, o, libre);
                if (QTest::currentTestFailed()) return;
            }
            ecritures(p, o, libre);
            if (QTest::currentTestFailed()) return;
            if (QAccessibleValueInterface* v = o->valueInterface()) {
                ++valeurs;
                // A value out of the bar's range, where the bar takes none: nothing.
                if (!p.ui.takes_clicks(ctl::ScrollNiveau)) {
                    for (const int d : decalages(v->maximumValue().toInt())) {
                        SANS_EFFET(p, QStringLiteral("%1: value %2").arg(nom(o)).arg(d), true,
                                   v->setCurrentValue(d));
                    }
                }
            }
        }
        QCOMPARE(textes, 1 + nb_cases);  // the level box and the points
        QCOMPARE(valeurs, 1);            // the level's bar
        // Whatever the tools asked, the box still says the level, unless a person typed in it.
        if (moment != Moment::texte_tape && moment != Moment::boite_videe)
            QCOMPARE(p.fenetre().saisie_du_niveau()->text(), QString::number(p.jeu.niveau));
    }

    // A value set through the bar, while it shows, is a level, brought
    // into the bar's range; the box says the same.
    void une_valeur_hors_de_la_barre() {
        Partie p;
        QAccessibleValueInterface* v = la_barre(p)->valueInterface();
        const int max = v->maximumValue().toInt();
        for (const int d : decalages(max)) {
            v->setCurrentValue(d);
            const int attendu = std::clamp(d, 0, max);
            QCOMPARE(int(p.jeu.niveau), attendu);
            QCOMPARE(v->currentValue().toInt(), attendu);
            QCOMPARE(p.fenetre().saisie_du_niveau()->text(), QString::number(attendu));
        }
        // The bus carries a value as a real number: whatever it is, the
        // level stays one of the bar's, and the box says it.
        for (const QVariant& d : {QVariant(2.6), QVariant(1e300), QVariant(-1e300), QVariant(qQNaN()),
                                  QVariant(QStringLiteral("trois"))}) {
            v->setCurrentValue(d);
            QVERIFY(p.jeu.niveau <= max);
            QCOMPARE(v->currentValue().toInt(), int(p.jeu.niveau));
            QCOMPARE(p.fenetre().saisie_du_niveau()->text(), QString::number(p.jeu.niveau));
        }
    }

    // What takes no click now takes no press nor any other action from a
    // tool, and no value: a hidden button, an item of a menu that has
    // closed, the menu itself, a point or a button behind a message box,
    // the level's bar and box during a game, a button once the window has
    // closed.
    void les_actions_sur_ce_qui_n_agit_plus_data() {
        QTest::addColumn<int>("cas");
        QTest::addRow("bouton caché") << 0;
        QTest::addRow("élément d'un menu fermé") << 1;
        QTest::addRow("menu fermé") << 2;
        QTest::addRow("case et bouton derrière une boîte") << 3;
        QTest::addRow("barre et boîte du niveau pendant une partie") << 4;
        QTest::addRow("bouton d'une fenêtre fermée") << 5;
    }
    void les_actions_sur_ce_qui_n_agit_plus() {
        QFETCH(int, cas);
        Partie p;
        QAccessibleInterface* f = racine(p);
        const auto bouton = [&](const char* nom) {
            std::vector<QAccessibleInterface*> objets;
            tous(f, objets);
            for (QAccessibleInterface* o : objets) {
                if (o->role() == QAccessible::Button && o->text(QAccessible::Name) == QString::fromUtf8(nom))
                    return o;
            }
            return static_cast<QAccessibleInterface*>(nullptr);
        };
        const auto refuse = [&](QAccessibleInterface* o) -> QString {
            if (o == nullptr) return QStringLiteral("no object");
            QAccessibleActionInterface* a = o->actionInterface();
            if (a != nullptr && !a->actionNames().isEmpty())
                return nom(o) + QStringLiteral(" offers ") + a->actionNames().join(u',');
            for (const QString& action : actions_connues) {
                const QString d = sans_effet(p, nom(o) + QStringLiteral(": ") + action, true, [&] {
                    if (a != nullptr) a->doAction(action);
                });
                if (!d.isEmpty()) return d;
            }
            return sans_effet(p, nom(o) + QStringLiteral(": its text, value, caret"), true, [&] {
                for (const QAccessible::Text t : {QAccessible::Name, QAccessible::Value})
                    o->setText(t, QStringLiteral("3"));
                if (QAccessibleValueInterface* v = o->valueInterface()) v->setCurrentValue(1);
                if (QAccessibleTextInterface* t = o->textInterface()) {
                    t->setCursorPosition(0);
                    t->setSelection(0, 0, 1);
                }
                if (QAccessibleEditableTextInterface* e = o->editableTextInterface())
                    e->insertText(0, QStringLiteral("2"));
            });
        };
        switch (cas) {
            case 0: {
                QVERIFY(!p.ui.visible(ctl::adieu));
                const QString d = refuse(bouton("OUI"));
                QVERIFY2(d.isEmpty(), qPrintable(d));
                break;
            }
            case 1:
            case 2: {
                // Opened, its item kept, closed as Escape closes it.
                p.cliquer(ctl::BoutonNum);
                QMenu* menu = p.fenetre().menu();
                QTRY_VERIFY(menu->isVisible());
                QAccessibleInterface* m = QAccessible::queryAccessibleInterface(menu);
                QAccessibleInterface* element = m->child(0);
                QVERIFY(!element->actionInterface()->actionNames().isEmpty());
                QTest::keyClick(menu, Qt::Key_Escape);
                QTRY_VERIFY(!menu->isVisible());
                const QString d = refuse(cas == 1 ? element : m);
                QVERIFY2(d.isEmpty(), qPrintable(d));
                break;
            }
            case 3: {
                // While the game's box shows: the requests come from the
                // box's own event loop.
                QString d = QStringLiteral("the box did not show");
                QTimer::singleShot(0, [&] {
                    d = refuse(f->child(0)->child(0));  // the prompt: no action
                    QAccessibleInterface* plateau = nullptr;
                    for (int i = 0; i < f->childCount(); ++i) {
                        if (f->child(i)->role() == QAccessible::List) plateau = f->child(i);
                    }
                    for (QAccessibleInterface* o :
                         {plateau->child(5), bouton("Départ"), la_barre(p), la_boite(p)}) {
                        if (d.isEmpty()) d = refuse(o);
                    }
                    QApplication::activeModalWidget()->close();
                });
                p.systeme.message_box("Aucun rouge ne peut être pris", {});
                QVERIFY2(d.isEmpty(), qPrintable(d));
                break;
            }
            case 4: {
                amener(p, Moment::pendant_une_partie);
                QVERIFY(la_barre(p)->state().invisible);
                for (QAccessibleInterface* o : {la_barre(p), la_boite(p)}) {
                    const QString d = refuse(o);
                    QVERIFY2(d.isEmpty(), qPrintable(d));
                }
                break;
            }
            case 5: {
                QVERIFY(p.fenetre().close());
                QCOMPARE(p.espion.dechargements, 1);
                for (const char* nom : {"Départ", "Aide", "Quitter"}) {
                    const QString d = refuse(bouton(nom));
                    QVERIFY2(d.isEmpty(), qPrintable(d));
                }
                break;
            }
        }
    }

    // Once the window has gone, no object of its tree is left for a tool
    // to reach by its id: a request on one finds nothing.
    void les_objets_d_une_fenetre_partie() {
        std::vector<QAccessible::Id> ids;
        {
            Partie p;
            amener(p, Moment::menu_ouvert);
            std::vector<QAccessibleInterface*> objets;
            tous(racine(p), objets);
            objets.push_back(racine(p));
            for (QAccessibleInterface* o : objets) ids.push_back(QAccessible::uniqueId(o));
            p.fenetre().menu()->hide();
        }
        QVERIFY(ids.size() > 50);
        for (const QAccessible::Id id : ids) QCOMPARE(QAccessible::accessibleInterface(id), nullptr);
    }

    // A person typing in the box: what is typed shows, the model holds it
    // and the tools read it; the game's level stays the bar's.
    void ce_que_tape_une_personne() {
        Partie p;
        QLineEdit* boite = p.fenetre().saisie_du_niveau();
        p.cliquer(ctl::Niveau);
        boite->selectAll();
        QTest::keyClicks(boite, QStringLiteral("2 ou 3"));
        QCOMPARE(boite->text(), QStringLiteral("2 ou 3"));
        QCOMPARE(p.ui.text(ctl::Niveau), std::string("2 ou 3"));
        QCOMPARE(p.jeu.niveau, octet{0});
        QAccessibleInterface* o = la_boite(p);
        QCOMPARE(o->text(QAccessible::Value), QStringLiteral("2 ou 3"));
        QCOMPARE(o->textInterface()->text(0, 6), QStringLiteral("2 ou 3"));
        QCOMPARE(o->textInterface()->cursorPosition(), 6);
        // The tools move the caret and the selection as the keys would.
        o->textInterface()->setSelection(0, 2, 4);
        QCOMPARE(boite->selectedText(), QStringLiteral("ou"));
        QTest::keyClick(boite, Qt::Key_Backspace);
        QCOMPARE(p.ui.text(ctl::Niveau), std::string("2  3"));
        QCOMPARE(o->textInterface()->characterCount(), 4);
        // A move of the bar writes the level over it.
        la_barre(p)->valueInterface()->setCurrentValue(1);
        QCOMPARE(boite->text(), QStringLiteral("1"));
        QCOMPARE(p.jeu.niveau, octet{1});
    }
};

QTEST_MAIN(TestRequetesDuBus)
#include "test_requetes_du_bus.moc"
