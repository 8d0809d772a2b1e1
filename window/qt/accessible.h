// The window as assistive tools see it, through Qt's own QAccessible (AT-SPI
// on Linux): the view's object is a frame named by its caption, with one
// child for each thing a person reads or acts on, as window/accessibilite.h
// describes them from the model. The level's box and bar are Qt's own
// widgets, and tell themselves, but that the bar takes a value from a tool
// only while the game takes changes of the level. Nothing here is made
// until a tool asks.
#pragma once

#include <QAccessibleWidget>
#include <QPointer>
#include <QString>
#include <map>
#include <memory>
#include <string>

#include "window/accessibilite.h"

namespace trivole {

class VueQt;

// Lets Qt make the view's object when a tool asks for it, and follows
// whether a tool listens.
void installer_l_accessibilite();
// Whether an assistive tool listens: Qt says so when one comes or goes.
// Nothing is told, and no object made, while none does.
bool a_l_ecoute();

// The view's object: the window, and the objects of the tree below it.
class AccessibleVue final : public QAccessibleWidget {
public:
    explicit AccessibleVue(VueQt*);
    ~AccessibleVue() override;

    QAccessible::Role role() const override;
    QString text(QAccessible::Text) const override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface*) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // The object that stands for an object of the tree: made the first time
    // it is asked for, then kept; the level's box and bar are their widgets'.
    QAccessibleInterface* objet(const accessibilite::Objet&) const;
    VueQt* vue() const;

    // What changed since the tools were last told: names, states, objects
    // shown or hidden; then what was announced, as one notification.
    void dire_les_changements(const std::string& annonce);
    // The keyboard went to an object the view paints.
    void dire_le_focus();

private:
    class Objet;
    class Notification;
    void oublier_la_notification();

    mutable std::map<std::pair<int, int>, Objet*> objets_;
    Notification* notification_ = nullptr;
};

}  // namespace trivole
