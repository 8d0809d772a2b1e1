// The main window on Qt: one widget that paints the window model (the
// surface, then the drawn labels and shapes, then the window's controls in
// their stacking order, each with what it holds) and hands each click to
// the model's hit rule. Where a real Qt object serves the person better, it
// is one, driven from the model: the level's scroll bar, the level box that
// takes typing, the pop-up menu (message boxes are the system's).
//
// The view keeps no state of the controls: only what the pointer is doing
// (the button held down, the one under the pointer). Which control has the
// keyboard, and what a key does, are the model's: the view names the keys
// Qt reports and hands them over, gives Qt's focus to match the model's, and
// tells the model when Qt moves it (a click into the level box, a box that
// closed).
//
// Assistive tools see the window through accessible objects that a factory
// makes when they ask (window/qt/accessible.h, installed by the program's
// start-up): as Qt's own widgets do, the view never knows them. It raises
// Qt's accessibility events, only while a tool listens: the keyboard's
// focus as it moves, and at the end of each step what the speech rule says
// changed in the window, and its announcement.
#pragma once

#include <QIcon>
#include <QPoint>
#include <QWidget>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "window/accessibilite.h"
#include "window/fenetre.h"
#include "window/parole.h"

class QAccessibleInterface;
class QAction;
class QLineEdit;
class QMenu;
class QScrollBar;

namespace trivole {

namespace peinture {
struct Aspect;
}

// A control's name as the game writes it: "loge(5)", "QUOI_FAIRE".
QString nom_controle(Control);

class VueQt final : public QWidget, private Fenetre::Observer, private Parole::Listener {
public:
    // The view closes its window through the system, which unloads the game once.
    VueQt(Fenetre& modele, Parole& parole, Services& systeme);
    ~VueQt() override;

    Fenetre& modele() const { return modele_; }
    QMenu* menu();
    // The menu while it shows; none otherwise (and before it is first made).
    QMenu* menu_ouvert() const;
    QAction* action(MenuItem);
    QScrollBar* barre_de_niveau() const { return barre_; }
    QLineEdit* saisie_du_niveau() const { return saisie_niveau_; }
    // The Qt widget that is a control, for those the table of kinds makes
    // real widgets (the level's box and bar); none for a control the view paints.
    QWidget* widget_de(Control) const;
    // And back: the control a widget of the view is, if it is one.
    std::optional<Control> controle_de(const QObject*) const;

    // What Space does to a control (a press of an assistive tool's too), run
    // from the event loop just after, so that whoever asked never waits on a
    // message box it opens.
    void activer_plus_tard(Control);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void leaveEvent(QEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void keyReleaseEvent(QKeyEvent*) override;
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent*) override;
    bool focusNextPrevChild(bool next) override;
    bool event(QEvent*) override;
    bool eventFilter(QObject*, QEvent*) override;
    void closeEvent(QCloseEvent*) override;

private:
    // Fenetre::Observer
    void control_changed(Control, const Rect& before) override;
    void surface_changed(const Rect&) override;
    void check_changed(MenuItem) override;
    void menu_requested() override;
    void focus_changed(std::optional<Control> before) override;
    // Parole::Listener: what the step changed, raised to listening tools.
    void told(const Parole::Step&) override;
    void lever(const Change&);

    void peindre(QPainter&, Control, QPoint origine, const QRect& limite) const;
    // What a painted control shows and in which state, in its own coordinates.
    peinture::Aspect aspect(Control) const;
    // The frame of the point that has the keyboard, over a piece that stands on it.
    void peindre_le_cadre_sur(QPainter&, const QRect& piece, const QRect& limite) const;
    QPalette palette_de(Control) const;
    QFont police_de(Control) const;
    void redessiner(Control);
    void synchroniser(Control);
    void peindre_surface(QPainter&, const QRect& limite) const;
    std::optional<Control> bouton_sous(const QPoint&) const;
    void appuyer(const QPoint&);
    // Qt's focus where the model's is: on the level's box or bar, or on the view.
    void donner_le_focus_qt();
    // What a press of an assistive tool does to a control: what a click does.
    void activer(Control);
    // A key of Qt's, as the model names it; none for a key the game has no
    // use for.
    static std::optional<Key> touche(const QKeyEvent&);
    // A control acted on without the mouse counts as clicked in its middle.
    void clic_au_milieu(Control);
    // A key pressed or released, handed to the model; whether it acted.
    bool presser(const QKeyEvent&);
    bool relacher(const QKeyEvent&);
    // The accessible object of an object of the tree, as Qt's tree of
    // objects reaches it from the window; none while no tool listens.
    QAccessibleInterface* interface_de(const accessibilite::Object&);
    // Tells listening tools where the keyboard is, on a control the view paints.
    void dire_le_focus();
    // The point that has the keyboard, told once after Qt told that the window has it.
    void redire_le_focus();
    // The painted control that has the keyboard shows it, or no longer does.
    void redessiner_le_focus();
    // Makes the real widget of a control, by the way its kind is drawn.
    QWidget* faire_le_widget(Control);
    // What the view watches on its real widgets.
    void prendre_le_focus(const QObject* widget);
    bool cliquer_la_saisie(const QMouseEvent&, bool presse);

    Fenetre& modele_;
    Parole& parole_;
    Services& systeme_;
    QScrollBar* barre_ = nullptr;
    QLineEdit* saisie_niveau_ = nullptr;
    // The real widgets: the control each one is, and how it takes the
    // keyboard while its input has an effect.
    struct Reel {
        Control controle;
        QWidget* widget;
        Qt::FocusPolicy politique;
    };
    std::vector<Reel> reels_;
    const Reel* reel(Control) const;
    QMenu* menu_ = nullptr;
    std::array<QAction*, menu_item_count> actions_{};
    std::array<QIcon, kind_count> images_;  // the picture of each kind of button that has one
    std::optional<Control> appuye_;         // where the left button went down
    std::optional<Control> enfonce_;        // the button shown down: pressed, and the pointer still on it
    std::optional<Control> survole_;        // the control under the pointer
    Qt::FocusReason raison_ = Qt::OtherFocusReason;  // why the model's focus is moving
    bool saisie_appuyee_ = false;                    // the left button went down in the level box
    bool au_clavier_ = false;                        // a key (or a tool's press) is acting on a control
    bool focus_a_redire_ = false;                    // the point with the keyboard is yet to be told
    bool montree_ = false;                           // the window has had the keyboard once
    QPoint dernier_clic_;                            // where the last click was, in global coordinates
};

}  // namespace trivole
