"""The accessibility probe: reads the AT-SPI bus for the end-to-end tests.

It runs under Debian's own Python (/usr/bin/python3), the one that
python3-pyatspi serves, started by accessibilite.py with the private session
bus's address in its environment. It answers requests read from its standard
input, one JSON object a line, with one JSON object a line on its standard
output:

    {"op": "chercher", "ref": "o3", "role": "scroll bar"}
    {"ok": true, "resultat": [{"ref": "o7", "role": "scroll bar", ...}]}
    {"ok": false, "erreur": "...", "genre": "disparu"}

Objects are handed out as references ("o7") that stay tied to the object the
application exposes, not to a place in its tree. Its first line says whether
it could start: {"pret": true} or {"pret": false, "manque": "pyatspi",
"erreur": ...}. It ends when its standard input closes.

A GLib main loop runs between requests so that the events asked for with
"ecouter" are received as they come, and kept until "evenements" reads them.
Every read goes to the application (the probe's cache is cleared first): a
test sees what the program exposes now, not what it exposed before.
"""

import json
import os
import sys
import traceback


def ecrire(objet):
    sys.stdout.write(json.dumps(objet, ensure_ascii=False) + "\n")
    sys.stdout.flush()


try:
    import gi

    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi, Gio, GLib
    import pyatspi
except Exception as e:  # noqa: BLE001 - any failure here means the same: no pyatspi
    ecrire({"pret": False, "manque": "pyatspi", "erreur": f"{type(e).__name__}: {e}",
            "python": sys.executable})
    sys.exit(3)


class Disparu(Exception):
    """The object is gone from the bus, or its application."""


class Inconnu(Exception):
    """A reference this probe never handed out."""


def _nom_d_etat(etat):
    return etat.value_nick.replace("-", " ")


class Sonde:
    def __init__(self):
        self.objets = {}      # "oN" -> Atspi.Accessible
        self.references = {}  # Atspi.Accessible -> "oN"
        self.evenements = []
        self.boucle = GLib.MainLoop()
        self.tampon = b""

    # -- references

    def ref(self, objet):
        r = self.references.get(objet)
        if r is None:
            r = f"o{len(self.objets) + 1}"
            self.objets[r] = objet
            self.references[objet] = r
        return r

    def objet(self, ref):
        try:
            return self.objets[ref]
        except KeyError:
            raise Inconnu(f"no object {ref!r} was handed out") from None

    # -- the bus's status, as a screen reader sets it

    def _statut(self, methode, parametres):
        """A call on the properties of org.a11y.Bus, which the session bus
        starts (at-spi-bus-launcher) if it does not run yet."""
        bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        return bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", methode,
                             parametres, None, Gio.DBusCallFlags.NONE, 10000, None)

    def op_statut(self):
        r = self._statut("GetAll", GLib.Variant("(s)", ("org.a11y.Status",)))
        return dict(r.unpack()[0])

    def op_fixer_statut(self, propriete, valeur):
        self._statut("Set", GLib.Variant("(ssv)", ("org.a11y.Status", propriete, GLib.Variant("b", bool(valeur)))))
        return self.op_statut()

    # -- reading objects

    def _lire(self, objet, profondeur):
        """One object as a dict; its children down to `profondeur` levels
        (-1: all of them)."""
        try:
            objet.clear_cache()
            interfaces = list(objet.get_interfaces())
            n = {
                "ref": self.ref(objet),
                "role": objet.get_role_name(),
                "name": objet.get_name(),
                "description": objet.get_description(),
                "states": sorted(_nom_d_etat(e) for e in objet.get_state_set().get_states()),
                "interfaces": interfaces,
                "nb_enfants": objet.get_child_count(),
            }
            if "Component" in interfaces:
                r = objet.get_extents(Atspi.CoordType.SCREEN)
                n["extents"] = [r.x, r.y, r.width, r.height]
            if "Action" in interfaces:
                n["actions"] = [objet.get_action_name(i) for i in range(objet.get_n_actions())]
            if "Value" in interfaces:
                n["value"] = {"current": objet.get_current_value(), "minimum": objet.get_minimum_value(),
                              "maximum": objet.get_maximum_value(), "increment": objet.get_minimum_increment()}
            if "Text" in interfaces:
                n["text"] = objet.get_text(0, objet.get_character_count())
        except GLib.Error as e:
            raise Disparu(f"{self.references.get(objet, '?')}: {e.message}") from None
        if profondeur != 0:
            n["enfants"] = []
            for i in range(n["nb_enfants"]):
                try:
                    enfant = objet.get_child_at_index(i)
                except GLib.Error as e:
                    n["enfants"].append({"erreur": e.message})
                    continue
                if enfant is None:
                    n["enfants"].append({"erreur": f"child {i} is missing"})
                    continue
                try:
                    n["enfants"].append(self._lire(enfant, profondeur - 1))
                except Disparu as e:
                    n["enfants"].append({"erreur": str(e)})
        return n

    def _parcourir(self, objet):
        """The object and all that is under it, depth first."""
        pile = [objet]
        while pile:
            o = pile.pop()
            yield o
            try:
                o.clear_cache()
                enfants = [o.get_child_at_index(i) for i in range(o.get_child_count())]
            except GLib.Error:
                continue
            pile.extend(reversed([e for e in enfants if e is not None]))

    def op_applications(self):
        bureau = pyatspi.Registry.getDesktop(0)
        bureau.clear_cache()
        apps = []
        for i in range(bureau.get_child_count()):
            app = bureau.get_child_at_index(i)
            if app is None:
                continue
            try:
                apps.append({"ref": self.ref(app), "name": app.get_name(), "pid": app.get_process_id()})
            except GLib.Error:
                continue  # an application leaving the bus
        return apps

    def op_noeud(self, ref, profondeur=0):
        return self._lire(self.objet(ref), profondeur)

    def op_chercher(self, ref, role=None, nom=None, etats=()):
        trouves = []
        for o in self._parcourir(self.objet(ref)):
            try:
                if role is not None and o.get_role_name() != role:
                    continue
                if nom is not None and o.get_name() != nom:
                    continue
                if etats:
                    presents = {_nom_d_etat(e) for e in o.get_state_set().get_states()}
                    if not set(etats) <= presents:
                        continue
                trouves.append(self._lire(o, 0))
            except (GLib.Error, Disparu):
                continue
        return trouves

    def op_focus(self, ref):
        """The deepest object under `ref` whose state says it has the
        keyboard focus, or None."""
        trouve = None
        for o in self._parcourir(self.objet(ref)):
            try:
                if o.get_state_set().contains(Atspi.StateType.FOCUSED):
                    trouve = o
            except GLib.Error:
                continue
        return None if trouve is None else self._lire(trouve, 0)

    # -- acting

    def op_action(self, ref, nom):
        objet = self.objet(ref)
        try:
            noms = [objet.get_action_name(i) for i in range(objet.get_n_actions())]
            if nom not in noms:
                raise LookupError(f"{ref} has no action {nom!r}, only {noms}")
            return bool(objet.do_action(noms.index(nom)))
        except GLib.Error as e:
            raise Disparu(f"{ref}: {e.message}") from None

    def op_action_au_rang(self, ref, rang):
        """Asks for the action of rank `rang` whether or not the object lists
        it, as a tool does that read the list before the object changed."""
        # The application may refuse with a D-Bus error rather than false:
        # it comes back as one (genre "dbus").
        return bool(self.objet(ref).do_action(rang))

    def op_fixer_valeur(self, ref, valeur):
        objet = self.objet(ref)
        try:
            return bool(objet.set_current_value(float(valeur)))
        except GLib.Error as e:
            raise Disparu(f"{ref}: {e.message}") from None

    # -- events

    def _resume(self, objet):
        if not isinstance(objet, Atspi.Accessible):
            return None
        try:
            return {"ref": self.ref(objet), "role": objet.get_role_name(), "name": objet.get_name()}
        except GLib.Error:
            return {"ref": self.ref(objet)}

    def _recevoir(self, e):
        donnee = e.any_data
        if isinstance(donnee, Atspi.Accessible):
            donnee = self._resume(donnee)
        elif donnee is not None and not isinstance(donnee, (str, int, float, bool)):
            donnee = str(donnee)
        self.evenements.append({"n": len(self.evenements), "type": e.type, "source": self._resume(e.source), "detail1": e.detail1,
                                "detail2": e.detail2, "any_data": donnee})

    def op_ecouter(self, types):
        pyatspi.Registry.registerEventListener(self._recevoir, *types)
        return True

    def op_evenements(self, depuis=0):
        # Lets what is already on the wire be received first.
        contexte = GLib.MainContext.default()
        while contexte.pending():
            contexte.iteration(False)
        return self.evenements[depuis:]

    # -- the loop

    def traiter(self, ligne):
        try:
            demande = json.loads(ligne)
            op = demande.pop("op")
            methode = getattr(self, "op_" + op, None)
            if methode is None:
                raise ValueError(f"unknown request {op!r}")
            ecrire({"ok": True, "resultat": methode(**demande)})
        except Disparu as e:
            ecrire({"ok": False, "genre": "disparu", "erreur": str(e)})
        except Inconnu as e:
            ecrire({"ok": False, "genre": "inconnu", "erreur": str(e)})
        except LookupError as e:
            ecrire({"ok": False, "genre": "introuvable", "erreur": str(e)})
        except GLib.Error as e:
            ecrire({"ok": False, "genre": "dbus", "erreur": e.message})
        except Exception as e:  # noqa: BLE001 - told to the test, which fails with it
            ecrire({"ok": False, "genre": type(e).__name__, "erreur": str(e),
                    "trace": traceback.format_exc()})

    def lire_entree(self, fd, condition):
        morceau = os.read(fd, 65536)
        if not morceau:
            self.boucle.quit()
            return False
        self.tampon += morceau
        while b"\n" in self.tampon:
            ligne, self.tampon = self.tampon.split(b"\n", 1)
            if ligne.strip():
                self.traiter(ligne.decode())
        return True

    def servir(self):
        GLib.io_add_watch(sys.stdin.fileno(), GLib.PRIORITY_DEFAULT, GLib.IO_IN | GLib.IO_HUP, self.lire_entree)
        ecrire({"pret": True, "python": sys.executable, "version": sys.version.split()[0]})
        self.boucle.run()


if __name__ == "__main__":
    Sonde().servir()
