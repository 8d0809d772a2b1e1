// The main window on Qt: one widget that paints the window model (the
// surface, then the drawn labels and shapes, then the window's controls in
// their stacking order, each with what it holds) and hands each click to
// the model's hit rule. Where a real Qt object serves the person better, it
// is one, driven from the model: the level's scroll bar, the level box that
// takes typing, the pop-up menu (message boxes are the system's).
//
// The view keeps no state of the controls: only what the pointer and the
// keyboard are doing (the button held down, the one under the pointer, the
// button that has the focus).
#pragma once

#include <QIcon>
#include <QPoint>
#include <QWidget>
#include <array>
#include <optional>

#include "window/fenetre.h"

class QAction;
class QLineEdit;
class QMenu;
class QScrollBar;

namespace trivole {

// The caption of the main window.
QString titre_fenetre();
// A control's name as the game writes it: "loge(5)", "QUOI_FAIRE".
QString nom_controle(Control);

class VueQt final : public QWidget, private Fenetre::Observer {
public:
    // The view closes its window through the system, which unloads the game once.
    VueQt(Fenetre& modele, Services& systeme);
    ~VueQt() override;

    Fenetre& modele() const { return modele_; }
    QMenu* menu();
    QAction* action(MenuItem);
    QScrollBar* barre_de_niveau() const { return barre_; }
    QLineEdit* saisie_du_niveau() const { return saisie_niveau_; }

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

    void peindre(QPainter&, Control, QPoint origine, const QRect& limite) const;
    QPalette palette_de(Control) const;
    QFont police_de(Control) const;
    void redessiner(Control);
    void synchroniser(Control);
    void peindre_surface(QPainter&, const QRect& limite) const;
    std::optional<Control> bouton_sous(const QPoint&) const;
    void appuyer(const QPoint&);
    // The buttons the keyboard can reach, in the order of the tab chain.
    std::vector<Control> boutons_atteignables() const;

    Fenetre& modele_;
    Services& systeme_;
    QScrollBar* barre_ = nullptr;
    QLineEdit* saisie_niveau_ = nullptr;
    QMenu* menu_ = nullptr;
    std::array<QAction*, menu_item_count> actions_{};
    std::array<QIcon, kind_count> images_;  // the picture of each kind of button that has one
    std::optional<Control> appuye_;         // where the left button went down
    std::optional<Control> enfonce_;        // the button shown down: pressed, and the pointer still on it
    std::optional<Control> survole_;        // the control under the pointer
    std::optional<Control> focus_;          // the painted button that has the keyboard
    bool touche_enfoncee_ = false;          // the focused button held down with the space bar
    bool saisie_appuyee_ = false;           // the left button went down in the level box
    QPoint dernier_clic_;                   // where the last click was, in global coordinates
};

}  // namespace trivole
