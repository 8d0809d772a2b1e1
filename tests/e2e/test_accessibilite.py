"""The real program seen through the accessibility bus as an assistive tool
sees it, and heard through Debian's screen reader Orca (accessibilite.py):
each case has its own Xvfb, session bus, accessibility bus, program and,
where it needs one, Orca."""

import copy
import os
import re
import shutil

from accessibilite import CasAccessible, ErreurAccessibilite, decrire
from bureau import FENETRE, SCROLL_NIVEAU, attendre, en_octets, nom_de_fenetre, xdotool
from test_parties import DEBUT, NIVEAU, PARTIE_NIVEAU_1, PARTIE_NIVEAU_3, QUI, SEANCE

# The window as a screen reader names it: its caption, whose run of 139
# spaces only places the words on the title bar, read as one line.
LEGENDE = "TRIVOLE Version 2001"
# The exit panel: a dialog named by its question, its answers its
# description; the credits it shows stand beside it, right after it.
QUESTION = "Voulez-vous quitter le programme ?"
REPONSES = "OUI ou Annuler"
CREDITS = "TRIVOLE, le jeu des lignes de trois"

# ---------------------------------------------------------------- what the bus must say

POSE = re.compile(r"^ ?(BLEU|ROUGE) pose un pion en +(\d+)\.$")
DEPLACE = re.compile(r"^(?: ?(BLEU|ROUGE) glisse un pion de|Le pion (BLEU) +saute de|Un pion (ROUGE) saute de)"
                     r" +(\d+) à +(\d+)\.$")
PRIS = re.compile(r"^le pion de la case (\d+) est confisqué\.$")
PLUS_QUE_DEUX = re.compile(r"^ ?(BLEU|ROUGE) n'a plus que 2 pions\.$")
AUTRE = {"bleu": "rouge", "rouge": "bleu"}


def compte(n, un, plusieurs):
    """A French count: none and one take the singular."""
    return f"{n} {plusieurs if n > 1 else un}"


class Partie:
    """The game as the report tells it: where each piece stands, how many
    pieces each side has placed and taken. From it, what the bus must name:
    the points, the columns and the statuses."""

    def __init__(self):
        self.cases = {}  # point -> "bleu" or "rouge"
        self.poses = {"bleu": 0, "rouge": 0}
        self.pris = {"bleu": 0, "rouge": 0}  # the other side's pieces each side has taken
        self.en_cours = False
        self.pions_sortis = False  # laid out by the first "Départ"; hidden until then

    def suivre(self, action, lignes, derniere_prise=None):
        """After the person's `action` (test_parties' words: "rouge 4"...)
        and the report lines it brought. The last piece of a side that loses
        by capture gets no line: it stood on the action's point when the
        person took it, on `derniere_prise` when the computer did."""
        point = action.partition(" ")[2]
        for ligne in lignes:
            if ligne == DEBUT:
                self.__init__()
                self.en_cours = self.pions_sortis = True
            elif m := POSE.match(ligne):
                camp = m.group(1).lower()
                self.cases[int(m.group(2))] = camp
                self.poses[camp] += 1
            elif m := DEPLACE.match(ligne):
                camp = (m.group(1) or m.group(2) or m.group(3)).lower()
                assert self.cases.pop(int(m.group(4))) == camp, ligne
                self.cases[int(m.group(5))] = camp
            elif m := PRIS.match(ligne):
                self.pris[AUTRE[self.cases.pop(int(m.group(1)))]] += 1
            elif m := PLUS_QUE_DEUX.match(ligne):
                perdant = m.group(1).lower()
                case = int(point) if perdant == "rouge" else derniere_prise
                assert self.cases.pop(case) == perdant, ligne
                self.pris[AUTRE[perdant]] += 1
                self.en_cours = False

    def statut(self, camp):
        if not self.en_cours:
            return "ATTENTE"
        if self.poses[camp] < 9:
            return "POSE"
        return "SAUT" if 9 - self.pris[AUTRE[camp]] == 3 else "GLISSE"

    def colonne(self, camp):
        reserve = 9 - self.poses[camp] if self.pions_sortis else 0
        pris = compte(self.pris[camp], f"pion {AUTRE[camp]} pris", f"pions {AUTRE[camp]}s pris")
        return f"{camp.upper()} : {compte(reserve, 'pion en réserve', 'pions en réserve')}, {pris}"

    def resume(self):
        """Where the pieces stand, as the board's summary tells it: the
        points of each side's pieces, then both columns."""
        cotes = []
        for camp in ("bleu", "rouge"):
            points = sorted(p for p, c in self.cases.items() if c == camp)
            cotes.append(f"pions {camp}s : {cases_dites(points)}" if points else f"aucun des pions {camp}s")
        return " ; ".join(cotes + [self.colonne("bleu"), self.colonne("rouge")])

    def ecran(self, invite, choisie=None, avis=None):
        """What the bus must show (Ecran.lire), with that prompt, that
        point's piece chosen and that capture notice showing. While the
        person is to take a red piece, each that can be taken says so; the
        chosen piece's point says it is chosen."""
        libres = prenables(self) if invite.strip() == "CONFISQUEZ" else []

        def case(p):
            if p not in self.cases:
                return f"case {p}, vide"
            etat = ", à prendre" if p in libres else ", choisi" if p == choisie else ""
            return f"case {p}, pion {self.cases[p]}{etat}"

        return {
            "cases": [case(p) for p in range(24)],
            "choisies": [] if choisie is None else [choisie],
            "invite": invite,
            "statuts": [f"BLEU : {self.statut('bleu')}", f"ROUGE : {self.statut('rouge')}"],
            "colonnes": [self.colonne("bleu"), self.colonne("rouge")],
            "avis": avis,
        }


class Ecran:
    """The game's window as the accessibility bus shows it: its objects
    found once by role and name, read afresh on each `lire`."""

    def __init__(self, test, app):
        self.test, self.sonde = test, test.sonde
        self.fenetre = self.sonde.attendre_objet(app["ref"], role="frame", nom=LEGENDE)["ref"]

    def unique(self, role, nom=None):
        trouves = self.sonde.chercher(self.fenetre, role=role, nom=nom)
        self.test.assertEqual(len(trouves), 1, f"{len(trouves)} {role} named {nom!r} under:\n"
                              + decrire(self.sonde.arbre(self.fenetre)))
        return trouves[0]

    def panneau_de_sortie(self):
        """The exit panel, as a dialog: named by its question, its answers
        its description, and the credits it shows not in it but the
        window's child right after it (a screen reader telling the dialog
        would read them in place of its answers)."""
        panneau = self.unique("dialog", QUESTION)
        self.test.assertEqual(panneau["description"], REPONSES)
        dedans = decrire(self.sonde.arbre(panneau["ref"]))
        self.test.assertNotIn(CREDITS, dedans)
        enfants = self.sonde.noeud(self.fenetre, 1)["enfants"]
        rang = [e.get("ref") for e in enfants].index(panneau["ref"])
        apres = enfants[rang + 1] if rang + 1 < len(enfants) else {}
        self.test.assertEqual(apres.get("role"), "label", decrire(self.sonde.noeud(self.fenetre, 1)))
        self.test.assertTrue(apres["name"].startswith(CREDITS), apres["name"])
        return panneau

    def cases(self):
        """The refs of the 24 points, in order."""
        plateau = self.unique("list", "plateau")
        cases = self.sonde.noeud(plateau["ref"], 1)["enfants"]
        self.test.assertEqual([c["role"] for c in cases], ["list item"] * 24, decrire(plateau))
        return [c["ref"] for c in cases]

    def lire(self):
        """What the window says now: the points' names, the chosen ones, the
        prompt, the statuses, the columns' counts and the capture notice's
        text while it shows."""
        fenetre = self.sonde.noeud(self.fenetre, 2)
        enfants = fenetre["enfants"]
        barre = next(e for e in enfants if e.get("role") == "status bar")["enfants"]
        plateau = next(e for e in enfants if e.get("role") == "list")["enfants"]
        etiquettes = [e for e in enfants if e.get("role") == "label"]
        colonnes = [e["name"] for e in etiquettes if "en réserve" in e["name"]]
        avis = [e["name"] for e in etiquettes if "en réserve" not in e["name"] and "showing" in e["states"]]
        return {
            "cases": [c["name"] for c in plateau],
            "choisies": [i for i, c in enumerate(plateau) if "selected" in c["states"]],
            "invite": barre[0]["name"],
            "statuts": [barre[1]["name"], barre[2]["name"]],
            "colonnes": colonnes,
            "avis": avis[0] if avis else None,
        }

    def attendre(self, attendu, delai=10):
        """Waits until the window says `attendu` (Partie.ecran)."""
        lu = {}

        def pareil():
            lu.update(self.lire())
            return lu == attendu

        def ecart():
            return "the bus does not say what the game is:\n" + "\n".join(
                f"  {cle}: expected {attendu[cle]!r}\n  {' ' * len(cle)}  read     {lu.get(cle)!r}"
                for cle in attendu if lu.get(cle) != attendu[cle])

        attendre(pareil, delai, ecart)


INVITES = {"POSE": "Choisissez une case", "GLISSE": "Choisissez la pièce à faire glisser",
           "SAUT": "Choisissez la pièce à faire sauter"}
GAGNE = "Il ne m'en reste que 2 : VOUS AVEZ GAGNÉ.  BRAVO !"


def attendu_apres(partie, etapes, i, prises_rouges, avis):
    """What the window says once step `i` of `etapes` is over (the
    computer's reply at rest): the prompt and the chosen point follow the
    person's action, and the capture notice the computer's last capture
    (a click on an empty point hides it)."""
    action = etapes[i][0]
    mot, _, point = action.partition(" ")
    if mot == "case" or mot == "depart":
        avis = None
    if prises_rouges:
        avis = f"J'ai confisqué le pion de la case {prises_rouges[-1]}"
    if mot == "bleu":
        return partie.ecran("Choisissez la case d'arrivée", int(point), avis), avis
    if i + 1 < len(etapes) and etapes[i + 1][0].startswith("rouge"):
        return partie.ecran("  CONFISQUEZ", avis=avis), avis
    return partie.ecran(INVITES[partie.statut("bleu")], avis=avis), avis


# The arrow keys on the board, written from its shape and not read from the
# program (the points' descriptions, their places on the screen), so that a
# wrong neighbour or place in the program cannot make a path agree with it.
# Each square's points run clockwise from the middle of its top side: 0 to 7
# outside, 8 to 15 in the middle, 16 to 23 inside; the even points, the
# middles of the sides, are joined across the squares. So from 0, Left is 7,
# Right 1, Down 8; from 8, Up 0, Down 16, Left 15, Right 9; from 14, Left 6,
# Right 22, Up 15, Down 13. Each path is "Key point, Key point...": each arrow
# with the point it must reach; "" where the focus is on the point already.
#
# The level-3 game (PARTIE_NIVEAU_3) from the keyboard, after its first step,
# the focus starting on 8: the path to each step's point.
FLECHES_NIVEAU_3 = [
    ("case 17", "Down 16, Right 17"),
    ("case 5", "Down 18, Down 19, Left 20, Down 12, Down 4, Left 5"),
    ("case 3", "Right 4, Right 3"),
    ("case 18", "Up 2, Left 10, Left 18"),
    ("case 15", "Up 17, Left 16, Up 8, Left 15"),
    ("case 20", "Down 14, Down 13, Right 12, Up 20"),
    ("case 21", "Left 21"),
    ("case 0", "Up 22, Up 23, Right 16, Up 8, Up 0"),
    ("case 22", "Down 8, Down 16, Left 23, Down 22"),
    ("bleu 0", "Up 23, Right 16, Up 8, Up 0"),
    ("case 7", ""),  # reached by a try at 6 first (see the test)
    ("bleu 18", "Right 0, Down 8, Down 16, Right 17, Down 18"),
    ("case 17", "Up 17"),
    ("bleu 3", "Down 18, Right 10, Right 2, Down 3"),
    ("case 2", "Up 2"),
    ("bleu 15", "Up 1, Left 0, Down 8, Left 15"),
    ("case 8", "Right 8"),
    ("bleu 8", ""),
    ("case 15", "Left 15"),
    ("bleu 15", ""),
    ("case 14", "Down 14"),
    ("bleu 20", "Down 13, Right 12, Up 20"),
    ("case 12", "Down 12"),
    ("bleu 22", "Up 20, Left 21, Up 22"),
    ("case 14", "Left 14"),
    ("bleu 14", ""),
    ("case 8", "Up 15, Right 8"),
    ("bleu 7", "Up 0, Left 7"),
    ("case 17", "Right 0, Down 8, Down 16, Right 17"),
]

def fleches(chemin):
    """A path of FLECHES_*: [(key, point)]."""
    return [(touche, int(point)) for touche, point in (pas.split() for pas in chemin.split(", ") if pas)]


def chemins(test, table, etapes):
    """The paths of `table` for `etapes`: [(action, [(key, point)])]. The
    steps must be the table's, in order."""
    test.assertEqual([a for a, _ in table], [a for a, _ in etapes], "the paths are not written for these steps")
    return [(action, fleches(chemin)) for action, chemin in table]


# The Tab round between games, from the level box, which has the keyboard at
# start: the board, entered on point 0; the buttons "Départ", "Aide",
# "AFFICHAGE" and "Quitter"; the level's scroll bar; the level box again. Each
# stop as the bus names the object that has the focus (its role, its name),
# and as Orca says it (after a button's role, its shortcut key where it has
# one, then a full stop).
TOUR_DE_TAB = [
    ("list item", "case 0, vide", "case 0, vide."),
    ("push button", "Départ", "Départ push button"),
    ("push button", "Aide", "Aide push button"),
    ("push button", "AFFICHAGE", "AFFICHAGE push button"),
    ("push button", "Quitter", "Quitter push button"),
    ("scroll bar", "Niveau", "Niveau scroll bar"),
    ("text", "Niveau", "Niveau text."),
]


def arret(objet):
    """An object of the bus as a stop of TOUR_DE_TAB: (role, name), or None."""
    return None if objet is None else (objet["role"], objet["name"])


def a_dire(ligne):
    """What a screen reader is told of a report line: nothing of the
    decorative ones, the banners without their stars."""
    if ligne.startswith("="):
        return None
    return ligne.strip("* ") or None


# The sixteen lines of three, written from the board's drawing: the sides
# of the squares, then the lines across them.
TRIVOLES = [(7, 0, 1), (1, 2, 3), (5, 4, 3), (7, 6, 5), (15, 8, 9), (9, 10, 11), (13, 12, 11), (15, 14, 13),
            (23, 16, 17), (17, 18, 19), (21, 20, 19), (23, 22, 21), (6, 14, 22), (0, 8, 16), (18, 10, 2),
            (20, 12, 4)]


def prenables(partie):
    """The points of the red pieces the person can take: those that stand
    in no complete red line."""
    rouges = {p for p, c in partie.cases.items() if c == "rouge"}
    proteges = {p for t in TRIVOLES if set(t) <= rouges for p in t}
    return sorted(rouges - proteges)


def cases_dites(points):
    """Points as the game names them together: "case 5", "cases 3, 8"."""
    return ("cases " if len(points) > 1 else "case ") + ", ".join(map(str, points))


def a_prendre(partie):
    """What is told when the person is to take a red piece."""
    libres = prenables(partie)
    return f"{'pions rouges' if len(libres) > 1 else 'pion rouge'} à prendre : {cases_dites(libres)}"


def vers(partie, point):
    """Where the blue piece on `point` may go, as a sighted player sees the
    empty points beside it: "vers 2 ou 4", "vers 1, 3 ou 10", "bloqué";
    "vers toute case vide" when blue's pieces jump."""
    if partie.statut("bleu") == "SAUT":
        return "vers toute case vide"
    libres = sorted(q for q in voisines(point) if q not in partie.cases)
    if not libres:
        return "bloqué"
    if len(libres) == 1:
        return f"vers {libres[0]}"
    return "vers " + ", ".join(map(str, libres[:-1])) + f" ou {libres[-1]}"


def entendu(avant, partie, action, lignes, invite_avant, invite):
    """What Orca must say of a step, in one announcement, worked out from
    the report's lines and the game as the step leaves it: (the lines that
    open it, in that order; the lines that close it, in any order). It
    opens with the piece chosen and where it may go, then the report's
    lines but those a box or the computer's capture notice says (the end of
    a game, the computer's captures, for which its notice comes); it closes
    with what these changed: each status that changed, the prompt if it
    changed, and right after it the points whose piece can be taken when
    the person is to take one."""
    debut, fin = [], []
    mot, _, point = action.partition(" ")
    if mot == "bleu":
        debut.append(f"pion bleu de la case {point} choisi, {vers(partie, int(point))}")
    bleus = {p for p, c in avant.cases.items() if c == "bleu"}
    for ligne in lignes:
        if PLUS_QUE_DEUX.match(ligne):
            break  # the end of the game: its box says it
        m = PRIS.match(ligne)
        if m and int(m.group(1)) in bleus:
            debut.append(f"J'ai confisqué le pion de la case {m.group(1)}")
        elif a_dire(ligne):
            debut.append(a_dire(ligne))
    for camp in ("bleu", "rouge"):
        if partie.statut(camp) != avant.statut(camp):
            fin.append(f"{camp.upper()} : {partie.statut(camp)}")
    if invite.strip() and invite.strip() != invite_avant.strip():
        fin.append(invite.strip())
    if invite.strip() == "CONFISQUEZ":
        fin.append(a_prendre(partie))
    return debut, fin


# Where each point stands, from the board's shape (see FLECHES_NIVEAU_3):
# its square (0 outside, 2 inside) and its place round it, clockwise from
# the middle of the top side; x to the right, y down, the middle at 0, 0.
COINS = [(0, -1), (1, -1), (1, 0), (1, 1), (0, 1), (-1, 1), (-1, 0), (-1, -1)]


def place(point):
    carre, rang = divmod(point, 8)
    x, y = COINS[rang]
    return x * (3 - carre), y * (3 - carre)


def voisines(point):
    """The points a line joins `point` to: the two beside it on its
    square, and across the squares from the middle of a side."""
    carre, rang = divmod(point, 8)
    v = [carre * 8 + (rang + 1) % 8, carre * 8 + (rang - 1) % 8]
    if rang % 2 == 0:
        v += [c * 8 + rang for c in (carre - 1, carre + 1) if 0 <= c < 3]
    return v


def voisins_dits(point):
    """A point's neighbours as its description tells them, each by the
    arrow that leads to it, in the order up, down, left, right: "bas : 8,
    gauche : 7, droite : 1"."""
    x, y = place(point)
    signe = lambda n: (n > 0) - (n < 0)  # noqa: E731
    dits = []
    for sens, dx, dy in (("haut", 0, -1), ("bas", 0, 1), ("gauche", -1, 0), ("droite", 1, 0)):
        for q in voisines(point):
            qx, qy = place(q)
            if (signe(qx - x), signe(qy - y)) == (dx, dy):
                dits.append(f"{sens} : {q}")
    return ", ".join(dits)


# What Orca adds of its own to what the program says: the role of what it
# presents, and a check box's state. Its echo of each key is left out by
# Orca.frappes() already.
MOTS_D_ORCA = re.compile(r"\b(?:List with \d+ items?|push button|list item|scroll bar|check box|not checked|"
                         r"dialog|frame|alert|text)\b")
MOT = re.compile(r"\w+(?:['’-]\w+)*")


def mots(paroles):
    """How many words of the program's Orca said in `paroles`: "case 0,
    vide" is three, "J'ai" one."""
    return sum(len(MOT.findall(MOTS_D_ORCA.sub(" ", p))) for p in paroles)


# PARTIE_NIVEAU_1 from the keyboard, after "Départ", the focus starting on
# the board's point 0 (written by hand, as FLECHES_NIVEAU_3).
FLECHES_NIVEAU_1 = [
    ("case 4", "Left 7, Down 6, Down 5, Right 4"),
    ("case 7", "Left 5, Up 6, Up 7"),
    ("case 3", "Down 6, Down 5, Right 4, Right 3"),
    ("case 23", "Up 2, Up 1, Left 0, Down 8, Down 16, Left 23"),
    ("case 18", "Right 16, Right 17, Down 18"),
    ("case 16", "Up 17, Left 16"),
    ("case 17", "Right 17"),
    ("rouge 2", "Down 18, Right 10, Right 2"),
    ("case 19", "Left 10, Left 18, Down 19"),
    ("rouge 1", "Up 18, Right 10, Right 2, Up 1"),
    ("case 12", "Down 2, Down 3, Left 4, Up 12"),
    ("bleu 19", "Up 20, Right 19"),
    ("case 20", "Left 20"),
    ("bleu 3", "Down 12, Down 4, Right 3"),
    ("case 4", "Left 4"),
    ("rouge 0", "Left 5, Up 6, Up 7, Right 0"),
    ("bleu 20", "Down 8, Down 16, Left 23, Down 22, Down 21, Right 20"),
    ("case 19", "Right 19"),
    ("rouge 1", "Up 18, Right 10, Right 2, Up 1"),
    ("bleu 19", "Down 2, Left 10, Left 18, Down 19"),
    ("case 20", "Left 20"),
    ("rouge 6", "Down 12, Down 4, Left 5, Up 6"),
    ("bleu 20", "Down 5, Right 4, Up 12, Up 20"),
    ("case 19", "Right 19"),
    ("rouge 13", "Left 20, Down 12, Left 13"),
    ("bleu 19", "Right 12, Up 20, Right 19"),
    ("case 20", "Left 20"),
    ("rouge 0", "Down 12, Down 4, Left 5, Up 6, Up 7, Right 0"),
]


class Arbre(CasAccessible):

    def fenetre_et_barre(self, jeu):
        """The game's application, its window and its level scroll bar, once
        the window is active."""
        app = self.application_du_jeu(jeu)
        self.assertEqual(app["role"], "application")
        fenetre = self.sonde.attendre_objet(app["ref"], nom=LEGENDE, etats=("showing", "active"))
        barres = self.sonde.chercher(fenetre["ref"], role="scroll bar")
        self.assertEqual(len(barres), 1, decrire(self.sonde.arbre(app["ref"])))
        return app, fenetre, barres[0]

    def test_arbre_de_depart(self):
        jeu = self.lancer()
        self.donner_le_clavier(jeu)
        self.assertTrue(self.sonde.statut()["ScreenReaderEnabled"])
        app, fenetre, barre = self.fenetre_et_barre(jeu)
        arbre = decrire(self.sonde.arbre(app["ref"]))

        # The window is one of the application's own children, where the X
        # server put it, at its size.
        self.assertIn(fenetre["ref"], [e.get("ref") for e in self.sonde.noeud(app["ref"], 1)["enfants"]], arbre)
        self.assertEqual(fenetre["extents"], [jeu.x, jeu.y, *FENETRE], arbre)

        # The level bar stands where it is drawn, at level 0 of 0 to 3.
        g, h, l, t = SCROLL_NIVEAU[0]
        self.assertEqual(barre["extents"], [jeu.x + g, jeu.y + h, l, t], arbre)
        self.assertIn("showing", barre["states"], arbre)
        self.assertEqual(barre["value"], {"current": 0, "minimum": 0, "maximum": 3, "increment": 1}, arbre)
        self.assertEqual(jeu.lignes(), [SEANCE])

    def test_niveau_par_le_bus(self):
        # The level set through the bar's value interface and its action is
        # the level of the next game, as if set with the mouse.
        jeu = self.lancer()
        self.donner_le_clavier(jeu)
        _, _, barre = self.fenetre_et_barre(jeu)
        self.sonde.ecouter("object:property-change:accessible-value", "object:state-changed:showing")

        self.assertTrue(self.sonde.fixer_valeur(barre["ref"], 2))
        self.assertEqual(self.sonde.noeud(barre["ref"])["value"]["current"], 2)
        self.assertTrue(self.sonde.agir(barre["ref"], "Increase"))
        self.assertEqual(self.sonde.noeud(barre["ref"])["value"]["current"], 3)
        with self.assertRaises(ErreurAccessibilite) as refus:
            self.sonde.agir(barre["ref"], "Appuyer")
        self.assertEqual(refus.exception.genre, "introuvable")

        # Each change is told.
        premier = self.sonde.attendre_evenement("object:property-change:accessible-value", barre["ref"])
        self.sonde.attendre_evenement("object:property-change:accessible-value", barre["ref"],
                                      depuis=premier["n"] + 1)

        jeu.cliquer_bouton("Départ")
        attendre(lambda: jeu.lignes()[:3] == [SEANCE, DEBUT, "Niveau 3"], 10,
                 lambda: f"the report reads {jeu.lignes()}")
        # The bar hides for the game and says so; it stays in the tree.
        self.sonde.attendre_evenement("object:state-changed:showing", barre["ref"], detail1=0)
        self.assertNotIn("showing", self.sonde.noeud(barre["ref"])["states"])

    def test_barre_cachee_sans_effet(self):
        # While a game runs the level bar is hidden and takes no clicks. A
        # value set through the bus, or its arrows' actions, then change
        # nothing: neither what the bar says, nor the level of the next
        # game. (Qt's bridge answers a value set or a scroll bar's action as
        # done whatever the object does with it: the answer says nothing.)
        jeu = self.lancer()
        self.donner_le_clavier(jeu)
        _, _, barre = self.fenetre_et_barre(jeu)
        jeu.cliquer_bouton("Départ")
        jeu.attendre_lignes([SEANCE, DEBUT, "Niveau 0", "ROUGE pose un pion en  0."])
        self.sonde.attendre_etat(barre["ref"], "showing", False, "the level bar did not hide for the game")
        self.sonde.fixer_valeur(barre["ref"], 2)
        actions = [a for a in self.sonde.noeud(barre["ref"])["actions"] if a in ("Increase", "Decrease")]
        self.assertEqual(sorted(actions), ["Decrease", "Increase"])
        for action in actions:
            self.sonde.agir(barre["ref"], action)
        self.assertEqual(self.sonde.noeud(barre["ref"])["value"]["current"], 0,
                         "the hidden level bar took a change through the bus")
        # The next game, which the person starts, is played at level 0.
        jeu.cliquer_bouton("Départ")
        jeu.attendre_lignes([SEANCE, DEBUT, "Niveau 0", "ROUGE pose un pion en  0.", DEBUT, "Niveau 0"])


class CasDePartie(CasAccessible):
    """A case that plays a whole game and reads the window on the bus."""

    def boite_sur_le_bus(self, jeu, texte, delai=10):
        """The "OK" button of the message box that says `texte`, once the
        box is on the bus (Qt's own, a window of its own): the box and its
        label are named by the text as it is read aloud (a word glued to a
        number apart from it, runs of spaces made one)."""
        texte = " ".join(re.sub(r"([^\W\d_])(\d)", r"\1 \2", texte).split())
        app = self.application_du_jeu(jeu)

        def trouve():
            for fenetre in self.sonde.noeud(app["ref"], 1)["enfants"]:
                if fenetre.get("name") == LEGENDE:
                    continue
                arbre = decrire(self.sonde.arbre(fenetre["ref"]))
                ok = self.sonde.chercher(fenetre["ref"], role="push button", nom="OK")
                if texte in arbre and ok:
                    return ok[0]
            return None

        return attendre(trouve, delai, lambda: f"no box saying {texte!r} on the bus:\n"
                        + decrire(self.sonde.arbre(app["ref"])))

    def focus(self, ecran):
        f = self.sonde.focus(ecran.fenetre)
        return None if f is None else f["name"]

    def attendre_focus(self, ecran, nom, delai=10):
        """Waits until the object named `nom` (a point: "case N") has the
        keyboard focus on the bus."""
        def la():
            f = self.focus(ecran)
            return f is not None and (f == nom or f.startswith(nom + ","))
        attendre(la, delai, lambda: f"the focus is on {self.focus(ecran)!r}, not on {nom!r}")

    def suivre_les_fleches(self, ecran, cases, chemin, ici=None):
        """Presses the arrows of `chemin` ([(key, point)]) one by one, each
        once the focus is on the point the one before must reach (`cases`,
        the points' refs: the point itself is read, which is quicker than
        looking for the focus in the whole window); the last point (`ici`
        for an empty path)."""
        for touche, point in chemin:
            self.touches(touche, delai=0.02)
            self.sonde.attendre_etat(cases[point], "focused", message=lambda: (
                f"after {touche}, the focus is on {self.focus(ecran)!r}, not on case {point}"))
            ici = point
        return ici

    def suivre_l_etape(self, ecran, partie, etapes, i, attendues, avis, jeu):
        """Once step `i` has been acted: its lines in the report, then the
        window on the bus as the game now is, the computer's piece at rest
        (kept in self.ecran_attendu). The capture notice's text, for the
        next step."""
        action, lignes = etapes[i]
        attendues += lignes
        jeu.attendre_lignes(attendues, repondre=False)
        bleus = {p for p, c in partie.cases.items() if c == "bleu"}
        partie.suivre(action, lignes)
        prises_rouges = [int(m.group(1)) for m in map(PRIS.match, lignes) if m and int(m.group(1)) in bleus]
        attendu, avis = attendu_apres(partie, etapes, i, prises_rouges, avis)
        ecran.attendre(attendu)
        self.invite, self.ecran_attendu = attendu["invite"], attendu
        return avis


class PartieParLeBus(CasDePartie):
    """A whole game through the accessibility bus alone, as an assistive
    tool that drives the window does it (a switch access, a voice control):
    the objects found by role and name, the level set through the scroll
    bar's value, every move a press on a point; no pointer, no key."""

    def test_partie_par_les_seules_actions(self):
        # No stored settings: level 0, and the computer starts the first game.
        jeu = self.lancer()
        ecran = Ecran(self, self.application_du_jeu(jeu))
        partie = Partie()
        ecran.attendre(partie.ecran("Appuyez sur Départ"))
        cases = ecran.cases()
        depart = ecran.unique("push button", "Départ")
        quitter = ecran.unique("push button", "Quitter")
        barre = ecran.unique("scroll bar", "Niveau")
        panneau = ecran.panneau_de_sortie()

        # The exit panel is hidden: its buttons offer no press, and one asked
        # for all the same (by a tool that read an older list) is refused
        # (Qt answers a call for an action not offered with a D-Bus error,
        # "No such object path", rather than false).
        for nom in ("OUI", "Annuler"):
            bouton = ecran.unique("push button", nom)
            self.assertNotIn("showing", bouton["states"], nom)
            self.assertEqual(bouton["actions"], [], nom)
            with self.assertRaises(ErreurAccessibilite) as refus:
                self.sonde.agir(bouton["ref"], "Press")
            self.assertEqual(refus.exception.genre, "introuvable")
            try:
                fait = self.sonde.action_au_rang(bouton["ref"], 0)
            except ErreurAccessibilite as e:
                self.assertEqual(e.genre, "dbus", str(e))
                fait = False
            self.assertFalse(fait, f"{nom} pressed while the exit panel is hidden")
        self.assertTrue(self.sonde.fixer_valeur(barre["ref"], 1))
        self.assertEqual(self.sonde.noeud(barre["ref"])["value"]["current"], 1)

        # "Départ"; the actions queue up after the refused ones, so that the
        # report would show "FIN de SÉANCE" first had "OUI" done anything.
        self.assertEqual(depart["actions"], ["Press"])
        self.assertTrue(self.sonde.agir(depart["ref"], "Press"))
        etapes = PARTIE_NIVEAU_1
        attendues = [SEANCE]
        avis = self.suivre_l_etape(ecran, partie, etapes, 0, attendues, None, jeu)
        self.assertNotIn("showing", self.sonde.noeud(panneau["ref"])["states"])
        self.assertNotIn("showing", self.sonde.noeud(barre["ref"])["states"])

        # Each move a press on its point, taken once the computer's reply
        # has come to rest: the bus names its piece only then.
        for i in range(1, len(etapes) - 1):
            action = etapes[i][0]
            self.assertTrue(self.sonde.agir(cases[int(action.partition(" ")[2])], "Press"), action)
            avis = self.suivre_l_etape(ecran, partie, etapes, i, attendues, avis, jeu)

        # The last capture wins: the box says so, and is answered through
        # the bus too; the end lines follow.
        action, lignes = etapes[-1]
        self.assertTrue(self.sonde.agir(cases[int(action.partition(" ")[2])], "Press"))
        ok = self.boite_sur_le_bus(jeu, GAGNE)
        self.assertTrue(self.sonde.agir(ok["ref"], "Press"))
        attendues += lignes
        jeu.attendre_lignes(attendues, repondre=False)
        partie.suivre(action, lignes)
        ecran.attendre(partie.ecran("FIN de Partie", avis=avis))
        attendre(lambda: jeu.boites() == [], 10, "the box stayed on the screen")

        # The level bar shows again, at the level played.
        noeud = self.sonde.attendre_etat(barre["ref"], "showing", message="the level bar did not show again")
        self.assertEqual(noeud["value"]["current"], 1)

        # "Quitter", "Annuler": the panel shows, then hides; "Quitter", "OUI":
        # the session ends.
        for fin in ("Annuler", "OUI"):
            self.assertTrue(self.sonde.agir(quitter["ref"], "Press"))
            bouton = self.sonde.attendre_objet(panneau["ref"], role="push button", nom=fin, etats=("showing",))
            self.assertEqual(bouton["actions"], ["Press"])
            self.assertTrue(self.sonde.agir(bouton["ref"], "Press"))
            if fin == "Annuler":
                self.sonde.attendre_etat(panneau["ref"], "showing", False, "the exit panel did not hide")
        attendues.append("FIN de SÉANCE")
        jeu.attendre_lignes(attendues, repondre=False)
        self.assertEqual(jeu.attendre_fin(), 0)
        self.assertEqual(jeu.lire_rapport(), en_octets(attendues))


class PartieAuClavier(CasDePartie):
    """A whole game from the keyboard alone, as a person who does not hold a
    mouse plays it: Tab and Shift+Tab between the controls, the level bar's
    own keys, the arrows on the board, Space and Return to act, Escape on
    the exit panel. The bus is only read: to wait for what a key did."""

    def fermer_la_boite(self, jeu, texte):
        """Answers the message box that says `texte` with Return as a person
        does where a window manager gives the keyboard back to the game as
        soon as the box closes: the key goes down in the box, which closes,
        and comes up in the game's window. Nothing happens there: a Return
        acts only when both its press and its release reached the window."""
        self.boite_sur_le_bus(jeu, texte)
        boite = jeu.attendre_boite()
        self.assertEqual(jeu.boites(), [boite])
        titre = nom_de_fenetre(self.serveur, boite)
        self.donner_le_clavier(jeu, boite)
        self.assertEqual(xdotool(self.serveur, "keydown", "Return")[0], 0)
        attendre(lambda: boite not in jeu.boites(), 10, f"the box {titre!r} did not close on Return")
        self.donner_le_clavier(jeu)
        self.assertEqual(xdotool(self.serveur, "keyup", "Return")[0], 0)
        jeu.boites_fermees.append(titre)

    def test_partie_au_clavier(self):
        # Level 0 stored, and the person starts the next game.
        self.ecrire_reglages(NIVEAU[0], QUI[1])
        jeu = self.lancer()
        self.donner_le_clavier(jeu)
        ecran = Ecran(self, self.application_du_jeu(jeu))
        partie = Partie()
        ecran.attendre(partie.ecran("Appuyez sur Départ"))
        cases = ecran.cases()
        barre = ecran.unique("scroll bar", "Niveau")
        saisie = ecran.unique("text", "Niveau")
        panneau = ecran.panneau_de_sortie()

        # The level box has the keyboard at start; Shift+Tab goes back to the
        # bar, whose arrows move its thumb the way they point: from 0, right,
        # right, left, right, right is 3.
        self.attendre_focus(ecran, "Niveau")
        self.assertIn("focused", self.sonde.noeud(saisie["ref"])["states"])
        self.touches("shift+Tab")
        self.sonde.attendre_etat(barre["ref"], "focused",
                                 message="Shift+Tab did not take the keyboard to the level bar")
        self.touches("Right", "Right", "Left", "Right", "Right")
        attendre(lambda: self.sonde.noeud(saisie["ref"]).get("text") == "3", 10,
                 lambda: f"the level box reads {self.sonde.noeud(saisie['ref']).get('text')!r}, not 3")
        self.assertEqual(self.sonde.noeud(barre["ref"])["value"]["current"], 3)

        # Tab from the bar: the box, the board, "Départ"; Space there.
        self.touches("Tab", "Tab")
        self.attendre_focus(ecran, "case 0")
        self.touches("Tab")
        self.attendre_focus(ecran, "Départ")
        self.touches("space")
        etapes = PARTIE_NIVEAU_3
        attendues = [SEANCE]
        avis = self.suivre_l_etape(ecran, partie, etapes, 0, attendues, None, jeu)

        # Shift+Tab: back to the board, on the point last focused. The arrows
        # follow the lines; where none leaves that way (up and right from 9,
        # though 1 lies up and to the right) the focus stays.
        self.touches("shift+Tab")
        self.attendre_focus(ecran, "case 0")
        self.touches("Down", "Right", "Up", "Right", "Left", delai=0.02)
        self.attendre_focus(ecran, "case 8")
        ici = 8
        # Each step: the arrows to its point, each arrow's point waited for
        # in turn, then Space on a point, Return on a piece.
        for i, (action, chemin) in enumerate(chemins(self, FLECHES_NIVEAU_3, etapes[1:]), 1):
            cible = int(action.partition(" ")[2])
            if action == "case 7" and etapes[i - 1][0] == "bleu 0":
                # The first slide: a try at 6 first, which 0 does not touch.
                # Refused with a box; the Return that closes it does not try
                # again, and the piece on 0 stays chosen.
                self.suivre_les_fleches(ecran, cases, fleches("Left 7, Down 6"))
                self.touches("space")
                self.fermer_la_boite(jeu, "On ne peut pas glisser de0 à 6.")
                ici = self.suivre_les_fleches(ecran, cases, fleches("Up 7"))
                self.assertEqual(jeu.boites(), [])
                self.assertEqual(jeu.lignes(), attendues)
                self.assertEqual(ecran.lire()["choisies"], [0])
            ici = self.suivre_les_fleches(ecran, cases, chemin, ici)
            self.assertEqual(ici, cible, f"the path written for {action!r} ends on {ici}")
            self.touches("space" if action.startswith("case") else "Return")
            if i < len(etapes) - 1:
                avis = self.suivre_l_etape(ecran, partie, etapes, i, attendues, avis, jeu)

        # The last jump: the computer's reply takes one of the person's three
        # pieces and wins. Its box is answered with Return, whose release
        # reaches the window and does nothing there either.
        action, lignes = etapes[-1]
        coups, fin = lignes[:2], lignes[2:]
        attendues += coups
        jeu.attendre_lignes(attendues, repondre=False)
        self.fermer_la_boite(jeu, "Il n'en reste que 2 : VOUS AVEZ PERDU")
        self.touches("Left")
        self.attendre_focus(ecran, "case 16")
        self.assertEqual(jeu.boites(), [])
        attendues += fin
        jeu.attendre_lignes(attendues, repondre=False)
        # No line says which piece the computer took last: the one blue point
        # the bus now says is empty.
        partie.suivre(action, coups)
        noms = ecran.lire()["cases"]
        prise = [p for p, c in partie.cases.items() if c == "bleu" and noms[p] == f"case {p}, vide"]
        self.assertEqual(len(prise), 1, noms)
        partie.suivre(action, fin, derniere_prise=prise[0])
        ecran.attendre(partie.ecran("FIN de Partie"))
        self.assertEqual(jeu.boites_fermees, ["TRIVOLE", "TRIVOLE"])

        # Tab: "Départ", "Aide", "AFFICHAGE", whose menu Return opens at the
        # button; Escape closes it.
        for nom in ("Départ", "Aide", "AFFICHAGE"):
            self.touches("Tab")
            self.attendre_focus(ecran, nom)
        self.touches("Return")
        menu = jeu.attendre_boite()
        code, sortie = xdotool(self.serveur, "getwindowgeometry", menu)
        x, y = jeu.centre_de_bouton("AFFICHAGE")
        self.assertEqual(code, 0, sortie)
        self.assertIn(f"Position: {jeu.x + x},{jeu.y + y} ", sortie)
        self.touches("Escape")
        attendre(lambda: jeu.boites() == [], 10, "Escape did not close the menu")

        # "Quitter", Return: the exit panel, the keyboard on its "OUI";
        # Escape: the panel goes, as "Annuler" makes it go, and the keyboard
        # is back on "Quitter".
        self.touches("Tab")
        self.attendre_focus(ecran, "Quitter")
        self.touches("Return")
        self.sonde.attendre_etat(panneau["ref"], "showing", message="the exit panel did not show")
        self.attendre_focus(ecran, "OUI")
        self.touches("Escape")
        self.sonde.attendre_etat(panneau["ref"], "showing", False, "Escape did not close the exit panel")
        self.attendre_focus(ecran, "Quitter")

        # Ctrl+N from there: a new game, which the computer starts (the
        # person started the last one), and the keyboard on the board, on
        # the point it last visited.
        self.touches("ctrl+n")
        attendre(lambda: len(jeu.lignes()) >= len(attendues) + 3, 10,
                 lambda: f"Ctrl+N did not start a game the computer starts: the report reads {jeu.lignes()}")
        nouvelles = jeu.lignes()[len(attendues):]
        self.assertEqual(nouvelles[:2], [DEBUT, "Niveau 3"])
        self.assertEqual(len(nouvelles), 3, nouvelles)
        self.assertRegex(nouvelles[2], r"^ ?ROUGE pose un pion en +\d+\.$")
        attendues += nouvelles
        self.attendre_focus(ecran, "case 16")

        # Ctrl+Q from the board: the exit panel, the keyboard on its "OUI";
        # Return: the session ends.
        self.touches("ctrl+q")
        self.sonde.attendre_etat(panneau["ref"], "showing", message="Ctrl+Q did not show the exit panel")
        self.attendre_focus(ecran, "OUI")
        self.assertEqual(jeu.lignes(), attendues)
        self.touches("Return")
        attendues.append("FIN de SÉANCE")
        jeu.attendre_lignes(attendues, repondre=False)
        self.assertEqual(jeu.attendre_fin(), 0)
        self.assertEqual(jeu.lire_rapport(), en_octets(attendues))


# What each key is, for the player, where its name says it: the words Orca
# says after each kind of key are counted apart.
GENRES = {"Up": "flèche", "Down": "flèche", "Left": "flèche", "Right": "flèche", "r": "R"}

# The box the game shows when F1 finds no help viewer beside it.
AIDE_ABSENTE = ("L'aide ne peut pas être affichée : le programme trivole-aide est introuvable ou ne peut pas "
                "être lancé.")


def noms_pour_orca(touche):
    """A key as xdotool names it ("shift+Tab", "ctrl+n"), as Orca may name
    it in its debug file, going down or coming up: Shift+Tab is "Backtab"
    (or "ISO_Left_Tab"), a letter with Ctrl the control character it makes
    (or the letter)."""
    if touche == "shift+Tab":
        return ("Backtab", "ISO_Left_Tab")
    avec, _, cle = touche.rpartition("+")
    if avec == "ctrl" and len(cle) == 1:
        return (chr(ord(cle.lower()) - ord("a") + 1), cle)
    return (cle,)


def montre(entree, nom):
    """Whether a braille entry (line, visible) shows the point named `nom`
    as the object that has the keyboard: the line ends on it, and a display
    of 32 cells starts there."""
    ligne, visible = entree
    return ligne.endswith(f" {nom} list item") and visible == f"{nom} list item"[:32]


def case_dite(orca, point, depuis, apres):
    """Waits until Orca has said, from its `depuis`-th line on, point
    `point` by its name ("case 7, vide"), as the keys `apres` moved the
    keyboard there."""
    orca.attendre_paroles(lambda p: any(l.startswith(f"case {point}, ") for l in p[depuis:]), 15,
                          f"after {apres}, Orca did not say case {point}", depuis)


def en_braille(texte, braille):
    """Whether a braille line of `braille` holds `texte`, its runs of
    spaces read as one (as the box's name has them)."""
    texte = " ".join(texte.split())
    return any(texte in " ".join(ligne.split()) for ligne, _ in braille)


def sans_point_final(lignes):
    """Orca ends what it says with a full stop where the text had none."""
    return [l.rstrip(".") for l in lignes]


class CasEntendu(CasDePartie):
    """A case heard through Orca. Each key it presses is kept, with what it
    is for the player, so that what Orca said and showed after each key can
    be checked and counted once the case is over (Orca.frappes())."""

    def setUp(self):
        super().setUp()
        self.frappes = []  # each key pressed: {"touche", "genre", "sans", "point", "dit"}
        self.debut_de_frappe = {}  # rank in self.frappes -> Orca's speech and braille before it

    def touches(self, *touches, delai=0.1, genre=None, sans=()):
        """As CasAccessible.touches; `genre` says what the keys do in the
        game ("coup": the key places, slides, jumps or takes a piece), the
        arrows and R are known by their names; Orca must say none of the
        texts of `sans` after them."""
        for touche in touches:
            self.frappes.append({"touche": touche, "genre": genre or GENRES.get(touche), "sans": list(sans),
                                 "point": None, "dit": None})
        super().touches(*touches, delai=delai)

    def debuts(self, orca):
        """Where Orca's speech and braille stand now: (len(paroles), len(braille))."""
        return len(orca.paroles()), len(orca.braille())

    def frapper(self, orca, touche, genre=None):
        """Presses `touche`, noting where Orca's speech and braille stood
        before it; its rank in self.frappes."""
        self.debut_de_frappe[len(self.frappes)] = self.debuts(orca)
        self.touches(touche, genre=genre)
        return len(self.frappes) - 1

    def fleches_entendues(self, orca, ecran, cases, chemin, ici=None):
        """suivre_les_fleches, each arrow's point also said by Orca before
        the next arrow, as a person listens before going on."""
        for touche, point in chemin:
            depuis = len(orca.paroles())
            self.touches(touche, delai=0.02)
            self.frappes[-1]["point"] = point
            self.sonde.attendre_etat(cases[point], "focused", message=lambda: (
                f"after {touche}, the focus is on {self.focus(ecran)!r}, not on case {point}"))
            case_dite(orca, point, depuis, touche)
            ici = point
        return ici

    def annonce(self, orca, action, depuis, debut, fin):
        """Waits until Orca has said, since its `depuis`-th line, the
        announcement of a step (entendu()): one entry of its log that opens
        with the lines of `debut` in that order and then holds those of
        `fin` and nothing else, the pieces to take right after the prompt;
        no other entry holds any of these lines."""
        debut, fin = sans_point_final(debut), sans_point_final(fin)
        attendues = set(debut + fin)

        def entrees(paroles):
            return [p for p in paroles[depuis:] if attendues & set(sans_point_final(p.split("\n")))]

        def toute(paroles):
            return any(attendues <= set(sans_point_final(p.split("\n"))) for p in entrees(paroles))

        paroles = orca.attendre_paroles(toute, 15, f"after {action!r}, Orca did not say {debut + fin} in one "
                                                   f"announcement", depuis)
        trouvees = entrees(paroles)
        self.assertEqual(len(trouvees), 1, f"after {action!r}, the step came in several entries: {trouvees}")
        lignes = sans_point_final(trouvees[0].split("\n"))
        self.assertEqual(lignes[:len(debut)], debut, f"after {action!r}: {trouvees[0]!r}")
        self.assertEqual(sorted(lignes[len(debut):]), sorted(fin), f"after {action!r}: {trouvees[0]!r}")
        a_prendre = [l for l in fin if "à prendre" in l]
        if a_prendre:
            rang = lignes.index(a_prendre[0])
            self.assertEqual(lignes[rang - 1], "CONFISQUEZ", f"after {action!r}: {trouvees[0]!r}")

    def etape_entendue(self, orca, ecran, jeu, partie, etapes, i, touche, attendues, avis):
        """The key that acts step `i` of `etapes`, then its one announcement
        (entendu()); the braille line then shows the point acted on as the
        step left it. The capture notice's text, for the next step."""
        action, lignes = etapes[i]
        mot, _, point = action.partition(" ")
        avant, invite_avant = copy.deepcopy(partie), self.invite
        depuis, depuis_braille = self.debuts(orca)
        self.touches(touche, genre="choix" if mot == "bleu" else "coup" if point else None)
        avis = self.suivre_l_etape(ecran, partie, etapes, i, attendues, avis, jeu)
        self.annonce(orca, action, depuis, *entendu(avant, partie, action, lignes, invite_avant, self.invite))
        if point:
            self.braille_du_point(orca, action, depuis_braille, self.ecran_attendu["cases"][int(point)])
        return avis

    def braille_du_point(self, orca, action, depuis, nom):
        """Waits until Orca's braille line, since its `depuis`-th entry,
        shows the point that has the keyboard as `nom`, and shows no other
        point after it."""
        def a_jour(braille):
            points = [e for e in braille[depuis:] if e[0].endswith(" list item")]
            return points and montre(points[-1], nom)
        orca.attendre_braille(a_jour, 15, f"after {action!r}, the braille line did not show {nom!r}")

    def revenu_sur_le_point(self, orca, ecran, cases, rang, point, nom, fleche, voisin):
        """Once the key of rank `rang` (in self.frappes) has closed a
        window that had the keyboard (a box, the help): Orca names the
        point that has the keyboard again, `point`, as `nom`, in speech and
        on its braille line, after the game's window and as the last thing
        it presents; and the keyboard is there: `fleche` goes to `voisin`."""
        depuis, depuis_braille = self.debut_de_frappe[rang]
        self.attendre_focus(ecran, f"case {point}")
        orca.attendre_paroles(lambda p: nom in sans_point_final(p[depuis:]), 15,
                              f"Orca did not name {nom!r} once the window closed", depuis)
        self.braille_du_point(orca, "the window closing", depuis_braille, nom)
        avant = len(orca.paroles())
        self.touches(fleche)
        self.frappes[-1]["point"] = voisin
        self.sonde.attendre_etat(cases[voisin], "focused", message=f"{fleche} did not reach case {voisin}")
        case_dite(orca, voisin, avant, fleche)

        # What Orca presented last before the arrow, in speech and on its
        # braille line, was the point, not the window.
        _, _, dit, vu = self.entendu_par_touche(orca)[rang]
        fenetre = [i for i, l in enumerate(dit) if LEGENDE in l]
        nomme = [i for i, l in enumerate(sans_point_final(dit)) if l == nom]
        self.assertTrue(nomme, f"Orca did not name {nom!r} after the window closed: {dit}")
        self.assertTrue(not fenetre or fenetre[-1] < nomme[-1], f"Orca named the window after the point: {dit}")
        self.assertTrue(vu and montre(vu[-1], nom), f"the braille line did not end on {nom!r}: {vu}")

    def entendu_par_touche(self, orca):
        """Once Orca has taken in every key the case pressed: for each, in
        order, (the key, its kind, what Orca said after it, what its braille
        line showed). Orca must have taken in the same keys, and said none
        of a key's `sans` after it; an arrow's point must be said with its
        neighbours, or that no line leaves it that way."""
        frappes = attendre(lambda: (lambda f: f if len(f) >= len(self.frappes) else None)(orca.frappes()), 15,
                           lambda: f"Orca took in {len(orca.frappes())} keys, not {len(self.frappes)}: "
                                   f"{[f[0] for f in orca.frappes()]}")
        self.assertTrue(len(frappes) == len(self.frappes) and all(
            f[0] in noms_pour_orca(t["touche"]) for t, f in zip(self.frappes, frappes)),
            f"Orca took in {[f[0] for f in frappes]}, not {[t['touche'] for t in self.frappes]}")
        resultat = []
        for f, (_, _, dit, vu) in zip(self.frappes, frappes):
            for texte in f["sans"]:
                self.assertFalse([l for l in dit if texte in l], f"after {f['touche']}, Orca said {texte!r}: {dit}")
            if f["dit"] is not None:
                self.assertEqual(dit, f["dit"], f"after {f['touche']}")
            if f["point"] is not None:
                p = f["point"]
                self.assertEqual(len(dit), 2, f"after {f['touche']} to case {p}, Orca said {dit}")
                self.assertTrue(dit[0].startswith(f"case {p}, "), f"after {f['touche']}, Orca said {dit}")
                self.assertEqual(dit[1], f"{voisins_dits(p)}.", f"after {f['touche']} to case {p}")
            resultat.append((f["touche"], f["genre"], dit, vu))
        return resultat

    def compter_les_mots(self, orca):
        """The words Orca said after each key (its echo of the key and its
        own role words aside), printed by kind of key: the arrows must take
        10 words at most on average, the moves 18, and no key but R more
        than 40."""
        par_touche = self.entendu_par_touche(orca)
        comptes = [(touche, genre, mots(dit), dit) for touche, genre, dit, _ in par_touche]
        lignes = []
        for genre, nom in (("flèche", "arrows"), ("coup", "moves"), ("choix", "pieces chosen"), ("R", "R"),
                           (None, "other keys")):
            n = [c for _, g, c, _ in comptes if g == genre]
            if n:
                lignes.append(f"  {nom}: {len(n)} presses, {sum(n) / len(n):.1f} words on average, "
                              f"at most {max(n)}")
        tous = [c for _, _, c, _ in comptes]
        lignes.append(f"  all keys: {len(tous)} presses, {sum(tous) / len(tous):.1f} words on average")
        touche, _, plus, dit = max((c for c in comptes if c[1] != "R"), key=lambda c: c[2])
        lignes.append(f"  the most but R: {plus} words after {touche}: {dit}")
        print("Words Orca said per key press:\n" + "\n".join(lignes), flush=True)
        for genre, borne in (("flèche", 10), ("coup", 18)):
            n = [c for _, g, c, _ in comptes if g == genre]
            self.assertTrue(n, f"no key of kind {genre}")
            self.assertLessEqual(sum(n) / len(n), borne, "\n".join(lignes))
        self.assertLessEqual(plus, 40, "\n".join(lignes))

    def partie_niveau_1_entendue(self):
        """The start of PARTIE_NIVEAU_1 (level 1 stored, the computer
        starts): Orca first, then the game, which takes the keyboard. Orca
        names the window and the level box, which has the keyboard; the
        game tells its prompt, once. (orca, jeu, ecran, partie)"""
        self.ecrire_reglages(NIVEAU[1], QUI[0])
        orca = self.lancer_orca()
        jeu = self.lancer()
        self.donner_le_clavier(jeu)
        ecran = Ecran(self, self.application_du_jeu(jeu))
        self.sonde.attendre_objet(ecran.fenetre, nom=LEGENDE, etats=("active",))
        partie = Partie()
        ecran.attendre(partie.ecran("Appuyez sur Départ"))
        orca.attendre_dit(LEGENDE, "Niveau text.", "Appuyez sur Départ")
        self.assertEqual(len([p for p in orca.paroles() if "Appuyez sur Départ" in p]), 1, orca.paroles())
        return orca, jeu, ecran, partie

    def aller_sur_un_point(self, orca, ecran, cases):
        """From the level box, which has the keyboard at start: Tab to the
        board, on point 0, then where the pieces stand, in that order;
        Left, to point 7."""
        depuis = len(orca.paroles())
        self.touches("Tab")
        orca.attendre_dit("case 0, vide.", "aucun des pions bleus ; aucun des pions rouges", depuis=depuis)
        self.fleches_entendues(orca, ecran, cases, [("Left", 7)])


class FenetreFermee(CasEntendu):
    """A window that took the keyboard from the game closes: a box of the
    game, or the help. The player must then hear, and read on the braille
    line, where the keyboard is in the game: on the point it was on, not
    merely in the game's window."""

    def jeu_entendu(self, orca):
        """The game, its window with the keyboard, heard by Orca: (the game,
        its Ecran, its points' refs)."""
        jeu = self.lancer()
        self.donner_le_clavier(jeu)
        ecran = Ecran(self, self.application_du_jeu(jeu))
        self.sonde.attendre_objet(ecran.fenetre, nom=LEGENDE, etats=("active",))
        orca.attendre_dit(LEGENDE, "Appuyez sur Départ")
        cases = ecran.cases()
        self.aller_sur_un_point(orca, ecran, cases)
        return jeu, ecran, cases

    def test_boite_fermee_rend_le_point(self):
        # The game alone in a directory, no help viewer beside it: F1 opens
        # its box saying the help cannot be shown. Orca says its text once,
        # and its braille line shows it. Return closes it.
        seul = os.path.join(self.dossier, "seul")
        os.makedirs(seul)
        shutil.copy2(self.programme, seul)
        self.programme = os.path.join(seul, os.path.basename(self.programme))
        orca = self.lancer_orca()
        jeu, ecran, cases = self.jeu_entendu(orca)
        rang = self.frapper(orca, "F1")
        depuis, depuis_braille = self.debut_de_frappe[rang]
        boite = jeu.attendre_boite()
        self.boite_sur_le_bus(jeu, AIDE_ABSENTE)
        self.clavier_a_la_boite(jeu, boite)
        orca.attendre_dit(AIDE_ABSENTE, depuis=depuis)
        orca.attendre_braille(lambda b: en_braille(AIDE_ABSENTE, b[depuis_braille:]), 15,
                              "the box's text did not reach the braille line")
        rang = self.frapper(orca, "Return")
        attendre(lambda: jeu.boites() == [], 10, "the box did not close on Return")
        self.revenu_sur_le_point(orca, ecran, cases, rang, 7, "case 7, vide", "Right", 0)
        dit = [p for p in orca.paroles()[depuis:] if AIDE_ABSENTE in p]
        self.assertEqual(len(dit), 1, f"the box's text said {len(dit)} times: {orca.paroles()[depuis:]}")

    def test_aide_fermee_rend_le_point(self):
        # F1 opens the help, which takes the keyboard; Escape closes it.
        orca = self.lancer_orca()
        jeu, ecran, cases = self.jeu_entendu(orca)
        rang = self.frapper(orca, "F1")
        depuis, _ = self.debut_de_frappe[rang]
        aide = attendre(lambda: next((a for a in self.sonde.applications() if a["name"] == "trivole-aide"), None),
                        20, lambda: f"no help on the bus: {self.sonde.applications()}")
        self.sonde.attendre_objet(aide["ref"], nom="Aide de TRIVOLE", etats=("focused",), delai=20)
        # Orca names the help's window, then its text, which has the
        # keyboard.
        orca.attendre_dit("Aide de TRIVOLE frame", "Aide de TRIVOLE label", depuis=depuis)
        rang = self.frapper(orca, "Escape")
        attendre(lambda: all(a["name"] != "trivole-aide" for a in self.sonde.applications()), 20,
                 "Escape did not close the help")
        self.revenu_sur_le_point(orca, ecran, cases, rang, 7, "case 7, vide", "Right", 0)


class FenetreFermeeSousOpenbox(FenetreFermee):
    """The same, under a window manager, which gives each new window the
    keyboard and gives it back to the game as the window closes."""

    GESTIONNAIRE = True

    def test_boite_fermee_sous_openbox(self):
        self.test_boite_fermee_rend_le_point()

    def test_aide_fermee_sous_openbox(self):
        self.test_aide_fermee_rend_le_point()


class Orca(CasEntendu):
    """The window heard through Orca, as a blind player hears it: what Orca
    logs it would say, and what its braille line would show."""

    def entendre(self, orca, action, ordonnes, ailleurs):
        """Waits until Orca has said, since self.entendus, the lines of
        `ordonnes` in that order and those of `ailleurs` anywhere; then each
        of them must have been said once, and no notification may hold a
        line twice. A notification's lines come in one entry of its log."""
        # Orca ends what it says with a full stop, where the text had none.
        ordonnes = [o.rstrip(".") for o in ordonnes]
        ailleurs = [a.rstrip(".") for a in ailleurs]

        def lignes(paroles):
            return [l.rstrip(".") for p in paroles[self.entendus:] for l in p.split("\n")]

        def tout_dit(paroles):
            reste = iter(lignes(paroles))
            dites = lignes(paroles)
            return all(any(l == o for l in reste) for o in ordonnes) and all(a in dites for a in ailleurs)

        paroles = orca.attendre_paroles(tout_dit, 15, f"after {action!r}, Orca did not say {ordonnes} in that "
                                        f"order and {ailleurs}")
        dites = lignes(paroles)
        for attendu in ordonnes + ailleurs:
            self.assertEqual(dites.count(attendu), 1, f"after {action!r}, Orca said {attendu!r} "
                             f"{dites.count(attendu)} times: {paroles[self.entendus:]}")
        for p in paroles[self.entendus:]:
            l = p.rstrip(".").split("\n")
            self.assertEqual(len(l), len(set(l)), f"after {action!r}, a line twice in {p!r}")
        self.entendus = len(paroles)

    def test_tab_fait_parler_orca(self):
        # Orca presents the active window when it starts, and each object
        # that the Tab key gives the focus to. Between games the round is
        # TOUR_DE_TAB, from the level box that has the keyboard at start
        # back to it: every Tab must move the focus, to the next stop of
        # the round, and Orca must say that stop.
        #
        # What Orca says: at its start "TRIVOLE ... Version 2001 frame."
        # (the window), "Niveau text." and the level box's description (the
        # box has the focus); on each Tab "tab " (its key echo), then the
        # object that has the focus, its role and its description:
        # "plateau.", "List with 24 items.", "case 0, vide.", "bas : 8,
        # gauche : 7, droite : 1."; "Départ push button Ctrl+N.",
        # "Commencer une nouvelle partie."; and so on
        # round to the level box: "0", "Niveau text.", "selected." and its
        # description.
        jeu = self.lancer()
        self.donner_le_clavier(jeu)
        app = self.application_du_jeu(jeu)
        self.sonde.attendre_objet(app["ref"], nom=LEGENDE, etats=("active",))
        depart = attendre(lambda: self.sonde.focus(app["ref"]), 10, "nothing has the focus on the bus")
        self.assertEqual(arret(depart), TOUR_DE_TAB[-1][:2], "the level box does not have the keyboard at start")

        orca = self.lancer_orca()
        orca.attendre_dit(LEGENDE)

        focus, vus = depart, []
        deja = len(orca.paroles())
        for n, (role, nom, dit) in enumerate(TOUR_DE_TAB, 1):
            self.touches("Tab")
            lu = {}

            def arrive():
                lu["focus"] = self.sonde.focus(app["ref"])
                return lu["focus"] if arret(lu["focus"]) == (role, nom) and lu["focus"]["ref"] != focus["ref"] \
                    else None

            def ecart():
                ici = lu.get("focus")
                if ici is not None and ici["ref"] == focus["ref"]:
                    return f"Tab {n} did not move the focus from {arret(focus)}; the round so far: {vus}"
                return f"Tab {n} took the focus to {arret(ici)}, not to {(role, nom)}; the round so far: {vus}"

            focus = attendre(arrive, 10, ecart)
            vus.append(arret(focus))
            paroles = orca.attendre_dit(dit, depuis=deja, delai=10)
            deja += next(i for i, l in enumerate(paroles) if dit in l) + 1
        self.assertEqual(focus["ref"], depart["ref"], "the round did not come back to the level box it started from")

    def test_partie_entendue(self):
        # PARTIE_NIVEAU_1 (level 1 stored, the computer starts), played
        # from the keyboard. It has the piece chosen to move, captures where
        # the person chooses the piece, red's jumping phase and a box. Orca
        # starts first, and hears the window take the keyboard.
        orca, jeu, ecran, partie = self.partie_niveau_1_entendue()
        self.entendus = len(orca.paroles())

        def touche_et_dit(touche, *dits, sans=()):
            """A key, then what Orca must say of it, each text in a line of
            its own, in that order, after what it said before (a
            notification's lines come in one entry of its log); none of
            `sans` (checked once the case is over)."""
            self.touches(touche, sans=sans)

            def dernier_rang(paroles):
                lignes = iter((i, l) for i, p in enumerate(paroles[self.entendus:]) for l in p.split("\n"))
                rang = None
                for d in dits:
                    rang = next((i for i, l in lignes if d in l), None)
                    if rang is None:
                        return None
                return rang

            paroles = orca.attendre_paroles(lambda p: dernier_rang(p) is not None, 15,
                                            f"after {touche!r}, Orca did not say {list(dits)} in that order "
                                            f"after its {self.entendus} first lines", self.entendus)
            debut = self.entendus
            self.entendus += dernier_rang(paroles) + 1
            return debut

        # Tab goes round: the focus starts in the level box; the board, on
        # point 0; the four buttons; the level bar, the level box. The first
        # time the keyboard enters the board, Orca is told where the pieces
        # stand: nowhere yet; not the next times.
        tour = [dit for _, _, dit in TOUR_DE_TAB]
        rien = partie.resume()
        debut = touche_et_dit("Tab", tour[0])
        orca.attendre_dit(rien, depuis=debut)
        for dit in tour[1:]:
            touche_et_dit("Tab", dit)
        # "Quitter": the exit panel takes the keyboard on its "OUI", and Orca
        # tells it as a dialog, by its question and its answers, once, with
        # no notification. Its buttons join the round right after
        # "Quitter"; Escape closes it, and the keyboard is back on "Quitter".
        for dit in tour[:5]:
            touche_et_dit("Tab", dit, sans=[rien])
        dialogue = f"{QUESTION} dialog {REPONSES}"
        debut = touche_et_dit("Return", dialogue, "OUI push button.", sans=["notification"])
        self.assertEqual(len([p for p in orca.paroles()[debut:] if QUESTION in p]), 1, orca.paroles()[debut:])
        for dit in ("Annuler push button.", "Niveau scroll bar", "Niveau text.", "case 0, vide."):
            touche_et_dit("Tab", dit, sans=[rien])
        touche_et_dit("shift+Tab", "Niveau text.")
        touche_et_dit("shift+Tab", "Niveau scroll bar")
        touche_et_dit("shift+Tab", dialogue, "Annuler push button.")
        touche_et_dit("Escape", "Quitter push button", "Panneau de sortie fermé")
        touche_et_dit("Tab", "Niveau scroll bar")
        for dit in ("Niveau text.", "case 0, vide."):
            touche_et_dit("Tab", dit, sans=[rien])

        # The game: "Départ", then each move's point reached with the
        # arrows, then Space on a point, Return on a piece. Of each step
        # Orca must say, in one announcement, what the window showed of it
        # (entendu()): the piece chosen, the moves, the computer's notice,
        # then each status and prompt that changed and the pieces that can
        # be taken. Its braille line shows the point acted on as the step
        # left it.
        touche_et_dit("Tab", "Départ push button")
        etapes = PARTIE_NIVEAU_1
        attendues = [SEANCE]
        self.invite = "Appuyez sur Départ"
        cases = ecran.cases()

        def etape(i, touche, avis):
            return self.etape_entendue(orca, ecran, jeu, partie, etapes, i, touche, attendues, avis)

        avis = etape(0, "space", None)
        # Back to the board, on point 0: where the pieces stand, the first
        # time in this game. Up: no line leaves 0 that way, the keyboard
        # stays.
        debut = touche_et_dit("shift+Tab", "case 0, pion rouge.")
        orca.attendre_dit(partie.resume(), depuis=debut)
        touche_et_dit("Up", "pas de case en haut")
        self.frappes[-1]["dit"] = ["pas de case en haut."]
        self.assertIn("focused", self.sonde.noeud(cases[0])["states"])
        ici, resume_demande = 0, False
        for i, (action, chemin) in enumerate(chemins(self, FLECHES_NIVEAU_1, etapes[1:]), 1):
            ici = self.fleches_entendues(orca, ecran, cases, chemin, ici)
            self.assertEqual(ici, int(action.partition(" ")[2]), f"the path written for {action!r} ends on {ici}")
            if i == len(etapes) - 1:
                break
            avis = etape(i, "space" if action.startswith("case") else "Return", avis)
            if action.startswith("bleu") and not resume_demande:
                # R, a piece chosen: where the pieces stand, both statuses,
                # the piece chosen and the prompt, in one announcement.
                depuis = len(orca.paroles())
                self.touches("r")
                dit = [partie.resume(), f"BLEU : {partie.statut('bleu')}", f"ROUGE : {partie.statut('rouge')}",
                       f"pion bleu de la case {ici} choisi", self.invite.strip()]
                self.annonce(orca, "R", depuis, dit, [])
                resume_demande = True
        self.assertTrue(resume_demande, "no piece chosen in the game, R not heard")

        # The last capture wins: the capture is told, then the box says so,
        # once, its text on the braille line too; closed with Return, the
        # window has the keyboard again, where it was (with no window
        # manager, only the program itself can give it back), tells the end
        # of the game, and Orca names the point that has the keyboard.
        action, lignes = etapes[-1]
        point = int(action.partition(" ")[2])
        debut_boite, depuis_braille = self.debuts(orca)
        self.entendus = debut_boite
        self.touches("Return", genre="coup")
        boite = jeu.attendre_boite()
        self.boite_sur_le_bus(jeu, GAGNE)
        self.clavier_a_la_boite(jeu, boite)
        orca.attendre_dit(GAGNE.split(":")[0], depuis=self.entendus)
        dit = orca.paroles()[debut_boite:]
        prise = [i for i, p in enumerate(dit) if p == f"le pion de la case {point} est confisqué."]
        self.assertEqual(len(prise), 1, f"the winning capture was not told once, alone: {dit}")
        self.assertLess(prise[0], next(i for i, p in enumerate(dit) if "VOUS AVEZ GAGNÉ" in p), dit)
        orca.attendre_braille(lambda b: en_braille(GAGNE, b[depuis_braille:]), 15,
                              "the box's text did not reach the braille line")
        rang = self.frapper(orca, "Return")
        fermeture = self.debut_de_frappe[rang][0]
        attendre(lambda: jeu.boites() == [], 10, "the box did not close on Return")
        attendues += lignes
        jeu.attendre_lignes(attendues, repondre=False)
        partie.suivre(action, lignes)
        ecran.attendre(partie.ecran("FIN de Partie", avis=avis))
        self.entendre(orca, action, ["FIN de Partie"], ["ROUGE : ATTENTE", "BLEU : ATTENTE"])
        self.annonce(orca, action, fermeture, [], ["FIN de Partie", "ROUGE : ATTENTE", "BLEU : ATTENTE"])
        dit_de_la_boite = [p for p in orca.paroles()[debut_boite:] if "VOUS AVEZ GAGNÉ" in p]
        self.assertEqual(len(dit_de_la_boite), 1, f"the box's text said {len(dit_de_la_boite)} times: "
                         f"{orca.paroles()[debut_boite:]}")
        self.revenu_sur_le_point(orca, ecran, cases, rang, point, f"case {point}, vide", "Left", 7)
        self.entendus = len(orca.paroles())
        touche_et_dit("Tab", "Départ push button")

        # "Quitter": the exit panel, the keyboard on "OUI"; Return: the
        # session ends.
        for dit in ("Aide push button", "AFFICHAGE push button", "Quitter push button"):
            touche_et_dit("Tab", dit)
        touche_et_dit("Return", dialogue, "OUI push button.")
        self.touches("Return")
        attendues.append("FIN de SÉANCE")
        jeu.attendre_lignes(attendues, repondre=False)
        self.assertEqual(jeu.attendre_fin(), 0)
        self.assertEqual(jeu.lire_rapport(), en_octets(attendues))

        # Orca never said "notification" of the game's announcements, and
        # said few words per key.
        self.assertEqual([p for p in orca.paroles() if "notification" in p], [])
        self.compter_les_mots(orca)

    def lire_l_aide(self):
        # F1 opens the help, as "Aide" does; its window takes the keyboard,
        # which is in the text, window manager or not: Orca reads the line
        # the caret reaches, Down the second line, Up the first again. Tab
        # names the first link; Return follows it and takes the reading to
        # the heading it leads to, which Orca names; Down reads on from
        # there. Each once, the link's name in no other line of its step.
        # Escape closes the help.
        jeu = self.lancer()
        self.donner_le_clavier(jeu)
        self.sonde.attendre_objet(self.application_du_jeu(jeu)["ref"], nom=LEGENDE, etats=("active",))
        orca = self.lancer_orca()
        orca.attendre_dit(LEGENDE)
        self.touches("F1")
        aide = attendre(lambda: next((a for a in self.sonde.applications() if a["name"] == "trivole-aide"), None),
                        20, lambda: f"no help on the bus: {self.sonde.applications()}")
        texte = self.sonde.attendre_objet(aide["ref"], nom="Aide de TRIVOLE", etats=("focused",), delai=20)
        self.assertIn("Text", texte["interfaces"])
        # Orca names the help's window, then its text: a person hears that
        # the keyboard is in the text before reading on. (A Down that comes
        # before Orca has presented the text gets the text presented, not
        # the line it reached: seen once in twenty-four runs.)
        orca.attendre_dit("Aide de TRIVOLE frame", "Aide de TRIVOLE label")
        deja = len(orca.paroles())
        self.touches("Down")
        orca.attendre_dit("TRIVOLE est un jeu de plateau", depuis=deja)
        deja = len(orca.paroles())
        self.touches("Up")
        dit = orca.attendre_paroles(lambda p: any(l.strip(". ") == "TRIVOLE" for l in p[deja:]), 15,
                                    "Up did not read the first line, TRIVOLE")
        self.assertNotIn("TRIVOLE est un jeu de plateau", " ".join(dit[deja:]))

        lien = "Le plateau et les trivoles"
        debuts = []
        for touche, nom in (("Tab", f"{lien} link"), ("Return", f"{lien} heading")):
            self.entendus = len(orca.paroles())
            debuts.append(self.entendus)
            self.touches(touche)
            self.entendre(orca, touche, [nom], [])
        debuts.append(len(orca.paroles()))
        self.touches("Down")
        orca.attendre_dit("Le plateau est fait de trois carrés", depuis=debuts[-1])
        paroles = orca.paroles()
        for touche, debut, fin in zip(("Tab", "Return"), debuts, debuts[1:]):
            nommee = [p for p in paroles[debut:fin] if lien in p]
            self.assertEqual(len(nommee), 1, f"after {touche!r}, Orca said the link's name in {nommee}")

        self.touches("Escape")
        attendre(lambda: all(a["name"] != "trivole-aide" for a in self.sonde.applications()), 20,
                 "Escape did not close the help")

    def test_l_aide_se_lit_sans_gestionnaire(self):
        self.lire_l_aide()


class OrcaSousOpenbox(Orca):
    """The same game, under a window manager, as a person has the desktop:
    it gives each new window the keyboard."""

    GESTIONNAIRE = True

    def test_partie_entendue_sous_openbox(self):
        self.test_partie_entendue()

    def test_l_aide_se_lit_ligne_a_ligne(self):
        self.lire_l_aide()


def trivoles_dits(partie, point):
    """What T tells on `point`: each line of three through it (TRIVOLES,
    written from the board's drawing, each in the order the window draws
    it), by its number, with each point's piece."""
    def piece(p):
        return partie.cases.get(p, "vide")
    return [f"trivole {t} : " + ", ".join(f"{p} {piece(p)}" for p in ligne)
            for t, ligne in enumerate(TRIVOLES) if point in ligne]


def coups_dits(lignes):
    """What D tells of a step's report lines: its moves and captures."""
    return [a_dire(l) for l in lignes if POSE.match(l) or DEPLACE.match(l) or PRIS.match(l)]


class OrcaAuxChiffres(CasEntendu):
    """PARTIE_NIVEAU_1 heard through Orca, each point reached by its number
    rather than with the arrows, as a blind player who knows the board goes
    at it: the keys it takes to place and to slide a piece are counted; T,
    D, a number of no point and a key of the board pressed on a button are
    heard as written here by hand."""

    def test_partie_aux_chiffres(self):
        orca, jeu, ecran, partie = self.partie_niveau_1_entendue()
        cases = ecran.cases()
        etapes, attendues, avis = PARTIE_NIVEAU_1, [SEANCE], None
        self.invite = "Appuyez sur Départ"

        def entendre_l_etape(i, touche):
            nonlocal avis
            avis = self.etape_entendue(orca, ecran, jeu, partie, etapes, i, touche, attendues, avis)

        def demander(touches, dit):
            """Keys that ask to be told something, and what Orca must say,
            in one announcement."""
            depuis = len(orca.paroles())
            self.touches(*touches)
            self.annonce(orca, " ".join(touches), depuis, dit, [])

        # Ctrl+N from the level box: a game, the computer's first move, and
        # the keyboard on the board, on point 0.
        entendre_l_etape(0, "ctrl+n")
        self.attendre_focus(ecran, "case 0")

        poses, glissements, choix = [], [], None
        for i, (action, _) in enumerate(etapes[1:-1], 1):
            mot, _, point = action.partition(" ")
            chiffres = list(point)
            depuis = len(orca.paroles())
            if self.focus(ecran).partition(",")[0] == f"case {point}":
                chiffres = []  # the keyboard is there already
            else:
                self.touches(*chiffres)
                self.attendre_focus(ecran, f"case {point}")
                case_dite(orca, point, depuis, chiffres)
            pose = mot == "case" and partie.poses["bleu"] < 9
            entendre_l_etape(i, "space" if mot == "case" else "Return")
            frappes = len(chiffres) + 1
            if pose:
                poses.append(frappes)
            elif mot == "bleu":
                choix = frappes
            elif mot == "case" and choix is not None:
                glissements.append(choix + frappes)
                choix = None

            if i == 3:
                # On point 3, just placed: the lines through it, the last
                # moves; 25, a number of no point; T on a button.
                demander(["t"], trivoles_dits(partie, 3))
                demander(["d"], coups_dits(etapes[3][1]) + [self.invite.strip()])
                demander(["2", "5"], ["pas de case 25"])
                self.assertEqual(self.focus(ecran).partition(",")[0], "case 3")
                self.touches("Tab")
                self.attendre_focus(ecran, "Départ")
                demander(["t"], ["sur le plateau seulement"])
                self.touches("shift+Tab")
                self.attendre_focus(ecran, "case 3")

        moyenne_pose, moyenne_glisse = sum(poses) / len(poses), sum(glissements) / len(glissements)
        print(f"Keys per piece: placed {moyenne_pose:.2f} on average ({len(poses)} pieces), "
              f"slid {moyenne_glisse:.2f} ({len(glissements)} slides)", flush=True)
        self.assertLessEqual(moyenne_pose, 3)
        self.assertLessEqual(moyenne_glisse, 6)

        # Ctrl+Q: the exit panel, the keyboard on "OUI"; Return ends the session.
        depuis = len(orca.paroles())
        self.touches("ctrl+q")
        orca.attendre_dit(QUESTION, "OUI push button.", depuis=depuis)
        self.touches("Return")
        attendues.append("FIN de SÉANCE")
        jeu.attendre_lignes(attendues, repondre=False)
        self.assertEqual(jeu.attendre_fin(), 0)
        self.assertEqual(jeu.lire_rapport(), en_octets(attendues))
