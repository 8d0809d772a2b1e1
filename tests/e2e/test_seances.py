"""Runs of the program one after the other, with what the settings store
carries between them: the starter alternates, the level chosen with the
scroll bar before a game is the level of the next run, each run empties the
report, and damaged stored settings are refused or repaired."""

import os
import unittest

from bureau import CasBureau, en_octets
from test_parties import DEBUT, NIVEAU, QUI, SEANCE


class Seances(CasBureau):

    ECRAN = (1280, 800)

    def test_deux_seances_de_suite(self):
        # First run, nothing stored: the bar goes right four times (it stops
        # at 3) and left once, to 2; the computer starts.
        jeu = self.lancer()
        for fleche in ("niveau+", "niveau+", "niveau+", "niveau+", "niveau-"):
            jeu.agir(fleche)
        lignes = [SEANCE]
        jeu.jouer([
            ("depart", [DEBUT, "Niveau 2", "ROUGE pose un pion en  0."]),
            ("case 8", [" BLEU pose un pion en  8.", "ROUGE pose un pion en  1."]),
            # Level 2 completes its line 7, 0, 1 rather than take point 2.
            ("case 9", [" BLEU pose un pion en  9.", "ROUGE pose un pion en  7.",
                        "le pion de la case 8 est confisqué."]),
            ("oui", ["FIN de SÉANCE"]),
        ], lignes)
        self.assertEqual(jeu.attendre_fin(), 0)
        reglages = self.lire_reglages()
        self.assertEqual(reglages["Niveau"][0], "2")
        self.assertEqual(reglages["Qui"][0], "1")

        # Second run: a fresh report, the same level, the person starts.
        jeu = self.lancer()
        self.assertEqual(jeu.lignes(), [SEANCE])
        lignes = [SEANCE]
        jeu.jouer([
            ("depart", [DEBUT, "Niveau 2"]),
            ("case 8", [" BLEU pose un pion en  8.", "ROUGE pose un pion en  0."]),
            # Level 2 blocks the person's line 15, 8, 9.
            ("case 9", [" BLEU pose un pion en  9.", "ROUGE pose un pion en 15."]),
            ("oui", ["FIN de SÉANCE"]),
        ], lignes)
        self.assertEqual(jeu.attendre_fin(), 0)
        self.assertEqual(jeu.lire_rapport(), en_octets(lignes))
        reglages = self.lire_reglages()
        self.assertEqual(reglages["Niveau"], NIVEAU[2])
        self.assertEqual(reglages["Qui"], QUI[0])

    def test_signature_refusee(self):
        # A signed level with a one-character starter: the starter's test
        # reads 0 and fails.
        self.ecrire_reglages(NIVEAU[0], "1")
        with open(self.fichier_reglages, "rb") as f:
            avant = f.read()
        mtime = os.stat(self.fichier_reglages).st_mtime_ns
        jeu = self.lancer(attendre_fenetre=False)
        boite = jeu.attendre_boite(delai=20)
        # The box's title shows the test's quotient, (0 + 419) / 89.
        self.assertEqual(jeu.boites(), [boite], "the main window showed")
        jeu.repondre_boite(boite)
        self.assertEqual(jeu.boites_fermees, ["4.70786516853933"])
        jeu.attendre_fin()
        self.assertFalse(os.path.exists(jeu.rapport), "the report was started")
        with open(self.fichier_reglages, "rb") as f:
            self.assertEqual(f.read(), avant)
        self.assertEqual(os.stat(self.fichier_reglages).st_mtime_ns, mtime)

    def test_niveau_7_repare(self):
        # A level beyond the bar's 3, with a valid signature: read as 0.
        self.ecrire_reglages("7" + NIVEAU[0][1:], QUI[0])
        jeu = self.lancer()
        lignes = [SEANCE]
        jeu.jouer([
            ("depart", [DEBUT, "Niveau 0", "ROUGE pose un pion en  0."]),
            ("oui", ["FIN de SÉANCE"]),
        ], lignes)
        self.assertEqual(jeu.attendre_fin(), 0)
        self.assertEqual(jeu.lire_rapport(), en_octets(lignes))
        self.assertEqual(self.lire_reglages()["Niveau"], NIVEAU[0])


if __name__ == "__main__":
    unittest.main()
