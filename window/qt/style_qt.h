// What the window's controls need from Qt to look as they do: colours
// (24-bit values and the desktop's system colours), font faces and pictures.
#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPalette>
#include <string_view>

#include "platform/platform.h"
#include "window/controles.h"

namespace trivole {

// A colour of the game as Qt shows it: a 24-bit value, or a system colour
// taken from the palette.
QColor en_qcolor(Couleur, const QPalette&);

// The families the window asks for are those of another desktop; they map to
// the metric-compatible Liberation faces. A name that is not a family at all
// ("Arial 11 bold") still gets the face of the family it starts with.
QString famille(std::string_view nom);
QFont en_qfont(const Police&);

// A picture from the program's resources (":/images/<nom>"); a drawn
// stand-in when the resources are not linked in.
QIcon image(const QString& nom);

}  // namespace trivole
