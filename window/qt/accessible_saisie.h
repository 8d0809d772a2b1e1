// The level box as assistive tools see it: a line of text a screen reader
// reads at any offset and by any unit (character, word, sentence, line),
// whose caret and selection a tool moves as a person's keys would, while
// the box takes the keyboard. The game never reads the box back (the
// level's bar sets the level, and rewrites the box), so the bus may not
// write into it: a text set, inserted or deleted by a tool could only make
// the box disagree with the game. What a person types is Qt's line edit's
// own business, untouched.
//
// Every request answers at once, its offsets brought back into the text:
// Qt 6.4's own answer for the word or the sentence at the end of a line
// edit's text never returns, and its insertion at an offset past the end
// pads the text with spaces up to that offset.
#pragma once

#include "platform/platform.h"

class QAccessibleInterface;
class QLineEdit;

namespace trivole {

class VueQt;

// The object of the box that is control `c` of the view, for the factory
// of window/qt/accessible.h.
QAccessibleInterface* accessible_de_la_saisie(QLineEdit* saisie, VueQt* vue, Control c);

}  // namespace trivole
