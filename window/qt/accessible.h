// The window as assistive tools see it, through Qt's own QAccessible (AT-SPI
// on Linux): the view's object is a frame named by its caption, with one
// child for each thing a person reads or acts on, as window/accessibilite.h
// describes them from the model, and last the model's announcement, if it
// has made one. The level's box and bar are Qt's own widgets, and tell
// themselves, but that the bar takes a value from a tool only while the
// game takes changes of the level, and that a tool reads the box and never
// writes into it (window/qt/accessible_saisie.h).
//
// As with Qt's own widgets, the view does not know these objects: a factory
// makes them when a tool first asks, and the view raises Qt's events.
#pragma once

namespace trivole {

// Lets Qt make the window's objects when a tool asks for them: once, by the
// program's start-up, before the window shows (and by the tests that read
// the window as a tool does).
void installer_l_accessibilite();

}  // namespace trivole
