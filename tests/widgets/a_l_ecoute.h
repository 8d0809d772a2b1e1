// Offscreen, Qt tells assistive tools nothing until its platform's
// accessibility is switched on, which only Qt's private API does (as Qt's
// own tests do): what a screen reader's first question does on a desktop.
#pragma once

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <QAccessible>

namespace trivole::test {

// Switches it on; whether a tool now listens.
inline bool un_outil_ecoute() {
    QPlatformAccessibility* pa = QGuiApplicationPrivate::platformIntegration()->accessibility();
    if (pa == nullptr) return false;
    pa->setActive(true);
    return QAccessible::isActive();
}

}  // namespace trivole::test
