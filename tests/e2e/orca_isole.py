"""Starts Debian's screen reader Orca for one end-to-end case: orca_isole.py
ORCA ARGUMENTS...

It runs Orca's own launcher (ORCA, /usr/bin/orca) with its own arguments,
under Debian's Python (/usr/bin/python3) that Orca is written for, with
three changes that a test needs and a person's desktop does not:
- The launcher refuses to start while any other process named "orca" runs
  for the same user (pgrep -u UID -x orca), and names itself "orca". Where
  several cases, or several people's tests, run at once on one machine, each
  with its own X server and session bus, one case's Orca would refuse to
  start because of another's. Here it sees no other Orca, and its process
  keeps its interpreter's name, so that no one else's Orca (nor
  `orca --replace`) sees it either.
- Its debug file is written line by line (see ouvrir_ligne_a_ligne).
- SIGTERM ends it at once, on a quiet bus too (see reveiller_sur_signal).
"""

import builtins
import importlib.machinery
import signal
import sys
import types


def ouvrir_ligne_a_ligne(fichier, mode="r", *arguments, **options):
    if "b" not in mode and not arguments:
        options.setdefault("buffering", 1)
    return builtins.open(fichier, mode, *arguments, **options)


def reveiller_sur_signal():
    """Orca ends cleanly on SIGTERM, in a handler written in Python. But it
    waits in libatspi's main loop, in C, where Python runs no handler until
    some event of the bus calls back into Python: on a quiet bus it would
    never end. Python writes each signal's number to a wakeup descriptor;
    watched from the same GLib main loop, it calls back into Python at once,
    and Orca's handler runs."""
    import os

    from gi.repository import GLib

    lecture, ecriture = os.pipe()
    os.set_blocking(lecture, False)
    os.set_blocking(ecriture, False)
    signal.set_wakeup_fd(ecriture)

    def vider(fd, condition):
        try:
            os.read(fd, 64)
        except BlockingIOError:
            pass
        return True

    GLib.io_add_watch(lecture, GLib.PRIORITY_HIGH, GLib.IO_IN, vider)


def main():
    if len(sys.argv) < 2:
        print("usage: orca_isole.py /usr/bin/orca [ARGUMENTS...]", file=sys.stderr)
        return 2
    chemin = sys.argv[1]
    chargeur = importlib.machinery.SourceFileLoader("lanceur_orca", chemin)
    # The launcher has no .py suffix: it is loaded as a module by its own loader.
    lanceur = types.ModuleType("lanceur_orca")
    lanceur.__file__ = chemin
    chargeur.exec_module(lanceur)
    for nom in ("main", "otherOrcas", "setProcessName"):
        if not callable(getattr(lanceur, nom, None)):
            print(f"orca_isole.py: {chemin} has no function {nom}(): not the launcher of Orca 43", file=sys.stderr)
            return 2
    lanceur.otherOrcas = lambda: []
    lanceur.setProcessName = lambda nom: False
    # The launcher opens the debug file with Python's block buffering: what
    # Orca says would reach the file only by 8 KiB, and the test, which
    # reads the file as it grows, would wait for it. Opened line by line,
    # each line is there as soon as it is written.
    lanceur.open = ouvrir_ligne_a_ligne
    sys.argv = [chemin, *sys.argv[2:]]
    reveiller_sur_signal()
    return lanceur.main()


if __name__ == "__main__":
    sys.exit(main())
