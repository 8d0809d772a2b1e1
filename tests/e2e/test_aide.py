"""The help viewer, trivole-aide, as the game starts it on F1 under the real
X server (bureau.py), with no window manager and under openbox: one help at
a time, whose window has the keyboard each time it is asked for; Escape
closes it, the keyboard goes back to the game, and nothing is left in the
runtime directory. A help killed outside its control (SIGKILL) leaves its
lock and socket: the next F1 is not fooled by them."""

import os
import signal
import subprocess

from bureau import CasBureau, attendre, fenetres_visibles, xdotool

AIDE = "trivole-aide"


def processus(serveur):
    """The live help viewers on `serveur`'s display: [pid]. The game starts
    them detached, so they are found by name and display, not as children."""
    cle = f"DISPLAY={serveur.display}".encode()
    trouves = []
    for nom in os.listdir("/proc"):
        if not nom.isdigit():
            continue
        try:
            with open(f"/proc/{nom}/cmdline", "rb") as f:
                programme = f.read().split(b"\0")[0]
            with open(f"/proc/{nom}/environ", "rb") as f:
                environnement = f.read().split(b"\0")
            with open(f"/proc/{nom}/stat", "rb") as f:
                etat = f.read().decode(errors="replace")
        except OSError:
            continue
        if os.path.basename(programme) != AIDE.encode() or cle not in environnement:
            continue
        if etat[etat.rindex(")") + 2:].startswith("Z"):
            continue
        trouves.append(int(nom))
    return trouves


class Aide(CasBureau):
    """Help asked for from the game, with no window manager: nobody but the
    programs themselves gives a window the keyboard."""

    def setUp(self):
        super().setUp()
        self.addCleanup(self.finir_les_aides)

    def finir_les_aides(self):
        for pid in processus(self.serveur):
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass

    def lancer_le_jeu(self):
        jeu = self.lancer()
        self.clavier_au_jeu(jeu)
        # The game's runtime directory, where a help it starts keeps its lock
        # and its socket.
        self.runtime = next(os.path.join(self.dossier, n) for n in os.listdir(self.dossier) if n.startswith("run-"))
        return jeu

    def clavier(self):
        code, sortie = xdotool(self.serveur, "getwindowfocus")
        return int(sortie) if code == 0 and sortie.strip().isdigit() else None

    def clavier_au_jeu(self, jeu):
        code, sortie = xdotool(self.serveur, "windowfocus", "--sync", jeu.fenetre)
        self.assertEqual(code, 0, f"the game's window cannot take the keyboard: {sortie}")
        attendre(lambda: self.clavier() == jeu.fenetre, 10, "the game's window did not get the keyboard")

    def une_aide_au_clavier(self, jeu, delai=20):
        """The one help viewer running, once its window has the keyboard."""
        def la():
            aides = processus(self.serveur)
            if len(aides) != 1:
                return None
            return aides[0] if self.clavier() in fenetres_visibles(self.serveur, aides[0]) else None
        return attendre(la, delai, lambda: f"not one help with the keyboard: helps {processus(self.serveur)}, "
                                           f"keyboard on {self.clavier()}, game {jeu.fenetre}; {jeu.sortie()}")

    def restes(self):
        return sorted(n for n in os.listdir(self.runtime) if n.startswith(AIDE))

    def f1(self, jeu):
        """F1 in the game, as the person presses it."""
        self.assertEqual(self.clavier(), jeu.fenetre)
        code, sortie = xdotool(self.serveur, "key", "F1")
        self.assertEqual(code, 0, sortie)

    def echap_rend_le_clavier(self, jeu):
        """Escape closes the help: its process ends, the game's window has
        the keyboard again, and the help leaves nothing behind."""
        code, sortie = xdotool(self.serveur, "key", "Escape")
        self.assertEqual(code, 0, sortie)
        attendre(lambda: processus(self.serveur) == [], 10, "Escape did not close the help")
        attendre(lambda: self.clavier() == jeu.fenetre, 10,
                 lambda: f"the keyboard did not come back to the game: it is on {self.clavier()}")
        self.assertEqual(self.restes(), [], "the help left files in its runtime directory")

    def test_f1_deux_fois_une_seule_aide(self):
        jeu = self.lancer_le_jeu()
        self.f1(jeu)
        premiere = self.une_aide_au_clavier(jeu)
        self.assertNotEqual(self.restes(), [], "the help holds no lock in its runtime directory")

        # F1 again, the keyboard back in the game: the same help, in front
        # with the keyboard, and no other one left running.
        self.clavier_au_jeu(jeu)
        self.f1(jeu)
        self.assertEqual(self.une_aide_au_clavier(jeu), premiere)

        # Started by hand beside it (as the game starts it), a viewer ends
        # with status 0 and the same help comes forward.
        self.clavier_au_jeu(jeu)
        env = dict(os.environ, DISPLAY=self.serveur.display, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=self.runtime,
                   HOME=os.path.join(self.dossier, "maison"))
        fin = subprocess.run([os.path.join(os.path.dirname(self.programme), AIDE)], env=env, capture_output=True,
                             timeout=30)
        self.assertEqual(fin.returncode, 0, fin.stderr.decode(errors="replace"))
        self.assertEqual(self.une_aide_au_clavier(jeu), premiere)

        self.echap_rend_le_clavier(jeu)

    def test_une_aide_tuee_ne_compte_plus(self):
        jeu = self.lancer_le_jeu()
        self.f1(jeu)
        tuee = self.une_aide_au_clavier(jeu)
        os.kill(tuee, signal.SIGKILL)
        attendre(lambda: processus(self.serveur) == [], 10, "the help did not end on SIGKILL")
        self.assertEqual(len(self.restes()), 2, f"a killed help should leave its lock and socket: {self.restes()}")

        self.clavier_au_jeu(jeu)
        self.f1(jeu)
        self.assertNotEqual(self.une_aide_au_clavier(jeu), tuee)
        self.echap_rend_le_clavier(jeu)

    def test_sigterm_ne_laisse_rien(self):
        # Ended by the system (a session that ends), the help closes as
        # Escape closes it: the keyboard back to the game, nothing left.
        jeu = self.lancer_le_jeu()
        self.f1(jeu)
        os.kill(self.une_aide_au_clavier(jeu), signal.SIGTERM)
        attendre(lambda: processus(self.serveur) == [], 10, "the help did not end on SIGTERM")
        attendre(lambda: self.clavier() == jeu.fenetre, 10,
                 lambda: f"the keyboard did not come back to the game: it is on {self.clavier()}")
        self.assertEqual(self.restes(), [], "the help left files in its runtime directory")


class AideSousOpenbox(Aide):
    """The same under a window manager, which asks windows to be activated."""

    GESTIONNAIRE = True

    def test_f1_deux_fois_sous_openbox(self):
        self.test_f1_deux_fois_une_seule_aide()

    def test_une_aide_tuee_sous_openbox(self):
        self.test_une_aide_tuee_ne_compte_plus()
