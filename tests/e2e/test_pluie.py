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
        time.sleep(0.5)  # longer than what was left of the old move
        self.assertEqual(jeu.lignes(), lignes)
        ecran = jeu.capture()
        vide = (0, 192, 192)  # a point's inside
        for point in (0, 1):
            gauche, haut = LOGES[point][:2]
            self.assertEqual(jeu.pixel(gauche + 22, haut + 22, ecran), vide, f"point {point} is not empty")
        self.assertNotEqual(jeu.pixel(288 + 22, 80 + 22, ecran), DISQUE_BLEU, "point 8 is not empty")
        self.assertEqual(jeu.pixel(*reserve(False, 0), ecran), DISQUE_BLEU)
        self.assertEqual(jeu.pixel(*reserve(True, 0), ecran), DISQUE_ROUGE)
        self.assertEqual(jeu.pixel(*reserve(True, 1), ecran), DISQUE_ROUGE)

        # The new game plays on its own board: red's first piece goes to 0,
        # its second to 1.
        jeu.jouer([
            ("case 5", [" BLEU pose un pion en  5.", "ROUGE pose un pion en  0."]),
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
