// The help viewer as a screen reader's user reads it, through Qt's own
// accessibility API: the keyboard in the text from the start, a caret the
// arrows move, the line it stands on, links one Tab apart and named when
// reached, a followed link that takes the reading there, the picture read
// by its text, tables cell by cell, the keys of the game, Escape.
#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextTable>
#include <optional>
#include <vector>

#include "a_l_ecoute.h"
#include "aide.h"
#include "window/controles.h"
#include "window/touches.h"

namespace {

// What a screen reader hears of: each event, with what it names and whether
// it tells that the object got the keyboard (a focus event, or its focused
// state set).
struct Evenement {
    QAccessible::Event type;
    QAccessible::Role role = QAccessible::NoRole;
    QString nom;
    bool focus = false;
};
std::vector<Evenement> evenements;
void noter(QAccessibleEvent* e) {
    Evenement v{e->type(), QAccessible::NoRole, {}, false};
    if (QAccessibleInterface* i = e->accessibleInterface(); i != nullptr && i->isValid()) {
        v.role = i->role();
        v.nom = i->text(QAccessible::Name);
        v.focus =
            e->type() == QAccessible::Focus ||
            (e->type() == QAccessible::StateChanged &&
             static_cast<QAccessibleStateChangeEvent*>(e)->changedStates().focused && i->state().focused);
    }
    evenements.push_back(v);
}

bool focus(const Evenement& e) { return e.focus; }

// The help's window as a screen reader reads it.
struct Aide {
    trivole::aide::FenetreAide fenetre{QStringLiteral(TRIVOLE_AIDE_DOCUMENT)};
    QAccessibleInterface* objet = nullptr;
    QAccessibleTextInterface* texte = nullptr;

    bool ouvrir() {
        fenetre.montrer();
        if (!QTest::qWaitForWindowActive(&fenetre)) return false;
        objet = QAccessible::queryAccessibleInterface(fenetre.texte());
        texte = objet != nullptr ? objet->textInterface() : nullptr;
        return texte != nullptr && fenetre.texte()->hasFocus();
    }
    // The line the caret stands on, as a screen reader asks for it.
    QString ligne() const { return a(texte->cursorPosition(), QAccessible::LineBoundary); }
    QString a(int offset, QAccessible::TextBoundaryType type) const {
        int debut = 0, fin = 0;
        return texte->textAtOffset(offset, type, &debut, &fin).trimmed();
    }
    // A key on the text; the events it brought, once its navigation is over.
    std::vector<Evenement> touche(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        evenements.clear();
        QTest::keyClick(fenetre.texte(), k, m);
        QCoreApplication::processEvents();
        return evenements;
    }
    // The link or heading the keyboard is on in the text, as its focused
    // state says (the text's viewport says it has the focus of the text).
    QAccessibleInterface* au_clavier() const {
        for (int i = 0; i < objet->childCount(); ++i) {
            QAccessibleInterface* e = objet->child(i);
            if (e != nullptr && (e->role() == QAccessible::Link || e->role() == QAccessible::Heading) &&
                e->state().focused)
                return e;
        }
        return nullptr;
    }
};

QString decrire(const std::vector<Evenement>& v) {
    QStringList s;
    for (const Evenement& e : v) s << QStringLiteral("%1 %2 '%3'").arg(e.type).arg(e.role).arg(e.nom);
    return s.join(QStringLiteral("; "));
}

// The help document's source, for what it says of itself.
QString source_du_document() {
    QFile f(QStringLiteral(TRIVOLE_AIDE_DOCUMENT));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace

class TestAide : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QAccessible::installUpdateHandler(&noter);
        QVERIFY(trivole::test::un_outil_ecoute());
    }

    void le_texte_se_lit_au_clavier() {
        Aide aide;
        QVERIFY(aide.ouvrir());
        QCOMPARE(aide.objet->text(QAccessible::Name), QStringLiteral("Aide de TRIVOLE"));
        QVERIFY(aide.objet->state().focused);
        QCOMPARE(aide.texte->cursorPosition(), 0);
        QCOMPARE(aide.ligne(), QStringLiteral("TRIVOLE"));

        // Down: the caret on the next line, and the tools told that it moved.
        const std::vector<Evenement> bas = aide.touche(Qt::Key_Down);
        QVERIFY(aide.texte->cursorPosition() > 0);
        QVERIFY2(aide.ligne().startsWith(QStringLiteral("TRIVOLE est un jeu de plateau")),
                 qPrintable(aide.ligne()));
        QVERIFY(std::any_of(bas.begin(), bas.end(),
                            [](const Evenement& e) { return e.type == QAccessible::TextCaretMoved; }));
        // Word by word, as a screen reader asks.
        QCOMPARE(aide.a(aide.texte->cursorPosition(), QAccessible::WordBoundary), QStringLiteral("TRIVOLE"));

        // Tab: the first link, "Le plateau et les trivoles"; Tab again, the next.
        aide.touche(Qt::Key_Tab);
        QCOMPARE(aide.fenetre.texte()->textCursor().selectedText(),
                 QStringLiteral("Le plateau et les trivoles"));
        aide.touche(Qt::Key_Tab);
        QCOMPARE(aide.fenetre.texte()->textCursor().selectedText(),
                 QStringLiteral("Les trois phases : POSE, GLISSE, SAUT"));
        QVERIFY(aide.fenetre.texte()->hasFocus());
    }

    // Each key, and what a screen reader is told: the link Tab reaches (from
    // the reading position), the heading a followed link leads to, the link
    // Alt+Left comes back to, the contents' first link. One object named a
    // step, and nothing else a screen reader would read: no selection, and
    // no caret moved but where a followed link takes the reading (a screen
    // reader reads a character when the caret moves on an arrow key, even
    // with Alt).
    void tab_nomme_le_lien_et_entree_y_mene() {
        Aide aide;
        QVERIFY(aide.ouvrir());
        struct Pas {
            Qt::Key touche;
            Qt::KeyboardModifiers modificateurs;
            QAccessible::Role role;  // of the object named
            const char* nom;
            const char* ligne;  // then read at the caret, if any
        };
        const Pas pas[] = {
            {Qt::Key_Tab, Qt::NoModifier, QAccessible::Link, "Le plateau et les trivoles", nullptr},
            {Qt::Key_Tab, Qt::NoModifier, QAccessible::Link, "Les trois phases : POSE, GLISSE, SAUT",
             nullptr},
            {Qt::Key_Backtab, Qt::ShiftModifier, QAccessible::Link, "Le plateau et les trivoles", nullptr},
            {Qt::Key_Return, Qt::NoModifier, QAccessible::Heading, "Le plateau et les trivoles",
             "Le plateau et les trivoles"},
            // From there the next link is the section's own, not the contents'.
            {Qt::Key_Tab, Qt::NoModifier, QAccessible::Link, "Retour au sommaire", nullptr},
            {Qt::Key_Return, Qt::NoModifier, QAccessible::Heading, "TRIVOLE", "TRIVOLE"},
            {Qt::Key_Left, Qt::AltModifier, QAccessible::Link, "Retour au sommaire", nullptr},
            {Qt::Key_Left, Qt::AltModifier, QAccessible::Link, "Le plateau et les trivoles", nullptr},
            // Round the document: before the first link, the last one.
            // To the contents: their first link.
            {Qt::Key_Home, Qt::AltModifier, QAccessible::Link, "Le plateau et les trivoles", nullptr},
            {Qt::Key_Backtab, Qt::ShiftModifier, QAccessible::Link, "Retour au sommaire", nullptr},
            {Qt::Key_Tab, Qt::NoModifier, QAccessible::Link, "Le plateau et les trivoles", nullptr},
        };
        for (const Pas& p : pas) {
            const QString etape =
                QStringLiteral("%1 to '%2'")
                    .arg(QKeySequence(p.touche | p.modificateurs).toString(), QString::fromUtf8(p.nom));
            aide.touche(p.touche, p.modificateurs);
            QTRY_VERIFY2(std::any_of(evenements.begin(), evenements.end(), focus), qPrintable(etape));
            const std::vector<Evenement> v = evenements;
            std::vector<Evenement> dits;
            std::copy_if(v.begin(), v.end(), std::back_inserter(dits), focus);
            QVERIFY2(dits.size() == 1, qPrintable(etape + QStringLiteral(": ") + decrire(v)));
            QCOMPARE(dits[0].role, p.role);
            QCOMPARE(dits[0].nom, QString::fromUtf8(p.nom));
            QCOMPARE(aide.texte->selectionCount(), 0);
            const bool curseur = std::any_of(
                v.begin(), v.end(), [](const Evenement& e) { return e.type == QAccessible::TextCaretMoved; });
            QVERIFY2(curseur == (p.ligne != nullptr), qPrintable(etape + QStringLiteral(": ") + decrire(v)));
            // The object named is the one the text has the keyboard on, one of
            // its children, and the keyboard is still in the text.
            QAccessibleInterface* ici = aide.au_clavier();
            QVERIFY2(ici != nullptr, qPrintable(etape));
            QCOMPARE(ici->text(QAccessible::Name), QString::fromUtf8(p.nom));
            QCOMPARE(ici->parent(), aide.objet);
            QCOMPARE(aide.objet->child(aide.objet->indexOfChild(ici)), ici);
            QVERIFY(aide.fenetre.texte()->hasFocus());
            if (p.ligne != nullptr) QCOMPARE(aide.ligne(), QString::fromUtf8(p.ligne));
        }
        // Down from the link: reading goes on below it, the text focused again.
        aide.touche(Qt::Key_Down);
        QCOMPARE(aide.ligne(), QStringLiteral("Les trois phases : POSE, GLISSE, SAUT"));
        QCOMPARE(aide.au_clavier(), nullptr);
        QVERIFY(aide.objet->state().focused);
    }

    // The picture reads as its alternative text, where it stands; the rest
    // of the text reads as Qt's own text object reads it, unit by unit.
    void l_image_se_lit_par_son_texte() {
        const QRegularExpressionMatch alt =
            QRegularExpression(QStringLiteral("<img [^>]*alt=\"([^\"]+)\"")).match(source_du_document());
        QVERIFY(alt.hasMatch());
        const QString texte_image = alt.captured(1).simplified();

        Aide aide;
        QVERIFY(aide.ouvrir());
        QTextBrowser qt;
        qt.setSearchPaths(aide.fenetre.texte()->searchPaths());
        qt.setSource(aide.fenetre.texte()->source());
        qt.setGeometry(aide.fenetre.texte()->geometry());
        qt.show();
        QVERIFY(QTest::qWaitForWindowExposed(&qt));
        QCOMPARE(qt.viewport()->size(), aide.fenetre.texte()->viewport()->size());
        QAccessibleTextInterface* lu_par_qt = QAccessible::queryAccessibleInterface(&qt)->textInterface();

        const QString tout_qt = lu_par_qt->text(0, lu_par_qt->characterCount());
        const qsizetype image = tout_qt.indexOf(QChar::ObjectReplacementCharacter);
        QVERIFY(image >= 0);
        QCOMPARE(tout_qt.count(QChar::ObjectReplacementCharacter), 1);
        const QString tout = aide.texte->text(0, aide.texte->characterCount());
        QVERIFY(!tout.contains(QChar::ObjectReplacementCharacter));
        QCOMPARE(tout.mid(image, texte_image.size()), texte_image);

        // Going down line by line, one line is the picture's text, after the
        // paragraph before it and before its caption.
        QStringList lignes;
        for (int i = 0; i < 60 && !lignes.contains(texte_image); ++i) {
            aide.touche(Qt::Key_Down);
            lignes << aide.ligne();
        }
        QVERIFY2(lignes.contains(texte_image), qPrintable(lignes.join(QLatin1Char('|'))));
        aide.touche(Qt::Key_Down);
        QVERIFY2(aide.ligne().startsWith(QStringLiteral("Les 24 cases")), qPrintable(aide.ligne()));

        // Everywhere else, the units Qt's object finds, offsets shifted past
        // the picture, each the document's characters between its bounds
        // (where Qt's own object, from inside a table, returns whole cells);
        // the structure's characters (ends of paragraphs and frames) read as
        // line ends.
        const auto vers_nous = [&](int o) {
            return o <= image ? o : o + static_cast<int>(texte_image.size()) - 1;
        };
        const QString brut = qt.document()->toRawText();
        const auto comme_lu = [&](int debut, int fin) {
            QString s = brut.mid(debut, fin - debut);
            for (QChar& c : s) {
                if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c.unicode() == 0xfdd0 ||
                    c.unicode() == 0xfdd1)
                    c = QLatin1Char('\n');
            }
            return s.replace(QChar::ObjectReplacementCharacter, texte_image);
        };
        const QAccessible::TextBoundaryType types[] = {
            QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
            QAccessible::ParagraphBoundary, QAccessible::LineBoundary};
        for (int o = 0; o < lu_par_qt->characterCount(); ++o) {
            for (const QAccessible::TextBoundaryType type : types) {
                int d = 0, f = 0, nd = 0, nf = 0;
                lu_par_qt->textAtOffset(o, type, &d, &f);
                const QString attendu = comme_lu(d, f);
                const QString lu = aide.texte->textAtOffset(vers_nous(o), type, &nd, &nf);
                if (lu != attendu || nd != vers_nous(d) || nf != vers_nous(f)) {
                    QFAIL(qPrintable(
                        QStringLiteral("offset %1, boundary %2: read '%3' [%4, %5], Qt reads '%6' [%7, %8]")
                            .arg(o)
                            .arg(type)
                            .arg(lu)
                            .arg(nd)
                            .arg(nf)
                            .arg(attendu)
                            .arg(vers_nous(d))
                            .arg(vers_nous(f))));
                }
            }
        }
    }

    // Line by line, a table reads cell after cell, row after row, going
    // down, and the other way going up; the line after it follows.
    void un_tableau_se_lit_rangee_apres_rangee() {
        Aide aide;
        QVERIFY(aide.ouvrir());
        QTextDocument* d = aide.fenetre.texte()->document();
        const trivole::aide::Lecture& l = aide.fenetre.texte()->lecture();
        int tableaux = 0;
        for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) {
            QTextCursor c(b);
            QTextTable* t = c.currentTable();
            if (t == nullptr || t->firstPosition() != b.position()) continue;
            ++tableaux;
            // The first line of each cell, in reading order, from the document's table.
            QStringList cellules;
            for (int r = 0; r < t->rows(); ++r) {
                for (int k = 0; k < t->columns(); ++k)
                    cellules << aide.a(l.lue(t->cellAt(r, k).firstCursorPosition().position()),
                                       QAccessible::LineBoundary);
            }
            // Into the table from the line before it.
            QTextCursor avant(d);
            avant.setPosition(t->firstPosition() - 1);
            avant.movePosition(QTextCursor::StartOfLine);
            aide.fenetre.texte()->setTextCursor(avant);
            QStringList lu;
            while (lu.size() < 200) {
                aide.touche(Qt::Key_Down);
                QTextCursor ici = aide.fenetre.texte()->textCursor();
                if (ici.currentTable() != t) break;
                if (ici.position() == t->cellAt(ici).firstCursorPosition().position()) lu << aide.ligne();
            }
            QCOMPARE(lu, cellules);
            QVERIFY2(!aide.ligne().isEmpty(), "the line after a table reads as nothing");
            // And back up: each cell's last line, the last cell first.
            QStringList remonte;
            while (remonte.size() < 200) {
                aide.touche(Qt::Key_Up);
                QTextCursor ici = aide.fenetre.texte()->textCursor();
                if (ici.currentTable() != t) break;
                QTextCursor fin_de_cellule = t->cellAt(ici).lastCursorPosition();
                fin_de_cellule.movePosition(QTextCursor::StartOfLine);
                if (ici.position() == fin_de_cellule.position()) remonte << aide.ligne();
            }
            QCOMPARE(remonte.size(), cellules.size());
        }
        QVERIFY(tableaux >= 3);
    }

    // The section on the keyboard, reached from the contents by Tab and
    // Return and read paragraph by paragraph: the game's own texts as the
    // game writes them, each key with the button it stands for, and every
    // other key.
    void la_section_clavier_nomme_chaque_touche() {
        Aide aide;
        QVERIFY(aide.ouvrir());
        for (int i = 0; i < 30 && aide.fenetre.texte()->textCursor().selectedText() !=
                                      QStringLiteral("Jouer au clavier");
             ++i)
            aide.touche(Qt::Key_Tab);
        aide.touche(Qt::Key_Return);
        QTRY_COMPARE(aide.ligne(), QStringLiteral("Jouer au clavier"));
        QStringList paragraphes;
        int o = aide.texte->cursorPosition();
        for (;;) {
            int debut = 0, fin = 0;
            const QString p =
                aide.texte->textAtOffset(o, QAccessible::ParagraphBoundary, &debut, &fin).simplified();
            if (p == QStringLiteral("Retour au sommaire") || fin < o) break;
            paragraphes << p;
            o = fin + 1;  // past the paragraph's end
        }
        const QString section = paragraphes.join(QLatin1Char('\n'));

        using trivole::conception;
        namespace ctl = trivole::ctl;
        for (const trivole::Control c :
             {ctl::BoutonDepart, ctl::BoutonAide, ctl::BoutonNum, ctl::BoutonQuitter, ctl::BoutonOUI,
              ctl::BoutonAnnul, ctl::labNiveau, ctl::Text1}) {
            const QString texte = QString::fromStdString(conception(c).caption);
            QVERIFY2(section.contains(texte), qPrintable(texte));
        }
        // The keys that press a button wherever the keyboard is, as the
        // game's table of keys has them.
        for (const trivole::Touche& r : trivole::touches) {
            if (r.where != trivole::Where::anywhere || trivole::accelerator(r.button).empty()) continue;
            if (r.does != trivole::Does::press_button && r.does != trivole::Does::new_game) continue;
            const QString touches = QString::fromStdString(trivole::key_name(r.key));
            const QString bouton = QString::fromStdString(conception(r.button).caption);
            QVERIFY2(
                std::any_of(paragraphes.begin(), paragraphes.end(),
                            [&](const QString& p) { return p.startsWith(touches) && p.contains(bouton); }),
                qPrintable(touches + QStringLiteral(" with ") + bouton));
        }
        for (const char* touche : {"Tab", "Maj+Tab", "flèches", "chiffres", "pavé numérique", "Maj", "Espace",
                                   "Entrée", "Échap", "T", "D", "R", "Alt+Flèche gauche"}) {
            const QString t = QString::fromUtf8(touche);
            QVERIFY2(section.contains(QRegularExpression(
                         QStringLiteral("(^|\\W)%1(\\W|$)").arg(QRegularExpression::escape(t)))),
                     qPrintable(t));
        }
    }

    void echap_ferme_l_aide() {
        Aide aide;
        QVERIFY(aide.ouvrir());
        aide.touche(Qt::Key_Tab);
        aide.touche(Qt::Key_Escape);
        QTRY_VERIFY(!aide.fenetre.isVisible());
    }
};

QTEST_MAIN(TestAide)
#include "test_aide.moc"
