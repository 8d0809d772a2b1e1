// A short text as assistive tools read it through the text interface, at
// any offset they ask for: the pieces of a unit (a character as a person
// sees it, a word, a sentence) are found by stepping Qt's boundary finder
// forward from the start only, never from an offset a tool gave: Qt 6.4's
// own answer for the word or the sentence at the end of a text never
// returns.
#pragma once

#include <QAccessible>
#include <QString>

namespace trivole::lecture {

// A piece of the text: from its first character to just past its last.
struct Morceau {
    int debut = 0;
    int fin = 0;
};

enum class Ou { avant, a, apres };

// The piece of a unit before, at or after an offset of the text, the offset
// brought between 0 and its end. The end of the text is an empty place
// after the last piece; a line, a paragraph or the whole text is the text's
// one line, which holds every offset, its end too.
Morceau morceau(const QString& texte, int offset, QAccessible::TextBoundaryType unite, Ou ou);

// The same piece as text, its bounds written where asked (either may be null).
QString lire(const QString& texte, int offset, QAccessible::TextBoundaryType unite, Ou ou, int* debut,
             int* fin);

// The text between two offsets a tool gives, each brought between 0 and
// the end (-1 as the second is the end); empty when they cross.
QString entre(const QString& texte, int debut, int fin);

}  // namespace trivole::lecture
