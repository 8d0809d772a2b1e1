#include "window/qt/vue.h"

#include <QAccessible>
#include <QAction>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <utility>

#include "window/accessibilite.h"
#include "window/qt/accessible.h"
#include "window/qt/peinture.h"
#include "window/qt/style_qt.h"

namespace trivole {

namespace {

bool est_bouton(Control c) { return info(c.kind).role == Role::button; }
bool est_reel(Control c) { return info(c.kind).real; }

QRect en_qrect(const Rect& r) { return {r.left, r.top, r.width, r.height}; }

// The palette entries that hold a control's back colour and text colour, as
// the Qt widget of its kind keeps them.
std::pair<QPalette::ColorRole, QPalette::ColorRole> roles(Widget w) {
    switch (w) {
        case Widget::TextBox: return {QPalette::Base, QPalette::Text};
        case Widget::Button:
        case Widget::PictureButton:
        case Widget::ScrollBar: return {QPalette::Button, QPalette::ButtonText};
        default: return {QPalette::Window, QPalette::WindowText};
    }
}

// The level box keeps its selection shown when it loses the focus, where a
// line edit would drop it.
class SaisieNiveau : public QLineEdit {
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

}  // namespace

QString nom_controle(Control c) { return QString::fromStdString(name_of(c)); }

VueQt::VueQt(Fenetre& modele, Services& systeme) : modele_(modele), systeme_(systeme) {
    setWindowTitle(QString::fromStdString(titre_fenetre()));
    // The desktop shows the installed icons; the window's own need not be
    // large, and it is read while the window waits for its first paint.
    QTimer::singleShot(0, this, [this] { setWindowIcon(image(QStringLiteral("trivole-48.png"))); });
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(fenetre_largeur, fenetre_hauteur);
    // The surface is painted whole on every repaint, under everything else.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    // The painted buttons take the keyboard through the window itself.
    setFocusPolicy(Qt::TabFocus);
    for (int k = 0; k < kind_count; ++k) {
        if (!kinds[k].picture.empty()) images_[k] = image(QString::fromUtf8(kinds[k].picture));
    }

    auto* saisie = new SaisieNiveau(this);
    saisie->setObjectName(nom_controle(ctl::Niveau));
    saisie->setAlignment(Qt::AlignCenter);
    saisie->setToolTip(QString::fromUtf8(info(Kind::Niveau).tip));
    saisie->setPalette(palette_de(ctl::Niveau));
    connect(saisie, &QLineEdit::textEdited, this,
            [this](const QString& t) { modele_.type_text(ctl::Niveau, t.toStdString()); });
    saisie->installEventFilter(this);
    saisie_niveau_ = saisie;
    // Tools hear the window's objects only if they ask.
    installer_l_accessibilite();

    barre_ = new QScrollBar(Qt::Horizontal, this);
    barre_->setObjectName(nom_controle(ctl::ScrollNiveau));
    barre_->setRange(0, info(Kind::ScrollNiveau).max);
    barre_->setSingleStep(1);
    barre_->setPageStep(1);
    barre_->setPalette(palette_de(ctl::ScrollNiveau));
    // Tab reaches the bar, whose arrows then change the level.
    barre_->setFocusPolicy(Qt::TabFocus);
    barre_->installEventFilter(this);
    connect(barre_, &QScrollBar::valueChanged, this, [this](int v) { modele_.scroll_to(v); });
    for (const Control c : {ctl::Niveau, ctl::ScrollNiveau}) {
        QWidget* w = widget_de(c);
        w->setAccessibleName(QString::fromStdString(accessibilite::nom(modele_, accessibilite::de(c))));
        w->setAccessibleDescription(
            QString::fromStdString(accessibilite::description(modele_, accessibilite::de(c))));
    }

    synchroniser(ctl::Niveau);
    synchroniser(ctl::ScrollNiveau);
    modele_.set_observer(this);
}

VueQt::~VueQt() { modele_.set_observer(nullptr); }

// The menu is made the first time it is wanted: most runs never open it.
QMenu* VueQt::menu() {
    if (menu_ != nullptr) return menu_;
    menu_ = new QMenu(QStringLiteral("Options"), this);
    menu_->setObjectName(QStringLiteral("mnuOption"));
    const std::array<std::pair<MenuItem, const char*>, menu_item_count> items{{
        {MenuItem::mnuCases, "Voir Numéros de cases"},
        {MenuItem::mnuTrivoles, "Voir Numéros de Trivoles"},
        {MenuItem::mnuPieces, "Voir Numéros de Pièces"},
    }};
    for (const auto& [item, texte] : items) {
        QAction* a = menu_->addAction(QString::fromUtf8(texte));
        a->setCheckable(true);
        a->setChecked(modele_.checked(item));
        // The game sets the check mark itself when it handles the choice;
        // the one Qt has just flipped is put back first.
        connect(a, &QAction::triggered, this, [this, a, m = item](bool coche) {
            a->setChecked(!coche);
            modele_.choose(m);
        });
        actions_[static_cast<int>(item)] = a;
    }
    return menu_;
}

QAction* VueQt::action(MenuItem m) {
    menu();
    return actions_[static_cast<int>(m)];
}

// ---- What the model tells.

void VueQt::control_changed(Control c, const Rect& avant) {
    dire_plus_tard();
    // A panel that opens says what it asks, as a dialog does, though the
    // keyboard stays on the button that opened it.
    if (info(c.kind).role == Role::panel) {
        const bool ouvert = modele_.visible(c) && modele_.effectively_enabled(c);
        const int n = control_number(c);
        if (ouvert && !panneaux_ouverts_.contains(n))
            announced(accessibilite::nom(modele_, accessibilite::de(c)));
        if (ouvert) {
            panneaux_ouverts_.insert(n);
        } else {
            panneaux_ouverts_.erase(n);
        }
    }
    if (est_reel(c)) {
        synchroniser(c);
        return;
    }
    update(en_qrect(avant));
    redessiner(c);
    if (enfonce_ && !modele_.takes_clicks(*enfonce_)) enfonce_.reset();
}

void VueQt::surface_changed(const Rect& r) { update(en_qrect(r)); }

void VueQt::check_changed(MenuItem m) {
    if (menu_ != nullptr) actions_[static_cast<int>(m)]->setChecked(modele_.checked(m));
}

// The menu opens where the click that asked for it was: the click itself
// says where, which every display server tells its window.
void VueQt::menu_requested() { menu()->popup(dernier_clic_); }

void VueQt::focus_changed(std::optional<Control> avant) {
    touche_enfoncee_ = false;
    if (avant && !est_reel(*avant)) redessiner(*avant);
    redessiner_le_focus();
    donner_le_focus_qt();
    raison_ = Qt::OtherFocusReason;
    dire_plus_tard();
    if (a_l_ecoute()) accessible()->dire_le_focus();
}

void VueQt::announced(std::string_view texte) {
    if (!a_l_ecoute()) return;
    if (!a_annoncer_.empty()) a_annoncer_ += '\n';
    a_annoncer_ += texte;
    dire_plus_tard();
}

// The view's object, made by Qt the first time it is asked for.
AccessibleVue* VueQt::accessible() {
    return static_cast<AccessibleVue*>(QAccessible::queryAccessibleInterface(this));
}

// Lines and changes of one event are told together, once it is over.
void VueQt::dire_plus_tard() {
    if (a_dire_ || !a_l_ecoute()) return;
    a_dire_ = true;
    QTimer::singleShot(0, this, [this] {
        a_dire_ = false;
        if (!a_l_ecoute()) return;
        accessible()->dire_les_changements(std::exchange(a_annoncer_, {}));
    });
}

void VueQt::donner_le_focus_qt() {
    const std::optional<Control> f = modele_.focus();
    if (!f) return;
    QWidget* cible = widget_de(*f);
    if (cible == nullptr) cible = this;
    if (!cible->hasFocus()) cible->setFocus(raison_);
}

void VueQt::redessiner(Control c) { update(en_qrect(modele_.area(c))); }

void VueQt::redessiner_le_focus() {
    if (const std::optional<Control> f = modele_.focus(); f && !est_reel(*f)) redessiner(*f);
}

QWidget* VueQt::widget_de(Control c) const {
    if (c == ctl::Niveau) return saisie_niveau_;
    if (c == ctl::ScrollNiveau) return barre_;
    return nullptr;
}

void VueQt::synchroniser(Control c) {
    const Fenetre::State& s = modele_.state(c);
    QWidget* w = widget_de(c);
    w->setGeometry(en_qrect(modele_.area(c)));
    w->setEnabled(s.enabled);
    w->setFont(police_de(c));
    if (c == ctl::Niveau) {
        const QString texte = QString::fromStdString(s.text);
        if (saisie_niveau_->text() != texte) saisie_niveau_->setText(texte);
    } else {
        const QSignalBlocker silence(barre_);
        barre_->setValue(s.value);
    }
    w->setVisible(s.visible);
}

// ---- Painting.

QPalette VueQt::palette_de(Control c) const {
    const Design& d = conception(c);
    // A control takes its container's colours for every entry it does not set itself.
    QPalette p = d.parent ? palette_de(*d.parent) : palette();
    const Fenetre::State& s = modele_.state(c);
    const auto [fond, texte] = roles(info(c.kind).widget);
    p.setColor(fond, en_qcolor(s.back, palette()));
    p.setColor(texte, en_qcolor(s.fore, palette()));
    return p;
}

QFont VueQt::police_de(Control c) const {
    const Fenetre::State& s = modele_.state(c);
    return en_qfont({s.font_name, s.font_size, conception(c).police.bold});
}

void VueQt::peindre_surface(QPainter& p, const QRect& limite) const {
    peinture::surface(p, modele_.lines(), limite, en_qcolor(systeme::active_border, palette()));
}

void VueQt::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    // Each part of the region on its own: the letters of the signature
    // change in three places at a time, far apart.
    for (const QRect& limite : e->region()) {
        peindre_surface(p, limite);
        for (Control c : modele_.order()) peindre(p, c, QPoint(0, 0), limite);
    }
}

void VueQt::peindre(QPainter& p, Control c, QPoint origine, const QRect& limite) const {
    const Fenetre::State& s = modele_.state(c);
    if (!s.visible || est_reel(c)) return;
    const QRect r(origine + QPoint(s.left, s.top), QSize(s.width, s.height));
    const QRect visible = r & limite;
    if (visible.isEmpty()) return;
    const Design& d = conception(c);

    peinture::Aspect a;
    a.rect = QRect(QPoint(0, 0), r.size());
    a.actif = modele_.effectively_enabled(c);
    a.fenetre_active = isActiveWindow();
    a.palette = palette_de(c);
    a.palette.setCurrentColorGroup(!a.actif           ? QPalette::Disabled
                                   : a.fenetre_active ? QPalette::Active
                                                      : QPalette::Inactive);
    a.police = police_de(c);
    a.texte = QString::fromStdString(s.text);
    a.enfonce = enfonce_ == c || (touche_enfoncee_ && modele_.focus() == c);
    a.survole = survole_ == c;
    a.focus = hasFocus() && modele_.focus() == c;
    a.clavier = testAttribute(Qt::WA_KeyboardFocusChange);

    p.save();
    p.setClipRect(visible);
    p.translate(r.topLeft());
    const QStyle& st = *style();
    switch (info(c.kind).widget) {
        case Widget::Rectangle:
            peinture::rectangle(p, a.rect, en_qcolor(s.fill, palette()), en_qcolor(s.border, palette()));
            break;
        case Widget::Disc:
            peinture::disque(p, a.rect, en_qcolor(s.fill, palette()), en_qcolor(s.border, palette()));
            break;
        case Widget::Label:
            if (d.opaque) peinture::fond(p, a, QPalette::Window);
            peinture::libelle(p, st, a, d.bordered);
            break;
        case Widget::PictureBox:
            peinture::fond(p, a, QPalette::Window);
            if (info(c.kind).border > 0) peinture::panneau_creux(p, st, a, info(c.kind).border);
            if (a.focus) peinture::cadre_de_focus(p, st, a, info(c.kind).border + 1);
            break;
        case Widget::TextBox:
            if (d.multiline) {
                peinture::texte_multiligne(p, st, a, d.bordered, d.centred);
            } else {
                peinture::ligne(p, st, a, d.bordered, d.centred);
            }
            break;
        case Widget::Button:
            if (is_system_colour(d.back)) {
                peinture::bouton(p, st, a);
            } else {
                peinture::bouton_uni(p, st, a);
            }
            break;
        case Widget::PictureButton:
            peinture::bouton_image(p, st, a, images_[static_cast<int>(c.kind)]);
            break;
        case Widget::Frame: peinture::fond(p, a, QPalette::Window); break;
        case Widget::ScrollBar: break;
    }
    p.restore();
    for (Control enfant : modele_.children(c)) peindre(p, enfant, r.topLeft(), visible);
}

// ---- The pointer.

std::optional<Control> VueQt::bouton_sous(const QPoint& pos) const {
    const std::optional<Control> c = modele_.control_at(pos.x(), pos.y());
    return c && est_bouton(*c) ? c : std::nullopt;
}

void VueQt::appuyer(const QPoint& pos) {
    appuye_ = modele_.control_at(pos.x(), pos.y());
    // A control that takes no clicks keeps them from anything behind it.
    if (appuye_ && !modele_.takes_clicks(*appuye_)) appuye_.reset();
    if (!appuye_ || !est_bouton(*appuye_)) return;
    // A button shows itself down while the pointer stays on it, and takes the keyboard.
    enfonce_ = appuye_;
    raison_ = Qt::MouseFocusReason;
    modele_.set_focus(appuye_);
    raison_ = Qt::OtherFocusReason;
    setFocus(Qt::MouseFocusReason);
    redessiner(*appuye_);
}

void VueQt::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) appuyer(e->position().toPoint());
}

void VueQt::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    // The second press of a double click: a button takes it as a press of its
    // own; anywhere else it makes no click.
    if (bouton_sous(e->position().toPoint())) {
        appuyer(e->position().toPoint());
    } else {
        appuye_.reset();
    }
}

void VueQt::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    const std::optional<Control> sous = modele_.control_at(pos.x(), pos.y());
    if (sous != survole_) {
        if (survole_) redessiner(*survole_);
        survole_ = sous;
        if (survole_) redessiner(*survole_);
    }
    if (appuye_ && est_bouton(*appuye_)) {
        const std::optional<Control> bas = sous == appuye_ ? appuye_ : std::nullopt;
        if (bas != enfonce_) {
            enfonce_ = bas;
            redessiner(*appuye_);
        }
    }
}

void VueQt::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const std::optional<Control> appuye = std::exchange(appuye_, std::nullopt);
    if (const std::optional<Control> bas = std::exchange(enfonce_, std::nullopt)) redessiner(*bas);
    const QPoint pos = e->position().toPoint();
    // A click is a press and a release on the same control.
    if (!appuye || modele_.control_at(pos.x(), pos.y()) != appuye) return;
    dernier_clic_ = e->globalPosition().toPoint();
    modele_.click(*appuye);
}

void VueQt::leaveEvent(QEvent*) {
    if (const std::optional<Control> avant = std::exchange(survole_, std::nullopt)) redessiner(*avant);
}

// ---- The keyboard. Tab and Shift+Tab go round the window's stops, as the
// model orders them; on the board the arrows follow the lines; Space and
// Return do what a click does, once both the press and the release reached
// the window (the Return that closes a message box clicks nothing behind it);
// Escape on the exit panel does what "Annuler" does.

bool VueQt::focusNextPrevChild(bool next) {
    raison_ = next ? Qt::TabFocusReason : Qt::BacktabFocusReason;
    modele_.tab(next);
    raison_ = Qt::OtherFocusReason;
    // From one painted control to another Qt's focus does not move: the
    // window still learns that the keyboard moved it, for its focus frame.
    setAttribute(Qt::WA_KeyboardFocusChange);
    redessiner_le_focus();
    return true;
}

void VueQt::focusInEvent(QFocusEvent*) { redessiner_le_focus(); }

void VueQt::focusOutEvent(QFocusEvent*) {
    touche_enfoncee_ = false;
    redessiner_le_focus();
}

namespace {
bool touche_de_clic(int touche) {
    return touche == Qt::Key_Space || touche == Qt::Key_Return || touche == Qt::Key_Enter;
}
}  // namespace

void VueQt::keyPressEvent(QKeyEvent* e) {
    const std::optional<Control> f = modele_.focus();
    if (touche_de_clic(e->key()) && f && !est_reel(*f)) {
        if (!e->isAutoRepeat()) {
            touche_enfoncee_ = true;
            redessiner(*f);
        }
        return;
    }
    if (e->key() == Qt::Key_Escape && modele_.takes_clicks(ctl::BoutonAnnul)) {
        modele_.click(ctl::BoutonAnnul);
        return;
    }
    if (f && f->kind == Kind::loge) {
        std::optional<Fenetre::Direction> d;
        switch (e->key()) {
            case Qt::Key_Up: d = Fenetre::Direction::up; break;
            case Qt::Key_Down: d = Fenetre::Direction::down; break;
            case Qt::Key_Left: d = Fenetre::Direction::left; break;
            case Qt::Key_Right: d = Fenetre::Direction::right; break;
            default: break;
        }
        if (d) {
            setAttribute(Qt::WA_KeyboardFocusChange);
            modele_.arrow(*d);
            return;
        }
    }
    QWidget::keyPressEvent(e);
}

void VueQt::keyReleaseEvent(QKeyEvent* e) {
    if (touche_de_clic(e->key()) && touche_enfoncee_ && !e->isAutoRepeat()) {
        touche_enfoncee_ = false;
        if (const std::optional<Control> f = modele_.focus()) {
            redessiner(*f);
            activer(*f);
        }
        return;
    }
    QWidget::keyReleaseEvent(e);
}

// A menu asked from the keyboard opens at its button.
void VueQt::activer(Control c) {
    dernier_clic_ = mapToGlobal(en_qrect(modele_.area(c)).center());
    modele_.activate(c);
}

void VueQt::activer_plus_tard(Control c) {
    QTimer::singleShot(0, this, [this, c] { activer(c); });
}

// ---- The rest.

bool VueQt::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        const auto* aide = static_cast<QHelpEvent*>(e);
        const std::optional<Control> c = modele_.control_at(aide->pos().x(), aide->pos().y());
        if (c && !info(c->kind).tip.empty()) {
            QToolTip::showText(aide->globalPos(), QString::fromUtf8(info(c->kind).tip), this,
                               en_qrect(modele_.area(*c)));
        } else {
            QToolTip::hideText();
            e->ignore();
        }
        return true;
    }
    if (e->type() == QEvent::ActivationChange) update();  // colours of the inactive window
    return QWidget::event(e);
}

// The level box is clicked like any control, as well as typed into; when
// Qt gives the keyboard to the box or the bar, the model learns of it.
bool VueQt::eventFilter(QObject* objet, QEvent* e) {
    if (e->type() == QEvent::FocusIn && (objet == saisie_niveau_ || objet == barre_)) {
        modele_.set_focus(objet == barre_ ? ctl::ScrollNiveau : ctl::Niveau);
        return false;
    }
    // Qt's horizontal scroll bar takes Left as a step up (it inverts its
    // keys for scrolling); the level's thumb goes where the arrow points, as
    // with the bar's own arrows under the mouse.
    if (objet == barre_ && e->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(e)->key()) {
            case Qt::Key_Left:
            case Qt::Key_Down: barre_->triggerAction(QAbstractSlider::SliderSingleStepSub); return true;
            case Qt::Key_Right:
            case Qt::Key_Up: barre_->triggerAction(QAbstractSlider::SliderSingleStepAdd); return true;
            default: return false;
        }
    }
    if (objet != saisie_niveau_) return false;
    const bool presse = e->type() == QEvent::MouseButtonPress;
    if (e->type() == QEvent::MouseButtonDblClick) saisie_appuyee_ = false;
    if (!presse && e->type() != QEvent::MouseButtonRelease) return false;
    const auto* m = static_cast<QMouseEvent*>(e);
    if (m->button() != Qt::LeftButton) return false;
    const bool dedans = saisie_niveau_->rect().contains(m->position().toPoint());
    if (presse) {
        saisie_appuyee_ = dedans;
    } else if (std::exchange(saisie_appuyee_, false) && dedans) {
        dernier_clic_ = m->globalPosition().toPoint();
        modele_.click(ctl::Niveau);
    }
    return false;
}

// However the window closes (the game, the close box, the desktop), the
// unload runs once, before the window goes.
void VueQt::closeEvent(QCloseEvent* e) {
    systeme_.close_window();
    e->accept();
}

}  // namespace trivole
