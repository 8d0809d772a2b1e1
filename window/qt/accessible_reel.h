// A real widget of the view (the level's box or bar) as assistive tools see
// it: Qt's own object for that widget, but that its one action, the
// keyboard as Tab gives it, acts only while the game lets the control take
// the keyboard, as Tab itself does.
#pragma once

#include <QAccessibleWidget>
#include <QPointer>

#include "window/qt/vue.h"

namespace trivole {

class AccessibleReel : public QAccessibleWidget {
public:
    AccessibleReel(QWidget* w, QAccessible::Role role, VueQt* vue, Control c)
        : QAccessibleWidget(w, role), vue_(vue), controle_(c) {}

    QStringList actionNames() const override {
        return prend_le_clavier() ? QAccessibleWidget::actionNames() : QStringList{};
    }
    void doAction(const QString& action) override {
        if (prend_le_clavier()) QAccessibleWidget::doAction(action);
    }

protected:
    bool prend_le_clavier() const {
        return vue_ != nullptr && widget() != nullptr && vue_->modele().takes_focus(controle_);
    }

    QPointer<VueQt> vue_;
    Control controle_;
};

}  // namespace trivole
