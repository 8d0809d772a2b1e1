// The help viewer as a screen reader's user reads it, through Qt's own
// accessibility API: the keyboard in the text from the start, a caret the
// arrows move, the line it stands on, links one Tab apart.
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QTextBrowser>
#include <vector>

#include "aide.h"

namespace {

std::vector<QAccessible::Event> evenements;
void noter(QAccessibleEvent* e) { evenements.push_back(e->type()); }

QString ligne_au_curseur(QAccessibleTextInterface* t) {
    int debut = 0, fin = 0;
    return t->textAtOffset(t->cursorPosition(), QAccessible::LineBoundary, &debut, &fin).trimmed();
}

}  // namespace

class TestAide : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QAccessible::installUpdateHandler(&noter);
        QPlatformAccessibility* pa = QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(pa != nullptr);
        pa->setActive(true);
    }

    void le_texte_se_lit_au_clavier() {
        trivole::aide::FenetreAide f(QStringLiteral(TRIVOLE_AIDE_DOCUMENT));
        f.show();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QTextBrowser* texte = f.texte();
        QTRY_VERIFY(texte->hasFocus());

        QAccessibleInterface* t = QAccessible::queryAccessibleInterface(texte);
        QCOMPARE(t->text(QAccessible::Name), QStringLiteral("Aide de TRIVOLE"));
        QVERIFY(t->state().focused);
        QAccessibleTextInterface* lecture = t->textInterface();
        QVERIFY(lecture != nullptr);
        QCOMPARE(lecture->cursorPosition(), 0);
        QCOMPARE(ligne_au_curseur(lecture), QStringLiteral("TRIVOLE"));

        // Down: the caret on the next line, and the tools told that it moved.
        evenements.clear();
        QTest::keyClick(texte, Qt::Key_Down);
        QVERIFY(lecture->cursorPosition() > 0);
        QVERIFY2(ligne_au_curseur(lecture).startsWith(QStringLiteral("TRIVOLE est un jeu de plateau")),
                 qPrintable(ligne_au_curseur(lecture)));
        QVERIFY(std::find(evenements.begin(), evenements.end(), QAccessible::TextCaretMoved) !=
                evenements.end());
        // Word by word, as a screen reader asks.
        int debut = 0, fin = 0;
        QCOMPARE(lecture->textAtOffset(lecture->cursorPosition(), QAccessible::WordBoundary, &debut, &fin)
                     .trimmed(),
                 QStringLiteral("TRIVOLE"));

        // Tab: the first link, "Le plateau et les trivoles"; Tab again, the next.
        QTest::keyClick(texte, Qt::Key_Tab);
        QCOMPARE(texte->textCursor().selectedText(), QStringLiteral("Le plateau et les trivoles"));
        QTest::keyClick(texte, Qt::Key_Tab);
        QCOMPARE(texte->textCursor().selectedText(), QStringLiteral("Les trois phases : POSE, GLISSE, SAUT"));
        QVERIFY(texte->hasFocus());
    }
};

QTEST_MAIN(TestAide)
#include "test_aide.moc"
