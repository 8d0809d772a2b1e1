// The smallest Qt Widgets program with a window like the game's: one plain
// QWidget of the same fixed size, filled with the colour the game paints at
// its left edge, so that the start-up runner sees both windows appear the
// same way. The baseline that trivole's start-up is measured against.
//
//   trivole_fenetre_minimale [--texte | --contenu IMAGES]
//
// With --texte the window also shows one line of text, which brings in what
// any window with text pays for: the font database and one font.
//
// With --contenu it shows, with Qt's own widgets under the Fusion style,
// what the game's window shows when it opens: each of its texts in its face,
// size and weight (labels, and the captions of a push button and of three
// tool buttons), the level's line edit and scroll bar, and the three button
// pictures, read from IMAGES (data/images) by Qt's PNG reader. What is left
// of the game's start-up above this window is the game's own.
#include <QApplication>
#include <QColor>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleFactory>
#include <QToolButton>
#include <QWidget>
#include <cstring>
#include <string_view>

namespace {

QFont police(double points, bool gras) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(points);
    f.setBold(gras);
    return f;
}

// The game's opening window, as Qt's widgets show it.
void contenu(QWidget& fenetre, const QString& images) {
    int x = 10, y = 10;
    const auto etiquette = [&](const QString& texte, double points, bool gras) {
        auto* l = new QLabel(texte, &fenetre);
        l->setFont(police(points, gras));
        const int largeur = l->sizeHint().width();
        if (x + largeur > 600) x = 10, y += 40;
        l->move(x, y);
        x += largeur + 20;
    };
    // The thirteen letters of the signature, each a label of its own.
    for (const char lettre : std::string_view("JOUONSTRIVOLE"))
        etiquette(QString(QChar(lettre)), 8.25, false);
    etiquette(QStringLiteral("Niveau"), 9.75, false);
    for (const char* texte : {"BLEU", "ROUGE", "ATTENTE", "ATTENTE"})
        etiquette(QString::fromUtf8(texte), 8.25, false);
    etiquette(QStringLiteral("Appuyez sur Départ"), 14.25, true);
    auto* boite = new QLineEdit(QStringLiteral("0"), &fenetre);
    boite->setFont(police(8.25, false));
    boite->setGeometry(688, 56, 17, 19);
    auto* barre = new QScrollBar(Qt::Horizontal, &fenetre);
    barre->setGeometry(672, 96, 57, 17);
    const struct {
        const char* image;
        const char* texte;
        double points;
    } boutons[] = {
        {"depart.png", "Départ", 8.25}, {"aide.png", "Aide", 8.25}, {"quitter.png", "Quitter", 12}};
    y = 140;
    for (const auto& b : boutons) {
        QImageReader lecteur(images + u'/' + QString::fromUtf8(b.image), "png");
        lecteur.setAutoDetectImageFormat(false);
        auto* bouton = new QToolButton(&fenetre);
        bouton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        bouton->setIcon(QIcon(QPixmap::fromImage(lecteur.read())));
        bouton->setIconSize(QSize(32, 32));
        bouton->setText(QString::fromUtf8(b.texte));
        bouton->setFont(police(b.points, true));
        bouton->setGeometry(650, y, 120, 64);
        y += 80;
    }
    auto* affichage = new QPushButton(QStringLiteral("AFFICHAGE"), &fenetre);
    affichage->setFont(police(9.75, true));
    affichage->setGeometry(650, y, 120, 30);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const bool avec_contenu = argc > 2 && std::strcmp(argv[1], "--contenu") == 0;
    // The game's look, as it sets it before making its window.
    if (avec_contenu) QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QWidget fenetre;
    if (argc > 1 && std::strcmp(argv[1], "--texte") == 0) {
        auto* ligne = new QLabel(QStringLiteral("Appuyez sur Départ"), &fenetre);
        ligne->move(300, 250);
    } else if (avec_contenu) {
        contenu(fenetre, QString::fromLocal8Bit(argv[2]));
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
