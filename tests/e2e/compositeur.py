"""The desk of the Wayland tests: weston on its headless backend, with the
module doigt.so that gives it a seat (a pointer and a keyboard) driven
through a socket and lists the windows it shows; the real `trivole` started
on it with Qt's wayland platform.

Weston places the windows itself, and a Wayland client can neither place
its windows nor learn where they are: the module tells where weston put
them. Every wait polls with a deadline; processes are ended by their ids.
"""

import os
import signal
import socket
import subprocess
import tempfile
import time

from bureau import (_finir_avec_le_test, _trouver, attendre, derniere_ligne, Indisponible, Programme, ADIEU,
                    BOUTONS, FENETRE, LOGES, OUI)

# Linux input codes of the keys the tests press.
TOUCHE_ECHAP = 1
TOUCHE_ENTREE = 28


class Fenetre:
    """A window as weston shows it: its frame on the screen (decorations
    included), its program, whether it has the keyboard."""

    def __init__(self, ligne):
        genre, pid, focus, x, y, largeur, hauteur, titre = (ligne.split(" ", 7) + [""])[:8]
        self.menu = genre == "menu"
        self.pid = int(pid)
        self.focus = focus == "1"
        self.x, self.y, self.largeur, self.hauteur = int(x), int(y), int(largeur), int(hauteur)
        self.titre = titre

    def __repr__(self):
        return (f"<{'menu' if self.menu else 'fenetre'} {self.pid} {self.titre!r} at {self.x}, {self.y} "
                f"{self.largeur}x{self.hauteur}{' focus' if self.focus else ''}>")


class Weston:
    """weston --backend=headless-backend.so with doigt.so, on a socket of
    its own in a private runtime directory."""

    def __init__(self, module, dossier, largeur=1280, hauteur=800):
        weston = _trouver("weston", "the package weston")
        if not os.path.isfile(module):
            raise FileNotFoundError(f"the weston module {module} was not built")
        self.runtime = tempfile.mkdtemp(prefix="run-", dir=dossier)
        os.chmod(self.runtime, 0o700)
        self.nom = f"trivole-{os.getpid()}"
        self.chemin_doigt = os.path.join(self.runtime, "doigt")
        self.journal = os.path.join(dossier, "weston.log")
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET")}
        env.update(XDG_RUNTIME_DIR=self.runtime, TRIVOLE_DOIGT=self.chemin_doigt)
        # What weston says before its log opens goes to a file of its own.
        self._erreurs = os.path.join(dossier, "weston.err")
        try:
            with open(self._erreurs, "wb") as erreurs:
                self.processus = subprocess.Popen(
                    [weston, "--backend=headless-backend.so", f"--socket={self.nom}", "--idle-time=0",
                     "--no-config", f"--width={largeur}", f"--height={hauteur}", f"--modules={module}",
                     f"--log={self.journal}"],
                    env=env, stdin=subprocess.DEVNULL, stdout=erreurs, stderr=subprocess.STDOUT,
                    preexec_fn=_finir_avec_le_test)
        except OSError as e:
            raise Indisponible(f"weston cannot be started: {e}", "the package weston") from None
        self._connexion = None
        fin = time.monotonic() + 20
        while self._connexion is None:
            if self.processus.poll() is not None:
                journal = self.lire_journal()
                self.arreter()
                # Weston came up far enough to load the module and refused
                # it: a fault of the module, or a weston of another version
                # than the libweston-10-dev it was built against.
                if f"Loading module '{module}'" in journal:
                    raise Indisponible(f"weston refused the module {module}: {derniere_ligne(journal)}",
                                       "weston and libweston-10-dev of one version", journal)
                raise Indisponible(f"weston did not start: {derniere_ligne(journal)}", "the package weston",
                                   journal)
            if time.monotonic() > fin:
                journal = self.lire_journal()
                self.arreter()
                raise AssertionError("weston did not open the module's socket within 20 s: " + journal)
            try:
                s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
                s.settimeout(10)
                s.connect(self.chemin_doigt)
                self._connexion = s
                self._lecture = s.makefile("r", encoding="utf-8", newline="\n")
            except OSError:
                s.close()
                time.sleep(0.02)

    def lire_journal(self):
        """Weston's log, after what it wrote before the log opened."""
        texte = ""
        for chemin in (self._erreurs, self.journal):
            try:
                with open(chemin, encoding="utf-8", errors="replace") as f:
                    texte += f.read()
            except FileNotFoundError:
                pass
        return texte

    def _commande(self, commande):
        self._connexion.sendall(commande.encode() + b"\n")

    def _reponse(self):
        ligne = self._lecture.readline()
        if not ligne:
            raise AssertionError("weston closed the module's socket: " + self.lire_journal()[-1500:])
        return ligne.rstrip("\n")

    def _ordre(self, commande):
        self._commande(commande)
        reponse = self._reponse()
        if reponse != "ok":
            raise AssertionError(f"weston's module answered {reponse!r} to {commande!r}")

    def fenetres(self):
        """The windows shown, top first."""
        self._commande("fenetres")
        fenetres = []
        while (ligne := self._reponse()) != ".":
            fenetres.append(Fenetre(ligne))
        return fenetres

    def pointer(self, x, y):
        self._ordre(f"pointe {x} {y}")

    def bouton(self, enfonce):
        self._ordre(f"bouton {1 if enfonce else 0}")

    def cliquer(self, x, y):
        self.pointer(x, y)
        self.bouton(True)
        self.bouton(False)

    def touche(self, code):
        self._ordre(f"touche {code} 1")
        self._ordre(f"touche {code} 0")

    def arreter(self):
        if self._connexion is not None:
            self._lecture.close()
            self._connexion.close()
            self._connexion = None
        if self.processus.poll() is None:
            self.processus.send_signal(signal.SIGTERM)
            try:
                self.processus.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.processus.kill()
                self.processus.wait()


def taper_jusqu_a(weston, code, condition, delai, message):
    """Presses a key until `condition` holds. A window that has just got
    the keyboard from weston may not be ready for its shortcuts yet: the
    key is pressed again after a while, which does nothing once the window
    it was meant for has gone."""
    fin = time.monotonic() + delai
    attente = 0.5
    while True:
        weston.touche(code)
        prochaine = time.monotonic() + attente
        while time.monotonic() < prochaine:
            if condition():
                return
            time.sleep(0.02)
        if time.monotonic() > fin:
            raise AssertionError(message() if callable(message) else message)
        attente = min(attente * 2, 4)


class TrivoleWayland(Programme):
    """The program `trivole` in `dossier`, on `weston`, with Qt's wayland
    platform and no X display to fall back on."""

    def __init__(self, weston, programme, dossier, config):
        self.weston = weston
        env = {k: v for k, v in os.environ.items()
               if not k.startswith("QT_") and k not in ("DISPLAY", "SESSION_MANAGER", "WAYLAND_SOCKET")}
        env.update(WAYLAND_DISPLAY=weston.nom, XDG_RUNTIME_DIR=weston.runtime, QT_QPA_PLATFORM="wayland",
                   XDG_CONFIG_HOME=config, HOME=os.path.join(dossier, "maison"))
        super().__init__(programme, dossier, env)
        self.fenetre = self.attendre_fenetre()

    def etat(self):
        return f": {self.mes_fenetres()}"

    def mes_fenetres(self):
        return [f for f in self.weston.fenetres() if f.pid == self.pid]

    def attendre_fenetre(self, delai=20):
        """The main window, once weston shows it."""
        def principale():
            if not self.vivant():
                raise AssertionError("trivole ended before showing its window: " + self.sortie())
            return next((f for f in self.mes_fenetres() if not f.menu and f.titre.startswith("TRIVOLE ")), None)
        return attendre(principale, delai, lambda: f"no TRIVOLE window on weston within {delai} s: "
                        f"{self.weston.fenetres()} {self.sortie()}")

    # -- where the window's own pixels are on the screen

    def origine(self):
        """The screen position of the window's pixel 0, 0. Qt draws the
        window's frame itself on Wayland: a title bar above, an even border
        on the three other sides, all inside the frame weston reports."""
        f = self.fenetre
        bord = (f.largeur - FENETRE[0]) // 2
        haut = f.hauteur - FENETRE[1] - bord
        if f.largeur - FENETRE[0] != 2 * bord or bord < 0 or haut < bord:
            raise AssertionError(f"the frame {f} does not hold the {FENETRE[0]}x{FENETRE[1]} window")
        return f.x + bord, f.y + haut

    def a_l_ecran(self, x, y):
        ox, oy = self.origine()
        return ox + x, oy + y

    def cliquer(self, x, y):
        self.weston.cliquer(*self.a_l_ecran(x, y))

    def centre_de_bouton(self, nom):
        g, h, l, t = BOUTONS[nom][0]
        return g + l // 2, h + t // 2

    def cliquer_bouton(self, nom):
        self.cliquer(*self.centre_de_bouton(nom))

    def cliquer_case(self, point):
        """A click on an empty point's clickable inside (the large layout)."""
        gauche, haut = LOGES[point][:2]
        self.cliquer(gauche + 22, haut + 22)

    def quitter_oui(self):
        """"Quitter", then "OUI" on the exit panel. The panel shows as the
        click on "Quitter" is handled, and the game handles its clicks in
        the order they come."""
        self.cliquer_bouton("Quitter")
        self.cliquer(ADIEU[0] + OUI[0] + OUI[2] // 2, ADIEU[1] + OUI[1] + OUI[3] // 2)

    def deplacer(self, x, y, delai=10):
        """Drags the window by its title bar until its frame stands at x, y,
        as a person moves a window: the title bar asks weston to move it,
        and weston's move follows the pointer while the button is down."""
        f = self.fenetre
        prise = (f.x + f.largeur // 3, f.y + (self.origine()[1] - f.y) // 2)
        self.weston.pointer(*prise)
        self.weston.bouton(True)
        cible = (prise[0] + x - f.x, prise[1] + y - f.y)
        # The move starts when weston has the window's request: the pointer
        # goes on moving to the target until the window follows.
        fin = time.monotonic() + delai
        pas = 0
        while True:
            pas += 1
            self.weston.pointer(cible[0] + pas % 2, cible[1])
            self.weston.pointer(*cible)
            self.fenetre = self.attendre_fenetre()
            if (self.fenetre.x, self.fenetre.y) == (x, y):
                break
            if time.monotonic() > fin:
                self.weston.bouton(False)
                raise AssertionError(f"the window did not follow its title bar: {self.fenetre}")
            time.sleep(0.02)
        self.weston.bouton(False)

    # -- the report

    def attendre_lignes(self, attendues, delai=10):
        def lues():
            if not self.vivant() and self.lignes() != attendues:
                raise AssertionError(f"trivole ended; the report reads {self.lignes()}: {self.sortie()}")
            return self.lignes() == attendues
        attendre(lues, delai, lambda: f"after {delai} s the report reads {self.lignes()}, expected {attendues}")

