// The window as assistive tools see it, through Qt's own QAccessible (AT-SPI
// on Linux): the view's object is a frame named by its caption, with one
// child for each thing a person reads or acts on, as window/accessibilite.h
// describes them from the model; the status bar holds the last
// announcements after its own parts. The level's box and bar are Qt's own
// widgets, and tell themselves, but that the bar takes a value from a tool
// only while the game takes changes of the level, and that a tool reads the
// box and never writes into it (window/qt/accessible_saisie.h).
//
// As with Qt's own widgets, the view does not know these objects: a factory
// makes them when a tool first asks, and the view raises Qt's events.
#pragma once

class QString;

namespace trivole {

// What the window's object does for the view, which knows it by this alone:
// it announces a step's text to listening tools, as a notification that
// appears (Qt 6.4 has no event that asks a screen reader to speak a text;
// a notification that shows is what Orca speaks, and keeps in its list).
class Annonceur {
public:
    virtual ~Annonceur() = default;
    virtual void annoncer(const QString&) = 0;
};

// Lets Qt make the window's objects when a tool asks for them: once, by the
// program's start-up, before the window shows (and by the tests that read
// the window as a tool does).
void installer_l_accessibilite();

}  // namespace trivole
