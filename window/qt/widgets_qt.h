// The widget kinds of the main window that Qt has no exact match for, and
// the small conversions every widget needs: colours (24-bit values and the
// desktop's system colours), font names, pictures and click delivery.
#pragma once

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QObject>
#include <QPalette>
#include <QPushButton>
#include <QTextOption>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <string_view>

#include "platform/platform.h"
#include "window/controles.h"

namespace trivole {

// A colour of the game as Qt shows it: a 24-bit value, or a system colour
// taken from the palette.
QColor en_qcolor(Couleur, const QPalette&);
// And back: the 24-bit value of a colour.
Couleur en_couleur(const QColor&);

// The families the window asks for are those of another desktop; they map to
// the metric-compatible Liberation faces. A name that is not a family at all
// ("Arial 11 bold") still gets the face of the family it starts with.
QString famille(std::string_view nom);
QFont en_qfont(const Police&);

// A picture from the program's resources (":/images/<nom>"); a drawn
// stand-in when the resources are not linked in.
QIcon image(const QString& nom);

// Turns a press and release of the left button inside `zone` of a widget
// into a click, as the window's controls report them: only while the widget
// is enabled, and only when the button is released inside the zone it was
// pressed in. The zone defaults to the whole widget.
class RelaisClic : public QObject {
public:
    using Zone = std::function<QRect(const QWidget&)>;
    RelaisClic(QWidget* cible, std::function<void()> clic, Zone zone = {});

protected:
    bool eventFilter(QObject*, QEvent*) override;

private:
    QWidget* cible_;
    std::function<void()> clic_;
    Zone zone_;
    bool presse_ = false;
};

// A filled rectangle with a one-pixel border: the trivole lines. Shapes take
// no clicks: they fall through to what lies behind.
class Forme : public QWidget {
public:
    explicit Forme(QWidget* parent);
    void set_remplissage(QColor);
    void set_bord(QColor);
    QColor remplissage() const { return remplissage_; }
    QColor bord() const { return bord_; }

protected:
    void paintEvent(QPaintEvent*) override;
    virtual void dessiner(QPainter&, const QRect&);

private:
    QColor remplissage_, bord_;
};

// A filled circle that fills its box: the disc of a piece.
class Disque : public Forme {
public:
    using Forme::Forme;

protected:
    void dessiner(QPainter&, const QRect&) override;
};

// A label, transparent unless opaque, with an optional single-line border.
class Libelle : public QLabel {
public:
    explicit Libelle(QWidget* parent);
    void set_bordure(bool b) {
        bordure_ = b;
        setContentsMargins(b ? 1 : 0, b ? 1 : 0, b ? 1 : 0, b ? 1 : 0);
    }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool bordure_ = false;
};

// A box of text that the person reads but does not edit: the prompt, the
// capture notice and the exit panel's credit. Plain text from the top, one
// pixel in from the frame, wrapped at words and inside a word too long for
// a line, in the text-box colours (Base behind, Text in front), with a
// sunken frame when bordered. It draws its few lines itself: a text editor
// would keep a document and its layout for each box.
class Boite : public QFrame {
public:
    Boite(QWidget* parent, bool bordure, bool centre);
    void set_texte(const QString&);
    const QString& texte() const { return texte_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString texte_;
    QTextOption mise_en_page_;
};

// A button with its caption alone on its back colour, flat from edge to
// edge inside a bevel two pixels wide, raised, or sunken while it is down:
// the desktop's style would shade the colour into a gradient.
class BoutonUni : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent*) override;
};

// A button with its picture above the caption, on its back colour as above. The
// picture shrinks with the button, so that the caption keeps its room in
// the small layout.
class BoutonImage : public QToolButton {
public:
    BoutonImage(QWidget* parent, const QIcon& icone);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void changeEvent(QEvent*) override;

private:
    void ajuster();
};

// A point of the board: a box with a sunken two-pixel border that takes no clicks.
class Loge : public QFrame {
public:
    explicit Loge(QWidget* parent);
};

}  // namespace trivole
