// With no display to open, Qt ends the program from inside QApplication's
// constructor with a fatal message that speaks of reinstalling the program,
// and an abort (status 134): words that send a person down the wrong track.
// While the application is built, Qt's messages are held back; its fatal
// one about the platform plugin becomes one French line on standard error,
// and the program ends with status 1.
#pragma once

namespace trivole {

// Just before QApplication is built.
void guetter_l_ouverture_de_l_affichage();
// Just after: the messages held back are let through, and Qt's own handling
// of messages is back.
void affichage_ouvert();

}  // namespace trivole
