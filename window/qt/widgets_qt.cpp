/*
 * Turns the game's colours, font names and picture names into Qt's, and paints the window's own
 * widget kinds. Colours and fonts are resolved against a palette or a family map each time they
 * are asked for, so a caller passes the palette whose system colours apply. RelaisClic only
 * watches a target widget's mouse events and calls back once a left press and release land in the
 * same zone. The two kinds of button share one painter: a flat face and bevel of its own, then the
 * style's caption and picture, then the style's focus frame.
 */
#include "window/qt/widgets_qt.h"

#include <QFile>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyleOption>
#include <QStylePainter>
#include <algorithm>
#include <utility>

namespace trivole {

// A plain colour becomes its three channels; a system colour maps to a palette role, and any
// system colour not named below falls back to Window, as active_border does.
QColor en_qcolor(Couleur c, const QPalette& p) {
    if (!is_system_colour(c)) return QColor(rouge_de(c), vert_de(c), bleu_de(c));
    switch (c) {
        case systeme::active_border:
            return p.color(QPalette::Window);
        case systeme::window_background:
            return p.color(QPalette::Base);
        case systeme::window_text:
            return p.color(QPalette::Text);
        case systeme::button_face:
            return p.color(QPalette::Button);
        case systeme::button_text:
            return p.color(QPalette::ButtonText);
        case systeme::highlight_text:
            return p.color(QPalette::HighlightedText);
        default:
            return p.color(QPalette::Window);
    }
}

Couleur en_couleur(const QColor& c) { return rgb(c.red(), c.green(), c.blue()); }

// Names are compared lowercased and by prefix, so "Arial 11 bold" maps like "Arial"; an unmatched
// name is kept as it stands once trimmed, and a blank one gets Liberation Sans.
QString famille(std::string_view nom) {
    const QString n = QString::fromUtf8(nom.data(), static_cast<qsizetype>(nom.size())).trimmed();
    const QString bas = n.toLower();
    if (bas.startsWith(u"courier")) return QStringLiteral("Liberation Mono");
    if (bas.startsWith(u"arial") || bas.startsWith(u"ms sans serif") || bas.startsWith(u"helvetica")) {
        return QStringLiteral("Liberation Sans");
    }
    if (bas.startsWith(u"times")) return QStringLiteral("Liberation Serif");
    return n.isEmpty() ? QStringLiteral("Liberation Sans") : n;
}

QFont en_qfont(const Police& p) {
    QFont f(famille(p.name));
    f.setPointSizeF(p.size);
    f.setBold(p.bold);
    return f;
}

QIcon image(const QString& nom) {
    const QString chemin = QStringLiteral(":/images/") + nom;
    if (QFile::exists(chemin)) return QIcon(chemin);
    // Without the resources (a test that does not link them): a plain mark
    // with the picture's initial, so that every button still shows one.
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0, 160, 160));
    p.setPen(QPen(Qt::white, 3));
    p.drawRoundedRect(QRectF(4, 4, 56, 56), 10, 10);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(36);
    f.setBold(true);
    p.setFont(f);
    // The mark's letter is the name's first character in capitals; an empty name leaves the
    // rounded square without one.
    p.drawText(QRect(0, 0, 64, 64), Qt::AlignCenter, nom.left(1).toUpper());
    return QIcon(pixmap);
}

// The relay is a child of its target, so it is destroyed along with the widget it watches.
RelaisClic::RelaisClic(QWidget* cible, std::function<void()> clic, Zone zone)
    : QObject(cible), cible_(cible), clic_(std::move(clic)), zone_(std::move(zone)) {
    cible->installEventFilter(this);
    // A click belongs to the control under the pointer alone: a point's number
    // must not also pass it on to its point.
    cible->setAttribute(Qt::WA_NoMousePropagation);
}

bool RelaisClic::eventFilter(QObject* objet, QEvent* e) {
    // Every path returns false: the widget still gets each event, and the relay only watches.
    if (objet != cible_) return false;
    // The second press of a double click makes no click of its own.
    if (e->type() == QEvent::MouseButtonDblClick) {
        presse_ = false;
        return false;
    }
    const bool presse = e->type() == QEvent::MouseButtonPress;
    if (!presse && e->type() != QEvent::MouseButtonRelease) return false;
    const auto* m = static_cast<QMouseEvent*>(e);
    // A right or middle button, or a disabled widget, leaves the recorded press as it was.
    if (m->button() != Qt::LeftButton || !cible_->isEnabled()) return false;
    // The zone is worked out again on each event, from the widget as it is now, so a resized
    // widget is judged by its present size.
    const QRect zone = zone_ ? zone_(*cible_) : cible_->rect();
    const bool dedans = zone.contains(m->position().toPoint());
    if (presse) {
        presse_ = dedans;
        return false;
    }
    // Press inside, drag out and release outside gives no click; the press is forgotten either
    // way, so a later stray release cannot click.
    const bool clic = presse_ && dedans;
    presse_ = false;
    if (clic) clic_();
    return false;
}

// Clicks pass through a shape to the widget beneath it.
Forme::Forme(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

// Each setter repaints at once with the new colour.
void Forme::set_remplissage(QColor c) {
    remplissage_ = c;
    update();
}

void Forme::set_bord(QColor c) {
    bord_ = c;
    update();
}

void Forme::paintEvent(QPaintEvent*) {
    QPainter p(this);
    dessiner(p, rect());
}

// The outline is drawn on the rectangle one pixel smaller to the right and bottom so it stays on
// the widget: for a 10 by 10 shape it covers columns and rows 0 to 9.
void Forme::dessiner(QPainter& p, const QRect& r) {
    p.fillRect(r, remplissage_);
    p.setPen(bord_);
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

void Disque::dessiner(QPainter& p, const QRect& r) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(bord(), 1));
    p.setBrush(remplissage());
    // Pulling the ellipse in by half a pixel keeps the antialiased one-pixel outline inside the
    // box.
    p.drawEllipse(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5));
}

Libelle::Libelle(QWidget* parent) : QLabel(parent) { setAlignment(Qt::AlignLeft | Qt::AlignTop); }

void Libelle::paintEvent(QPaintEvent* e) {
    QLabel::paintEvent(e);
    // The border is drawn over what QLabel painted; the one-pixel margins set with it keep the
    // text clear of it.
    if (!bordure_) return;
    QPainter p(this);
    p.setPen(Qt::black);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

Boite::Boite(QWidget* parent, bool bordure, bool centre)
    : QFrame(parent), mise_en_page_(Qt::AlignTop | (centre ? Qt::AlignHCenter : Qt::AlignLeft)) {
    mise_en_page_.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setFrameStyle(bordure ? QFrame::StyledPanel | QFrame::Sunken : QFrame::NoFrame);
    // With auto-fill on, these roles give the box the colours of a text field.
    setBackgroundRole(QPalette::Base);
    setForegroundRole(QPalette::Text);
    setAutoFillBackground(true);
}

void Boite::set_texte(const QString& t) {
    texte_ = t;
    update();
}

void Boite::paintEvent(QPaintEvent* e) {
    QFrame::paintEvent(e);
    QPainter p(this);
    p.setPen(palette().color(foregroundRole()));
    // A line cut by the bottom of the box shows down to the frame.
    p.drawText(QRectF(contentsRect()).adjusted(1, 1, -1, 0), texte_, mise_en_page_);
}

namespace {
// A button's face: its back colour, flat, inside a two-pixel bevel.
void dessiner_face(QPainter& p, const QRect& r, const QPalette& couleurs, bool enfoncee) {
    // The face is filled first so that the rings paint over it.
    p.fillRect(r, couleurs.color(QPalette::Button));
    // Outer then inner ring: the lit edges top and left, the shaded ones
    // bottom and right, swapped while the button is down.
    const QColor anneaux[2][2] = {
        {couleurs.color(QPalette::Light), couleurs.color(QPalette::Shadow)},
        {couleurs.color(QPalette::Midlight), couleurs.color(QPalette::Dark)},
    };
    // Ring i is inset by i pixels; the top and left runs stop one pixel short, so the bottom and
    // right runs own the corners: for a 20 by 10 face the outer top row covers x 0 to 18 and the
    // right column x 19 covers y 0 to 9.
    for (int i = 0; i < 2; ++i) {
        const QRect a = r.adjusted(i, i, -i, -i);
        const QColor& haut_gauche = anneaux[i][enfoncee ? 1 : 0];
        const QColor& bas_droite = anneaux[i][enfoncee ? 0 : 1];
        p.fillRect(a.left(), a.top(), a.width() - 1, 1, haut_gauche);
        p.fillRect(a.left(), a.top(), 1, a.height() - 1, haut_gauche);
        p.fillRect(a.left(), a.bottom(), a.width(), 1, bas_droite);
        p.fillRect(a.right(), a.top(), 1, a.height(), bas_droite);
    }
}

// The face, then the button's own caption (and picture) inside the bevel,
// then the focus frame when the button has the focus.
void peindre_bouton(QAbstractButton* b, QStyleOption& etiquette, QStyle::ControlElement element) {
    QStylePainter p(b);
    dessiner_face(p, b->rect(), b->palette(), b->isDown());
    // The caption area sits inside the two-pixel bevel, and the focus frame two pixels further in,
    // so neither draws over the rings.
    etiquette.rect = b->rect().adjusted(2, 2, -2, -2);
    p.drawControl(element, etiquette);
    if (!b->hasFocus()) return;
    QStyleOptionFocusRect f;
    f.initFrom(b);
    f.rect = b->rect().adjusted(4, 4, -4, -4);
    p.drawPrimitive(QStyle::PE_FrameFocusRect, f);
}
}  // namespace

void BoutonUni::paintEvent(QPaintEvent*) {
    QStyleOptionButton o;
    initStyleOption(&o);
    // Only the label element is asked of the style, so the style's own bevel and gradient are
    // never drawn.
    peindre_bouton(this, o, QStyle::CE_PushButtonLabel);
}

BoutonImage::BoutonImage(QWidget* parent, const QIcon& icone) : QToolButton(parent) {
    setIcon(icone);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // StrongFocus lets the button take the keyboard by Tab and by click alike.
    setFocusPolicy(Qt::StrongFocus);
}

void BoutonImage::paintEvent(QPaintEvent*) {
    QStyleOptionToolButton o;
    initStyleOption(&o);
    peindre_bouton(this, o, QStyle::CE_ToolButtonLabel);
}

void BoutonImage::resizeEvent(QResizeEvent* e) {
    QToolButton::resizeEvent(e);
    // A new height or font changes the room above the caption, so the picture size is worked out
    // again.
    ajuster();
}

void BoutonImage::changeEvent(QEvent* e) {
    QToolButton::changeEvent(e);
    if (e->type() == QEvent::FontChange) ajuster();
}

void BoutonImage::ajuster() {
    // The picture gets the height left after the caption and 12 pixels of padding, held between 8
    // and 32: a 60-pixel button with a 16-pixel font gives 32, a 40-pixel one 12.
    const int libre = height() - QFontMetrics(font()).height() - 12;
    const int cote = std::clamp(libre, 8, 32);
    setIconSize(QSize(cote, cote));
}

Loge::Loge(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(bord_loge);
    setAutoFillBackground(true);
}

}  // namespace trivole
