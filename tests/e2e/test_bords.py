"""The real program at the edges of the file system and of the process: a
fifo where the report or the settings should be, a lock that never frees,
the signals that end a session, and no display at all. Each case proves that
nothing hangs by a deadline far beyond what the program needs."""

import os
import signal
import stat
import tempfile
import unittest

from bureau import CasBureau, en_octets, verifier_sans_affichage
from test_parties import DEBUT, NIVEAU, QUI, SEANCE


class Bords(CasBureau):

    ECRAN = (1280, 800)

    def test_rapport_fifo(self):
        # A fifo nobody reads: the program neither waits on it nor writes
        # into it. The person is told once, before the window shows, and
        # the game goes on.
        fifo = os.path.join(self.dossier, "RAPPORT.TXT")
        os.mkfifo(fifo)
        jeu = self.lancer(attendre_fenetre=False)
        jeu.repondre_boite(jeu.attendre_boite(delai=20))
        jeu.attendre_fenetre()
        jeu.cliquer_bouton("Départ")
        jeu.attendre_rouge_pose(0)
        jeu.cliquer_case(8)
        jeu.attendre_rouge_pose(1)
        self.assertEqual(jeu.boites(), [], "told more than once")
        jeu.quitter_oui()
        self.assertEqual(jeu.attendre_fin(), 0)
        self.assertTrue(stat.S_ISFIFO(os.lstat(fifo).st_mode))
        # The settings were stored all the same.
        self.assertEqual(self.lire_reglages(), {"Niveau": NIVEAU[0], "Qui": QUI[1]})

    def test_reglages_fifo(self):
        # Read as no settings at all, and not replaced at the close; both
        # said on standard error.
        os.makedirs(os.path.dirname(self.fichier_reglages))
        os.mkfifo(self.fichier_reglages)
        jeu = self.lancer()
        lignes = [SEANCE]
        jeu.jouer([("depart", [DEBUT, "Niveau 0", "ROUGE pose un pion en  0."])], lignes)
        jeu.quitter_oui()
        self.assertEqual(jeu.attendre_fin(), 0)
        self.assertEqual(jeu.lire_rapport(), en_octets(lignes + ["FIN de SÉANCE"]))
        self.assertTrue(stat.S_ISFIFO(os.lstat(self.fichier_reglages).st_mode))
        sortie = jeu.sortie()
        self.assertIn("réglages non lus", sortie)
        self.assertIn("réglages non enregistrés", sortie)
        self.assertIn(self.fichier_reglages, sortie)

    def test_signaux_en_pleine_partie(self):
        # Each signal in the middle of a game closes the window as its close
        # box does: the level and the starter are stored, so the next run
        # starts from them, and the report ends with the last move.
        etapes = [
            # No settings yet: level 2 chosen, the computer starts.
            (signal.SIGTERM, ["niveau+", "niveau+"], QUI[1], [
                ("depart", [DEBUT, "Niveau 2", "ROUGE pose un pion en  0."]),
                ("case 8", [" BLEU pose un pion en  8.", "ROUGE pose un pion en  1."]),
            ]),
            # The person starts the next run's game, at level 2 again.
            (signal.SIGHUP, [], QUI[0], [
                ("depart", [DEBUT, "Niveau 2"]),
                ("case 8", [" BLEU pose un pion en  8.", "ROUGE pose un pion en  0."]),
            ]),
            # Then the computer.
            (signal.SIGINT, [], QUI[1], [
                ("depart", [DEBUT, "Niveau 2", "ROUGE pose un pion en  0."]),
            ]),
        ]
        for numero, fleches, qui, coups in etapes:
            with self.subTest(signal=numero.name):
                jeu = self.lancer()
                for fleche in fleches:
                    jeu.agir(fleche)
                lignes = [SEANCE]
                jeu.jouer(coups, lignes)
                os.kill(jeu.pid, numero)
                self.assertEqual(jeu.attendre_fin(), 0)
                self.assertEqual(self.lire_reglages(), {"Niveau": NIVEAU[2], "Qui": qui})
                self.assertEqual(jeu.lire_rapport(), en_octets(lignes))

    def test_verrou_dossier_a_la_fermeture(self):
        # A folder where the settings lock goes never frees: the close gives
        # up saving after a short wait, says so, and ends.
        self.ecrire_reglages(NIVEAU[1], QUI[0])
        with open(self.fichier_reglages, "rb") as f:
            avant = f.read()
        verrou = self.fichier_reglages + ".lock"
        os.mkdir(verrou)
        jeu = self.lancer()
        lignes = [SEANCE]
        jeu.jouer([("depart", [DEBUT, "Niveau 1", "ROUGE pose un pion en  0."])], lignes)
        jeu.quitter_oui()
        self.assertEqual(jeu.attendre_fin(), 0)
        sortie = jeu.sortie()
        self.assertIn("réglages non enregistrés", sortie)
        self.assertIn(verrou, sortie)
        with open(self.fichier_reglages, "rb") as f:
            self.assertEqual(f.read(), avant)
        self.assertTrue(os.path.isdir(verrou))


class SansAffichage(unittest.TestCase):
    """No X server at all: no desk is needed."""

    def test_sans_affichage(self):
        # No display named, and one named where no server listens.
        libre = next(n for n in range(400, 1000)
                     if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"))
        for affichage in (None, f":{libre}"):
            with self.subTest(DISPLAY=affichage), tempfile.TemporaryDirectory(prefix="trivole-e2e-") as dossier:
                env = {k: v for k, v in os.environ.items()
                       if not k.startswith("QT_") and k not in ("DISPLAY", "WAYLAND_DISPLAY", "SESSION_MANAGER")}
                env.update(XDG_CONFIG_HOME=os.path.join(dossier, "config"), HOME=dossier)
                if affichage:
                    env["DISPLAY"] = affichage
                erreurs = verifier_sans_affichage(self, env, dossier)
                self.assertIn("session graphique", erreurs)
                if affichage:
                    self.assertIn(affichage, erreurs)
                # Nothing of the program ran.
                self.assertEqual(os.listdir(dossier), [])


if __name__ == "__main__":
    unittest.main()
