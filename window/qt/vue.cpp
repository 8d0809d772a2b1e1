#include "window/qt/vue.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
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

#include "window/qt/accessible.h"
#include "window/qt/peinture.h"
#include "window/qt/style_qt.h"

namespace trivole {

namespace {

bool est_bouton(Control c) { return info(c.kind).role == Role::button; }
bool est_reel(Control c) { return info(c.kind).real; }

QRect en_qrect(const Rect& r) { return {r.left, r.top, r.width, r.height}; }

// How far in from a picture box's edge its focus frame lies. A point's
// frame covers the inner ring of its sunken border and the two pixels inside
// it, whether a piece stands on the point or not. Over a piece that ring is
// what keeps enough of the frame standing out where it crosses a blue disc,
// which black contrasts with at only 2.4:1.
int marge_du_cadre(Kind k) { return std::max(info(k).border - 1, 0); }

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

// The level's bar: the style draws no focus frame on a scroll bar, so that
// it shows the keyboard's own frame, as the painted controls do, while it
// has the keyboard and a key has moved the focus.
class BarreDeNiveau : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

protected:
    void paintEvent(QPaintEvent* e) override {
        QScrollBar::paintEvent(e);
        peinture::Aspect a;
        a.rect = rect();
        a.focus = hasFocus();
        a.clavier = window()->testAttribute(Qt::WA_KeyboardFocusChange);
        if (!a.focus || !a.clavier) return;
        QPainter p(this);
        peinture::cadre_de_focus(p, a, 0, palette().color(QPalette::Button));
    }
};

}  // namespace

QString nom_controle(Control c) { return QString::fromStdString(name_of(c)); }

VueQt::VueQt(Fenetre& modele, Parole& parole, Services& systeme)
    : modele_(modele), parole_(parole), systeme_(systeme) {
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
    // Digits typed on the board wait for the next as long as Qt's lists do
    // for the next letter of a name.
    modele_.set_typing_pause(QApplication::keyboardInputInterval());
    modele_.add_observer(this);
    parole_.add_listener(this);
}

VueQt::~VueQt() {
    parole_.remove_listener(this);
    modele_.remove_observer(this);
}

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
            auto* barre = new BarreDeNiveau(Qt::Horizontal, this);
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
    QMenu* m = menu();
    m->popup(dernier_clic_);
    if (au_clavier_ && !m->actions().isEmpty()) m->setActiveAction(m->actions().first());
}

void VueQt::focus_changed(std::optional<Control> avant) {
    if (avant && !est_reel(*avant)) redessiner(*avant);
    redessiner_le_focus();
    const bool avait_le_clavier = hasFocus();
    donner_le_focus_qt();
    raison_ = Qt::OtherFocusReason;
    if (!hasFocus()) return;
    // Given here (Tab from the level's box onto the board), Qt has told
    // that the window has the keyboard before setFocus returned: the point
    // is told now, once, before what the step tells of its arrival ("where
    // the pieces stand"). A second focus event on it later would make a
    // screen reader drop this one, and say the step's news first.
    if (!avait_le_clavier) focus_a_redire_ = false;
    dire_le_focus();
}

// ---- What the speech rule tells, at the end of each step.

void VueQt::told(const Parole::Step& etape) {
    if (!QAccessible::isActive()) return;
    for (const Change& c : etape.changes) lever(c);
    if (etape.announcement.empty()) return;
    if (auto* a = dynamic_cast<Annonceur*>(QAccessible::queryAccessibleInterface(this)))
        a->annoncer(QString::fromStdString(etape.announcement));
}

// One event for each thing that changed in an object.
void VueQt::lever(const Change& c) {
    QAccessibleInterface* i = interface_de(c.object);
    if (i == nullptr) return;
    if (c.shown || c.hidden) {
        QAccessibleEvent e(i, c.hidden ? QAccessible::ObjectHide : QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&e);
    }
    if (c.renamed) {
        QAccessibleEvent e(i, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&e);
        // A screen reader updates its braille line of the focused point when
        // its text changes; it drops a list item's new name.
        if (i->textInterface() != nullptr) {
            QAccessibleTextUpdateEvent texte(i, 0, QString::fromStdString(c.was), i->text(QAccessible::Name));
            QAccessible::updateAccessibility(&texte);
        }
    }
    QAccessible::State etats;
    etats.disabled = c.disabled;
    etats.selected = c.selected;
    etats.focused = c.focused;
    if (c.disabled || c.selected || c.focused) {
        QAccessibleStateChangeEvent e(i, etats);
        QAccessible::updateAccessibility(&e);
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
    const peinture::Aspect a = aspect(c);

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
            peinture::cadre_de_focus(p, a, marge_du_cadre(c.kind), a.palette.color(QPalette::Window));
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
    if (info(c.kind).role == Role::piece) peindre_le_cadre_sur(p, r, visible);
}

peinture::Aspect VueQt::aspect(Control c) const {
    const Fenetre::State& s = modele_.state(c);
    peinture::Aspect a;
    a.rect = QRect(0, 0, s.width, s.height);
    a.actif = modele_.effectively_enabled(c);
    a.fenetre_active = isActiveWindow();
    a.palette = palette_de(c);
    a.palette.setCurrentColorGroup(!a.actif           ? QPalette::Disabled
                                   : a.fenetre_active ? QPalette::Active
                                                      : QPalette::Inactive);
    a.police = police_de(c);
    a.texte = QString::fromStdString(s.text);
    a.enfonce = enfonce_ == c || (modele_.key_held() && modele_.focus() == c);
    a.survole = survole_ == c;
    a.focus = hasFocus() && modele_.focus() == c;
    a.clavier = testAttribute(Qt::WA_KeyboardFocusChange);
    return a;
}

// A piece stands on its point and covers the inside where the point's frame
// is drawn: the frame of the point that has the keyboard is drawn again over
// the piece, so that it shows whole, and under anything stacked above the
// piece (the exit panel).
void VueQt::peindre_le_cadre_sur(QPainter& p, const QRect& piece, const QRect& limite) const {
    const std::optional<Control> f = modele_.focus();
    if (!f || info(f->kind).role != Role::point) return;
    const QRect point = en_qrect(modele_.area(*f));
    const QRect visible = point & piece & limite;
    if (visible.isEmpty()) return;
    const peinture::Aspect a = aspect(*f);
    p.save();
    p.setClipRect(visible);
    p.translate(point.topLeft());
    peinture::cadre_de_focus(p, a, marge_du_cadre(f->kind), a.palette.color(QPalette::Window));
    p.restore();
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

// ---- The keyboard. What each key does is the model's (window/touches.h):
// the view names the keys Qt reports, hands them over, and shows what
// changed.

std::optional<Key> VueQt::touche(const QKeyEvent& e) {
    const Qt::KeyboardModifiers mods = e.modifiers() & ~Qt::KeypadModifier;
    const bool ctrl = mods.testFlag(Qt::ControlModifier);
    const bool maj = mods.testFlag(Qt::ShiftModifier);
    // Alt and Meta belong to the desktop and to the screen reader.
    if (mods & (Qt::AltModifier | Qt::MetaModifier)) return std::nullopt;
    const auto nomme = [&](Key::Name n, char signe = 0) { return Key{n, signe, ctrl, maj}; };
    switch (e.key()) {
        case Qt::Key_Tab: return nomme(Key::Name::tab);
        case Qt::Key_Backtab: return Key{Key::Name::tab, 0, ctrl, true};
        case Qt::Key_Space: return nomme(Key::Name::space);
        case Qt::Key_Return:
        case Qt::Key_Enter: return nomme(Key::Name::enter);
        case Qt::Key_Escape: return nomme(Key::Name::escape);
        case Qt::Key_Up: return nomme(Key::Name::up);
        case Qt::Key_Down: return nomme(Key::Name::down);
        case Qt::Key_Left: return nomme(Key::Name::left);
        case Qt::Key_Right: return nomme(Key::Name::right);
        case Qt::Key_F1: return nomme(Key::Name::f1);
        default: break;
    }
    if (e.key() >= Qt::Key_A && e.key() <= Qt::Key_Z)
        return nomme(Key::Name::letter, static_cast<char>('A' + (e.key() - Qt::Key_A)));
    // A digit, of the top row or the keypad, with or without Shift (which a
    // French keyboard needs for them).
    if (e.key() >= Qt::Key_0 && e.key() <= Qt::Key_9 && !ctrl)
        return Key{Key::Name::digit, static_cast<char>('0' + (e.key() - Qt::Key_0))};
    // On a French keyboard the top row without Shift types &, é... : such a
    // key counts as the digit in its place, which X11 and Wayland both give
    // as the key's code (that of 1 is 10, ..., that of 9 is 18, that of 0 is
    // 19).
    constexpr quint32 code_du_1 = 10, code_du_0 = 19;
    if (mods == Qt::NoModifier && e.nativeScanCode() >= code_du_1 && e.nativeScanCode() <= code_du_0) {
        const auto rang = static_cast<int>(e.nativeScanCode() - code_du_1);
        return Key{Key::Name::digit, static_cast<char>(rang == 9 ? '0' : '1' + rang)};
    }
    return std::nullopt;
}

// A control acted on from the keyboard or by a tool counts as clicked in
// its middle: a menu it opens shows there.
void VueQt::clic_au_milieu(Control c) { dernier_clic_ = mapToGlobal(en_qrect(modele_.area(c)).center()); }

bool VueQt::presser(const QKeyEvent& e) {
    const std::optional<Key> k = touche(e);
    if (!k) return false;
    // A menu a key opens shows at the control that has the keyboard, its
    // first item under the keyboard.
    if (const std::optional<Control> f = modele_.focus()) clic_au_milieu(*f);
    au_clavier_ = true;
    const bool agi = modele_.press(*k, e.isAutoRepeat());
    au_clavier_ = false;
    if (agi) {
        // The keyboard moves the focus: its frame shows from now on.
        setAttribute(Qt::WA_KeyboardFocusChange);
        redessiner_le_focus();
    }
    return agi;
}

bool VueQt::relacher(const QKeyEvent& e) {
    const std::optional<Key> k = touche(e);
    // Qt repeats a key held down as releases and presses.
    if (!k || e.isAutoRepeat()) return false;
    const std::optional<Control> f = modele_.focus();
    if (f) clic_au_milieu(*f);
    au_clavier_ = true;
    const bool agi = modele_.release(*k);
    au_clavier_ = false;
    if (agi && f) redessiner(*f);
    return agi;
}

// Tab and Shift+Tab, which Qt hands here rather than as keys.
bool VueQt::focusNextPrevChild(bool next) {
    raison_ = next ? Qt::TabFocusReason : Qt::BacktabFocusReason;
    modele_.press({Key::Name::tab, 0, false, !next});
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
    // Qt tells the tools that the whole window has the keyboard only after
    // this handler: the point that has it is told just after that, or a
    // screen reader would take the window's news for the latest and say
    // its title alone.
    focus_a_redire_ = true;
    QTimer::singleShot(0, this, [this] { redire_le_focus(); });
}

void VueQt::redire_le_focus() {
    if (std::exchange(focus_a_redire_, false) && hasFocus()) dire_le_focus();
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
    modele_.keys_lost();
    redessiner_le_focus();
}

void VueQt::keyPressEvent(QKeyEvent* e) {
    if (!presser(*e)) QWidget::keyPressEvent(e);
}

void VueQt::keyReleaseEvent(QKeyEvent* e) {
    if (!relacher(*e)) QWidget::keyReleaseEvent(e);
}

// What a press of an assistive tool does: what a click does, as from the
// keyboard (a menu it opens has its first item under the keyboard).
void VueQt::activer(Control c) {
    clic_au_milieu(c);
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
    if (e->type() == QEvent::ActivationChange) {
        update();  // colours of the inactive window
        // The first time the window has the keyboard, once Qt has told the
        // tools where it is, the model hears that the window shows.
        if (isActiveWindow() && !montree_) {
            montree_ = true;
            QTimer::singleShot(0, this, [this] { modele_.shown(); });
        }
    }
    return QWidget::event(e);
}

// The real widgets: the keys the game answers go to the model before the
// widget sees them; the level box is clicked like any control, as well as
// typed into; when Qt gives the keyboard to the box or the bar, the model
// learns of it.
bool VueQt::eventFilter(QObject* objet, QEvent* e) {
    switch (e->type()) {
        case QEvent::FocusIn: prendre_le_focus(objet); return false;
        case QEvent::KeyPress: return presser(*static_cast<QKeyEvent*>(e));
        case QEvent::MouseButtonDblClick: saisie_appuyee_ = false; return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            return objet == saisie_niveau_ &&
                   cliquer_la_saisie(*static_cast<QMouseEvent*>(e), e->type() == QEvent::MouseButtonPress);
        default: return false;
    }
}

void VueQt::prendre_le_focus(const QObject* widget) {
    if (const std::optional<Control> c = controle_de(widget)) modele_.set_focus(*c);
}

// A press and a release of the left button inside the box is a click on it;
// Qt's own handling goes on.
bool VueQt::cliquer_la_saisie(const QMouseEvent& m, bool presse) {
    if (m.button() != Qt::LeftButton) return false;
    const bool dedans = saisie_niveau_->rect().contains(m.position().toPoint());
    if (presse) {
        saisie_appuyee_ = dedans;
    } else if (std::exchange(saisie_appuyee_, false) && dedans) {
        dernier_clic_ = m.globalPosition().toPoint();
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
