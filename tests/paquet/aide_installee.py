"""The installed game's "Aide" button: aide_installee.py

With TRIVOLE naming the installed game, a click on "Aide" opens the help
viewer's window, which proves that the game finds trivole-aide in its own
directory and that the viewer finds the installed document. Run by
verifier.sh; uses the end-to-end tests' desk (tests/e2e/bureau.py).
"""

import os
import re
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

from bureau import CasBureau, xdotool  # noqa: E402

TITRE_AIDE = "Aide de TRIVOLE"


class AideInstallee(CasBureau):
    ECRAN = (1280, 800)

    def fenetres_aide(self):
        code, sortie = xdotool(self.serveur, "search", "--onlyvisible", "--name", f"^{TITRE_AIDE}$")
        return sortie.split() if code == 0 else []

    def test_le_bouton_aide_ouvre_le_document_installe(self):
        jeu = self.lancer()
        self.assertEqual(self.fenetres_aide(), [], "a help window was there before the click")
        jeu.cliquer_bouton("Aide")
        fin = time.monotonic() + 20
        while not self.fenetres_aide():
            if time.monotonic() > fin:
                self.fail(f"no '{TITRE_AIDE}' window within 20 s; the game printed: {jeu.sortie()}")
            time.sleep(0.05)
        # The viewer shows a box of the same title when it cannot find its
        # document; its document window is the large one (820 x 680 asked).
        fenetre = self.fenetres_aide()[0]
        code, sortie = xdotool(self.serveur, "getwindowgeometry", fenetre)
        m = re.search(r"Geometry: (\d+)x(\d+)", sortie)
        self.assertTrue(code == 0 and m, f"the help window's size cannot be read: {sortie}")
        largeur, hauteur = int(m.group(1)), int(m.group(2))
        self.assertTrue(largeur >= 700 and hauteur >= 500,
                        f"the '{TITRE_AIDE}' window is {largeur}x{hauteur}: a message box, not the document")
        # The game started the viewer: no box of its own saying it could not.
        self.assertEqual(jeu.boites(), [])
        self.assertTrue(jeu.vivant())


if __name__ == "__main__":
    resultat = unittest.main(exit=False, verbosity=2).result
    if resultat.skipped:
        sys.exit(1)  # here a missing X server is a failure: verifier.sh installs Xvfb
    sys.exit(0 if resultat.wasSuccessful() else 1)
