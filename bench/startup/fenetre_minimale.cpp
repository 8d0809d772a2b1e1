// The smallest Qt Widgets program with a window like the game's: one plain
// QWidget of the same fixed size, filled with the colour the game paints at
// its left edge, so that the start-up runner sees both windows appear the
// same way. The baseline that trivole's start-up is measured against.
//
//   trivole_fenetre_minimale [--texte]
//
// With --texte the window also shows one line of text, which brings in what
// any window with text pays for: the font database and one font.
#include <QApplication>
#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QWidget>
#include <cstring>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget fenetre;
    if (argc > 1 && std::strcmp(argv[1], "--texte") == 0) {
        auto* ligne = new QLabel(QStringLiteral("Appuyez sur Départ"), &fenetre);
        ligne->move(300, 250);
    }
    fenetre.setWindowTitle(QStringLiteral("MINIMALE"));
    fenetre.setFixedSize(794, 544);
    QPalette p = fenetre.palette();
    p.setColor(QPalette::Window, QColor(25, 0, 230));
    fenetre.setPalette(p);
    fenetre.setAutoFillBackground(true);
    fenetre.show();
    return QApplication::exec();
}
