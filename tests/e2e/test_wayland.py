"""The real program on a Wayland compositor: weston on its headless backend,
Qt's wayland platform, the pointer and the keyboard of weston's own seat
(the module doigt.so). Wayland tells a program neither where its windows
are nor where the pointer is outside them, and does not let it place its
windows: the menu opens from the click itself, and message boxes and the
help viewer are placed by the compositor."""

import os
import shutil
import stat
import tempfile
import unittest

from bureau import BOUTONS, attendre, programme, verifier_sans_affichage
from compositeur import TOUCHE_ECHAP, TOUCHE_ENTREE, TrivoleWayland, Weston, taper_jusqu_a
from test_parties import DEBUT, NIVEAU, QUI, SEANCE


def module_doigt():
    chemin = os.environ.get("TRIVOLE_DOIGT_MODULE")
    if not chemin:
        raise RuntimeError("TRIVOLE_DOIGT_MODULE must name doigt.so (the test command sets it)")
    return chemin


class Wayland(unittest.TestCase):

    def setUp(self):
        self.programme = programme()
        self.dossier = tempfile.mkdtemp(prefix="trivole-wayland-")
        self.addCleanup(shutil.rmtree, self.dossier, True)
        self.weston = Weston(module_doigt(), self.dossier)
        self.addCleanup(self.weston.arreter)
        self.config = os.path.join(self.dossier, "config")
        self.reglages = os.path.join(self.config, "trivole", "trivole.ini")
        # The computer started the last game: the person starts this one.
        os.makedirs(os.path.dirname(self.reglages))
        with open(self.reglages, "w", encoding="utf-8") as f:
            f.write(f"[Config]\nNiveau={NIVEAU[0]}\nQui={QUI[1]}\n")

    def lancer(self):
        jeu = TrivoleWayland(self.weston, self.programme, self.dossier, self.config)
        self.addCleanup(jeu.arreter)
        return jeu

    def lire_reglages(self):
        with open(self.reglages, encoding="utf-8") as f:
            return dict(l.strip().split("=", 1) for l in f if "=" in l)

    def attendre_menu(self, jeu):
        return attendre(lambda: next((f for f in jeu.mes_fenetres() if f.menu), None), 10,
                        lambda: f"no menu after AFFICHAGE was pressed: {self.weston.fenetres()}")

    def test_partie_sous_weston(self):
        jeu = self.lancer()
        lignes = [SEANCE]
        jeu.attendre_lignes(lignes)
        # Where weston put the window is its choice: the person moves it
        # where the menu has room to open on its right.
        jeu.deplacer(40, 60)

        # The menu opens at the click on "AFFICHAGE", its top-left corner on
        # the pointer's tip (off the button's centre: the click, not the
        # button, places it); Escape closes it.
        gauche, haut, _, _ = BOUTONS["AFFICHAGE"][0]
        x, y = jeu.a_l_ecran(gauche + 30, haut + 20)
        self.weston.cliquer(x, y)
        menu = self.attendre_menu(jeu)
        self.assertEqual((menu.x, menu.y), (x, y), f"the menu does not open at the click {x}, {y}: {menu}")
        taper_jusqu_a(self.weston, TOUCHE_ECHAP, lambda: not any(f.menu for f in jeu.mes_fenetres()), 20,
                      "Escape did not close the menu")
        jeu.cliquer_bouton("Départ")
        lignes += [DEBUT, "Niveau 0"]
        jeu.attendre_lignes(lignes)
        jeu.cliquer_case(8)
        lignes += [" BLEU pose un pion en  8.", "ROUGE pose un pion en  0."]
        jeu.attendre_lignes(lignes)

        jeu.quitter_oui()
        lignes.append("FIN de SÉANCE")
        jeu.attendre_lignes(lignes)
        self.assertEqual(jeu.attendre_fin(), 0, jeu.sortie())
        self.assertEqual(self.lire_reglages(), {"Niveau": NIVEAU[0], "Qui": QUI[0]})
        self.assertEqual(jeu.mes_fenetres(), [])

    def test_boite_et_aide_sous_weston(self):
        jeu = self.lancer()
        jeu.attendre_lignes([SEANCE])
        jeu.deplacer(40, 60)

        # The report becomes a fifo: the next group of lines cannot be
        # written, and the game says so in a message box.
        os.remove(jeu.rapport)
        os.mkfifo(jeu.rapport)
        jeu.cliquer_bouton("Départ")

        def boite():
            return next((f for f in jeu.mes_fenetres() if not f.menu and f.titre == "TRIVOLE"), None)
        b = attendre(boite, 10, lambda: f"no message box: {self.weston.fenetres()}")
        attendre(lambda: boite().focus, 10, lambda: f"the message box does not have the keyboard: {boite()}")
        # The box is the window's child: a click on the window raises the
        # window, and weston keeps its child above it.
        jeu.cliquer(300, 250)
        attendre(lambda: len(jeu.mes_fenetres()) == 2 and jeu.mes_fenetres()[0].titre == "TRIVOLE"
                 and jeu.mes_fenetres()[0].focus, 10,
                 lambda: f"the box fell behind the window: {self.weston.fenetres()}")
        taper_jusqu_a(self.weston, TOUCHE_ENTREE, lambda: boite() is None, 20,
                      lambda: f"Return did not close the box {b}")

        # "Aide" starts the help viewer, a program of its own on the same
        # display, in a window of its own that weston places.
        jeu.cliquer_bouton("Aide")

        def aide():
            return next((f for f in self.weston.fenetres() if f.titre == "Aide de TRIVOLE"), None)
        a = attendre(aide, 20, lambda: f"no help window: {self.weston.fenetres()} {jeu.sortie()}")
        self.assertNotEqual(a.pid, jeu.pid)
        attendre(lambda: aide().focus, 10, lambda: f"the help window does not have the keyboard: {aide()}")
        taper_jusqu_a(self.weston, TOUCHE_ECHAP, lambda: aide() is None, 20, "Escape did not close the help window")

        jeu.quitter_oui()
        self.assertEqual(jeu.attendre_fin(), 0, jeu.sortie())
        self.assertTrue(stat.S_ISFIFO(os.lstat(jeu.rapport).st_mode))
        self.assertEqual(self.lire_reglages(), {"Niveau": NIVEAU[0], "Qui": QUI[0]})


class SansCompositeur(unittest.TestCase):
    """A Wayland display named where no compositor listens: no weston is
    needed."""

    def test_sans_compositeur(self):
        # Wayland chosen by Qt's variable or by WAYLAND_DISPLAY alone; with
        # no X display to fall back on, and with one that does not answer.
        libre = next(n for n in range(400, 1000)
                     if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"))
        cas = [({"QT_QPA_PLATFORM": "wayland"}, ["l'affichage Wayland trivole-absent ne répond pas"]),
               ({}, ["l'affichage Wayland trivole-absent ne répond pas"]),
               ({"DISPLAY": f":{libre}"}, ["l'affichage Wayland trivole-absent", f"l'affichage graphique :{libre}"])]
        for variables, attendus in cas:
            with self.subTest(**variables), tempfile.TemporaryDirectory(prefix="trivole-wayland-") as dossier:
                runtime = os.path.join(dossier, "run")
                os.mkdir(runtime, 0o700)
                env = {k: v for k, v in os.environ.items()
                       if not k.startswith("QT_") and k not in ("DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET",
                                                                "SESSION_MANAGER")}
                env.update(WAYLAND_DISPLAY="trivole-absent", XDG_RUNTIME_DIR=runtime,
                           XDG_CONFIG_HOME=os.path.join(dossier, "config"), HOME=dossier, **variables)
                erreurs = verifier_sans_affichage(self, env, dossier)
                for attendu in attendus:
                    self.assertIn(attendu, erreurs)
                # Nothing of the program ran.
                self.assertEqual(sorted(os.listdir(dossier)), ["run"])


if __name__ == "__main__":
    unittest.main()
