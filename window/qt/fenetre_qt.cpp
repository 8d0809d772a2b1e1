#include "window/qt/fenetre_qt.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>
#include <map>
#include <string>
#include <tuple>

#include "platform/trait.h"
#include "window/qt/widgets_qt.h"

namespace trivole {

namespace {

constexpr const char* noms_des_genres[kind_count] = {
    "QUOI_FAIRE", "StatutBleu", "StatutRouge",  "J_ai_confisqué", "Niveau",    "ScrollNiveau",  "labNiveau",
    "LabBLEUS",   "labROUGES",  "BoutonDepart", "BoutonAide",     "BoutonNum", "BoutonQuitter", "adieu",
    "Text1",      "lien",       "BoutonOUI",    "BoutonAnnul",    "loge",      "labloge",       "LeTrivole",
    "labchar",    "nom",        "Bleu",         "rondBleu",       "rouge",     "rondRouge",     "labPion",
};

// The picture of each button that has one.
QString image_du_bouton(Kind k) {
    switch (k) {
        case Kind::BoutonDepart:
            return QStringLiteral("depart.png");
        case Kind::BoutonAide:
            return QStringLiteral("aide.png");
        default:
            return QStringLiteral("quitter.png");
    }
}

// The level box keeps its selection shown when it loses the focus, where a
// line edit would drop it.
class BoiteNiveau : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusOutEvent(QFocusEvent* e) override {
        const int debut = selectionStart();
        const qsizetype longueur = selectedText().size();
        QLineEdit::focusOutEvent(e);
        if (debut >= 0) setSelection(debut, static_cast<int>(longueur));
    }
};

QLineEdit* boite_simple(QWidget* parent, const Design& d) {
    auto* t = d.control.kind == Kind::Niveau ? new BoiteNiveau(parent) : new QLineEdit(parent);
    t->setFrame(d.bordered);
    if (d.centred) t->setAlignment(Qt::AlignCenter);
    // Only the level digit takes typing; the game writes it and never reads it back.
    if (d.control.kind != Kind::Niveau) {
        t->setReadOnly(true);
        t->setFocusPolicy(Qt::NoFocus);
        t->setCursor(Qt::ArrowCursor);
    }
    return t;
}

// The palette entry that holds a widget's back colour, and its text colour.
QPalette::ColorRole role_du_fond(const QWidget* w) {
    if (qobject_cast<const QLineEdit*>(w) || dynamic_cast<const Boite*>(w)) return QPalette::Base;
    if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QScrollBar*>(w))
        return QPalette::Button;
    return QPalette::Window;
}
QPalette::ColorRole role_du_texte(const QWidget* w) {
    if (qobject_cast<const QLineEdit*>(w) || dynamic_cast<const Boite*>(w)) return QPalette::Text;
    if (qobject_cast<const QAbstractButton*>(w)) return QPalette::ButtonText;
    return QPalette::WindowText;
}
}  // namespace

QString titre_fenetre() {
    return QStringLiteral("TRIVOLE") + QString(139, u' ') + QStringLiteral("Version 2001");
}

QString nom_controle(Control c) {
    const QString n = QString::fromUtf8(noms_des_genres[static_cast<int>(c.kind)]);
    const IndexRange r = index_range(c.kind);
    if (r.count == 1) return n;
    return n + QStringLiteral("(%1)").arg(c.index);
}

// Most rows share their font with many others (the default face, the
// numbers' face), and their colours with the rest of their kind (points,
// pieces, numbers). A shared font looks its face up once, and a shared
// palette is built once.
struct FenetreQt::Partages {
    const QFont& police(const Police& p) {
        auto [it, nouvelle] = polices.try_emplace({p.name, p.size, p.bold});
        if (nouvelle) it->second = en_qfont(p);
        return it->second;
    }
    const QPalette& couleurs(QPalette::ColorRole role_fond, QColor fond, QPalette::ColorRole role_texte,
                             QColor texte) {
        auto [it, nouvelle] = palettes.try_emplace({role_fond, fond.rgb(), role_texte, texte.rgb()});
        if (nouvelle) {
            // Only these two roles are the control's own; the others still
            // come from its parent.
            it->second.setColor(role_fond, fond);
            it->second.setColor(role_texte, texte);
        }
        return it->second;
    }

    std::map<std::tuple<std::string, double, bool>, QFont> polices;
    std::map<std::tuple<QPalette::ColorRole, QRgb, QPalette::ColorRole, QRgb>, QPalette> palettes;
};

FenetreQt::FenetreQt() : widgets_(control_count, nullptr) {
    setWindowTitle(titre_fenetre());
    setWindowIcon(image(QStringLiteral("trivole.png")));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(fenetre_largeur, fenetre_hauteur);
    // The surface is painted whole on every repaint.
    setAttribute(Qt::WA_OpaquePaintEvent);

    // The surface holds one block of device pixels per window pixel, so that
    // it stays sharp on a HiDPI screen.
    const qreal ratio = devicePixelRatioF();
    surface_ = QImage(QSize(fenetre_largeur, fenetre_hauteur) * ratio, QImage::Format_RGB32);
    surface_.setDevicePixelRatio(ratio);
    surface_.fill(en_qcolor(systeme::active_border, palette()));

    calque_ = new QWidget(this);
    calque_->setObjectName(QStringLiteral("calque_dessin"));
    calque_->setGeometry(0, 0, fenetre_largeur, fenetre_hauteur);

    Partages partages;
    for (const Design& d : conception()) widgets_[control_number(d.control)] = creer(d, partages);
    calque_->lower();

    menu_ = new QMenu(QStringLiteral("Options"), this);
    menu_->setObjectName(QStringLiteral("mnuOption"));
    const std::array<std::pair<MenuItem, const char*>, menu_item_count> items{{
        {MenuItem::mnuCases, "Voir Numéros de cases"},
        {MenuItem::mnuTrivoles, "Voir Numéros de Trivoles"},
        {MenuItem::mnuPièces, "Voir Numéros de Pièces"},
    }};
    for (const auto& [item, texte] : items) {
        QAction* a = menu_->addAction(QString::fromUtf8(texte));
        a->setCheckable(true);
        a->setChecked(true);
        // The game sets the check mark itself when it handles the choice;
        // the one Qt has just flipped is put back first.
        connect(a, &QAction::triggered, this, [this, a, m = item](bool coche) {
            a->setChecked(!coche);
            if (sur_menu) sur_menu(m);
        });
        actions_[static_cast<int>(item)] = a;
    }
}

QWidget* FenetreQt::creer(const Design& d, Partages& partages) {
    QWidget* parent = d.has_parent ? widget(d.parent) : d.drawn_layer ? calque_ : this;
    const Control c = d.control;
    auto relayer = [this, c](QWidget* w, RelaisClic::Zone zone = {}) {
        new RelaisClic(
            w, [this, c] { cliquer(c); }, std::move(zone));
    };
    QWidget* w = nullptr;
    switch (d.widget) {
        case Widget::TextBox:
            w = d.multiline ? static_cast<QWidget*>(new Boite(parent, d.bordered, d.centred))
                            : boite_simple(parent, d);
            relayer(w);
            break;
        case Widget::Label: {
            auto* l = new Libelle(parent);
            l->setTextFormat(Qt::PlainText);
            l->setAutoFillBackground(d.opaque);
            l->set_bordure(d.bordered);
            w = l;
            relayer(w);
            break;
        }
        case Widget::Rectangle:
            w = new Forme(parent);
            break;
        case Widget::Disc:
            w = new Disque(parent);
            break;
        case Widget::PictureBox:
            if (c.kind == Kind::loge) {
                w = new Loge(parent);
                relayer(w,
                        [](const QWidget& loge) { return static_cast<const QFrame&>(loge).contentsRect(); });
            } else {
                w = new QWidget(parent);
                w->setAutoFillBackground(true);
                relayer(w);
            }
            break;
        case Widget::Button:
        case Widget::PictureButton: {
            QAbstractButton* b = nullptr;
            if (d.widget == Widget::PictureButton) {
                b = new BoutonImage(parent, image(image_du_bouton(c.kind)));
            } else if (is_system_colour(d.back)) {
                b = new QPushButton(parent);
            } else {
                b = new BoutonUni(parent);  // a colour of its own, shown flat on its face
            }
            connect(b, &QAbstractButton::clicked, this, [this, c] { cliquer(c); });
            w = b;
            break;
        }
        case Widget::ScrollBar: {
            auto* s = new QScrollBar(Qt::Horizontal, parent);
            s->setRange(0, 3);
            s->setSingleStep(1);
            s->setPageStep(1);
            connect(s, &QScrollBar::valueChanged, this, [this](int v) {
                if (sur_defilement) sur_defilement(v);
            });
            w = s;
            break;
        }
        case Widget::Frame: {
            auto* f = new QFrame(parent);
            f->setFrameStyle(QFrame::NoFrame);
            f->setAutoFillBackground(true);
            w = f;
            relayer(w);
            break;
        }
    }
    w->setObjectName(nom_controle(c));
    w->setGeometry(d.large.left, d.large.top, d.large.width, d.large.height);
    w->setFont(partages.police(d.police));
    widgets_[control_number(c)] = w;
    if (auto* f = dynamic_cast<Forme*>(w)) {
        f->set_remplissage(en_qcolor(d.back, palette()));
        f->set_bord(en_qcolor(d.border, palette()));
    } else {
        // Both colours in one change of palette: each change is resolved,
        // passed on to the widget's children and handled by the widget.
        w->setPalette(partages.couleurs(role_du_fond(w), en_qcolor(d.back, palette()), role_du_texte(w),
                                        en_qcolor(d.fore, palette())));
    }
    set_texte(c, QString::fromUtf8(d.caption));
    if (!d.tooltip.empty()) w->setToolTip(QString::fromUtf8(d.tooltip));
    w->setVisible(d.visible);
    return w;
}

void FenetreQt::cliquer(Control c) {
    if (sur_clic) sur_clic(c);
}

void FenetreQt::set_texte(Control c, const QString& t) {
    QWidget* w = widget(c);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(t);
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        l->setText(t);
    } else if (auto* boite = dynamic_cast<Boite*>(w)) {
        boite->set_texte(t);
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        b->setText(t);
    } else {
        // Boxes, shapes and the frame show no text, but keep what they are given.
        w->setProperty("texte", t);
    }
}

QString FenetreQt::texte(Control c) const {
    const QWidget* w = widget(c);
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* boite = dynamic_cast<const Boite*>(w)) return boite->texte();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    return w->property("texte").toString();
}

void FenetreQt::set_fond(Control c, QColor k) {
    QWidget* w = widget(c);
    if (auto* f = dynamic_cast<Forme*>(w)) {
        f->set_remplissage(k);
        return;
    }
    QPalette p = w->palette();
    p.setColor(role_du_fond(w), k);
    w->setPalette(p);
}

QColor FenetreQt::fond(Control c) const {
    const QWidget* w = widget(c);
    if (auto* f = dynamic_cast<const Forme*>(w)) return f->remplissage();
    return w->palette().color(role_du_fond(w));
}

void FenetreQt::set_couleur_texte(Control c, QColor k) {
    QWidget* w = widget(c);
    QPalette p = w->palette();
    p.setColor(role_du_texte(w), k);
    w->setPalette(p);
}

QColor FenetreQt::couleur_texte(Control c) const {
    const QWidget* w = widget(c);
    return w->palette().color(role_du_texte(w));
}

void FenetreQt::tracer(int x1, int y1, int x2, int y2, QColor k) {
    const QRgb couleur = k.rgb();
    // The pixels from one end to the other, whichever way the line goes.
    const QRect r(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2)));
    if (x1 == x2 || y1 == y2) {
        remplir(r, couleur);
        update(r);
        return;
    }
    pour_chaque_pixel(x1, y1, x2, y2, [&](int x, int y) { remplir(QRect(x, y, 1, 1), couleur); });
    update(r);
}

void FenetreQt::remplir(const QRect& r, QRgb couleur) {
    const QRect dedans = r & QRect(0, 0, fenetre_largeur, fenetre_hauteur);
    if (dedans.isEmpty()) return;
    // A window pixel is the block of device pixels between its edges scaled
    // by the ratio and rounded to the nearest device pixel, as a painter
    // fills it: neighbouring blocks share their edges, so they tile the
    // surface without gaps or overlaps, even at a fractional ratio.
    const qreal ratio = surface_.devicePixelRatio();
    const auto bord = [ratio](int v) { return qRound(v * ratio); };
    const int gauche = bord(dedans.left()), droite = std::min(bord(dedans.right() + 1), surface_.width());
    const int haut = bord(dedans.top()), bas = std::min(bord(dedans.bottom() + 1), surface_.height());
    // One call to bits() for the whole rectangle: scanLine() checks for a
    // shared copy on every row, which costs more than a row of a line.
    uchar* const debut = surface_.bits();
    const qsizetype pas = surface_.bytesPerLine();
    for (int y = haut; y < bas; ++y) {
        QRgb* ligne = reinterpret_cast<QRgb*>(debut + y * pas);
        std::fill(ligne + gauche, ligne + droite, couleur);
    }
}

QColor FenetreQt::pixel(int x, int y) const {
    if (x < 0 || x >= fenetre_largeur || y < 0 || y >= fenetre_hauteur) return {};
    // The middle of the window pixel's block of device pixels.
    const qreal ratio = surface_.devicePixelRatio();
    return surface_.pixelColor(static_cast<int>((x + 0.5) * ratio), static_cast<int>((y + 0.5) * ratio));
}

void FenetreQt::paintEvent(QPaintEvent*) {
    // Moved to a screen of another density: the blocks are scaled whole.
    const qreal ratio = devicePixelRatioF();
    if (!qFuzzyCompare(ratio, surface_.devicePixelRatio())) {
        surface_ = surface_.scaled(QSize(fenetre_largeur, fenetre_hauteur) * ratio, Qt::IgnoreAspectRatio,
                                   Qt::FastTransformation);
        surface_.setDevicePixelRatio(ratio);
    }
    QPainter p(this);
    p.drawImage(QPoint(0, 0), surface_);
}

void FenetreQt::closeEvent(QCloseEvent* e) {
    if (sur_fermeture) sur_fermeture();
    e->accept();
}

}  // namespace trivole
