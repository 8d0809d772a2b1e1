#include "window/qt/accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QWindow>
#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "window/accessibilite.h"
#include "window/controles.h"
#include "window/qt/accessible_reel.h"
#include "window/qt/accessible_saisie.h"
#include "window/qt/lecture.h"
#include "window/qt/vue.h"
#include "window/touches.h"

namespace trivole {

namespace {

using accessibilite::Object;

QAccessible::Role role_qt(Role r) {
    switch (r) {
        case Role::window: return QAccessible::Window;
        case Role::status_bar: return QAccessible::StatusBar;
        case Role::list: return QAccessible::List;
        case Role::point: return QAccessible::ListItem;
        case Role::button: return QAccessible::Button;
        case Role::dialog: return QAccessible::Dialog;
        case Role::picture: return QAccessible::Graphic;
        case Role::text_box: return QAccessible::EditableText;
        case Role::scroll_bar: return QAccessible::ScrollBar;
        default: return QAccessible::StaticText;
    }
}

QAccessible::State state_qt(const accessibilite::States& e) {
    QAccessible::State s;
    s.invisible = e.invisible;
    s.disabled = e.disabled;
    s.focusable = e.focusable;
    s.focused = e.focused;
    s.selectable = e.selectable;
    s.selected = e.selected;
    return s;
}

class AccessibleVue;
AccessibleVue* racine(const VueQt* vue);

// An object with nothing inside it and no widget of its own, whose text
// cannot be set: what Qt's tab buttons are (complexwidgets.cpp).
class Feuille : public QAccessibleInterface {
public:
    QObject* object() const override { return nullptr; }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
};

// A point says what stands on it through the text interface too: a screen
// reader updates its braille line when the focused object's text changes, and
// not when an item of a list is renamed (Orca 43 drops those events).
class Objet final : public QAccessibleInterface,
                    public QAccessibleActionInterface,
                    public QAccessibleTextInterface {
public:
    Objet(VueQt* vue, Object o) : vue_(vue), objet_(o) {}

    bool isValid() const override { return vue_ != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return vue_ != nullptr ? vue_->window()->windowHandle() : nullptr; }

    QAccessibleInterface* parent() const override;
    int childCount() const override {
        return static_cast<int>(accessibilite::children(objet_).size() + suite().size());
    }
    QAccessibleInterface* child(int i) const override;
    int indexOfChild(const QAccessibleInterface* enfant) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    QString text(QAccessible::Text t) const override {
        if (vue_ == nullptr) return {};
        switch (t) {
            case QAccessible::Name:
                return QString::fromStdString(accessibilite::name(vue_->modele(), objet_));
            case QAccessible::Description:
                return QString::fromStdString(accessibilite::description(vue_->modele(), objet_));
            default: return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (vue_ == nullptr) return {};
        const Rect z = accessibilite::area(vue_->modele(), objet_);
        return {vue_->mapToGlobal(QPoint(z.left, z.top)), QSize(z.width, z.height)};
    }
    QAccessible::Role role() const override { return role_qt(accessibilite::role(objet_)); }
    QAccessible::State state() const override {
        return vue_ != nullptr ? state_qt(accessibilite::states(vue_->modele(), objet_))
                               : QAccessible::State{};
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        const Role r = accessibilite::role(objet_);
        if (t == QAccessible::ActionInterface && (r == Role::button || r == Role::point)) {
            return static_cast<QAccessibleActionInterface*>(this);
        }
        if (t == QAccessible::TextInterface && r == Role::point)
            return static_cast<QAccessibleTextInterface*>(this);
        return nullptr;
    }

    // QAccessibleTextInterface: the point's name, read only, at any offset.
    QString text(int debut, int fin) const override { return lecture::entre(nom(), debut, fin); }
    int characterCount() const override { return static_cast<int>(nom().size()); }
    QString textAtOffset(int o, QAccessible::TextBoundaryType t, int* debut, int* fin) const override {
        return piece(o, t, lecture::Ou::a, debut, fin);
    }
    QString textBeforeOffset(int o, QAccessible::TextBoundaryType t, int* debut, int* fin) const override {
        return piece(o, t, lecture::Ou::avant, debut, fin);
    }
    QString textAfterOffset(int o, QAccessible::TextBoundaryType t, int* debut, int* fin) const override {
        return piece(o, t, lecture::Ou::apres, debut, fin);
    }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void selection(int, int* debut, int* fin) const override { *debut = *fin = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* debut, int* fin) const override {
        *debut = *fin = std::clamp(offset, 0, characterCount());
        return {};
    }
    // A press, as a click would: none on what takes no clicks now (hidden,
    // disabled, behind a message box, the window closed), so that asking
    // for it fails, as a click on it does nothing. It runs from the event
    // loop just after, tied to the control and not to a rank, so that
    // whoever asked never waits on a message box it opens.
    QStringList actionNames() const override {
        if (!appuyable()) return {};
        return {pressAction()};
    }
    void doAction(const QString& action) override {
        if (action == pressAction() && appuyable()) vue_->activer_plus_tard(objet_.control);
    }
    // A button's keys, as the screen reader reads them: mnemonic, path, accelerator.
    QStringList keyBindingsForAction(const QString& action) const override {
        if (action != pressAction() || objet_.type != Object::Type::control) return {};
        const std::string touches = accelerator(objet_.control);
        if (touches.empty()) return {};
        return {QString(), QString(), QString::fromStdString(touches)};
    }

    const Object& objet() const { return objet_; }
    // The menu this control's click opened, while it shows: its last child.
    QMenu* menu() const {
        if (vue_ == nullptr || objet_.type != Object::Type::control) return nullptr;
        QMenu* m = vue_->menu_ouvert();
        return m != nullptr && vue_->modele().menu_owner() == objet_.control ? m : nullptr;
    }
    // The children that are not objects of the tree, after those that are:
    // the menu a button opened, while it shows; the status bar's last
    // announcements.
    std::vector<QAccessibleInterface*> suite() const;

private:
    QString nom() const { return text(QAccessible::Name); }
    // The piece of a unit of the name; -1 is its end, as for Qt's texts.
    QString piece(int o, QAccessible::TextBoundaryType u, lecture::Ou ou, int* debut, int* fin) const {
        const QString t = nom();
        return lecture::lire(t, o == -1 ? static_cast<int>(t.size()) : o, u, ou, debut, fin);
    }
    bool appuyable() const { return vue_ != nullptr && accessibilite::pressable(vue_->modele(), objet_); }

    QPointer<VueQt> vue_;
    Object objet_;
};

// ---- An announcement: a notification that holds its text, shown once.

// The text of a notification: what a screen reader says of it.
class TexteAnnonce final : public Feuille {
public:
    TexteAnnonce(QAccessibleInterface* parent, const QString& texte) : parent_(parent), texte_(texte) {}
    bool isValid() const override { return parent_ != nullptr && parent_->isValid(); }
    QWindow* window() const override { return parent_->window(); }
    QAccessibleInterface* parent() const override { return parent_; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? texte_ : QString(); }
    QRect rect() const override { return parent_->rect(); }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override { return {}; }

private:
    QAccessibleInterface* parent_;
    QString texte_;
};

// An announcement hangs from the status bar: a screen reader says a
// notification there without its role word (Orca 43 says "notification"
// before any other).
class Notification final : public QAccessibleInterface {
public:
    // Its text is an object of its own, registered with it, and unregistered
    // with it (AccessibleVue::oublier).
    Notification(QAccessibleInterface* barre, const QString& texte)
        : barre_(barre), texte_(new TexteAnnonce(this, texte)) {
        QAccessible::registerAccessibleInterface(this);
        QAccessible::registerAccessibleInterface(texte_);
    }

    bool isValid() const override { return barre_->isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return barre_->window(); }
    QAccessibleInterface* parent() const override { return barre_; }
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int i) const override { return i == 0 ? texte_ : nullptr; }
    int indexOfChild(const QAccessibleInterface* e) const override { return e == texte_ ? 0 : -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text) const override { return {}; }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return barre_->rect(); }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = cachee;
        return s;
    }

    QAccessibleInterface* texte() const { return texte_; }
    bool cachee = false;  // a later one has replaced it

private:
    QAccessibleInterface* barre_;
    QAccessibleInterface* texte_;
};

// ---- The window.

class AccessibleVue final : public QAccessibleWidget, public Annonceur {
public:
    explicit AccessibleVue(VueQt* vue) : QAccessibleWidget(vue, QAccessible::Window) {}
    ~AccessibleVue() override {
        // The objects below are registered with Qt by their own ids; they go with the window.
        for (auto& [numero, o] : objets_) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(o));
        while (!notifications_.empty()) oublier();
    }

    VueQt* vue() const { return static_cast<VueQt*>(widget()); }

    QAccessible::Role role() const override { return QAccessible::Window; }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            return QString::fromStdString(accessibilite::name(vue()->modele(), accessibilite::window()));
        }
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.active = vue()->isActiveWindow();
        return s;
    }

    int childCount() const override { return nombre_d_objets(); }
    QAccessibleInterface* child(int i) const override {
        if (i < 0 || i >= nombre_d_objets()) return nullptr;
        return objet(accessibilite::children(accessibilite::window())[static_cast<std::size_t>(i)]);
    }
    int indexOfChild(const QAccessibleInterface* enfant) const override {
        const std::optional<Object> o = objet_de(enfant);
        return o && accessibilite::parent(*o) == accessibilite::window() ? accessibilite::rank(*o) : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override { return sous(accessibilite::window(), x, y); }
    QAccessibleInterface* focusChild() const override {
        const std::optional<Object> f = accessibilite::focused(vue()->modele());
        if (!f) return nullptr;
        // A point is found through the board.
        const std::optional<Object> p = accessibilite::parent(*f);
        return objet(p && p != accessibilite::window() ? *p : *f);
    }

    // The object that stands for an object of the tree: made the first time
    // it is asked for, then kept; the level's box and bar are their widgets'.
    QAccessibleInterface* objet(const Object& o) const {
        if (o.type == Object::Type::control) {
            if (QWidget* w = vue()->widget_de(o.control)) return QAccessible::queryAccessibleInterface(w);
        }
        if (o == accessibilite::window()) return const_cast<AccessibleVue*>(this);
        Objet*& fait = objets_[accessibilite::number(o)];
        if (fait == nullptr) {
            fait = new Objet(vue(), o);
            QAccessible::registerAccessibleInterface(fait);
        }
        return fait;
    }
    // What an object of Qt's stands for in the tree, if anything.
    std::optional<Object> objet_de(const QAccessibleInterface* i) const {
        if (const auto* o = dynamic_cast<const Objet*>(i)) return o->objet();
        if (i == nullptr) return std::nullopt;
        if (const std::optional<Control> c = vue()->controle_de(i->object())) return accessibilite::of(*c);
        return std::nullopt;
    }
    // The child of an object of the tree under a point of the screen.
    QAccessibleInterface* sous(const Object& o, int x, int y) const {
        const QPoint p = vue()->mapFromGlobal(QPoint(x, y));
        const std::optional<Object> e = accessibilite::child_at(vue()->modele(), o, p.x(), p.y());
        return e ? objet(*e) : nullptr;
    }

    // A fresh notification holds each announcement: one already shown is
    // never renamed, since a screen reader would not speak it again. The one
    // it replaces hides, and stays a while: a screen reader reads a
    // notification's text after the event that showed it, and two steps can
    // follow each other closely (the person's move, then the computer's
    // reply).
    void annoncer(const QString& texte) override {
        if (!notifications_.empty()) {
            Notification* avant = notifications_.back();
            avant->cachee = true;
            QAccessibleEvent cache(avant, QAccessible::ObjectHide);
            QAccessible::updateAccessibility(&cache);
        }
        if (notifications_.size() == gardees) oublier();
        auto* n = new Notification(objet(accessibilite::status_bar()), texte);
        notifications_.push_back(n);
        QAccessibleEvent cree(n, QAccessible::ObjectCreated);
        QAccessible::updateAccessibility(&cree);
        QAccessibleEvent montre(n, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&montre);
    }

    // The last announcements, the newest last.
    const std::deque<Notification*>& notifications() const { return notifications_; }

private:
    static int nombre_d_objets() {
        return static_cast<int>(accessibilite::children(accessibilite::window()).size());
    }
    // The oldest notification goes.
    void oublier() {
        Notification* n = notifications_.front();
        notifications_.pop_front();
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(n->texte()));
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(n));
    }
    static constexpr std::size_t gardees = 4;

    mutable std::map<int, Objet*> objets_;  // by object number
    std::deque<Notification*> notifications_;
};

AccessibleVue* racine(const VueQt* vue) {
    return vue != nullptr
               ? static_cast<AccessibleVue*>(QAccessible::queryAccessibleInterface(const_cast<VueQt*>(vue)))
               : nullptr;
}

QAccessibleInterface* Objet::parent() const {
    if (vue_ == nullptr) return nullptr;
    const std::optional<Object> p = accessibilite::parent(objet_);
    return p ? racine(vue_)->objet(*p) : nullptr;
}

std::vector<QAccessibleInterface*> Objet::suite() const {
    if (vue_ == nullptr) return {};
    if (objet_.type == Object::Type::status_bar) {
        const auto& n = racine(vue_)->notifications();
        return {n.begin(), n.end()};
    }
    if (QMenu* m = menu()) return {QAccessible::queryAccessibleInterface(m)};
    return {};
}

QAccessibleInterface* Objet::child(int i) const {
    const std::vector<Object>& e = accessibilite::children(objet_);
    const auto n = static_cast<int>(e.size());
    if (vue_ == nullptr || i < 0) return nullptr;
    if (i < n) return racine(vue_)->objet(e[static_cast<std::size_t>(i)]);
    const std::vector<QAccessibleInterface*> apres = suite();
    return i - n < static_cast<int>(apres.size()) ? apres[static_cast<std::size_t>(i - n)] : nullptr;
}

int Objet::indexOfChild(const QAccessibleInterface* enfant) const {
    if (vue_ == nullptr || enfant == nullptr) return -1;
    const std::vector<QAccessibleInterface*> apres = suite();
    for (std::size_t k = 0; k < apres.size(); ++k) {
        // The menu's object may be made afresh: it is known by its widget.
        if (apres[k] == enfant || (enfant->object() != nullptr && apres[k]->object() == enfant->object()))
            return static_cast<int>(accessibilite::children(objet_).size() + k);
    }
    const std::optional<Object> o = racine(vue_)->objet_de(enfant);
    return o && accessibilite::parent(*o) == objet_ ? accessibilite::rank(*o) : -1;
}

QAccessibleInterface* Objet::childAt(int x, int y) const {
    return vue_ != nullptr ? racine(vue_)->sous(objet_, x, y) : nullptr;
}

QAccessibleInterface* Objet::focusChild() const {
    if (vue_ == nullptr) return nullptr;
    const std::optional<Object> f = accessibilite::focused(vue_->modele());
    if (!f || accessibilite::parent(*f) != objet_) return nullptr;
    return racine(vue_)->objet(*f);
}

// The level's bar is Qt's own scroll bar, told as Qt tells one, but for a
// value set by a tool: it moves the bar only while the game takes changes
// of the level, as a click on the bar does. Qt's own object would move a
// hidden bar away from the level the game keeps.
class AccessibleBarre final : public AccessibleReel, public QAccessibleValueInterface {
public:
    AccessibleBarre(QScrollBar* barre, VueQt* vue, Control c)
        : AccessibleReel(barre, QAccessible::ScrollBar, vue, c) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return QString::number(barre()->value());
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return barre()->value(); }
    void setCurrentValue(const QVariant& v) override {
        if (vue_ != nullptr && vue_->modele().takes_clicks(controle_)) barre()->setValue(v.toInt());
    }
    QVariant maximumValue() const override { return barre()->maximum(); }
    QVariant minimumValue() const override { return barre()->minimum(); }
    QVariant minimumStepSize() const override { return barre()->singleStep(); }

private:
    QScrollBar* barre() const { return static_cast<QScrollBar*>(widget()); }
};

// ---- The pop-up menu. Qt tells a menu that pops up on its own as no
// one's child, and its items as plain menu items, checked or not without
// saying so: here the menu hangs below the button that opened it, and an
// item that toggles is a check box, which a screen reader says checked or
// not.

class ElementDeMenu final : public Feuille, public QAccessibleActionInterface {
public:
    ElementDeMenu(QMenu* menu, QAction* action) : menu_(menu), action_(action) {}

    bool isValid() const override { return menu_ != nullptr && action_ != nullptr; }
    QWindow* window() const override { return menu_ != nullptr ? menu_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(menu_); }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && action_ != nullptr ? action_->text() : QString();
    }
    QRect rect() const override {
        if (!isValid()) return {};
        const QRect r = menu_->actionGeometry(action_);
        return {menu_->mapToGlobal(r.topLeft()), r.size()};
    }
    QAccessible::Role role() const override {
        return action_ != nullptr && action_->isCheckable() ? QAccessible::CheckBox : QAccessible::MenuItem;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) return s;
        s.invisible = !menu_->isVisible();
        s.disabled = !action_->isEnabled();
        s.focusable = true;
        s.focused = menu_->activeAction() == action_;
        s.checkable = action_->isCheckable();
        s.checked = action_->isChecked();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    // Only while its menu shows, as a click on it: an item kept from an
    // earlier opening acts no more.
    QStringList actionNames() const override {
        return cliquable() ? QStringList{toggleAction()} : QStringList{};
    }
    // As a click on the item: its choice, and the menu closes.
    void doAction(const QString& nom) override {
        if (nom != toggleAction() || !cliquable()) return;
        menu_->hide();
        action_->trigger();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    bool cliquable() const { return isValid() && menu_->isVisible() && action_->isEnabled(); }

    QPointer<QMenu> menu_;
    QPointer<QAction> action_;
};

class AccessibleMenu final : public QAccessibleWidget {
public:
    AccessibleMenu(QMenu* menu, VueQt* vue) : QAccessibleWidget(menu, QAccessible::PopupMenu), vue_(vue) {}
    ~AccessibleMenu() override {
        for (ElementDeMenu* e : elements_) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(e));
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return menu()->title();
        return QAccessibleWidget::text(t);
    }
    // Below the control that opened it, while it shows.
    QAccessibleInterface* parent() const override {
        if (vue_ != nullptr && menu()->isVisible()) {
            if (const std::optional<Control> c = vue_->modele().menu_owner())
                return racine(vue_)->objet(accessibilite::of(*c));
        }
        return QAccessibleWidget::parent();
    }
    int childCount() const override { return static_cast<int>(menu()->actions().size()); }
    QAccessibleInterface* child(int i) const override {
        const QList<QAction*> actions = menu()->actions();
        if (i < 0 || i >= actions.size()) return nullptr;
        while (elements_.size() <= static_cast<std::size_t>(i)) {
            auto* e = new ElementDeMenu(menu(), actions[static_cast<qsizetype>(elements_.size())]);
            QAccessible::registerAccessibleInterface(e);
            elements_.push_back(e);
        }
        return elements_[static_cast<std::size_t>(i)];
    }
    int indexOfChild(const QAccessibleInterface* e) const override {
        for (std::size_t i = 0; i < elements_.size(); ++i) {
            if (elements_[i] == e) return static_cast<int>(i);
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QAction* a = menu()->actionAt(menu()->mapFromGlobal(QPoint(x, y)));
        return a != nullptr ? child(static_cast<int>(menu()->actions().indexOf(a))) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        QAction* a = menu()->activeAction();
        return a != nullptr ? child(static_cast<int>(menu()->actions().indexOf(a))) : nullptr;
    }

private:
    QMenu* menu() const { return static_cast<QMenu*>(widget()); }
    QPointer<VueQt> vue_;
    mutable std::vector<ElementDeMenu*> elements_;  // by the rank of their action
};

QAccessibleInterface* fabrique(const QString&, QObject* o) {
    if (auto* vue = dynamic_cast<VueQt*>(o)) return new AccessibleVue(vue);
    if (auto* menu = qobject_cast<QMenu*>(o)) {
        auto* vue = dynamic_cast<VueQt*>(menu->parentWidget());
        return vue != nullptr ? new AccessibleMenu(menu, vue) : nullptr;
    }
    if (auto* saisie = qobject_cast<QLineEdit*>(o)) {
        auto* vue = dynamic_cast<VueQt*>(saisie->parentWidget());
        if (vue == nullptr) return nullptr;
        if (const std::optional<Control> c = vue->controle_de(saisie))
            return accessible_de_la_saisie(saisie, vue, *c);
    }
    if (auto* barre = qobject_cast<QScrollBar*>(o)) {
        auto* vue = dynamic_cast<VueQt*>(barre->parentWidget());
        if (vue == nullptr) return nullptr;
        if (const std::optional<Control> c = vue->controle_de(barre))
            return new AccessibleBarre(barre, vue, *c);
    }
    return nullptr;
}

}  // namespace

void installer_l_accessibilite() { QAccessible::installFactory(&fabrique); }

}  // namespace trivole
