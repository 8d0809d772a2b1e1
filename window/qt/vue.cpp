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
#include <QShortcut>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <utility>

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

    // The controls that are real widgets, as the table of kinds says.
    for (const Design& d : conception()) {
        if (!info(d.control.kind).real) continue;
        QWidget* w = faire_le_widget(d.control);
        reels_.push_back({d.control, w, w->focusPolicy()});
    }
    for (const auto& [c, w, politique] : reels_) {
        w->setAccessibleName(QString::fromStdString(accessibilite::name(modele_, accessibilite::of(c))));
        w->setAccessibleDescription(
            QString::fromStdString(accessibilite::description(modele_, accessibilite::of(c))));
        synchroniser(c);
    }
    // The buttons' keys, wherever the keyboard is in the window.
    for (const Raccourci& r : raccourcis) {
        auto* raccourci = new QShortcut(QKeySequence(QString::fromUtf8(r.touches)), this);
        connect(raccourci, &QShortcut::activated, this,
                [this, touches = r.touches] { modele_.shortcut(touches); });
    }
    modele_.set_observer(this);
}

VueQt::~VueQt() { modele_.set_observer(nullptr); }

QWidget* VueQt::faire_le_widget(Control c) {
    QWidget* w = nullptr;
    switch (info(c.kind).widget) {
        case Widget::TextBox: {
            // A box that takes typing: what is typed shows, and reaches the model.
            auto* saisie = new SaisieNiveau(this);
            saisie->setAlignment(conception(c).centred ? Qt::AlignCenter : Qt::AlignLeft);
            connect(saisie, &QLineEdit::textEdited, this,
                    [this, c](const QString& t) { modele_.type_text(c, t.toStdString()); });
            if (saisie_niveau_ == nullptr) saisie_niveau_ = saisie;
            w = saisie;
            break;
        }
        case Widget::ScrollBar: {
            auto* barre = new QScrollBar(Qt::Horizontal, this);
            barre->setRange(0, info(c.kind).max);
            barre->setSingleStep(1);
            barre->setPageStep(1);
            // Tab reaches the bar, whose arrows then change the value.
            barre->setFocusPolicy(Qt::TabFocus);
            connect(barre, &QScrollBar::valueChanged, this, [this](int v) { modele_.scroll_to(v); });
            if (barre_ == nullptr) barre_ = barre;
            w = barre;
            break;
        }
        default: Q_ASSERT_X(false, "VueQt", "no real widget for this kind of control"); return nullptr;
    }
    w->setObjectName(nom_controle(c));
    w->setToolTip(QString::fromUtf8(info(c.kind).tip));
    w->setPalette(palette_de(c));
    w->installEventFilter(this);
    return w;
}

// The menu is made the first time it is wanted: most runs never open it.
QMenu* VueQt::menu() {
    if (menu_ != nullptr) return menu_;
    menu_ = new QMenu(QString::fromUtf8(titre_menu), this);
    menu_->setObjectName(QStringLiteral("mnuOption"));
    // Once it closes, a screen reader hears the keyboard back where it was:
    // the window keeps it while a menu shows.
    connect(menu_, &QMenu::aboutToHide, this,
            [this] { QTimer::singleShot(0, this, [this] { dire_le_focus(); }); });
    for (const auto& [item, caption] : conception_menu) {
        QAction* a = menu_->addAction(QString::fromUtf8(caption));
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

QMenu* VueQt::menu_ouvert() const { return menu_ != nullptr && menu_->isVisible() ? menu_ : nullptr; }

QAction* VueQt::action(MenuItem m) {
    menu();
    return actions_[static_cast<int>(m)];
}

// ---- What the model tells.

void VueQt::control_changed(Control c, const Rect& avant) {
    dire_plus_tard();
    if (est_reel(c)) {
        // Whether one takes the keyboard may hang on another's state.
        for (const Reel& r : reels_) synchroniser(r.controle);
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
void VueQt::menu_requested() {
    // Told as it opens, before its first item takes the keyboard.
    dire();
    QMenu* m = menu();
    m->popup(dernier_clic_);
    if (au_clavier_ && !m->actions().isEmpty()) m->setActiveAction(m->actions().first());
}

void VueQt::focus_changed(std::optional<Control> avant) {
    touche_enfoncee_ = false;
    if (avant && !est_reel(*avant)) redessiner(*avant);
    redessiner_le_focus();
    donner_le_focus_qt();
    raison_ = Qt::OtherFocusReason;
    dire_plus_tard();
    if (hasFocus()) dire_le_focus();
}

void VueQt::to_tell() { dire_plus_tard(); }

// A box is about to show: what came before it is told now, before the
// box's own text.
void VueQt::speak_now() { dire(); }

// What happens during one event is told together, once it is over.
void VueQt::dire_plus_tard() {
    if (fin_attendue_) return;
    fin_attendue_ = true;
    QTimer::singleShot(0, this, [this] {
        fin_attendue_ = false;
        dire();
    });
}

void VueQt::dire() {
    // The notification shown before this step, if any: the new one replaces it.
    QAccessibleInterface* avant = notification();
    const std::string annonce = modele_.end_step();
    if (!QAccessible::isActive()) return;
    if (!dit_) dit_.emplace(modele_);
    for (const accessibilite::Change& c : dit_->changes(modele_)) {
        QAccessibleInterface* i = interface_de(c.object);
        if (i == nullptr) continue;
        if (c.shown || c.hidden) {
            QAccessibleEvent e(i, c.hidden ? QAccessible::ObjectHide : QAccessible::ObjectShow);
            QAccessible::updateAccessibility(&e);
        }
        if (c.renamed) {
            QAccessibleEvent e(i, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&e);
        }
        QAccessible::State change;
        change.disabled = c.disabled;
        change.selected = c.selected;
        change.focused = c.focused;
        if (c.disabled || c.selected || c.focused) {
            QAccessibleStateChangeEvent e(i, change);
            QAccessible::updateAccessibility(&e);
        }
    }
    if (annonce.empty()) return;
    // A notification already shown is never renamed: a screen reader would
    // not speak it again. The last one hides, and a fresh one holds what is
    // to be said.
    if (avant != nullptr) {
        QAccessibleEvent cache(avant, QAccessible::ObjectHide);
        QAccessible::updateAccessibility(&cache);
    }
    if (QAccessibleInterface* nouvelle = notification()) {
        QAccessibleEvent cree(nouvelle, QAccessible::ObjectCreated);
        QAccessible::updateAccessibility(&cree);
        QAccessibleEvent montre(nouvelle, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&montre);
    }
}

QAccessibleInterface* VueQt::interface_de(const accessibilite::Object& o) {
    if (!QAccessible::isActive()) return nullptr;
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(this);
    for (const int rang : accessibilite::path(o)) {
        if (i == nullptr) break;
        i = i->child(rang);
    }
    return i;
}

// The window's object shows the model's announcement as its last child.
QAccessibleInterface* VueQt::notification() {
    if (!QAccessible::isActive() || modele_.announcement().number == 0) return nullptr;
    QAccessibleInterface* f = QAccessible::queryAccessibleInterface(this);
    return f != nullptr ? f->child(f->childCount() - 1) : nullptr;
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

const VueQt::Reel* VueQt::reel(Control c) const {
    const auto r = std::find_if(reels_.begin(), reels_.end(), [&](const Reel& e) { return e.controle == c; });
    return r != reels_.end() ? &*r : nullptr;
}

QWidget* VueQt::widget_de(Control c) const {
    const Reel* r = reel(c);
    return r != nullptr ? r->widget : nullptr;
}

std::optional<Control> VueQt::controle_de(const QObject* o) const {
    for (const Reel& r : reels_) {
        if (r.widget == o) return r.controle;
    }
    return std::nullopt;
}

void VueQt::synchroniser(Control c) {
    const Fenetre::State& s = modele_.state(c);
    QWidget* w = widget_de(c);
    w->setGeometry(en_qrect(modele_.area(c)));
    w->setEnabled(s.enabled);
    w->setFont(police_de(c));
    if (auto* saisie = qobject_cast<QLineEdit*>(w)) {
        const QString texte = QString::fromStdString(s.text);
        if (saisie->text() != texte) saisie->setText(texte);
    } else if (auto* barre = qobject_cast<QScrollBar*>(w)) {
        const QSignalBlocker silence(barre);
        barre->setValue(s.value);
    }
    // A widget whose input would change nothing now takes no keyboard.
    w->setFocusPolicy(modele_.has_effect(c) ? reel(c)->politique : Qt::NoFocus);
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
    peinture::surface(p, modele_.lines(), limite, en_qcolor(couleurs_systeme::active_border, palette()));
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
            peinture::cadre_de_focus(p, a, info(c.kind).border, a.palette.color(QPalette::Window));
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

// The window has the keyboard again (a menu or a box closed, the desktop
// gave it back): a screen reader hears where it is in the window, not the
// window alone.
void VueQt::focusInEvent(QFocusEvent*) {
    redessiner_le_focus();
    dire_le_focus();
}

void VueQt::dire_le_focus() {
    // A real widget tells its own focus.
    const std::optional<accessibilite::Object> f = accessibilite::focused(modele_);
    if (!f || widget_de(f->control) != nullptr) return;
    if (QAccessibleInterface* i = interface_de(*f)) {
        QAccessibleEvent e(i, QAccessible::Focus);
        QAccessible::updateAccessibility(&e);
    }
}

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
    // R on the board: where the pieces stand, and what to do.
    if (e->key() == Qt::Key_R && e->modifiers() == Qt::NoModifier && modele_.ask_summary()) return;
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

// A menu asked from the keyboard opens at its button, its first item
// under the keyboard, as a menu opened from the keyboard is.
void VueQt::activer(Control c) {
    dernier_clic_ = mapToGlobal(en_qrect(modele_.area(c)).center());
    au_clavier_ = true;
    modele_.activate(c);
    au_clavier_ = false;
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
    if (e->type() == QEvent::FocusIn) {
        if (const std::optional<Control> c = controle_de(objet)) modele_.set_focus(*c);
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
