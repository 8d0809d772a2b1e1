// When the system asks the program to end (SIGTERM from kill or a shutdown,
// SIGHUP when the terminal or the session goes, SIGINT from Ctrl+C) or the
// desktop session ends, the main window closes as its close box closes it:
// the unload stores the settings and the report gets no line.
#pragma once

class QWidget;

namespace trivole {

// Call once the window is about to show: a close before that would store
// settings that start-up may still refuse.
void fermer_a_la_demande_du_systeme(QWidget& fenetre);

}  // namespace trivole
