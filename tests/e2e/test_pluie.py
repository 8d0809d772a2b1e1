"""Clicks during the computer's move, and "Départ" in the middle of it.

To be sure the clicks land while the piece is on its way, the program is
frozen (SIGSTOP) as soon as the computer's move line is in the report: the
clicks queue up in the X server, and the program meets them, in order, with
the animation still running when it is let go again."""

import time
import unittest

from bureau import (DISQUE_BLEU, DISQUE_ROUGE, LOGES, CasBureau, colonne, en_octets, haut_de_case,
                    taille_pion)
from test_parties import DEBUT, SEANCE


class Pluie(CasBureau):

    ECRAN = (1280, 800)

    def geler_des_que(self, jeu, attendues, point):
        """Waits for the report to read `attendues`, whose last line is the
        computer's move to `point`, and freezes the program right then."""
        fin = time.monotonic() + 10
        while jeu.lignes() != attendues:
            if time.monotonic() > fin:
                self.fail(f"the report never read {attendues[-2:]}: {jeu.lignes()[-3:]}")
            time.sleep(0.002)
        jeu.geler()
        self.addCleanup(jeu.degeler)
        self.assertFalse(jeu.rouge_pose(point), "the move was over before the clicks could come")

    def test_clics_pendant_le_coup_et_depart_au_milieu(self):
        jeu = self.lancer()
        s = taille_pion(False)
        case = jeu.centre_de_case
        reserve = lambda droite, slot: (colonne(droite, False) + s // 2, haut_de_case(slot, False) + s // 2)  # noqa: E731

        # The computer's first move: the game has no turn for the person yet.
        lignes = [SEANCE, DEBUT, "Niveau 0", "ROUGE pose un pion en  0."]
        jeu.cliquer_bouton("Départ")
        self.geler_des_que(jeu, lignes, 0)
        jeu.cliquer_en_rafale([case(3), case(5), case(8), reserve(False, 0), reserve(True, 1), case(0)])
        jeu.degeler()
        jeu.attendre_rouge_pose(0)
        jeu.suivre(lignes)

        # A placement hands the turn over with the person's state unchanged:
        # points, the piece just placed, a red piece, and then "Départ".
        jeu.cliquer_case(8)
        lignes += [" BLEU pose un pion en  8.", "ROUGE pose un pion en  1."]
        self.geler_des_que(jeu, lignes, 1)
        jeu.cliquer_en_rafale([case(9), case(10), case(11), case(1), case(8), case(0), case(2),
                               jeu.centre_de_bouton("Départ")])
        jeu.degeler()
        # The new game is the person's; nothing of the old move follows.
        lignes += [DEBUT, "Niveau 0"]
        jeu.attendre_lignes(lignes)
        jeu.decalage.clear()
        vide = (0, 192, 192)  # a point's inside

        def ecarts():
            """How the screen differs from the new game's board: the points
            empty, the pieces back in their reserves."""
            ecran = jeu.capture()
            tests = [(jeu.pixel(LOGES[p][0] + 22, LOGES[p][1] + 22, ecran) == vide, f"point {p} is not empty")
                     for p in (0, 1)]
            tests += [(jeu.pixel(288 + 22, 80 + 22, ecran) != DISQUE_BLEU, "point 8 is not empty"),
                      (jeu.pixel(*reserve(False, 0), ecran) == DISQUE_BLEU, "blue's reserve slot 0 is empty"),
                      (jeu.pixel(*reserve(True, 0), ecran) == DISQUE_ROUGE, "red's reserve slot 0 is empty"),
                      (jeu.pixel(*reserve(True, 1), ecran) == DISQUE_ROUGE, "red's reserve slot 1 is empty")]
            return [message for bon, message in tests if not bon]
        jeu.attendre(lambda: not ecarts(), 10, lambda: f"Départ did not lay the board out: {ecarts()}")
        self.assertEqual(jeu.lignes(), lignes)

        # The new game plays on its own board: red's first piece goes to 0,
        # its second to 1. The first of them takes the ten steps of a move
        # on the timer the old move ran on: an old move still going would be
        # over when it comes to rest, its piece on point 1 or left on its
        # way there.
        jeu.jouer([("case 5", [" BLEU pose un pion en  5.", "ROUGE pose un pion en  0."])], lignes)
        self.assertEqual(jeu.pixel(LOGES[1][0] + 22, LOGES[1][1] + 22), vide, "point 1 is not empty")
        self.assertTrue(jeu.rouge_en_reserve(1), "red's second piece left its reserve")
        jeu.jouer([
            ("case 6", [" BLEU pose un pion en  6.", "ROUGE pose un pion en  1."]),
            ("case 7", [" BLEU pose un pion en  7."]),
        ], lignes)
        # The person's capture hands the turn over too: neither another red
        # piece nor a point may be taken meanwhile.
        jeu.cliquer_case(0)
        lignes += ["le pion de la case 0 est confisqué.", "ROUGE pose un pion en  0."]
        self.geler_des_que(jeu, lignes, 0)
        jeu.cliquer_en_rafale([case(1), case(2), case(3), case(1)])
        jeu.degeler()
        jeu.attendre_rouge_pose(0)
        jeu.suivre(lignes[-2:])

        # Still alive, and the next click is answered.
        jeu.jouer([("case 2", [" BLEU pose un pion en  2.", "ROUGE pose un pion en  3."])], lignes)
        self.assertTrue(jeu.vivant())
        self.assertEqual(jeu.lire_rapport(), en_octets(lignes))


if __name__ == "__main__":
    unittest.main()
