"""The accessibility desk: the real program under its own Xvfb (bureau.py)
and a private session bus, read through the accessibility bus (AT-SPI) as an
assistive tool reads it, and heard through Debian's screen reader Orca.

How it fits together, for each case:

1. Xvfb, as for every end-to-end case (CasBureau).
2. A session bus of its own: `dbus-run-session -- sh -c '<print the
   address>; exec cat'`. The shell prints DBUS_SESSION_BUS_ADDRESS and then
   waits on its standard input, which the test holds: closing it ends the
   shell, and dbus-run-session then ends its dbus-daemon. The session bus
   starts at-spi2-core's bus launcher (at-spi-bus-launcher, which starts the
   accessibility bus and its registry) by itself, through the activation of
   `org.a11y.Bus`, the first time anyone asks for it. The bus's processes
   get DISPLAY (the launcher, once it has started the accessibility bus,
   puts its address on the X root window too), a private XDG_RUNTIME_DIR,
   HOME and XDG directories, GSETTINGS_BACKEND=memory (no dconf daemon,
   nothing written) and a marker variable, TRIVOLE_E2E_SEANCE, unique to the
   case: after the case, any process that still carries it is ended by its
   id and the case fails, since something was left running.
3. The probe (atspi_sonde.py). python3-pyatspi serves Debian's own Python,
   /usr/bin/python3, which need not be the `python3` the tests run under
   (a pyenv one may come first on the PATH). So the part that talks AT-SPI
   is a separate, long-lived process, started with the interpreter that the
   test command names in TRIVOLE_PYTHON_ATSPI (CMake picks the first of
   /usr/bin/python3 and the tests' own Python that imports pyatspi), else
   /usr/bin/python3. It gets the session bus's address in its environment
   and answers requests in JSON, one line each way (see its docstring).
   Objects come back as plain dicts: ref (a handle the probe keeps, tied to
   the object, not to its place in the tree), role, name, description,
   states, interfaces, extents (screen pixels), actions, value, text, and
   the children when asked for. A pyatspi that cannot be imported fails the
   case, naming the package python3-pyatspi (or skips it where
   TRIVOLE_E2E_SKIP=1 asks for that, as for every end-to-end case).
4. The screen reader's flag: before the program starts, the probe sets
   `org.a11y.Status` `ScreenReaderEnabled` to true on `org.a11y.Bus`, as a
   screen reader does (class attribute DRAPEAU; a case that wants the bus
   without the flag sets it to False). Qt reads it when it starts and then
   exposes its tree on the accessibility bus. Without it the program does
   not show on the bus at all, even where the accessibility bus runs and
   its address is on the root window (Qt 6.4, tried).
5. The program, with the session bus's address (and no AT_SPI_BUS_ADDRESS
   from outside). With no window manager nothing gives its window the
   keyboard: `donner_le_clavier` does (`xdotool windowfocus --sync`), so that
   Qt reports it active and a screen reader follows its focus.
6. Orca, on demand (`lancer_orca`): Debian's /usr/bin/orca run by
   orca_isole.py under the same Python, on the same display and session bus,
   with `-d speech -e braille -d sound --debug-file F`, a private HOME and
   XDG directories (its settings are made afresh; it has no first-run
   dialog) and LC_ALL=C.UTF-8 (its own words in English). With speech off
   it still writes what it would say to F as `SPEECH OUTPUT: '...'` lines;
   `paroles()` returns them. Braille is on but there is no display: Orca
   still writes each line it would show as `BRAILLE LINE:  '...'`, then the
   part a display of 32 cells would show as `VISIBLE:  '...', cursor=N`;
   `braille()` returns them (each time it also fails to reach a display,
   through BrlAPI, and logs a traceback, which is harmless). `frappes()`
   cuts both by the keys Orca took in. orca_isole.py takes out the
   launcher's check for other Orcas of the same user, which would make
   parallel cases, or other people's tests on the machine, refuse each
   other; it also has Orca write its file line by line and end at once on
   SIGTERM (see its docstring).

What a case has (CasAccessible, beside CasBureau's):
    self.bus, self.sonde; lancer() (the program on the bus),
    donner_le_clavier(jeu), touches(*keys), application_du_jeu(jeu),
    lancer_orca() -> Orca.
Sonde: statut(), fixer_lecteur_d_ecran(), applications(), application(pid),
    noeud(ref, profondeur), arbre(ref), chercher(ref, role, nom, etats),
    focus(ref), agir(ref, action),
    action_au_rang(ref, rang), fixer_valeur(ref, valeur), ecouter(*types), evenements(depuis),
    attendre_application(pid), attendre_objet(ref, role, nom, etats),
    attendre_evenement(type, source, detail1, depuis).
Orca: paroles(), braille(), frappes(), attendre_dit(*textes, depuis), attendre_paroles(condition),
    attendre_braille(condition), journal(), arreter().
decrire(noeud) lays a tree out as text, for failure messages.

Every wait polls with a deadline; nothing sleeps longer than a poll step.
Every process is ended by the id it was started with, in the reverse order
of its start: Orca, the program, the probe, the session bus, Xvfb (the
processes the session bus started end with it; those with the marker that
do not are found by it, ended by their ids, and fail the case).
"""

import json
import os
import re
import select
import signal
import subprocess
import tempfile
import time
import uuid

from bureau import (CasBureau, Indisponible, _arreter, _environnement_propre, _finir_avec_le_test, _trouver,
                    attendre, derniere_ligne, xdotool)

ICI = os.path.dirname(os.path.abspath(__file__))
SONDE = os.path.join(ICI, "atspi_sonde.py")
ORCA_ISOLE = os.path.join(ICI, "orca_isole.py")
PYTHON_DEBIAN = "/usr/bin/python3"
PAQUET_PYATSPI = "the package python3-pyatspi"
PAQUET_BUS = "the packages dbus and dbus-bin"
PAQUET_ATSPI = "the package at-spi2-core"
PAQUET_ORCA = "the package orca"
MARQUE = "TRIVOLE_E2E_SEANCE"

# The longest an answer of the probe may take: a call to a busy application
# waits for it, within libatspi's own limits, which are shorter.
DELAI_DEMANDE = 40


def python_atspi():
    """The interpreter that has pyatspi: the one the test command names,
    else Debian's own."""
    return os.environ.get("TRIVOLE_PYTHON_ATSPI") or PYTHON_DEBIAN


def _dossier_prive(parent, nom):
    chemin = os.path.join(parent, nom)
    os.makedirs(chemin, mode=0o700, exist_ok=True)
    return chemin


def _lire_fichier(chemin):
    try:
        with open(chemin, "rb") as f:
            return f.read().decode(errors="replace")
    except FileNotFoundError:
        return ""


# ---------------------------------------------------------------- session bus


def _processus_marques(marque):
    """The live processes (not zombies) whose environment carries `marque`:
    [(pid, command name)]."""
    cle = f"{MARQUE}={marque}".encode() + b"\0"
    trouves = []
    for nom in os.listdir("/proc"):
        if not nom.isdigit() or int(nom) == os.getpid():
            continue
        try:
            with open(f"/proc/{nom}/environ", "rb") as f:
                if cle not in f.read() + b"\0":
                    continue
            with open(f"/proc/{nom}/stat", "rb") as f:
                stat = f.read().decode(errors="replace")
        except OSError:
            continue
        # "pid (comm) state ...": the command may hold spaces and parentheses.
        commande = stat[stat.index("(") + 1:stat.rindex(")")]
        if stat[stat.rindex(")") + 2:].startswith("Z"):
            continue
        trouves.append((int(nom), commande))
    return trouves


class BusDeSession:
    """A private session bus for one case (dbus-run-session), on the
    display of `serveur`; `env_client` is the environment a client of the
    bus starts with, `env_programme` what the program's adds."""

    def __init__(self, serveur, dossier):
        dbus_run_session = _trouver("dbus-run-session", PAQUET_BUS)
        self.marque = uuid.uuid4().hex
        self.dossier = tempfile.mkdtemp(prefix="bus-", dir=dossier)
        maison = _dossier_prive(self.dossier, "maison")
        self.env_client = _environnement_propre()
        self.env_client.update({
            "DISPLAY": serveur.display,
            "XDG_RUNTIME_DIR": _dossier_prive(self.dossier, "run"),
            "HOME": maison,
            "XDG_CONFIG_HOME": _dossier_prive(maison, ".config"),
            "XDG_DATA_HOME": _dossier_prive(maison, ".local/share"),
            "XDG_CACHE_HOME": _dossier_prive(maison, ".cache"),
            "GSETTINGS_BACKEND": "memory",
            MARQUE: self.marque,
        })
        self._erreurs = os.path.join(self.dossier, "dbus-run-session.txt")
        with open(self._erreurs, "wb") as erreurs:
            try:
                # Not ended by the test's death through a signal: its standard
                # input closing ends it, which lets dbus-run-session end its
                # dbus-daemon as well.
                self.processus = subprocess.Popen(
                    [dbus_run_session, "--", "/bin/sh", "-c",
                     'printf "%s\\n" "$DBUS_SESSION_BUS_ADDRESS"; exec cat >/dev/null'],
                    stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=erreurs, env=self.env_client)
            except OSError as e:
                raise Indisponible(f"dbus-run-session cannot be started: {e}", PAQUET_BUS) from None
        ligne = b""
        fin = time.monotonic() + 20
        while not ligne.endswith(b"\n") and time.monotonic() < fin:
            prets, _, _ = select.select([self.processus.stdout], [], [], 0.1)
            if prets:
                morceau = os.read(self.processus.stdout.fileno(), 4096)
                if not morceau:
                    break
                ligne += morceau
        self.adresse = ligne.decode(errors="replace").strip()
        if not self.adresse.startswith(("unix:", "tcp:")):
            self.fermer()
            erreurs = _lire_fichier(self._erreurs)
            raise Indisponible(f"dbus-run-session did not start a session bus: {derniere_ligne(erreurs)}",
                               PAQUET_BUS, erreurs)
        self.env_client["DBUS_SESSION_BUS_ADDRESS"] = self.adresse
        self.env_programme = {"DBUS_SESSION_BUS_ADDRESS": self.adresse, MARQUE: self.marque,
                              "AT_SPI_BUS_ADDRESS": None, "NO_AT_BRIDGE": None}

    def journal(self):
        """What dbus-run-session, its dbus-daemon and the services it
        started said."""
        return _lire_fichier(self._erreurs)

    def fermer(self):
        if self.processus.stdin and not self.processus.stdin.closed:
            self.processus.stdin.close()
        try:
            self.processus.wait(timeout=10)
        except subprocess.TimeoutExpired:
            _arreter(self.processus)
        if self.processus.stdout:
            self.processus.stdout.close()

    def restants(self):
        return _processus_marques(self.marque)

    def balayer(self, delai=10):
        """Once the bus is closed: waits for the processes of the session
        (the accessibility bus, its registry) to end by themselves, ends
        those still there after `delai` seconds, and returns them."""
        fin = time.monotonic() + delai
        while self.restants() and time.monotonic() < fin:
            time.sleep(0.05)
        restes = self.restants()
        for pid, _ in restes:
            try:
                os.kill(pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        fin = time.monotonic() + 3
        while self.restants() and time.monotonic() < fin:
            time.sleep(0.05)
        for pid, _ in self.restants():
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        return restes


# ---------------------------------------------------------------- the probe


class ErreurAccessibilite(AssertionError):
    """A request the probe could not carry out."""

    def __init__(self, message, genre):
        super().__init__(message)
        self.genre = genre


class Sonde:
    """The probe process (atspi_sonde.py) on the session bus `bus`. Every
    method is one request and returns what the probe read or did."""

    def __init__(self, bus, dossier):
        python = python_atspi()
        if not os.access(python, os.X_OK):
            raise Indisponible(f"{python}, Debian's Python that python3-pyatspi serves, is not there",
                               "the packages python3 and python3-pyatspi")
        self._erreurs = os.path.join(dossier, "sonde.txt")
        with open(self._erreurs, "wb") as erreurs:
            self.processus = subprocess.Popen(
                [python, SONDE], stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=erreurs,
                env=dict(bus.env_client, PYTHONDONTWRITEBYTECODE="1"), preexec_fn=_finir_avec_le_test)
        self._tampon = b""
        bonjour = self._lire_ligne(30)
        if not bonjour.get("pret"):
            self.fermer()
            if bonjour.get("manque") == "pyatspi":
                raise Indisponible(f"pyatspi cannot be imported by {python}: {bonjour.get('erreur')}",
                                   PAQUET_PYATSPI)
            raise AssertionError(f"the accessibility probe did not start: {bonjour}")

    def _lire_ligne(self, delai):
        fin = time.monotonic() + delai
        while b"\n" not in self._tampon:
            reste = fin - time.monotonic()
            if reste <= 0:
                raise AssertionError(f"the accessibility probe did not answer within {delai} s")
            prets, _, _ = select.select([self.processus.stdout], [], [], min(reste, 0.5))
            if prets:
                morceau = os.read(self.processus.stdout.fileno(), 65536)
                if not morceau:
                    self.processus.wait(timeout=10)
                    journal = _lire_fichier(self._erreurs)
                    return {"pret": False, "erreur": f"it ended ({self.processus.returncode}): "
                                                     f"{derniere_ligne(journal)}", "journal": journal}
                self._tampon += morceau
        ligne, self._tampon = self._tampon.split(b"\n", 1)
        return json.loads(ligne.decode())

    def demander(self, op, **arguments):
        """One request; its result. A failure raises ErreurAccessibilite,
        whose `genre` says what failed: "disparu" (the object is gone from
        the bus), "inconnu" (a ref the probe never handed out),
        "introuvable" (no action of that name), "dbus" (the bus refused)."""
        if self.processus.poll() is not None:
            raise AssertionError(f"the accessibility probe has ended: {derniere_ligne(_lire_fichier(self._erreurs))}")
        self.processus.stdin.write(json.dumps(dict(arguments, op=op)).encode() + b"\n")
        self.processus.stdin.flush()
        reponse = self._lire_ligne(DELAI_DEMANDE)
        if "pret" in reponse:
            raise AssertionError(f"the accessibility probe failed on {op}: {reponse['erreur']}")
        if not reponse["ok"]:
            raise ErreurAccessibilite(f"{op} {arguments}: {reponse['erreur']}{reponse.get('trace', '')}",
                                      reponse["genre"])
        return reponse["resultat"]

    def fermer(self):
        if self.processus.stdin and not self.processus.stdin.closed:
            try:
                self.processus.stdin.close()
            except BrokenPipeError:
                pass
        try:
            self.processus.wait(timeout=5)
        except subprocess.TimeoutExpired:
            _arreter(self.processus)
        self.processus.stdout.close()

    # -- the bus's status

    def statut(self):
        """org.a11y.Status: {"IsEnabled": bool, "ScreenReaderEnabled": bool}."""
        return self.demander("statut")

    def fixer_lecteur_d_ecran(self, valeur=True):
        """Sets ScreenReaderEnabled, as a screen reader does when it starts;
        the status after."""
        try:
            return self.demander("fixer_statut", propriete="ScreenReaderEnabled", valeur=valeur)
        except ErreurAccessibilite as e:
            if "org.a11y.Bus" in str(e) or e.genre == "dbus":
                raise Indisponible(f"the session bus cannot start org.a11y.Bus: {e}", PAQUET_ATSPI) from None
            raise

    # -- reading

    def applications(self):
        """The applications on the accessibility bus: [{ref, name, pid}]."""
        return self.demander("applications")

    def application(self, pid):
        """The application of process `pid` (its object, without children),
        or None."""
        for app in self.applications():
            if app["pid"] == pid:
                return self.noeud(app["ref"])
        return None

    def noeud(self, ref, profondeur=0):
        """One object: {ref, role, name, description, states, interfaces,
        nb_enfants, and where the object has them: extents [x, y, width,
        height] on the screen, actions [names], value {current, minimum,
        maximum, increment}, text}; with `enfants` down to `profondeur`
        levels (-1: all)."""
        return self.demander("noeud", ref=ref, profondeur=profondeur)

    def arbre(self, ref):
        """The object and everything under it."""
        return self.noeud(ref, -1)

    def chercher(self, ref, role=None, nom=None, etats=()):
        """The objects under `ref` (itself included), depth first, of that
        role, with that name and at least those states."""
        return self.demander("chercher", ref=ref, role=role, nom=nom, etats=list(etats))

    def focus(self, ref):
        """The deepest object under `ref` with the focused state, or None."""
        return self.demander("focus", ref=ref)

    # -- acting

    def agir(self, ref, action):
        """Does the object's action of that name; whether the application
        says it did."""
        return self.demander("action", ref=ref, nom=action)

    def action_au_rang(self, ref, rang):
        """Asks for the object's action of rank `rang` even where the object
        lists no such action, as a tool does that read the list before the
        object changed; whether the application says it did it (a refusal may
        also come as an ErreurAccessibilite of genre "dbus")."""
        return self.demander("action_au_rang", ref=ref, rang=rang)

    def fixer_valeur(self, ref, valeur):
        """Sets the value through the value interface; whether it took."""
        return self.demander("fixer_valeur", ref=ref, valeur=valeur)

    # -- events

    def ecouter(self, *types):
        """Starts keeping the events of those types ("object:state-changed:
        focused", "focus:", "window", "object:children-changed"...)."""
        return self.demander("ecouter", types=list(types))

    def evenements(self, depuis=0):
        """The events kept, from the `depuis`-th: [{n (its rank, from 0),
        type, source {ref, role, name}, detail1, detail2, any_data}]."""
        return self.demander("evenements", depuis=depuis)

    # -- waits

    def attendre_evenement(self, type_, source=None, detail1=None, depuis=0, delai=10):
        """The first event kept, from the `depuis`-th, of that type (and
        from the object of ref `source`, with that detail1), once there is
        one."""
        def trouve():
            for e in self.evenements(depuis):
                if e["type"] == type_ and (source is None or (e["source"] or {}).get("ref") == source) \
                        and (detail1 is None or e["detail1"] == detail1):
                    return e
            return None
        return attendre(trouve, delai, lambda: f"no {type_} event from {source} within {delai} s; "
                                               f"kept: {self.evenements(depuis)}")

    def attendre_application(self, pid, delai=20):
        """The application of process `pid` once it is on the bus."""
        return attendre(lambda: self.application(pid), delai,
                        lambda: f"no application of pid {pid} on the accessibility bus within {delai} s; "
                                f"there are {self.applications()}")

    def attendre_objet(self, ref, role=None, nom=None, etats=(), delai=10):
        """The first object under `ref` that matches, once there is one."""
        def trouve():
            r = self.chercher(ref, role=role, nom=nom, etats=etats)
            return r[0] if r else None
        return attendre(trouve, delai,
                        lambda: f"no {role or 'object'} named {nom!r} with {list(etats)} within {delai} s under:\n"
                                + decrire(self.arbre(ref)))

    def attendre_etat(self, ref, etat, present=True, message=None, delai=10):
        """The object `ref` once it has the state `etat` (or, `present`
        False, once it has not)."""
        def la():
            n = self.noeud(ref)
            return n if (etat in n["states"]) == present else None
        return attendre(la, delai, message or f"{ref} {'never got' if present else 'kept'} the state {etat!r}")


def decrire(noeud, retrait=0):
    """A tree from the probe as indented text, one object a line."""
    marge = "  " * retrait
    if "erreur" in noeud:
        return f"{marge}<{noeud['erreur']}>\n"
    ligne = f"{marge}{noeud['role']} {noeud['name']!r}"
    if noeud.get("description"):
        ligne += f" description={noeud['description']!r}"
    ligne += f" [{', '.join(noeud['states'])}]"
    if "extents" in noeud:
        ligne += " at {} {} {}x{}".format(*noeud["extents"])
    if noeud.get("actions"):
        ligne += f" actions={noeud['actions']}"
    if "value" in noeud:
        v = noeud["value"]
        ligne += f" value={v['current']:g} ({v['minimum']:g}..{v['maximum']:g})"
    if noeud.get("text"):
        ligne += f" text={noeud['text']!r}"
    return ligne + "\n" + "".join(decrire(e, retrait + 1) for e in noeud.get("enfants", []))


# ---------------------------------------------------------------- Orca

# Orca writes "SPEECH OUTPUT: '<text>'", then for most lines the voice's
# name and its settings as a dict ("{'established': False}"), for a key
# echo after a space ("'tab ' {...}"). The text may itself hold quotes.
PAROLE = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\S+)? ?(?:\{.*\}|None)?$", re.S)
# The braille line it would show: the whole line, then the cells a display
# of 32 would show and where its cursor would be.
LIGNE_BRAILLE = re.compile(r"BRAILLE LINE:  '(.*)'$", re.S)
VISIBLE = re.compile(r"VISIBLE:  '(.*)', cursor=-?\d+$", re.S)
# A key, as Orca takes it in ("vvvvv PROCESS ATSPI_KEY_PRESSED_EVENT: 'Tab'
# (23) vvvvv") and is done with it (the same line, "^^^^^" round it): what
# it says in between is its echo of the key. The string is the key's text
# ('space', 'Backtab' for Shift+Tab, the control character for a letter
# with Ctrl as it goes down, the letter as it comes up), the number its
# hardware code.
TOUCHE = re.compile(r"^(vvvvv|\^\^\^\^\^) PROCESS ATSPI_KEY_(PRESSED|RELEASED)_EVENT: '(.*)' \((\d+)\)")
MODIFICATEURS = {"Shift_L", "Shift_R", "Control_L", "Control_R", "Alt_L", "Alt_R", "Super_L", "Super_R",
                 "Meta_L", "Meta_R", "ISO_Level3_Shift", "Caps_Lock", "Num_Lock"}


class _Journal:
    """Orca's debug file, read as it grows (a whole game writes megabytes
    of it, which the waits poll ten times a second): what Orca said, what
    its braille line showed and each key it took in, in order. A text of
    several lines goes on, indented, on the lines after its first: they are
    joined back."""

    ENTREES = (("parole", "SPEECH OUTPUT: ", PAROLE), ("ligne", "BRAILLE LINE:  ", LIGNE_BRAILLE),
               ("visible", "VISIBLE:  ", VISIBLE))

    def __init__(self, chemin):
        self.chemin = chemin
        self.paroles = []
        self.braille = []    # (line, visible)
        self.frappes = []    # (key, hardware code, [said after it], [(line, visible) shown after it])
        self._lu = 0
        self._reste = b""
        self._entree = None  # [kind, its pattern, its text so far] while an entry runs on
        self._ligne = None   # a braille line waiting for its visible part
        self._dans_une_touche = False
        self._enfoncees = set()  # the hardware codes of the keys down

    def lire(self):
        try:
            with open(self.chemin, "rb") as f:
                f.seek(self._lu)
                neuf = f.read()
        except FileNotFoundError:
            return
        self._lu += len(neuf)
        lignes = (self._reste + neuf).split(b"\n")
        self._reste = lignes.pop()
        for ligne in lignes:
            self._prendre(ligne.decode(errors="replace"))

    def _prendre(self, ligne):
        if self._entree is not None and ligne.startswith(" ") and "VISIBLE:  " not in ligne:
            self._entree[2] += "\n" + ligne.strip()
            self._finir()
            return
        self._entree = None
        if m := TOUCHE.match(ligne):
            debut, genre, touche, code = m.groups()
            self._dans_une_touche = debut == "vvvvv"
            if not self._dans_une_touche or touche in MODIFICATEURS:
                return
            # Orca may miss a key going down while it is busy (seen with the
            # Escape that closed the help as Orca still read it): the key
            # coming up then stands for it.
            if genre == "PRESSED" or code not in self._enfoncees:
                self.frappes.append((touche, int(code), [], []))
            if genre == "PRESSED":
                self._enfoncees.add(code)
            else:
                self._enfoncees.discard(code)
            return
        for genre, marque, motif in self.ENTREES:
            if marque in ligne:
                self._entree = [genre, motif, ligne[ligne.index(marque):]]
                self._finir()
                return

    def _finir(self):
        genre, motif, texte = self._entree
        m = motif.search(texte)
        if m is None:
            return
        self._entree = None
        if genre == "parole":
            self.paroles.append(m.group(1))
            if self.frappes and not self._dans_une_touche:
                self.frappes[-1][2].append(m.group(1))
        elif genre == "ligne":
            self._ligne = m.group(1)
        elif self._ligne is not None:
            self.braille.append((self._ligne, m.group(1)))
            if self.frappes and not self._dans_une_touche:
                self.frappes[-1][3].append(self.braille[-1])
            self._ligne = None


class Orca:
    """Debian's screen reader on the display and session bus of `bus`,
    speech and sound off, braille on with no display, what it would say
    and show in its debug file."""

    def __init__(self, bus, dossier):
        orca = _trouver("orca", PAQUET_ORCA)
        python = python_atspi()
        self.dossier = tempfile.mkdtemp(prefix="orca-", dir=dossier)
        maison = _dossier_prive(self.dossier, "maison")
        self.fichier = os.path.join(self.dossier, "orca-debug.out")
        self._journal = _Journal(self.fichier)
        env = dict(bus.env_client, HOME=maison, XDG_CONFIG_HOME=_dossier_prive(maison, ".config"),
                   XDG_DATA_HOME=_dossier_prive(maison, ".local/share"),
                   XDG_CACHE_HOME=_dossier_prive(maison, ".cache"), LC_ALL="C.UTF-8", LANGUAGE="C",
                   PYTHONDONTWRITEBYTECODE="1")
        self._sortie = os.path.join(self.dossier, "orca-sortie.txt")
        with open(self._sortie, "wb") as sortie:
            self.processus = subprocess.Popen(
                [python, ORCA_ISOLE, orca, "-d", "speech", "-e", "braille", "-d", "sound",
                 "-u", _dossier_prive(self.dossier, "reglages"), "--debug-file", self.fichier],
                stdin=subprocess.DEVNULL, stdout=sortie, stderr=subprocess.STDOUT, env=env,
                preexec_fn=_finir_avec_le_test)

    def journal(self):
        """Orca's whole debug file so far."""
        return _lire_fichier(self.fichier)

    def sortie(self):
        """What Orca printed (outside its debug file)."""
        return _lire_fichier(self._sortie)

    def paroles(self):
        """What Orca has said so far, in order: the text of each SPEECH
        OUTPUT entry of its debug file."""
        self._journal.lire()
        return list(self._journal.paroles)

    def braille(self):
        """What Orca's braille line has shown so far, in order: (the whole
        line, the part a display of 32 cells shows)."""
        self._journal.lire()
        return list(self._journal.braille)

    def frappes(self):
        """Each key Orca has taken in but the modifiers, in order: (its
        text as Orca names it, its hardware code, what Orca said after it
        and before the next one but its echo of the keys, what its braille
        line showed meanwhile but as it took the keys in)."""
        self._journal.lire()
        return [(touche, code, list(dit), list(vu)) for touche, code, dit, vu in self._journal.frappes]

    def vivant(self):
        return self.processus.poll() is None

    def _attendre(self, lire, condition, delai, message):
        """Polls `lire()` until `condition` holds of what it read, which it
        returns; fails at once if Orca has ended, else after `delai` s with
        `message()`."""
        def essai():
            if not self.vivant():
                raise AssertionError(f"Orca ended ({self.processus.returncode}): "
                                     f"{derniere_ligne(self.sortie() or self.journal())}")
            lu = lire()
            return lu if condition(lu) else None
        return attendre(essai, delai, message, pas=0.1)

    def attendre_paroles(self, condition, delai=20, message="Orca did not say what was awaited", depuis=0):
        """Polls paroles() until `condition(paroles)` holds; the paroles.
        A failure names what Orca said from its `depuis`-th line on."""
        return self._attendre(self.paroles, condition, delai,
                              lambda: f"{message} within {delai} s; it said {self.paroles()[depuis:]}")

    def attendre_braille(self, condition, delai=20, message="Orca's braille line did not show what was awaited"):
        """Polls braille() until `condition(braille)` holds; the braille."""
        return self._attendre(self.braille, condition, delai,
                              lambda: f"{message} within {delai} s; it showed {self.braille()[-8:]}")

    def attendre_dit(self, *textes, depuis=0, delai=20):
        """Waits until Orca has said, from its `depuis`-th line on, lines
        that hold each of `textes` in that order (a line for each); the
        lines said from `depuis` on."""
        def dans_l_ordre(paroles):
            reste = iter(paroles[depuis:])
            return all(any(t in l for l in reste) for t in textes)
        return self.attendre_paroles(dans_l_ordre, delai, f"Orca did not say {list(textes)} in that order",
                                     depuis)[depuis:]

    def attendre_pret(self, delai=30):
        """Waits until Orca listens to the bus's events: its debug file says
        it starts its registry loop."""
        attendre(lambda: "ORCA: Starting ATSPI registry." in self.journal() or not self.vivant(), delai,
                 lambda: f"Orca did not start within {delai} s: {derniere_ligne(self.journal())}")
        if not self.vivant():
            journal = self.sortie() + self.journal()
            raise AssertionError(f"Orca ended ({self.processus.returncode}) as it started: "
                                 f"{derniere_ligne(journal)}")
        return self.paroles()

    def arreter(self):
        return _arreter(self.processus, 10)


# ---------------------------------------------------------------- the case


class CasAccessible(CasBureau):
    """An end-to-end case with its own Xvfb, session bus (with its
    accessibility bus) and probe; the screen reader's flag is set before
    `lancer` starts the program, unless DRAPEAU is False."""

    DRAPEAU = True

    def setUp(self):
        super().setUp()
        self.bus = BusDeSession(self.serveur, self.dossier)
        self.addCleanup(self._fermer_le_bus)
        self.sonde = Sonde(self.bus, self.dossier)
        self.addCleanup(self.sonde.fermer)
        if self.DRAPEAU:
            statut = self.sonde.fixer_lecteur_d_ecran(True)
            if not statut.get("ScreenReaderEnabled"):
                raise AssertionError(f"the screen reader's flag did not take: {statut}")

    def _fermer_le_bus(self):
        self.bus.fermer()
        restes = self.bus.balayer()
        if restes:
            raise AssertionError(f"processes of the case still ran after it, ended: {restes}")

    def lancer(self, **options):
        """The program on the session bus, its window shown (unless
        attendre_fenetre=False)."""
        environnement = dict(self.bus.env_programme)
        environnement.update(options.pop("environnement", None) or {})
        return super().lancer(environnement=environnement, **options)

    def donner_le_clavier(self, jeu, fenetre=None):
        """Gives the keyboard to the game's window (or to `fenetre`), as a
        window manager would, and waits for the X server to have done so."""
        code, sortie = xdotool(self.serveur, "windowfocus", "--sync", fenetre or jeu.fenetre)
        if code != 0:
            raise AssertionError(f"the window cannot take the keyboard: {sortie}")

    def clavier_a_la_boite(self, jeu, boite):
        """A message box that has just opened has the keyboard: the window
        manager gives it, where there is one (awaited here); with none,
        the test gives it, as the player's desktop would."""
        if self.GESTIONNAIRE:
            attendre(lambda: xdotool(self.serveur, "getwindowfocus")[1].strip() == str(boite), 10,
                     "the window manager did not give the box the keyboard")
        else:
            self.donner_le_clavier(jeu, boite)

    def touches(self, *touches, delai=0.1):
        """Keys pressed one after the other on the window that has the
        keyboard (xdotool names: Tab, shift+Tab, space, Return...)."""
        code, sortie = xdotool(self.serveur, "key", "--delay", int(delai * 1000), *touches)
        if code != 0:
            raise AssertionError(f"xdotool could not press {touches}: {sortie}")

    def application_du_jeu(self, jeu, delai=20):
        """The game's application on the accessibility bus."""
        return self.sonde.attendre_application(jeu.pid, delai)

    def lancer_orca(self, delai=30):
        """Orca on this case's display and bus, once it listens."""
        orca = Orca(self.bus, self.dossier)
        self.addCleanup(orca.arreter)
        orca.attendre_pret(delai)
        return orca


__all__ = ["BusDeSession", "CasAccessible", "ErreurAccessibilite", "Orca", "Sonde", "decrire", "python_atspi"]
