#include "window/qt/accessible.h"

#include <QAccessible>
#include <QLineEdit>
#include <QScrollBar>
#include <QWindow>

#include "window/qt/vue.h"

namespace trivole {

using accessibilite::Etats;
using accessibilite::Nature;
using Genre = accessibilite::Objet::Genre;

namespace {

QAccessible::Role role_de(Nature n) {
    switch (n) {
        case Nature::cadre: return QAccessible::Window;
        case Nature::barre_d_etat: return QAccessible::StatusBar;
        case Nature::liste: return QAccessible::List;
        case Nature::element: return QAccessible::ListItem;
        case Nature::bouton: return QAccessible::Button;
        case Nature::panneau: return QAccessible::Pane;
        case Nature::image: return QAccessible::Graphic;
        case Nature::saisie: return QAccessible::EditableText;
        case Nature::barre: return QAccessible::ScrollBar;
        case Nature::texte: break;
    }
    return QAccessible::StaticText;
}

QAccessible::State etat_de(const Etats& e) {
    QAccessible::State s;
    s.invisible = e.invisible;
    s.disabled = e.inactif;
    s.focusable = e.focalisable;
    s.focused = e.focalise;
    s.selectable = e.selectionnable;
    s.selected = e.selectionne;
    return s;
}

std::pair<int, int> cle(const accessibilite::Objet& o) {
    return {static_cast<int>(o.genre), o.genre == Genre::controle ? control_number(o.controle) : 0};
}

// The widget that is a control of the model, for the two that are real ones.
QWidget* widget_de(const VueQt& vue, const accessibilite::Objet& o) {
    return o.genre == Genre::controle ? vue.widget_de(o.controle) : nullptr;
}

AccessibleVue* racine(const VueQt* vue) {
    return vue != nullptr
               ? static_cast<AccessibleVue*>(QAccessible::queryAccessibleInterface(const_cast<VueQt*>(vue)))
               : nullptr;
}

// The place of a child among its parent's children; -1 when it is none of them.
int rang(const QAccessibleInterface& parent, const QAccessibleInterface* enfant) {
    for (int i = 0; i < parent.childCount(); ++i) {
        if (parent.child(i) == enfant) return i;
    }
    return -1;
}

// The child of an object of the tree under a point of the screen.
QAccessibleInterface* enfant_sous(const VueQt& vue, const accessibilite::Objet& o, int x, int y) {
    const QPoint p = vue.mapFromGlobal(QPoint(x, y));
    const std::optional<accessibilite::Objet> e = accessibilite::enfant_en(vue.modele(), o, p.x(), p.y());
    return e ? racine(&vue)->objet(*e) : nullptr;
}

}  // namespace

// ---- One object of the tree.

class AccessibleVue::Objet final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    Objet(VueQt* vue, accessibilite::Objet o) : vue_(vue), objet_(o) {}

    bool isValid() const override { return vue_ != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return vue_ != nullptr ? vue_->window()->windowHandle() : nullptr; }

    QAccessibleInterface* parent() const override {
        if (vue_ == nullptr) return nullptr;
        const std::optional<accessibilite::Objet> p = accessibilite::parent(objet_);
        AccessibleVue* r = racine(vue_);
        return !p || p->genre == Genre::fenetre ? r : r->objet(*p);
    }
    int childCount() const override { return static_cast<int>(accessibilite::enfants(objet_).size()); }
    QAccessibleInterface* child(int i) const override {
        const std::vector<accessibilite::Objet> e = accessibilite::enfants(objet_);
        if (vue_ == nullptr || i < 0 || i >= static_cast<int>(e.size())) return nullptr;
        return racine(vue_)->objet(e[static_cast<std::size_t>(i)]);
    }
    int indexOfChild(const QAccessibleInterface* enfant) const override { return rang(*this, enfant); }
    QAccessibleInterface* childAt(int x, int y) const override {
        return vue_ != nullptr ? enfant_sous(*vue_, objet_, x, y) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        if (vue_ == nullptr) return nullptr;
        const std::optional<accessibilite::Objet> f = accessibilite::focalise(vue_->modele());
        if (!f || accessibilite::parent(*f) != objet_) return nullptr;
        return racine(vue_)->objet(*f);
    }

    QString text(QAccessible::Text t) const override {
        if (vue_ == nullptr) return {};
        switch (t) {
            case QAccessible::Name: return QString::fromStdString(accessibilite::nom(vue_->modele(), objet_));
            case QAccessible::Description:
                return QString::fromStdString(accessibilite::description(vue_->modele(), objet_));
            default: return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (vue_ == nullptr) return {};
        const Rect z = accessibilite::zone(vue_->modele(), objet_);
        return {vue_->mapToGlobal(QPoint(z.left, z.top)), QSize(z.width, z.height)};
    }
    QAccessible::Role role() const override { return role_de(accessibilite::nature(objet_)); }
    QAccessible::State state() const override {
        return vue_ != nullptr ? etat_de(accessibilite::etats(vue_->modele(), objet_)) : QAccessible::State{};
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        const Nature n = accessibilite::nature(objet_);
        if (t == QAccessible::ActionInterface && (n == Nature::bouton || n == Nature::element)) {
            return static_cast<QAccessibleActionInterface*>(this);
        }
        return nullptr;
    }
    // A press, as a click would: none on what takes no clicks now, so that
    // asking for it fails, as a click on it does nothing.
    QStringList actionNames() const override {
        if (vue_ == nullptr || !accessibilite::pressable(vue_->modele(), objet_)) return {};
        return {pressAction()};
    }
    void doAction(const QString& action) override {
        if (vue_ != nullptr && action == pressAction()) vue_->activer_plus_tard(objet_.controle);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    const accessibilite::Objet& objet() const { return objet_; }

    // What the tools were last told of it.
    std::string nom_dit;
    Etats etats_dits;

private:
    QPointer<VueQt> vue_;
    accessibilite::Objet objet_;
};

// ---- An announcement: a notification that holds its text, shown once.

namespace {

// The text of a notification: what a screen reader says of it.
class TexteAnnonce final : public QAccessibleInterface {
public:
    TexteAnnonce(QAccessibleInterface* parent, const QString& texte) : parent_(parent), texte_(texte) {}
    bool isValid() const override { return parent_ != nullptr && parent_->isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return parent_->window(); }
    QAccessibleInterface* parent() const override { return parent_; }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? texte_ : QString(); }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return parent_->rect(); }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override { return {}; }

private:
    QAccessibleInterface* parent_;
    QString texte_;
};

}  // namespace

class AccessibleVue::Notification final : public QAccessibleInterface {
public:
    // Its text is an object of its own, registered apart: both go together
    // (AccessibleVue::oublier_la_notification).
    Notification(VueQt* vue, const QString& texte) : vue_(vue), texte_(new TexteAnnonce(this, texte)) {}

    bool isValid() const override { return vue_ != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return vue_ != nullptr ? vue_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return racine(vue_); }
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int i) const override { return i == 0 ? texte_ : nullptr; }
    int indexOfChild(const QAccessibleInterface* e) const override { return e == texte_ ? 0 : -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text) const override { return {}; }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return racine(vue_) != nullptr ? racine(vue_)->rect() : QRect(); }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

    QAccessibleInterface* texte() const { return texte_; }

private:
    QPointer<VueQt> vue_;
    QAccessibleInterface* texte_;
};

// ---- The window.

namespace {
struct Ecoute final : QAccessible::ActivationObserver {
    void accessibilityActiveChanged(bool oui) override { active = oui; }
    bool active = false;
};
Ecoute& ecoute() {
    static Ecoute e;
    return e;
}
}  // namespace

namespace {

// The level's bar is Qt's own scroll bar, told as Qt tells one, but for a
// value set by a tool: it moves the bar only while the game takes changes
// of the level, as a click on the bar does. Qt's own object would move a
// hidden bar away from the level the game keeps.
class AccessibleBarre final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    AccessibleBarre(QScrollBar* barre, VueQt* vue)
        : QAccessibleWidget(barre, QAccessible::ScrollBar), vue_(vue) {}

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
        if (vue_ != nullptr && vue_->modele().takes_clicks(ctl::ScrollNiveau)) barre()->setValue(v.toInt());
    }
    QVariant maximumValue() const override { return barre()->maximum(); }
    QVariant minimumValue() const override { return barre()->minimum(); }
    QVariant minimumStepSize() const override { return barre()->singleStep(); }

private:
    QScrollBar* barre() const { return static_cast<QScrollBar*>(widget()); }
    QPointer<VueQt> vue_;
};

}  // namespace

void installer_l_accessibilite() {
    static const bool fait = [] {
        QAccessible::installFactory([](const QString&, QObject* o) -> QAccessibleInterface* {
            if (auto* vue = dynamic_cast<VueQt*>(o)) return new AccessibleVue(vue);
            if (auto* barre = qobject_cast<QScrollBar*>(o)) {
                auto* vue = dynamic_cast<VueQt*>(barre->parentWidget());
                if (vue != nullptr && vue->barre_de_niveau() == barre) return new AccessibleBarre(barre, vue);
            }
            return nullptr;
        });
        ecoute().active = QAccessible::isActive();
        QAccessible::installActivationObserver(&ecoute());
        return true;
    }();
    (void)fait;
}

bool a_l_ecoute() { return ecoute().active; }

AccessibleVue::AccessibleVue(VueQt* vue) : QAccessibleWidget(vue, QAccessible::Window) {}

AccessibleVue::~AccessibleVue() {
    // The objects below are registered with Qt by their own ids; they go with the window.
    for (auto& [cle, o] : objets_) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(o));
    oublier_la_notification();
}

void AccessibleVue::oublier_la_notification() {
    if (notification_ == nullptr) return;
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(notification_->texte()));
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(notification_));
    notification_ = nullptr;
}

VueQt* AccessibleVue::vue() const { return static_cast<VueQt*>(widget()); }

QAccessible::Role AccessibleVue::role() const { return QAccessible::Window; }

QString AccessibleVue::text(QAccessible::Text t) const {
    if (t == QAccessible::Name) return vue()->windowTitle();
    return QAccessibleWidget::text(t);
}

QAccessible::State AccessibleVue::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.active = vue()->isActiveWindow();
    return s;
}

int AccessibleVue::childCount() const {
    return static_cast<int>(accessibilite::enfants(accessibilite::fenetre()).size()) +
           (notification_ != nullptr);
}

QAccessibleInterface* AccessibleVue::child(int i) const {
    const std::vector<accessibilite::Objet> e = accessibilite::enfants(accessibilite::fenetre());
    if (i >= 0 && i < static_cast<int>(e.size())) return objet(e[static_cast<std::size_t>(i)]);
    if (i == static_cast<int>(e.size())) return notification_;
    return nullptr;
}

int AccessibleVue::indexOfChild(const QAccessibleInterface* enfant) const { return rang(*this, enfant); }

QAccessibleInterface* AccessibleVue::childAt(int x, int y) const {
    return enfant_sous(*vue(), accessibilite::fenetre(), x, y);
}

QAccessibleInterface* AccessibleVue::focusChild() const {
    const std::optional<accessibilite::Objet> f = accessibilite::focalise(vue()->modele());
    if (!f) return nullptr;
    QAccessibleInterface* o = objet(*f);
    // A point is found through the board.
    if (const std::optional<accessibilite::Objet> p = accessibilite::parent(*f);
        p && p->genre != Genre::fenetre) {
        return objet(*p);
    }
    return o;
}

QAccessibleInterface* AccessibleVue::objet(const accessibilite::Objet& o) const {
    if (QWidget* w = widget_de(*vue(), o)) return QAccessible::queryAccessibleInterface(w);
    Objet*& fait = objets_[cle(o)];
    if (fait == nullptr) {
        fait = new Objet(vue(), o);
        QAccessible::registerAccessibleInterface(fait);
        // What a tool that asks for it reads now; what changes is told from here on.
        fait->nom_dit = accessibilite::nom(vue()->modele(), o);
        fait->etats_dits = accessibilite::etats(vue()->modele(), o);
    }
    return fait;
}

void AccessibleVue::dire_les_changements(const std::string& annonce) {
    const Fenetre& ui = vue()->modele();
    for (auto& [cle, o] : objets_) {
        const std::string nom = accessibilite::nom(ui, o->objet());
        const Etats etats = accessibilite::etats(ui, o->objet());
        if (etats.invisible != o->etats_dits.invisible) {
            QAccessibleEvent e(o, etats.invisible ? QAccessible::ObjectHide : QAccessible::ObjectShow);
            QAccessible::updateAccessibility(&e);
        }
        if (nom != o->nom_dit) {
            QAccessibleEvent e(o, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&e);
        }
        QAccessible::State change;
        change.disabled = etats.inactif != o->etats_dits.inactif;
        change.selected = etats.selectionne != o->etats_dits.selectionne;
        change.focused = etats.focalise != o->etats_dits.focalise;
        if (change.disabled || change.selected || change.focused) {
            QAccessibleStateChangeEvent e(o, change);
            QAccessible::updateAccessibility(&e);
        }
        o->nom_dit = nom;
        o->etats_dits = etats;
    }
    if (annonce.empty()) return;
    // A notification already shown is never renamed: the last one goes, and
    // a fresh one holds what is to be said.
    if (notification_ != nullptr) {
        QAccessibleEvent cache(notification_, QAccessible::ObjectHide);
        QAccessible::updateAccessibility(&cache);
        oublier_la_notification();
    }
    notification_ = new Notification(vue(), QString::fromStdString(annonce));
    QAccessible::registerAccessibleInterface(notification_);
    QAccessible::registerAccessibleInterface(notification_->texte());
    QAccessibleEvent cree(notification_, QAccessible::ObjectCreated);
    QAccessible::updateAccessibility(&cree);
    QAccessibleEvent montre(notification_, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&montre);
}

void AccessibleVue::dire_le_focus() {
    const std::optional<accessibilite::Objet> f = accessibilite::focalise(vue()->modele());
    if (!f || widget_de(*vue(), *f) != nullptr) return;
    QAccessibleInterface* o = objet(*f);
    QAccessibleEvent e(o, QAccessible::Focus);
    QAccessible::updateAccessibility(&e);
}

}  // namespace trivole
