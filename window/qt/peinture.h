// How each kind of control looks: drawn through the style exactly as Qt's
// own widget of that kind draws itself (a label, a line edit, a framed box,
// a push button, a tool button, a sunken panel), so that one widget can
// paint the whole window. Every routine draws in the control's own
// coordinates: the painter's origin is the control's top left corner.
#pragma once

#include <QFont>
#include <QIcon>
#include <QPalette>
#include <QRect>
#include <QString>
#include <vector>

#include "window/surface.h"

class QPainter;
class QStyle;

namespace trivole::peinture {

// What a control shows and in which state, as a widget's style option
// would hold it.
struct Aspect {
    QRect rect;        // (0, 0, width, height)
    QPalette palette;  // its colours, in the colour group of its state
    QFont police;
    QString texte;
    bool actif = true;  // enabled, and so are its containers
    bool enfonce = false;
    bool survole = false;
    bool focus = false;
    bool fenetre_active = true;
    bool clavier = false;  // the keyboard has moved the focus: its frame shows
};

// The window's surface within `limite`: its background colour, then the
// lines the game drew, in order, each window pixel filled as a painter fills
// it at the device's pixel ratio.
void surface(QPainter&, const std::vector<Line>& lignes, const QRect& limite, const QColor& fond);

// A filled shape: a rectangle with a one-pixel border, or a circle filling its box.
void rectangle(QPainter&, const QRect&, const QColor& fond, const QColor& bord);
void disque(QPainter&, const QRect&, const QColor& fond, const QColor& bord);

// The back colour of a control that fills its whole box.
void fond(QPainter&, const Aspect&, QPalette::ColorRole);

// A box with a sunken frame two pixels wide (a point of the board).
void panneau_creux(QPainter&, const QStyle&, const Aspect&, int epaisseur);

// The frame of the control that has the keyboard, once a key has moved it
// there: `epaisseur_du_cadre` pixels, `marge` pixels inside the control, in
// black or white, whichever stands out more against its back colour `fond`
// (a contrast of at least 4.5:1 with that colour, and as much area as a
// two-pixel outline of the control).
constexpr int epaisseur_du_cadre = 3;
void cadre_de_focus(QPainter&, const Aspect&, int marge, const QColor& fond);
double luminance(const QColor&);

// A label: its text from the top left, inside a one-pixel black border when it has one.
void libelle(QPainter&, const QStyle&, const Aspect&, bool bordure);

// A box of one line of text, read only, as a line edit shows it.
void ligne(QPainter&, const QStyle&, const Aspect&, bool cadre, bool centre);

// A box of several lines of text, read only: wrapped at words, and inside a
// word too long for a line.
void texte_multiligne(QPainter&, const QStyle&, const Aspect&, bool cadre, bool centre);

// A push button in the desktop's look.
void bouton(QPainter&, const QStyle&, const Aspect&);

// A button with a colour of its own, shown flat inside a two-pixel bevel:
// its caption alone, or its picture above the caption.
void bouton_uni(QPainter&, const QStyle&, const Aspect&);
void bouton_image(QPainter&, const QStyle&, const Aspect&, const QIcon&);

// The side of a button's picture: it shrinks with the button, so that the
// caption keeps its room in the small layout.
int cote_image(const QRect& bouton, const QFont&);

}  // namespace trivole::peinture
