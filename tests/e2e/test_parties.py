"""Whole games played with the mouse on the real window: the report's own
transcript byte for byte, and a game to its end in each layout, with the
painted background and the reserves checked on the screen."""

import unittest

from bureau import (DISQUE_BLEU, DISQUE_ROUGE, CasBureau, colonne, en_octets, haut_de_case, premiere_partie,
                    taille_pion)

SEANCE = "====   ====   Séance de TRIVOLE   ===   ==="
DEBUT = "***   Début de partie   ***"
ETOILES = "***   ***   ***   ***   ***"

# Stored settings as the program writes them: the digit, then its signature.
NIVEAU = {n: f"{n}4713538" for n in range(4)}
QUI = {q: f"{q}283224" for q in range(2)}

# The first run of the program (no stored settings, level 0, the computer
# starts): the person completes 8, 15, 9 with the fourth piece, takes the red
# piece on 4 and leaves after the computer's next placement. Its report is the
# tests' data file (premiere_partie); here, each action and how many of the
# report's lines after the session's heading it brings.
ACTIONS_DE_LA_PREMIERE_SEANCE = [
    ("depart", 3), ("case 8", 2), ("case 9", 2), ("case 3", 2), ("case 15", 1), ("rouge 4", 2), ("oui", 1),
]


def transcription():
    """The first run as `Trivole.jouer` plays it: each action with the report
    lines it brings, cut from the data file's lines."""
    lignes = premiere_partie()
    if lignes[:1] != [SEANCE] or len(lignes) != 1 + sum(n for _, n in ACTIONS_DE_LA_PREMIERE_SEANCE):
        raise AssertionError(f"the first run's report does not fit its {len(ACTIONS_DE_LA_PREMIERE_SEANCE)} "
                             f"actions: {lignes}")
    etapes, debut = [], 1
    for action, n in ACTIONS_DE_LA_PREMIERE_SEANCE:
        etapes.append((action, lignes[debut:debut + n]))
        debut += n
    return etapes


# Level 3, the person starts. Red blocks and completes its lines, takes five
# blue pieces while sliding, and wins when blue, down to three, jumps.
PARTIE_NIVEAU_3 = [
    ("depart", [DEBUT, "Niveau 3"]),
    ("case 17", [" BLEU pose un pion en 17.", "ROUGE pose un pion en  8."]),
    ("case 5", [" BLEU pose un pion en  5.", "ROUGE pose un pion en 10."]),
    ("case 3", [" BLEU pose un pion en  3.", "ROUGE pose un pion en  4."]),
    ("case 18", [" BLEU pose un pion en 18.", "ROUGE pose un pion en 19."]),
    ("case 15", [" BLEU pose un pion en 15.", "ROUGE pose un pion en 12."]),
    ("case 20", [" BLEU pose un pion en 20.", "ROUGE pose un pion en 14."]),
    ("case 21", [" BLEU pose un pion en 21.", "ROUGE pose un pion en 16."]),
    ("case 0", [" BLEU pose un pion en  0.", "ROUGE pose un pion en 23."]),
    ("case 22", [" BLEU pose un pion en 22.", "ROUGE pose un pion en  1."]),
    ("bleu 0", []),
    ("case 7", [" BLEU glisse un pion de  0 à  7.", "ROUGE glisse un pion de  1 à  0.",
                "le pion de la case 17 est confisqué."]),
    ("bleu 18", []),
    ("case 17", [" BLEU glisse un pion de 18 à 17.", "ROUGE glisse un pion de 14 à  6."]),
    ("bleu 3", []),
    ("case 2", [" BLEU glisse un pion de  3 à  2.", "ROUGE glisse un pion de  8 à  9."]),
    ("bleu 15", []),
    ("case 8", [" BLEU glisse un pion de 15 à  8.", "ROUGE glisse un pion de 12 à 11.",
                "le pion de la case 5 est confisqué."]),
    ("bleu 8", []),
    ("case 15", [" BLEU glisse un pion de  8 à 15.", "ROUGE glisse un pion de  9 à  8.",
                 "le pion de la case 2 est confisqué."]),
    ("bleu 15", []),
    ("case 14", [" BLEU glisse un pion de 15 à 14.", "ROUGE glisse un pion de  8 à  9.",
                 "le pion de la case 17 est confisqué."]),
    ("bleu 20", []),
    ("case 12", [" BLEU glisse un pion de 20 à 12.", "ROUGE glisse un pion de  9 à  8.",
                 "le pion de la case 14 est confisqué."]),
    ("bleu 22", []),
    ("case 14", [" BLEU glisse un pion de 22 à 14.", "ROUGE glisse un pion de  8 à  9.",
                 "le pion de la case 12 est confisqué."]),
    ("bleu 14", []),
    ("case 8", ["Le pion BLEU  saute de 14 à  8.", "ROUGE glisse un pion de 10 à 18."]),
    ("bleu 7", []),
    ("case 17", ["Le pion BLEU  saute de  7 à 17.", "ROUGE glisse un pion de 18 à 10.",
                 " BLEU n'a plus que 2 pions.", ETOILES, "***   ROUGE a gagné     ***", ETOILES, " "]),
]

# Level 1, the computer starts. Both sides capture while placing; blue wins
# by shuttling between 19 and 20 through the line 21, 20, 19, taking a red
# piece at every return, the last after red has started to jump.
PARTIE_NIVEAU_1 = [
    ("depart", [DEBUT, "Niveau 1", "ROUGE pose un pion en  0."]),
    ("case 4", [" BLEU pose un pion en  4.", "ROUGE pose un pion en  1."]),
    ("case 7", [" BLEU pose un pion en  7.", "ROUGE pose un pion en  2."]),
    ("case 3", [" BLEU pose un pion en  3.", "ROUGE pose un pion en  5."]),
    ("case 23", [" BLEU pose un pion en 23.", "ROUGE pose un pion en  6."]),
    ("case 18", [" BLEU pose un pion en 18.", "ROUGE pose un pion en  8."]),
    ("case 16", [" BLEU pose un pion en 16.", "ROUGE pose un pion en  9."]),
    ("case 17", [" BLEU pose un pion en 17."]),
    ("rouge 2", ["le pion de la case 2 est confisqué.", "ROUGE pose un pion en 15.",
                 "le pion de la case 4 est confisqué."]),
    ("case 19", [" BLEU pose un pion en 19."]),
    ("rouge 1", ["le pion de la case 1 est confisqué.", "ROUGE pose un pion en  1."]),
    ("case 12", [" BLEU pose un pion en 12.", "ROUGE glisse un pion de  5 à  4."]),
    ("bleu 19", []),
    ("case 20", [" BLEU glisse un pion de 19 à 20.", "ROUGE glisse un pion de  4 à  5."]),
    ("bleu 3", []),
    ("case 4", [" BLEU glisse un pion de  3 à  4."]),
    ("rouge 0", ["le pion de la case 0 est confisqué.", "ROUGE glisse un pion de  6 à 14."]),
    ("bleu 20", []),
    ("case 19", [" BLEU glisse un pion de 20 à 19."]),
    ("rouge 1", ["le pion de la case 1 est confisqué.", "ROUGE glisse un pion de  5 à  6."]),
    ("bleu 19", []),
    ("case 20", [" BLEU glisse un pion de 19 à 20."]),
    ("rouge 6", ["le pion de la case 6 est confisqué.", "ROUGE glisse un pion de 14 à 13."]),
    ("bleu 20", []),
    ("case 19", [" BLEU glisse un pion de 20 à 19."]),
    ("rouge 13", ["le pion de la case 13 est confisqué.", "Un pion ROUGE saute de  8 à  0."]),
    ("bleu 19", []),
    ("case 20", [" BLEU glisse un pion de 19 à 20."]),
    ("rouge 0", ["ROUGE n'a plus que 2 pions.", ETOILES, "***    BLEU a gagné     ***", ETOILES, " "]),
]


class Grand(CasBureau):
    """A screen 1280 pixels wide: the large layout."""

    ECRAN = (1280, 800)

    def test_premiere_seance_telle_que_le_rapport_la_montre(self):
        jeu = self.lancer()
        lignes = [SEANCE]
        jeu.jouer(transcription(), lignes)
        self.assertEqual(jeu.attendre_fin(), 0)
        self.assertEqual(jeu.lire_rapport(), en_octets(premiere_partie()))
        self.assertEqual(jeu.boites_fermees, [])

    def test_partie_niveau_3_jusqu_a_la_fin(self):
        self.ecrire_reglages(NIVEAU[3], QUI[1])
        jeu = self.lancer()
        self.assertFalse(jeu.mini)
        fond = jeu.capture()
        # The band: blue-violet at the left edge, then orange from 616 on;
        # the panel's rows 7 to 9 share one colour.
        self.assertEqual(jeu.pixel(0, 300, fond), (25, 0, 230))
        self.assertEqual(jeu.pixel(1, 300, fond), (25, 0, 230))
        self.assertEqual(jeu.pixel(2, 300, fond), (26, 0, 229))
        self.assertEqual(jeu.pixel(616, 20, fond), (230, 36, 0))
        for y in (7, 8, 9):
            self.assertEqual(jeu.pixel(200, y, fond), (0, 4, 63), f"panel row {y}")
        lignes = [SEANCE]
        jeu.jouer(PARTIE_NIVEAU_3[:1], lignes)
        verifier_reserves(self, jeu, avant=fond)
        jeu.jouer(PARTIE_NIVEAU_3[1:], lignes)
        self.assertEqual(jeu.lire_rapport(), en_octets(lignes))
        self.assertEqual(jeu.boites_fermees, ["TRIVOLE"])  # "VOUS AVEZ PERDU", once
        self.assertTrue(jeu.vivant())


class Petit(CasBureau):
    """A screen 640 pixels wide: the small layout."""

    ECRAN = (640, 480)

    def test_partie_niveau_1_jusqu_a_la_fin(self):
        self.ecrire_reglages(NIVEAU[1], QUI[0])
        jeu = self.lancer()
        self.assertTrue(jeu.mini)
        fond = jeu.capture()
        self.assertEqual(jeu.pixel(0, 300, fond), (9, 0, 246))
        self.assertEqual(jeu.pixel(1, 300, fond), (9, 0, 246))
        self.assertEqual(jeu.pixel(3, 300, fond), (11, 0, 244))
        for y in (0, 1):
            self.assertEqual(jeu.pixel(150, y, fond), (0, 32, 32), f"panel row {y}")
        self.assertEqual(jeu.pixel(150, 384, fond), (0, 224, 32))
        lignes = [SEANCE]
        jeu.jouer(PARTIE_NIVEAU_1[:1], lignes)
        verifier_reserves(self, jeu, avant=fond)
        jeu.jouer(PARTIE_NIVEAU_1[1:], lignes)
        self.assertEqual(jeu.lire_rapport(), en_octets(lignes))
        self.assertEqual(jeu.boites_fermees, ["TRIVOLE"])  # "VOUS AVEZ GAGNÉ", once
        self.assertTrue(jeu.vivant())


def verifier_reserves(test, jeu, avant):
    """Before the first game the slots show the background; "Départ" has
    laid the pieces out there (checked at slot 8 of each column, which the
    first moves leave alone: on the disc, and in a corner, which shows the
    colour of the band where the window read it back, at 32, 8)."""
    s = taille_pion(jeu.mini)
    gauche = (colonne(False, jeu.mini) + s // 2, haut_de_case(8, jeu.mini) + s // 2)
    droite = (colonne(True, jeu.mini) + s // 2, haut_de_case(8, jeu.mini) + s // 2)
    coin = (colonne(False, jeu.mini) + 1, haut_de_case(8, jeu.mini) + 1)
    test.assertNotEqual(jeu.pixel(*gauche, avant), DISQUE_BLEU)
    test.assertNotEqual(jeu.pixel(*droite, avant), DISQUE_ROUGE)
    fond_gauche = jeu.pixel(32, 8, avant)
    jeu.attendre(lambda: jeu.pixel(*gauche) == DISQUE_BLEU and jeu.pixel(*droite) == DISQUE_ROUGE, 10,
                 lambda: f"no pieces in the reserves: {jeu.pixel(*gauche)}, {jeu.pixel(*droite)}")
    test.assertEqual(jeu.pixel(*coin), fond_gauche)


if __name__ == "__main__":
    unittest.main()
