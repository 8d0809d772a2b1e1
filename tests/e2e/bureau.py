"""The desk the end-to-end tests sit at: a private X server (with openbox
on it where a case asks for a window manager, GESTIONNAIRE), the real
`trivole` program started in a scratch directory, clicks and keys sent with
xdotool, pixels read back from the server, and RAPPORT.TXT watched as the
game writes it.

Every wait polls with a deadline for the report's lines or the screen's
state; nothing sleeps longer than a poll step, except between two clicks on
one spot, which must not make a double click. Processes are ended by the id
they were started with.
"""

import ctypes
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

# The control tables of the window, in window pixels: points (large left,
# top, small left, top), the four big buttons, the level scroll bar, the exit
# panel and its "OUI" button.
LOGES = [
    (288, 8, 232, 8), (512, 8, 400, 8), (512, 232, 400, 176), (512, 456, 400, 344),
    (288, 456, 232, 344), (64, 456, 64, 344), (64, 232, 64, 176), (64, 8, 64, 8),
    (288, 80, 232, 64), (440, 80, 344, 64), (440, 232, 344, 176), (440, 384, 344, 288),
    (288, 384, 232, 288), (136, 384, 120, 288), (136, 232, 120, 176), (136, 80, 120, 64),
    (288, 152, 232, 120), (368, 152, 288, 120), (368, 232, 288, 176), (368, 312, 288, 232),
    (288, 312, 232, 232), (208, 312, 176, 232), (208, 232, 176, 176), (208, 152, 176, 120),
]
BOUTONS = {  # large rectangle, small rectangle
    "Départ": ((632, 240, 141, 57), (505, 192, 116, 46)),
    "Aide": ((632, 312, 141, 57), (505, 250, 116, 46)),
    "AFFICHAGE": ((632, 384, 141, 57), (505, 308, 116, 46)),
    "Quitter": ((632, 456, 141, 57), (505, 364, 116, 46)),
}
SCROLL_NIVEAU = ((672, 96, 57, 17), (536, 88, 57, 17))
ADIEU = (472, 344)            # the exit panel, the same in both layouts
OUI = (40, 67, 87, 33)        # inside the panel

FENETRE = (794, 544)
INTERVALLE_DOUBLE_CLIC = 0.5  # seconds; Qt's default is 400 ms
FOND_PLATEAU = (128, 192, 192)  # a piece standing on a point
DISQUE_BLEU = (0, 0, 255)
DISQUE_ROUGE = (255, 0, 0)


def taille_pion(mini):
    return 30 if mini else 40


def haut_de_case(slot, mini):
    return 8 + (48 if mini else 56) * slot


def colonne(droite, mini):
    return (456 if mini else 564) if droite else 12


class Indisponible(Exception):
    """What a desk needs cannot be had on this machine: a program that is
    not installed, a display server that does not start, a library that does
    not load. The message is one line that names the cause and the package
    that brings what is missing; `details` keeps the end of what the failing
    program said. lance.py fails the case with that line, or skips it where
    TRIVOLE_E2E_SKIP=1 asked for it."""

    def __init__(self, cause, paquets, details=""):
        super().__init__(f"{cause} [needs {paquets}, which ./build.sh test installs]")
        self.details = "\n".join(details.splitlines()[-20:])


def attendre(condition, delai, message, pas=0.05):
    """Polls `condition` every `pas` seconds until it returns something
    true, which it returns; fails after `delai` seconds with `message` (a
    text, or a function that makes it then)."""
    fin = time.monotonic() + delai
    while True:
        valeur = condition()
        if valeur:
            return valeur
        if time.monotonic() > fin:
            raise AssertionError(message() if callable(message) else message)
        time.sleep(pas)


def derniere_ligne(texte):
    """The last non-blank line of what a program said, for a one-line cause."""
    lignes = [l.strip() for l in texte.splitlines() if l.strip()]
    return lignes[-1] if lignes else "it said nothing"


def _finir_avec_le_test():
    """In the child, before exec: a SIGTERM when the test process dies, so
    that a test killed on a timeout leaves no X server or program behind."""
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def _environnement_propre():
    """The test's environment without what would tie a child to another
    session, display or toolkit setting, nor point Debian's Python at
    another Python's modules."""
    return {k: v for k, v in os.environ.items()
            if not k.startswith(("QT_", "DBUS_", "AT_SPI_", "XDG_", "GTK_"))
            and k not in ("SESSION_MANAGER", "WAYLAND_DISPLAY", "DISPLAY", "HOME", "NO_AT_BRIDGE",
                          "PYTHONHOME", "PYTHONPATH", "VIRTUAL_ENV")}


def _arreter(processus, delai=5):
    """SIGTERM, then SIGKILL after `delai` seconds; the exit status."""
    if processus.poll() is None:
        processus.send_signal(signal.SIGTERM)
        try:
            processus.wait(timeout=delai)
        except subprocess.TimeoutExpired:
            processus.kill()
            processus.wait()
    return processus.returncode


def _trouver(programme, paquet):
    chemin = shutil.which(programme)
    if chemin is None:
        raise Indisponible(f"{programme} is not on the PATH", paquet)
    return chemin


# ---------------------------------------------------------------- X server


class _XImage(ctypes.Structure):
    _fields_ = [
        ("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
        ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
        ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
        ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
        ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
        ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong),
    ]


class Image:
    """A copy of part of the screen; pixel() takes screen coordinates."""

    def __init__(self, x, y, largeur, hauteur, octets, par_ligne):
        self.x, self.y, self.largeur, self.hauteur = x, y, largeur, hauteur
        self._octets = octets
        self._par_ligne = par_ligne

    def pixel(self, x, y):
        dx, dy = x - self.x, y - self.y
        if not (0 <= dx < self.largeur and 0 <= dy < self.hauteur):
            raise IndexError(f"pixel {x}, {y} lies outside the screen")
        o = dy * self._par_ligne + dx * 4
        b = self._octets
        return (b[o + 2], b[o + 1], b[o])


class ServeurX:
    """Xvfb on a display number it picks itself (-displayfd), one screen of
    the given size in true colour, ended by its process id."""

    def __init__(self, largeur, hauteur):
        self.largeur, self.hauteur = largeur, hauteur
        xvfb = _trouver("Xvfb", "the package xvfb")
        lecture, ecriture = os.pipe()
        try:
            self.processus = subprocess.Popen(
                [xvfb, "-displayfd", str(ecriture), "-screen", "0", f"{largeur}x{hauteur}x24",
                 "-noreset", "-nolisten", "tcp"],
                pass_fds=(ecriture,), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                stderr=subprocess.PIPE, preexec_fn=_finir_avec_le_test)
        except OSError as e:
            os.close(lecture)
            os.close(ecriture)
            raise Indisponible(f"Xvfb cannot be started: {e}", "the package xvfb") from None
        os.close(ecriture)
        numero = b""
        fin = time.monotonic() + 20
        os.set_blocking(lecture, False)
        while not numero.endswith(b"\n") and time.monotonic() < fin and self.processus.poll() is None:
            try:
                morceau = os.read(lecture, 16)
            except BlockingIOError:
                time.sleep(0.01)
                continue
            if not morceau:
                break
            numero += morceau
        os.close(lecture)
        if not numero.strip().isdigit():
            erreurs = self._arreter_et_lire()
            raise Indisponible(f"Xvfb did not start: {derniere_ligne(erreurs)}", "the package xvfb", erreurs)
        self.display = ":" + numero.strip().decode()
        self._ouvrir_connexion()

    def _ouvrir_connexion(self):
        try:
            self._x11 = ctypes.CDLL("libX11.so.6")
        except OSError as e:
            self._arreter_et_lire()
            raise Indisponible(f"libX11 cannot be loaded: {e}", "the package libx11-6") from None
        x = self._x11
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XGetImage.restype = ctypes.POINTER(_XImage)
        x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x.XDestroyImage.argtypes = [ctypes.POINTER(_XImage)]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self._connexion = x.XOpenDisplay(self.display.encode())
        if not self._connexion:
            erreurs = self._arreter_et_lire()
            raise Indisponible(f"the X server Xvfb {self.display} refuses connections", "the package xvfb",
                               erreurs)
        self._racine = x.XDefaultRootWindow(self._connexion)

    def _arreter_et_lire(self):
        if self.processus.poll() is None:
            self.processus.send_signal(signal.SIGTERM)
        try:
            _, erreurs = self.processus.communicate(timeout=10)
        except subprocess.TimeoutExpired:
            self.processus.kill()
            _, erreurs = self.processus.communicate()
        return (erreurs or b"").decode(errors="replace")

    def capture(self, x=0, y=0, largeur=None, hauteur=None):
        """The screen's pixels in the rectangle, clipped to the screen."""
        largeur = min(largeur or self.largeur, self.largeur - x)
        hauteur = min(hauteur or self.hauteur, self.hauteur - y)
        ZPixmap = 2
        image = self._x11.XGetImage(self._connexion, self._racine, x, y, largeur, hauteur,
                                    0xFFFFFFFF, ZPixmap)
        if not image:
            raise RuntimeError("XGetImage failed")
        try:
            i = image.contents
            if i.bits_per_pixel != 32 or i.red_mask != 0xFF0000 or i.byte_order != 0:
                raise RuntimeError("the screen is not 32-bit BGRX true colour")
            octets = ctypes.string_at(i.data, i.bytes_per_line * i.height)
            return Image(x, y, largeur, hauteur, octets, i.bytes_per_line)
        finally:
            self._x11.XDestroyImage(image)

    def arreter(self):
        if getattr(self, "_connexion", None):
            self._x11.XCloseDisplay(self._connexion)
            self._connexion = None
        self._arreter_et_lire()


# ---------------------------------------------------------------- xdotool


def xdotool(serveur, *arguments, attendre=10):
    r = subprocess.run([_trouver("xdotool", "the package xdotool"), *map(str, arguments)], capture_output=True,
                       text=True, env=dict(os.environ, DISPLAY=serveur.display), timeout=attendre)
    return r.returncode, r.stdout


def fenetres_visibles(serveur, pid):
    """The mapped windows of a process, by its _NET_WM_PID."""
    code, sortie = xdotool(serveur, "search", "--onlyvisible", "--pid", pid)
    return [int(w) for w in sortie.split()] if code == 0 else []


def nom_de_fenetre(serveur, fenetre):
    code, sortie = xdotool(serveur, "getwindowname", fenetre)
    return sortie.rstrip("\n") if code == 0 else None


# ---------------------------------------------------------------- report file


def lignes_du_rapport(octets):
    """The report's lines as text; every line must end with CR LF."""
    if octets and not octets.endswith(b"\r\n"):
        raise AssertionError(f"the report does not end with CR LF: {octets[-40:]!r}")
    morceaux = octets.split(b"\r\n")[:-1]
    for m in morceaux:
        if b"\r" in m or b"\n" in m:
            raise AssertionError(f"a line of the report holds a lone CR or LF: {m!r}")
    return [m.decode("cp1252") for m in morceaux]


def en_octets(lignes):
    return b"".join(l.encode("cp1252") + b"\r\n" for l in lignes)


COUP_ROUGE = re.compile(r"^(?:ROUGE pose un pion en +(\d+)|ROUGE glisse un pion de +\d+ à +(\d+)"
                        r"|Un pion ROUGE saute de +\d+ à +(\d+))\.$")


def arrivee_rouge(ligne):
    """The point a red move line sends its piece to, or None."""
    m = COUP_ROUGE.match(ligne)
    return None if m is None else int(next(g for g in m.groups() if g is not None))


# ---------------------------------------------------------------- the program


class Programme:
    """The program `trivole` started in `dossier` with the environment
    `env`, what it prints kept in a file, its report read back. The desks of
    each display server start it their way."""

    def __init__(self, programme, dossier, env):
        self.dossier = dossier
        self.rapport = os.path.join(dossier, "RAPPORT.TXT")
        # What the program prints goes to a file, where a flood cannot block it.
        self._journal = tempfile.NamedTemporaryFile(prefix="sortie-", suffix=".txt", dir=dossier, delete=False)
        self.processus = subprocess.Popen([programme], cwd=dossier, env=env, stdin=subprocess.DEVNULL,
                                          stdout=self._journal, stderr=subprocess.STDOUT,
                                          preexec_fn=_finir_avec_le_test)

    @property
    def pid(self):
        return self.processus.pid

    def vivant(self):
        return self.processus.poll() is None

    def etat(self):
        """What a failure message adds about the program's windows."""
        return ""

    def attendre_fin(self, delai=10):
        try:
            return self.processus.wait(timeout=delai)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"trivole still runs {delai} s later{self.etat()}") from None

    def sortie(self):
        """What the program has printed so far."""
        with open(self._journal.name, "rb") as f:
            return f.read().decode(errors="replace")

    def arreter(self):
        if self.vivant():
            self.processus.send_signal(signal.SIGCONT)  # a program stopped by the test ends too
            self.processus.send_signal(signal.SIGTERM)
            try:
                self.processus.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.processus.kill()
                self.processus.wait()
        self._journal.close()

    def lire_rapport(self):
        try:
            with open(self.rapport, "rb") as f:
                return f.read()
        except FileNotFoundError:
            return None

    def lignes(self):
        """The report's complete lines so far: a group being written may
        end half-way through a line, which is left out."""
        octets = self.lire_rapport() or b""
        fin = octets.rfind(b"\r\n")
        return lignes_du_rapport(octets[:fin + 2] if fin >= 0 else b"")


def verifier_sans_affichage(test, env, dossier):
    """Runs the program where no display answers: it must say so in one
    French line on standard error, print nothing else and end with status 1.
    Returns that line."""
    fin = subprocess.run([programme()], cwd=dossier, env=env, stdin=subprocess.DEVNULL, capture_output=True,
                         timeout=20)
    erreurs = fin.stderr.decode("utf-8")
    test.assertEqual(fin.returncode, 1, erreurs)
    test.assertEqual(fin.stdout, b"")
    test.assertEqual(erreurs.count("\n"), 1, erreurs)
    test.assertTrue(erreurs.startswith("trivole : la fenêtre du jeu ne peut pas s'ouvrir"), erreurs)
    return erreurs


class Trivole(Programme):
    """The program `trivole`, started in `dossier` with its settings under
    `config` (XDG_CONFIG_HOME), on `serveur`. `environnement` adds to its
    environment, or takes out the names it maps to None (the session bus of
    the accessibility tests)."""

    def __init__(self, serveur, programme, dossier, config, attendre_fenetre=True, environnement=None):
        self.serveur = serveur
        self.boites_fermees = []   # titles of the message boxes answered, in order
        runtime = tempfile.mkdtemp(prefix="run-", dir=dossier)
        os.chmod(runtime, 0o700)
        env = {k: v for k, v in os.environ.items()
               if not k.startswith("QT_") and k not in ("SESSION_MANAGER", "WAYLAND_DISPLAY")}
        env.update(DISPLAY=serveur.display, QT_QPA_PLATFORM="xcb", XDG_CONFIG_HOME=config,
                   XDG_RUNTIME_DIR=runtime, HOME=os.path.join(dossier, "maison"))
        for nom, valeur in (environnement or {}).items():
            if valeur is None:
                env.pop(nom, None)
            else:
                env[nom] = valeur
        super().__init__(programme, dossier, env)
        self.fenetre = None
        self.x = self.y = 0
        self.mini = serveur.largeur * 15 < 12000
        self.decalage = {}  # point -> offset of the piece standing on it
        self._dernier_clic = None
        if attendre_fenetre:
            self.attendre_fenetre()

    # -- process

    def geler(self):
        """Stops the program where it stands (SIGSTOP): its timers wait, and
        whatever the person does meanwhile queues up in the X server."""
        os.kill(self.pid, signal.SIGSTOP)

    def degeler(self):
        os.kill(self.pid, signal.SIGCONT)

    # -- window

    def attendre_fenetre(self, delai=20):
        """Waits for the main window to be mapped and painted."""
        fin = time.monotonic() + delai
        while time.monotonic() < fin:
            if not self.vivant():
                raise AssertionError("trivole ended before showing its window: " + self.sortie())
            code, sortie = xdotool(self.serveur, "search", "--onlyvisible", "--name", "^TRIVOLE ")
            if code == 0 and sortie.split():
                self.fenetre = int(sortie.split()[0])
                break
            time.sleep(0.05)
        else:
            raise AssertionError(f"no TRIVOLE window within {delai} s")
        code, sortie = xdotool(self.serveur, "getwindowgeometry", self.fenetre)
        m = re.search(r"Position: (-?\d+),(-?\d+)", sortie)
        if code != 0 or m is None:
            raise AssertionError("the window's position cannot be read: " + sortie)
        self.x, self.y = int(m.group(1)), int(m.group(2))
        # The surface is painted once at start-up: column 0 carries the band.
        attendu = (9, 0, 246) if self.mini else (25, 0, 230)
        self.attendre(lambda: self.pixel(0, 100) == attendu, delai,
                      lambda: f"the background never showed: pixel 0, 100 is {self.pixel(0, 100)}")

    def capture(self):
        return self.serveur.capture(self.x, self.y, *FENETRE)

    def pixel(self, x, y, image=None):
        """The colour at a window pixel."""
        return (image or self.serveur.capture(self.x + x, self.y + y, 1, 1)).pixel(self.x + x, self.y + y)

    def attendre(self, condition, delai, message):
        attendre(condition, delai, message, pas=0.01)

    # -- clicks, at window pixels

    def cliquer(self, x, y):
        # A second click on the same spot within the double-click time is
        # the second half of a double click, which the window counts once;
        # a person who means two clicks there waits a little between them.
        if self._dernier_clic is not None:
            (x0, y0), quand = self._dernier_clic
            reste = INTERVALLE_DOUBLE_CLIC - (time.monotonic() - quand)
            if abs(x - x0) + abs(y - y0) <= 10 and reste > 0:
                time.sleep(reste)
        self._dernier_clic = ((x, y), time.monotonic())
        code, sortie = xdotool(self.serveur, "mousemove", self.x + x, self.y + y, "click", "1")
        if code != 0:
            raise AssertionError(f"xdotool could not click at {x}, {y}: {sortie}")

    def cliquer_en_rafale(self, positions):
        """Several clicks in one run of xdotool, at window pixels, as fast
        as it sends them."""
        commandes = []
        for x, y in positions:
            commandes += ["mousemove", self.x + x, self.y + y, "click", "1"]
        code, sortie = xdotool(self.serveur, *commandes, attendre=60)
        if code != 0:
            raise AssertionError(f"xdotool could not click: {sortie}")
        self._dernier_clic = (positions[-1], time.monotonic())

    def centre_de_bouton(self, nom):
        g, h, l, t = BOUTONS[nom][1 if self.mini else 0]
        return g + l // 2, h + t // 2

    def centre_de_case(self, point):
        """Where a click on a point lands: on the piece standing there when
        there is one (its left and top plus half its size), else on the
        point's clickable inside."""
        gauche, haut = LOGES[point][2:] if self.mini else LOGES[point][:2]
        d = self.decalage.get(point, 2)
        demi = taille_pion(self.mini) // 2
        return gauche + d + demi, haut + d + demi

    def cliquer_case(self, point):
        self.cliquer(*self.centre_de_case(point))

    def cliquer_bouton(self, nom):
        self.cliquer(*self.centre_de_bouton(nom))

    def cliquer_fleche_niveau(self, droite):
        """One click on an arrow of the level scroll bar."""
        g, h, l, t = SCROLL_NIVEAU[1 if self.mini else 0]
        self.cliquer(g + l - 4 if droite else g + 4, h + t // 2)

    def quitter_oui(self):
        """"Quitter", then "OUI" on the exit panel once it shows."""
        self.cliquer_bouton("Quitter")
        x, y = ADIEU[0] + OUI[0] + OUI[2] // 2, ADIEU[1] + OUI[1] + OUI[3] // 2
        self.attendre(lambda: self.pixel(ADIEU[0] + 5, ADIEU[1] + 5) == (0, 255, 255), 10,
                      "the exit panel did not show")
        self.cliquer(x, y)

    # -- message boxes

    def boites(self):
        return [w for w in fenetres_visibles(self.serveur, self.pid) if w != self.fenetre]

    def repondre_boite(self, boite):
        """OK on a message box. Without a window manager nothing gives a new
        window the keyboard: the box is given the focus first."""
        titre = nom_de_fenetre(self.serveur, boite)
        code, sortie = xdotool(self.serveur, "windowfocus", "--sync", boite)
        if code != 0:
            raise AssertionError(f"the box {boite} cannot take the focus: {sortie}")
        xdotool(self.serveur, "key", "Return")
        self.attendre(lambda: boite not in self.boites() or not self.vivant(), 10,
                      f"the box \"{titre}\" did not close on Return")
        self.boites_fermees.append(titre)

    def attendre_boite(self, delai=10):
        fin = time.monotonic() + delai
        while time.monotonic() < fin:
            b = self.boites()
            if b:
                return b[0]
            if not self.vivant():
                raise AssertionError("trivole ended while a box was awaited")
            time.sleep(0.02)
        raise AssertionError(f"no message box within {delai} s")

    # -- the report

    def attendre_lignes(self, attendues, delai=10, repondre=True):
        """Waits until the report reads exactly `attendues`, answering any
        message box that comes up meanwhile (unless `repondre` is False: the
        case answers them its own way). Fails at once when the report strays
        from them."""
        fin = time.monotonic() + delai
        while True:
            lues = self.lignes()
            if lues == attendues and en_octets(lues) == (self.lire_rapport() or b""):
                return
            if lues != attendues[:len(lues)]:
                raise AssertionError(self._ecart(attendues, lues))
            for b in self.boites() if repondre else ():
                self.repondre_boite(b)
            if time.monotonic() > fin:
                raise AssertionError(f"after {delai} s " + self._ecart(attendues, lues))
            if not self.vivant():
                raise AssertionError("trivole ended; " + self._ecart(attendues, lues))
            time.sleep(0.01)

    @staticmethod
    def _ecart(attendues, lues):
        n = next((i for i, (a, b) in enumerate(zip(attendues, lues)) if a != b), min(len(attendues), len(lues)))
        return (f"the report differs from line {n + 1}:\n  expected {attendues[n:n + 4]}\n"
                f"  read     {lues[n:n + 4]}")

    # -- the computer's move

    def rouge_pose(self, point):
        """Whether a red piece stands at rest on `point`, at the point's left
        and top plus 2: its disc red, its square's corners in the board
        colour, and the point's border uncovered all round. A piece still on
        its way never passes: one tick before the end it is a few pixels off,
        over the border on one side."""
        s = taille_pion(self.mini)
        gauche, haut = LOGES[point][2:] if self.mini else LOGES[point][:2]
        g, h = gauche + 2, haut + 2
        i = self.serveur.capture(self.x + gauche, self.y + haut, s + 4, s + 4)

        def p(x, y):
            return i.pixel(self.x + x, self.y + y)

        return (p(g + s // 2, h + s // 2) == DISQUE_ROUGE
                and p(g, h) == FOND_PLATEAU and p(g + s - 1, h + s - 1) == FOND_PLATEAU
                and p(g - 1, h + s // 2) != FOND_PLATEAU and p(g + s, h + s // 2) != FOND_PLATEAU
                and p(g + s // 2, h - 1) != FOND_PLATEAU and p(g + s // 2, h + s) != FOND_PLATEAU)

    def rouge_en_reserve(self, slot):
        """Whether red's piece of reserve slot `slot` stands at rest there:
        its disc red to within three pixels of its square's sides, and no
        red just outside them. One step of a move takes a piece five pixels
        or more away, over one side and short of the other."""
        s = taille_pion(self.mini)
        g, h = colonne(True, self.mini), haut_de_case(slot, self.mini)
        i = self.serveur.capture(self.x + g - 1, self.y + h - 1, s + 2, s + 2)

        def p(x, y):
            return i.pixel(self.x + x, self.y + y)

        m = s // 2
        return (all(p(x, y) == DISQUE_ROUGE for x, y in ((g + 3, h + m), (g + s - 4, h + m), (g + m, h + 3),
                                                          (g + m, h + s - 4)))
                and not any(p(x, y) == DISQUE_ROUGE for x, y in ((g - 1, h + m), (g + s, h + m), (g + m, h - 1),
                                                                  (g + m, h + s))))

    def attendre_rouge_pose(self, point, delai=10):
        """Waits for the computer's piece to come to rest on `point`."""
        self.attendre(lambda: self.rouge_pose(point), delai,
                      f"the red piece never came to rest on point {point}")

    def agir(self, action):
        """One action of the person: "depart", "case P" (a click on point P,
        or on the piece standing there: "bleu P" to choose a blue piece,
        "rouge P" to capture a red one), "niveau+" or "niveau-" (an arrow of
        the level scroll bar), "oui" ("Quitter", then "OUI")."""
        mot, _, point = action.partition(" ")
        if mot == "depart":
            self.cliquer_bouton("Départ")
        elif mot in ("case", "bleu", "rouge"):
            self.cliquer_case(int(point))
        elif mot in ("niveau+", "niveau-"):
            self.cliquer_fleche_niveau(mot == "niveau+")
        elif mot == "oui":
            self.quitter_oui()
        else:
            raise ValueError(f"unknown action {action!r}")

    def jouer(self, etapes, attendues):
        """Plays `etapes`, each an action and the report lines it brings,
        computer's reply included; `attendues`, the report so far, grows
        with them. After each step the computer's piece is let come to rest
        before the next click."""
        for action, lignes in etapes:
            self.agir(action)
            attendues.extend(lignes)
            self.attendre_lignes(attendues)
            arrivees = [a for a in map(arrivee_rouge, lignes) if a is not None]
            if arrivees:
                self.attendre_rouge_pose(arrivees[-1])
            self.suivre(lignes)

    def suivre(self, lignes):
        """Keeps track of where each piece stands on its point, from the
        report's lines: at +2 after a placement or a red move, +1 after a
        blue slide or jump."""
        for l in lignes:
            m = re.match(r"^(?: BLEU|ROUGE) pose un pion en +(\d+)\.$", l)
            if m:
                self.decalage[int(m.group(1))] = 2
                continue
            m = re.match(r"^(.*) (?:glisse un pion de|saute de) +(\d+) à +(\d+)\.$", l)
            if m:
                self.decalage.pop(int(m.group(2)), None)
                self.decalage[int(m.group(3))] = 1 if "BLEU" in m.group(1) else 2
                continue
            m = re.match(r"^le pion de la case (\d+) est confisqué\.$", l)
            if m:
                self.decalage.pop(int(m.group(1)), None)


def programme():
    """The program under test, from the environment the test command sets."""
    chemin = os.environ.get("TRIVOLE")
    if not chemin or not os.access(chemin, os.X_OK):
        raise RuntimeError("TRIVOLE must name the program trivole (the test command sets it)")
    return chemin


def premiere_partie():
    """The report of the program's first run, a string a line, as the tests'
    data file holds it (tests/donnees/premiere_partie.txt, which the test
    command names in TRIVOLE_PREMIERE_PARTIE)."""
    chemin = os.environ.get("TRIVOLE_PREMIERE_PARTIE")
    if not chemin:
        raise RuntimeError("TRIVOLE_PREMIERE_PARTIE must name the first run's report (the test command sets it)")
    with open(chemin, encoding="utf-8") as f:
        return f.read().splitlines()


class CasBureau(unittest.TestCase):
    """A test with its own X server of the given screen size and a scratch
    directory; `lancer` starts the program there."""

    ECRAN = (1280, 800)
    GESTIONNAIRE = False  # a window manager (openbox) on the display

    def setUp(self):
        self.programme = programme()
        # Every click goes through xdotool: missing, it fails the case here
        # rather than at its first click.
        _trouver("xdotool", "the package xdotool")
        self.serveur = ServeurX(*self.ECRAN)
        self.addCleanup(self.serveur.arreter)
        self.dossier = tempfile.mkdtemp(prefix="trivole-e2e-")
        self.addCleanup(shutil.rmtree, self.dossier, True)
        self.config = os.path.join(self.dossier, "config")
        os.makedirs(self.config)
        if self.GESTIONNAIRE:
            self._lancer_openbox()

    def _lancer_openbox(self):
        """openbox on the case's display, once it manages it: the root
        window names a window manager."""
        openbox = _trouver("openbox", "the package openbox")
        config = os.path.join(self.dossier, "openbox")
        os.makedirs(config, mode=0o700, exist_ok=True)
        env = dict(_environnement_propre(), DISPLAY=self.serveur.display, HOME=self.dossier, XDG_CONFIG_HOME=config)
        processus = subprocess.Popen([openbox, "--sm-disable"], stdin=subprocess.DEVNULL,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env,
                                     preexec_fn=_finir_avec_le_test)
        self.addCleanup(_arreter, processus)

        def gere():
            if processus.poll() is not None:
                raise AssertionError(f"openbox ended ({processus.returncode}) as it started")
            r = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True, text=True,
                               env=dict(os.environ, DISPLAY=self.serveur.display))
            return "window id" in r.stdout
        attendre(gere, 20, "openbox did not take the display within 20 s")

    @property
    def fichier_reglages(self):
        return os.path.join(self.config, "trivole", "trivole.ini")

    def ecrire_reglages(self, niveau, qui):
        os.makedirs(os.path.dirname(self.fichier_reglages), exist_ok=True)
        with open(self.fichier_reglages, "w", encoding="utf-8") as f:
            f.write(f"[Config]\nNiveau={niveau}\nQui={qui}\n")

    def lire_reglages(self):
        with open(self.fichier_reglages, encoding="utf-8") as f:
            return dict(l.strip().split("=", 1) for l in f if "=" in l)

    def lancer(self, **options):
        jeu = Trivole(self.serveur, self.programme, self.dossier, self.config, **options)
        self.addCleanup(jeu.arreter)
        return jeu
