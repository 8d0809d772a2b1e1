/*
 * Drives seeded séances of a scripted person against the game and stops at the first broken
 * invariant. Simulation listens to each Seance's events, and every top-level event goes through
 * evenement: it snapshots the animation timer, the game state, the starting side and the
 * message-box count, runs the handler, then apres checks the board, the report read back from
 * disk, the arbiter and the end-of-game bookkeeping. executer calls seance until every level quota
 * is used up. Each seance builds fresh in-memory services on the one shared settings store, then
 * repeats pas until the window closes. A Rupture thrown at any depth ends the whole run and
 * becomes Bilan::faute.
 */
#include "tools/simulation.h"

#include <memory>
#include <numeric>
#include <utility>

#include "platform/memory/services_memoire.h"
#include "tools/arbitre.h"
#include "tools/joueur.h"
#include "tools/reference_cp1252.h"
#include "window/controles.h"

namespace trivole::outils {

using namespace ctl;

// Sums one end's count over the four levels.
int Bilan::total(Fin f) const {
    int n = 0;
    for (const ParNiveau& p : niveaux) n += p.fins[static_cast<int>(f)];
    return n;
}

namespace {

// Stops the run at the first broken invariant, wherever the event came from.
struct Rupture {
    std::string quoi;
};

class Simulation : public Events {
public:
    // Every level starts with the same quota. The generator is seeded once here, and every later
    // random choice in the run draws from it.
    explicit Simulation(const Options& o) : options_(o), hasard_(o.graine) {
        quotas_.fill(o.parties_par_niveau);
    }

    // A Rupture from seance, pas or apres unwinds to here. Because evenements is incremented
    // before apres runs, a failure found by apres carries the number of the failing event itself.
    // A failure found elsewhere carries the number of the last event handled.
    Bilan executer() {
        try {
            while (reste_a_jouer()) seance();
        } catch (const Rupture& r) {
            bilan_.faute = "seed " + std::to_string(options_.graine) + ", event " +
                           std::to_string(bilan_.evenements) + ": " + r.quoi;
        }
        return bilan_;
    }

    // ---- Events, from the window to the game, checked on the way back.
    void click(Control c) override {
        // Only a click on BoutonDepart is flagged as a start, so only it gets the side-flip and
        // header checks and opens a new game in the counts.
        evenement(
            "click " + name_of(c), [&] { jeu_->click(c); }, c == BoutonDepart);
    }
    void tick(Timer t) override {
        // This array is indexed by the Timer's underlying value and is used only for the trace
        // text.
        static constexpr const char* noms[] = {"cadence", "cligno", "ClkNom"};
        evenement(std::string("tick ") + noms[static_cast<int>(t)], [&] { jeu_->tick(t); });
    }
    void menu(MenuItem m) override {
        evenement("menu " + std::to_string(static_cast<int>(m)), [&] { jeu_->menu(m); });
    }
    void scroll_changed(int v) override {
        evenement("scroll " + std::to_string(v), [&] { jeu_->scroll_changed(v); });
    }
    void unload() override {
        evenement("unload", [&] { jeu_->unload(); });
    }

private:
    // True while any level still needs games.
    bool reste_a_jouer() const { return std::accumulate(quotas_.begin(), quotas_.end(), 0) > 0; }

    // One event: handlers that run inside another event (the scroll bar set
    // by the start-up, the unload run by closing) belong to it.
    template <class F>
    void evenement(const std::string& quoi, F&& f, bool depart = false, bool debut_seance = false) {
        // A nested handler runs straight through, with no snapshot of its own. Its effects are
        // checked once, together with those of the outer event, and the event count rises only for
        // top-level events.
        if (profondeur_ > 0) {
            f();
            return;
        }
        ++profondeur_;
        // These snapshots are taken before the handler runs; apres compares them with the state
        // afterwards.
        const bool anime_avant = sys_->timer_enabled(Timer::cadence);
        // Before the start-up the status boxes hold their design texts.
        const bool en_cours_avant = !debut_seance && jeu_->partie_en_cours();
        const octet qui_avant = jeu_->qui;
        const std::size_t boites_avant = sys_->boxes.size();
        f();
        --profondeur_;
        // The count is raised before apres, so the trace line and any faute number include this
        // event.
        ++bilan_.evenements;
        apres(quoi, depart, debut_seance, anime_avant, en_cours_avant, qui_avant, boites_avant);
    }

    void apres(const std::string& quoi, bool depart, bool debut_seance, bool anime_avant, bool en_cours_avant,
               octet qui_avant, std::size_t boites_avant) {
        Jeu& jeu = *jeu_;
        if (options_.trace != nullptr) {
            *options_.trace << bilan_.evenements << " t=" << sys_->now() << " " << quoi
                            << " etat=" << int(jeu.etat) << " prompt=\"" << ui_->text(QUOI_FAIRE) << "\"";
            for (std::size_t i = boites_avant; i < sys_->boxes.size(); ++i) {
                *options_.trace << " box=\"" << sys_->boxes[i].text << "\"";
            }
            *options_.trace << '\n';
        }
        // The checks run in a fixed order: the board, then the report file read from disk, then
        // the arbiter following the new lines. Only the arbiter's complaint is prefixed with the
        // event's name.
        if (auto f = verifier_plateau(*seance_)) throw Rupture{*f};
        if (auto f = rapport_.lire(debut_seance)) throw Rupture{*f};
        const std::vector<std::string>& lignes = rapport_.nouvelles();
        if (auto f = arbitre_.suivre(lignes, *seance_)) throw Rupture{quoi + ": " + *f};

        const bool anime = sys_->timer_enabled(Timer::cadence);
        // Closing the window may cut the computer's move short, for good.
        if (!anime && jeu.pas != 0 && !sys_->over())
            throw Rupture{"the animation's step counter is not 0 between moves"};
        if (anime && (jeu.pas < 0 || jeu.pas >= pas_du_trajet))
            throw Rupture{"the animation's step counter is out of 0..9"};

        if (depart) {
            // qui alternates between 0 and 1: with qui_avant 0, Départ must leave qui at 1.
            if (jeu.qui != 1 - qui_avant) throw Rupture{"Départ did not flip the starting side"};
            if (lignes.size() < 2 || lignes[0] != en_cp1252("***   Début de partie   ***") ||
                lignes[1] != "Niveau " + std::to_string(jeu.niveau)) {
                throw Rupture{"Départ did not write the game header with the level"};
            }
            // A Départ during a game abandons that game. It is counted at the old level before
            // niveau_partie_ moves to the new level.
            if (en_cours_avant) ++bilan_.niveaux[niveau_partie_].abandonnees;
            niveau_partie_ = jeu.niveau;
            ++bilan_.niveaux[niveau_partie_].parties;
            // A quota never drops below 0. A game at a level whose quota is already used up still
            // counts in parties.
            if (quotas_[niveau_partie_] > 0) --quotas_[niveau_partie_];
            // This is compared with the starter when the next séance starts up.
            dernier_qui_ = jeu.qui;
            partie_commencee_ = true;
            ++parties_seance_;
            actions_partie_ = 0;
            if (joueur_) joueur_->nouvelle_partie();
        }

        // While the computer's move runs, nothing but its own last tick (or a
        // new game) may touch the record, the move registers or the report.
        if (anime_avant && anime && !depart) {
            // Any tick, click or menu choice other than the move's own work must leave the
            // snapshot taken when the move began unchanged.
            if (!(Instantane::de(jeu) == coup_en_cours_)) {
                throw Rupture{quoi + " changed the record or the move registers during the computer's move"};
            }
            // Leaving through OUI may come at any moment: its line is the only one.
            const bool adieu_seul =
                sys_->window_closed() && lignes.size() == 1 && lignes[0] == en_cp1252("FIN de SÉANCE");
            if (!lignes.empty() && !adieu_seul)
                throw Rupture{quoi + " wrote to the report during the computer's move"};
        }
        // The snapshot is retaken when a move starts, either because the timer has just come on or
        // because a new game began with it on. Every later event in that move is compared against
        // it.
        if (anime && (!anime_avant || depart)) coup_en_cours_ = Instantane::de(jeu);

        // Ends of games: the report's end group, the record and the window agree.
        std::optional<Fin> fin;
        // An event may announce at most one end of game.
        for (const std::string& l : lignes) {
            if (auto f = fin_annoncee(l)) {
                if (fin) throw Rupture{"two end-of-game groups in one event"};
                fin = f;
            }
        }
        const bool en_cours = jeu.partie_en_cours();
        if (fin) {
            if (en_cours || !en_cours_avant) throw Rupture{"an end-of-game group while no game ended"};
            // The loser is left with 2 pieces. bleu_gagne must hold exactly when rouges_restants
            // is 2, and rouge_gagne exactly when bleus_restants is 2, so any other end needs
            // neither count to be 2.
            const bool accord = (*fin == Fin::bleu_gagne) == (jeu.plateau.rouges_restants == 2) &&
                                (*fin == Fin::rouge_gagne) == (jeu.plateau.bleus_restants == 2);
            if (!accord)
                throw Rupture{std::string("the report says '") + nom_fin(*fin) +
                              "' but the record disagrees"};
            // An end of game must have opened at least one new message box during this event.
            if (sys_->boxes.size() == boites_avant) throw Rupture{"a game ended without a message box"};
            ++bilan_.niveaux[niveau_partie_].fins[static_cast<int>(*fin)];
        } else if (en_cours_avant && !en_cours) {
            throw Rupture{"a game ended without its end-of-game group in the report"};
        }
        if (!lignes.empty() && lignes.back() == en_cp1252("FIN de SÉANCE") && !sys_->window_closed()) {
            throw Rupture{"FIN de SÉANCE written but the window stays open"};
        }
    }

    void seance() {
        ++bilan_.seances;
        // These are destroyed in reverse order of construction. The Joueur refers into the Seance,
        // and the Seance was built on the old services that are replaced next.
        joueur_.reset();
        seance_.reset();
        sys_ = std::make_unique<ServicesMemoire>();
        // Every séance shares reglages_, so what one program run stores is what the next one
        // loads.
        sys_->settings = &reglages_;
        // Now and then a narrow screen, for the small layout.
        sys_->screen_width_pixels = hasard_.chance(0.3) ? 720 : 1280;
        seance_ = std::make_unique<Seance>(*sys_);
        seance_->ecouter(this);
        ui_ = &seance_->fenetre;
        jeu_ = &seance_->jeu;
        joueur_ = std::make_unique<Joueur>(*jeu_, *ui_, hasard_);

        // debut_seance is set so that the state before start-up is not read as a game in progress.
        evenement(
            "Form_Load", [&] { seance_->demarrer(); }, false, true);
        if (sys_->program_ended())
            throw Rupture{"the settings stored by the previous run were refused at start-up"};
        // The starting side must come back from the stored settings as the last game left it.
        if (partie_commencee_ && jeu_->qui != dernier_qui_) {
            throw Rupture{"the starter of the last game did not survive the run"};
        }
        if (jeu_->mini !=
            (sys_->screen_width_pixels * twips_par_pixel < largeur_ecran_minimale ? VRAI : FAUX)) {
            throw Rupture{"the layout does not follow the screen width"};
        }
        parties_seance_ = 0;
        // This sets how many games this séance plays before the person leaves.
        parties_voulues_ = hasard_.entre(1, 6);
        sys_->advance(hasard_.entre(0, 400));  // the letter animation runs until the first game

        while (!sys_->window_closed()) pas();
        // A game still running when the window closed counts as abandoned at its level.
        if (jeu_->partie_en_cours()) ++bilan_.niveaux[niveau_partie_].abandonnees;

        bilan_.boites += static_cast<int>(sys_->boxes.size());
        bilan_.bips += sys_->beeps;
    }

    // One action of the person, then some time passes.
    void pas() {
        Hasard& h = hasard_;
        Joueur& joueur = *joueur_;
        // When the exit panel is showing, the person cancels with odds 0.75 and confirms with
        // 0.05. Otherwise the step goes on as usual.
        if (ui_->visible(adieu)) {
            const double r = h.reel();
            if (r < 0.75) {
                joueur.cliquer(BoutonAnnul);
                return;
            }
            if (r < 0.80) {
                quitter_par_oui();
                return;
            }
        }
        // While the computer is moving, the person clicks something at random with odds 0.08 and
        // clicks Départ with odds 0.0001. Time then moves on by entre(1, 30).
        if (sys_->timer_enabled(Timer::cadence)) {
            // Clicks during the computer's move: they must start nothing.
            const double r = h.reel();
            if (r < 0.08) {
                joueur.cliquer_n_importe_quoi();
            } else if (r < 0.0801) {
                joueur.cliquer(BoutonDepart);
            }
            sys_->advance(h.entre(1, 30));
            return;
        }
        if (jeu_->partie_en_cours()) {
            // Once a game passes actions_max, the person gives it up. The person starts a new game
            // if any quota remains, and leaves otherwise.
            if (++actions_partie_ > options_.actions_max) {
                // A game that goes round in circles: the person gives it up.
                ++bilan_.niveaux[niveau_partie_].trop_longues;
                if (reste_a_jouer()) {
                    joueur.cliquer(BoutonDepart);
                } else {
                    quitter();
                }
                return;
            }
            // The thresholds are cumulative: Départ 0.0003, Quitter 0.0027, scroll 0.003, menu
            // 0.004, random click 0.04. The remaining 0.95 plays a move, and the run fails if no
            // move is possible while the game waits.
            const double r = h.reel();
            if (r < 0.0003) {
                joueur.cliquer(BoutonDepart);
            } else if (r < 0.003) {
                joueur.cliquer(BoutonQuitter);
            } else if (r < 0.006) {
                ui_->scroll_to(h.entier(4));  // hidden during a game: nothing happens
            } else if (r < 0.01) {
                ui_->choose(static_cast<MenuItem>(h.entier(menu_item_count)));
            } else if (r < 0.05) {
                joueur.cliquer_n_importe_quoi();
            } else if (!ui_->visible(adieu) && !joueur.jouer()) {
                throw Rupture{"the game waits for the person, who has nothing to do (etat " +
                              std::to_string(jeu_->etat) + ")"};
            }
            // Time moves on only while the window is still open.
            if (!sys_->window_closed()) sys_->advance(h.entre(0, 150));
            return;
        }

        // Between games.
        if (!reste_a_jouer() || parties_seance_ >= parties_voulues_) {
            quitter();
            return;
        }
        // Wander over the levels, then settle on one that still needs games.
        for (int n = h.entier(4); n > 0; --n) ui_->scroll_to(h.entier(4));
        int cible = h.entier(4);
        while (quotas_[cible] == 0) cible = (cible + 1) % 4;
        ui_->scroll_to(cible);
        if (h.chance(0.2)) ui_->choose(static_cast<MenuItem>(h.entier(menu_item_count)));
        if (h.chance(0.05)) joueur.cliquer(BoutonAide);
        if (h.chance(0.05)) joueur.cliquer(BoutonNum);
        if (h.chance(0.05)) joueur.cliquer_n_importe_quoi();
        sys_->advance(h.entre(0, 500));
        // After time has passed, the level shown by the visible bar must be the game's level.
        if (ui_->visible(ScrollNiveau) && ui_->value(ScrollNiveau) != jeu_->niveau) {
            throw Rupture{"the level does not follow the scroll bar"};
        }
        joueur.cliquer(BoutonDepart);
    }

    void quitter() {
        // With odds 0.2 the window is closed directly. Otherwise the person goes through the exit
        // panel.
        if (hasard_.chance(0.2)) {
            // Closed by the window manager: no last line, but the settings are stored.
            sys_->close_window();
            return;
        }
        quitter_par_oui();
    }

    void quitter_par_oui() {
        // The panel is opened first unless it is already showing, so that OUI can be clicked.
        if (!ui_->visible(adieu)) joueur_->cliquer(BoutonQuitter);
        // The report's size before the click proves that OUI appended something, which is checked
        // below.
        const std::uintmax_t avant = rapport_.taille();
        joueur_->cliquer(BoutonOUI);
        if (!sys_->window_closed()) throw Rupture{"OUI did not close the window"};
        if (rapport_.taille() == avant || rapport_.nouvelles().empty() ||
            rapport_.nouvelles().back() != en_cp1252("FIN de SÉANCE")) {
            throw Rupture{"leaving through OUI did not end the report with FIN de SÉANCE"};
        }
    }

    Options options_;
    Hasard hasard_;
    Bilan bilan_;
    ReglagesEnMemoire reglages_;
    LecteurRapport rapport_{Rapport::nom_fichier};
    Arbitre arbitre_;
    std::unique_ptr<ServicesMemoire> sys_;
    std::unique_ptr<Seance> seance_;
    Fenetre* ui_ = nullptr;  // the run's window and game
    Jeu* jeu_ = nullptr;
    std::unique_ptr<Joueur> joueur_;
    // Games still wanted at each level, indexed 0 to 3.
    std::array<int, 4> quotas_{};
    // Depth of top-level event handling: while it is 1, nested handlers run without checks of
    // their own.
    int profondeur_ = 0;
    int niveau_partie_ = 0;
    int parties_seance_ = 0;
    int parties_voulues_ = 0;
    int actions_partie_ = 0;
    bool partie_commencee_ = false;
    octet dernier_qui_ = 0;
    // The record and move registers captured when the computer's current move began.
    Instantane coup_en_cours_{};
};

}  // namespace

Bilan simuler(const Options& o) { return Simulation(o).executer(); }

// Prints one row per level, with the end counts in Fin order, then the totals of each end and the
// run's counters.
void imprimer(std::ostream& out, const Bilan& b) {
    out << "level  games  person-wins  computer-wins  computer-blocked  person-blocked  given-up (too "
           "long)\n";
    for (int n = 0; n < 4; ++n) {
        const Bilan::ParNiveau& p = b.niveaux[n];
        out << "  " << n << "    " << p.parties;
        for (int f = 0; f < nb_fins; ++f) out << "  " << p.fins[f];
        out << "  " << p.abandonnees << " (" << p.trop_longues << ")\n";
    }
    out << "ends: ";
    for (int f = 0; f < nb_fins; ++f) {
        out << (f ? ", " : "") << nom_fin(static_cast<Fin>(f)) << " " << b.total(static_cast<Fin>(f));
    }
    out << "\n"
        << b.seances << " program runs, " << b.evenements << " events, " << b.boites << " message boxes, "
        << b.bips << " beeps\n";
}

}  // namespace trivole::outils
