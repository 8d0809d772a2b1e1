// The main window on Qt widgets, built from the control tables: one widget
// per row of conception(), in three layers.
//
//   1. the painted surface, an image the size of the client area that the
//      window shows on every repaint;
//   2. the drawn labels and shapes, children of one transparent layer that
//      stays below everything else, so that raising one of them reorders it
//      only among them;
//   3. the window's own controls (points, pieces, text boxes, buttons, the
//      scroll bar, the exit panel), direct children of the window, created
//      in table order so that the pieces start in front of the points.
//
// The window knows nothing of the game: it reports clicks, menu choices, the
// scroll bar and closing through the callbacks below.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "platform/platform.h"
#include "window/controles.h"

class QAction;
class QMenu;

namespace trivole {

// The caption of the main window.
QString titre_fenetre();
// A control's name as the game writes it: "loge(5)", "QUOI_FAIRE".
QString nom_controle(Control);

class FenetreQt : public QWidget {
public:
    FenetreQt();

    QWidget* widget(Control c) const { return widgets_[control_number(c)]; }
    QWidget* calque_dessin() const { return calque_; }
    QMenu* menu() const { return menu_; }
    QAction* action(MenuItem m) const { return actions_[static_cast<int>(m)]; }

    // Texts and colours, whatever widget shows the control.
    void set_texte(Control, const QString&);
    QString texte(Control) const;
    void set_fond(Control, QColor);
    void set_couleur_texte(Control, QColor);
    QColor couleur_texte(Control) const;
    QColor fond(Control) const;

    // The painted surface, in window pixels. A line is one pixel wide, solid,
    // and sets both of its end points.
    void tracer(int x1, int y1, int x2, int y2, QColor);
    // The colour at a window pixel; invalid outside the client area.
    QColor pixel(int x, int y) const;
    const QImage& surface() const { return surface_; }

    std::function<void(Control)> sur_clic;
    std::function<void(MenuItem)> sur_menu;
    std::function<void(int)> sur_defilement;
    std::function<void()> sur_fermeture;  // before the window closes, however it is closed

protected:
    void paintEvent(QPaintEvent*) override;
    void closeEvent(QCloseEvent*) override;

private:
    // The fonts and palettes of the rows being built, each made once for
    // all the rows that share it.
    struct Partages;
    QWidget* creer(const Design&, Partages&);
    // Fills a rectangle of window pixels on the surface, clipped to it.
    void remplir(const QRect&, QRgb);
    void cliquer(Control);

    std::vector<QWidget*> widgets_;
    QWidget* calque_ = nullptr;
    QImage surface_;
    QMenu* menu_ = nullptr;
    std::array<QAction*, menu_item_count> actions_{};
};

}  // namespace trivole
