"""The real program seen through the accessibility bus as an assistive tool
sees it, and heard through Debian's screen reader Orca (accessibilite.py):
each case has its own Xvfb, session bus, accessibility bus, program and,
where it needs one, Orca."""

from accessibilite import CasAccessible, ErreurAccessibilite, attendre, decrire
from bureau import FENETRE, SCROLL_NIVEAU
from test_parties import DEBUT, SEANCE

LEGENDE = "TRIVOLE" + " " * 139 + "Version 2001"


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


class Orca(CasAccessible):

    def test_tab_fait_parler_orca(self):
        # Orca presents the active window when it starts, and each object
        # that the Tab key gives the focus to, by its name, or by its role
        # where it has none. The Tab order is a cycle: going round brings
        # the focus back where it started. A Tab that moves the focus
        # between painted controls that the bus does not show moves no
        # focus there, and is passed over.
        #
        # What Orca says today: at its start "TRIVOLE ... Version 2001."
        # (the window), "text." and the level box's tool tip (the box has
        # the focus); on each Tab "tab " (its key echo); when Tab takes the
        # focus from the box into the painted view, the window's caption
        # again; on the three next Tabs (painted buttons) nothing more; when
        # the fifth brings it back to the box, "0", "text.", "selected." and
        # the tool tip.
        jeu = self.lancer()
        self.donner_le_clavier(jeu)
        app = self.application_du_jeu(jeu)
        self.sonde.attendre_objet(app["ref"], nom=LEGENDE, etats=("active",))
        depart = attendre(lambda: self.sonde.focus(app["ref"]), 10, "nothing has the focus on the bus")

        orca = self.lancer_orca()
        orca.attendre_dit(LEGENDE)

        deplacements = []
        focus = depart
        # What Orca says of a move is looked for from the previous move on:
        # a move seen late, after the next Tab, is still matched with what
        # Orca said of it.
        deja = len(orca.paroles())
        for _ in range(30):
            self.touches("Tab")
            nouveau = self.sonde.focus_apres(app["ref"], focus["ref"], 1.0)
            if nouveau is None:
                continue  # a painted control: the bus's focus stays
            attendu = nouveau["name"] or nouveau["role"]
            dit = orca.attendre_dit(attendu, depuis=deja, delai=10)
            deja += next(i for i, l in enumerate(dit) if attendu in l) + 1
            deplacements.append(attendu)
            focus = nouveau
            if focus["ref"] == depart["ref"]:
                break
        self.assertGreaterEqual(len(deplacements), 2, f"the focus moved only to {deplacements}")
        self.assertEqual(focus["ref"], depart["ref"],
                         f"30 Tabs did not bring the focus back to {depart}: it went to {deplacements}")
