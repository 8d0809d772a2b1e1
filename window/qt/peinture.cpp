#include "window/qt/peinture.h"

#include <QBrush>
#include <QFontMetrics>
#include <QFrame>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace trivole::peinture {

namespace {

QRect en_qrect(const Rect& r) { return {r.left, r.top, r.width, r.height}; }

// Whether the painter puts each window pixel on one device pixel of 24 bits
// or more, unchanged: where it does, copying a colour and filling with it
// give the same device pixels.
bool pixel_pour_pixel(QPainter& p) {
    const QTransform t = p.deviceTransform();
    return t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) &&
           t.dy() == std::floor(t.dy()) && p.device() != nullptr && p.device()->depth() >= 24;
}

// Neighbouring vertical lines of one top and one height, each in the column
// right of the one before or on it, painted at once: one row of their
// colours, repeated down their height. Both gradients behind the board are
// such a run of 800 lines. Filled one line at a time, they cost a span of
// one pixel per line and row: 436,000 spans on the first paint, 16 million
// instructions, a sixth of all the program ran before its window showed;
// as one row repeated, 544 copies of a row, 0.2 million.
class Colonnes {
public:
    explicit Colonnes(QPainter& p) : p_(p) {}

    // Whether `r` continues the run (and is now part of it).
    bool prolonger(const Rect& r, QRgb c) {
        if (r.width != 1 || couleurs_.empty() || r.top != haut_ || r.height != hauteur_) return false;
        const int colonne = r.left - gauche_;
        const int n = static_cast<int>(couleurs_.size());
        if (colonne == n) {
            couleurs_.push_back(c);
        } else if (colonne == n - 1) {
            couleurs_.back() = c;  // drawn over the last column
        } else {
            return false;
        }
        return true;
    }

    // Starts a run with `r` when it can be one.
    bool commencer(const Rect& r, QRgb c) {
        if (r.width != 1 || r.height < 2) return false;
        gauche_ = r.left;
        haut_ = r.top;
        hauteur_ = r.height;
        couleurs_.assign(1, c);
        return true;
    }

    void peindre() {
        if (couleurs_.empty()) return;
        const QRect zone(gauche_, haut_, static_cast<int>(couleurs_.size()), hauteur_);
        if (couleurs_.size() == 1) {
            p_.fillRect(zone, QColor(couleurs_.front()));
        } else {
            QImage rangee(zone.width(), 1, QImage::Format_RGB32);
            std::copy(couleurs_.begin(), couleurs_.end(), reinterpret_cast<QRgb*>(rangee.bits()));
            QBrush motif(rangee);
            motif.setTransform(QTransform::fromTranslate(gauche_, haut_));
            // In bands: Qt fills 96 rows or more with a brush that is not a
            // plain colour on threads of its pool, which it would start for
            // this alone (two threads, with their stacks and heaps).
            constexpr int bande = 64;
            for (int y = zone.top(); y <= zone.bottom(); y += bande) {
                p_.fillRect(QRect(zone.left(), y, zone.width(), std::min(bande, zone.bottom() + 1 - y)),
                            motif);
            }
        }
        couleurs_.clear();
    }

private:
    QPainter& p_;
    int gauche_ = 0, haut_ = 0, hauteur_ = 0;
    std::vector<QRgb> couleurs_;
};

// The state and colours of an option, as a widget would fill them in.
void remplir_option(QStyleOption& o, const Aspect& a) {
    o.state = QStyle::State_None;
    if (a.actif) o.state |= QStyle::State_Enabled;
    if (a.focus) o.state |= QStyle::State_HasFocus;
    if (a.survole) o.state |= QStyle::State_MouseOver;
    if (a.fenetre_active) o.state |= QStyle::State_Active;
    if (a.clavier) o.state |= QStyle::State_KeyboardFocusChange;
    o.direction = Qt::LeftToRight;
    o.rect = a.rect;
    o.palette = a.palette;
    o.fontMetrics = QFontMetrics(a.police);
}

void remplir_bouton(QStyleOptionButton& o, const QStyle& style, const Aspect& a) {
    remplir_option(o, a);
    o.features = QStyleOptionButton::None;
    o.state |= a.enfonce ? QStyle::State_Sunken : QStyle::State_Raised;
    o.text = a.texte;
    const int icone = style.pixelMetric(QStyle::PM_ButtonIconSize);
    o.iconSize = QSize(icone, icone);
}

// A button's face: its back colour, flat, inside a two-pixel bevel.
void face(QPainter& p, const QRect& r, const QPalette& couleurs, bool enfonce) {
    p.fillRect(r, couleurs.color(QPalette::Button));
    // Outer then inner ring: the lit edges top and left, the shaded ones
    // bottom and right, swapped while the button is down.
    const QColor anneaux[2][2] = {
        {couleurs.color(QPalette::Light), couleurs.color(QPalette::Shadow)},
        {couleurs.color(QPalette::Midlight), couleurs.color(QPalette::Dark)},
    };
    for (int i = 0; i < 2; ++i) {
        const QRect a = r.adjusted(i, i, -i, -i);
        const QColor& haut_gauche = anneaux[i][enfonce ? 1 : 0];
        const QColor& bas_droite = anneaux[i][enfonce ? 0 : 1];
        p.fillRect(a.left(), a.top(), a.width() - 1, 1, haut_gauche);
        p.fillRect(a.left(), a.top(), 1, a.height() - 1, haut_gauche);
        p.fillRect(a.left(), a.bottom(), a.width(), 1, bas_droite);
        p.fillRect(a.right(), a.top(), 1, a.height(), bas_droite);
    }
}

// The face, then the caption (and picture) inside the bevel, then the
// focus frame when the button has the focus.
void face_et_etiquette(QPainter& p, const QStyle& style, const Aspect& a, QStyleOption& etiquette,
                       QStyle::ControlElement element) {
    face(p, a.rect, a.palette, a.enfonce);
    etiquette.rect = a.rect.adjusted(2, 2, -2, -2);
    p.setFont(a.police);
    style.drawControl(element, &etiquette, &p);
    cadre_de_focus(p, a, 2, a.palette.color(QPalette::Button));
}

QStyleOptionFrame option_cadre(const Aspect& a, QFrame::Shape forme, int epaisseur) {
    QStyleOptionFrame o;
    remplir_option(o, a);
    o.state |= QStyle::State_Sunken;
    o.frameShape = forme;
    o.lineWidth = epaisseur;
    o.midLineWidth = 0;
    return o;
}

}  // namespace

void surface(QPainter& p, const std::vector<Line>& lignes, const QRect& limite, const QColor& fond) {
    p.fillRect(limite, fond);
    // Only within this part of the region: another part may already have
    // been painted, controls and all.
    const Rect clip{limite.x(), limite.y(), limite.width(), limite.height()};
    if (!pixel_pour_pixel(p)) {
        // Each window pixel is a block of device pixels, as a painter fills
        // it: at a fractional ratio neighbouring blocks share their rounded
        // edges, so they tile the window without gaps or overlaps, and a
        // straight line is one rectangle of such blocks.
        paint_lines(lignes, clip, [&](const Rect& r, Couleur k) {
            p.fillRect(en_qrect(r), QColor(rouge_de(k), vert_de(k), bleu_de(k)));
        });
        return;
    }
    Colonnes colonnes(p);
    paint_lines(lignes, clip, [&](const Rect& r, Couleur k) {
        const QRgb c = qRgb(rouge_de(k), vert_de(k), bleu_de(k));
        if (colonnes.prolonger(r, c)) return;
        colonnes.peindre();
        if (!colonnes.commencer(r, c)) p.fillRect(en_qrect(r), QColor(c));
    });
    colonnes.peindre();
}

void rectangle(QPainter& p, const QRect& r, const QColor& fond, const QColor& bord) {
    p.fillRect(r, fond);
    p.setPen(bord);
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

void disque(QPainter& p, const QRect& r, const QColor& fond, const QColor& bord) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(bord, 1));
    p.setBrush(fond);
    p.drawEllipse(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5));
}

void fond(QPainter& p, const Aspect& a, QPalette::ColorRole role) {
    p.fillRect(a.rect, a.palette.brush(role));
}

void panneau_creux(QPainter& p, const QStyle& style, const Aspect& a, int epaisseur) {
    const QStyleOptionFrame o = option_cadre(a, QFrame::Panel, epaisseur);
    style.drawControl(QStyle::CE_ShapedFrame, &o, &p);
}

// How light a colour looks, from 0 (black) to 1 (white), as contrast ratios
// are reckoned.
double luminance(const QColor& c) {
    const auto lineaire = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lineaire(c.redF()) + 0.7152 * lineaire(c.greenF()) + 0.0722 * lineaire(c.blueF());
}

void cadre_de_focus(QPainter& p, const Aspect& a, int marge, const QColor& fond) {
    if (!a.focus || !a.clavier) return;
    // Black or white, whichever stands further from the back colour: above
    // this luminance black contrasts more. Either is at least 4.5:1.
    const QColor trait = luminance(fond) > 0.179 ? QColor(Qt::black) : QColor(Qt::white);
    const QRect r = a.rect.adjusted(marge, marge, -marge, -marge);
    for (int i = 0; i < epaisseur_du_cadre; ++i) {
        const QRect anneau = r.adjusted(i, i, -i, -i);
        p.fillRect(anneau.left(), anneau.top(), anneau.width(), 1, trait);
        p.fillRect(anneau.left(), anneau.bottom(), anneau.width(), 1, trait);
        p.fillRect(anneau.left(), anneau.top(), 1, anneau.height(), trait);
        p.fillRect(anneau.right(), anneau.top(), 1, anneau.height(), trait);
    }
}

void libelle(QPainter& p, const QStyle& style, const Aspect& a, bool bordure) {
    p.setFont(a.police);
    const QRect texte = bordure ? a.rect.adjusted(1, 1, -1, -1) : a.rect;
    style.drawItemText(&p, texte, Qt::AlignLeft | Qt::AlignTop | Qt::TextForceLeftToRight, a.palette, a.actif,
                       a.texte, QPalette::WindowText);
    if (!bordure) return;
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    p.drawRect(a.rect.adjusted(0, 0, -1, -1));
}

void ligne(QPainter& p, const QStyle& style, const Aspect& a, bool cadre, bool centre) {
    QStyleOptionFrame panneau = option_cadre(a, QFrame::NoFrame, 0);
    panneau.state |= QStyle::State_ReadOnly;
    panneau.lineWidth = cadre ? style.pixelMetric(QStyle::PM_DefaultFrameWidth, &panneau) : 0;
    style.drawPrimitive(QStyle::PE_PanelLineEdit, &panneau, &p);
    const QRect r = style.subElementRect(QStyle::SE_LineEditContents, &panneau);
    p.setClipRect(r, Qt::IntersectClip);

    // The text as a line edit lays it out: one line, a margin of two pixels
    // across and one down, centred in height; centred across when it fits,
    // else its end shows, where the cursor of a box set by the program stands.
    QTextLayout mise_en_page(a.texte, a.police);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    mise_en_page.setTextOption(option);
    mise_en_page.beginLayout();
    const QTextLine ligne_de_texte = mise_en_page.createLine();
    mise_en_page.endLayout();

    const QFontMetrics fm(a.police);
    const int hauteur = std::max(fm.boundingRect(a.texte).height(), fm.height());
    constexpr int marge_laterale = 2;
    const QRect zone(r.x() + marge_laterale, r.y() + (r.height() - hauteur + 1) / 2,
                     r.width() - 2 * marge_laterale, hauteur);
    const int largeur = qRound(ligne_de_texte.naturalTextWidth()) + 1;
    int decalage = 0;
    if (largeur <= zone.width()) {
        if (centre) decalage = (largeur - zone.width()) / 2;
    } else {
        decalage = qRound(ligne_de_texte.cursorToX(static_cast<int>(a.texte.size()))) - zone.width() + 1;
    }
    const QPoint origine = zone.topLeft() - QPoint(decalage, qRound(ligne_de_texte.ascent()) - fm.ascent());
    p.setPen(a.palette.text().color());
    mise_en_page.draw(&p, origine, {}, r);
}

void texte_multiligne(QPainter& p, const QStyle& style, const Aspect& a, bool cadre, bool centre) {
    fond(p, a, QPalette::Base);
    int epaisseur = 0;
    if (cadre) {
        QStyleOptionFrame o = option_cadre(a, QFrame::StyledPanel, 1);
        style.drawControl(QStyle::CE_ShapedFrame, &o, &p);
        epaisseur = style.pixelMetric(QStyle::PM_DefaultFrameWidth, &o);
    }
    QTextOption mise_en_page(Qt::AlignTop | (centre ? Qt::AlignHCenter : Qt::AlignLeft));
    mise_en_page.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    p.setPen(a.palette.color(QPalette::Text));
    p.setFont(a.police);
    // One pixel in from the frame; a line cut by the bottom of the box shows down to the frame.
    const QRectF dedans =
        QRectF(a.rect.adjusted(epaisseur, epaisseur, -epaisseur, -epaisseur)).adjusted(1, 1, -1, 0);
    p.drawText(dedans, a.texte, mise_en_page);
}

void bouton(QPainter& p, const QStyle& style, const Aspect& a) {
    QStyleOptionButton o;
    remplir_bouton(o, style, a);
    // The style's own focus frame is faint; the window draws its own.
    o.state &= ~QStyle::State_HasFocus;
    p.setFont(a.police);
    style.drawControl(QStyle::CE_PushButton, &o, &p);
    cadre_de_focus(p, a, 2, a.palette.color(QPalette::Button));
}

void bouton_uni(QPainter& p, const QStyle& style, const Aspect& a) {
    QStyleOptionButton o;
    remplir_bouton(o, style, a);
    face_et_etiquette(p, style, a, o, QStyle::CE_PushButtonLabel);
}

void bouton_image(QPainter& p, const QStyle& style, const Aspect& a, const QIcon& icone) {
    QStyleOptionToolButton o;
    remplir_option(o, a);
    o.state |= a.enfonce ? QStyle::State_Sunken : QStyle::State_Raised;
    o.subControls = QStyle::SC_ToolButton;
    o.activeSubControls = QStyle::SC_None;
    o.features = QStyleOptionToolButton::None;
    o.toolButtonStyle = Qt::ToolButtonTextUnderIcon;
    o.arrowType = Qt::NoArrow;
    o.text = a.texte;
    o.icon = icone;
    const int cote = cote_image(a.rect, a.police);
    o.iconSize = QSize(cote, cote);
    o.font = a.police;
    face_et_etiquette(p, style, a, o, QStyle::CE_ToolButtonLabel);
}

int cote_image(const QRect& bouton, const QFont& police) {
    return std::clamp(bouton.height() - QFontMetrics(police).height() - 12, 8, 32);
}

}  // namespace trivole::peinture
