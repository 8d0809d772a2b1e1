#include "app/affichage.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace trivole {

namespace {

QtMessageHandler precedent = nullptr;

struct Message {
    QtMsgType genre;
    std::string fichier, fonction, categorie;
    int ligne;
    QString texte;
};
std::vector<Message> retenus;

// Qt's handling of messages back, then what was held back, in order.
void laisser_passer() {
    qInstallMessageHandler(precedent);
    const std::vector<Message> messages = std::move(retenus);
    retenus.clear();
    for (const Message& m : messages) {
        const QMessageLogContext contexte(m.fichier.c_str(), m.ligne, m.fonction.c_str(),
                                          m.categorie.c_str());
        qt_message_output(m.genre, contexte, m.texte);
    }
}

std::string texte_de(const char* s) { return s != nullptr ? s : ""; }

bool retenu(const char* extrait) {
    for (const Message& m : retenus) {
        if (m.texte.contains(QLatin1String(extrait))) return true;
    }
    return false;
}

// What Qt's platforms say when their display does not answer: the X11 one,
// and the Wayland one when no compositor listens on the socket.
bool x11_muet() { return retenu("connect to display"); }
bool wayland_muet() { return retenu("Failed to create wl_display"); }

// No platform plugin could start because no display could be opened: none
// is named, or the ones tried refused the connection. A plugin that fails for
// another reason (a library missing) is Qt's to tell.
bool faute_d_affichage(const QString& texte) {
    if (!texte.contains(QLatin1String("platform plugin"))) return false;
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) return true;
    return x11_muet() || wayland_muet();
}

// The line that says so, naming the displays that were tried and did not
// answer: the X display of DISPLAY, the Wayland one of WAYLAND_DISPLAY
// (wayland-0 when it is empty, as Qt does).
std::string ligne_sans_affichage() {
    const std::string x11 = qgetenv("DISPLAY").toStdString();
    const std::string wayland = qgetenv("WAYLAND_DISPLAY").toStdString();
    std::vector<std::string> muets;
    if (!x11.empty() && x11_muet()) muets.push_back("l'affichage graphique " + x11);
    if (wayland_muet()) muets.push_back("l'affichage Wayland " + (wayland.empty() ? "wayland-0" : wayland));
    std::string raison;
    if (muets.empty()) {
        // Only X11 was tried (QT_QPA_PLATFORM=xcb), or nothing at all.
        raison = wayland.empty() ? "aucun affichage graphique n'est indiqué (les variables DISPLAY et "
                                   "WAYLAND_DISPLAY sont vides)"
                                 : "aucun affichage graphique n'est indiqué (la variable DISPLAY est vide)";
    } else if (muets.size() == 1) {
        raison = muets[0] + " ne répond pas";
    } else {
        raison = "ni " + muets[0] + " ni " + muets[1] + " ne répondent";
    }
    return "trivole : la fenêtre du jeu ne peut pas s'ouvrir, " + raison +
           " ; lancez le jeu depuis une session graphique.\n";
}

void pendant_l_ouverture(QtMsgType genre, const QMessageLogContext& contexte, const QString& texte) {
    if (genre == QtFatalMsg && faute_d_affichage(texte)) {
        const std::string ligne = ligne_sans_affichage();
        std::fputs(ligne.c_str(), stderr);
        std::fflush(stderr);
        // Nothing of the program has started: nothing to end cleanly.
        std::_Exit(1);
    }
    retenus.push_back({genre, texte_de(contexte.file), texte_de(contexte.function),
                       texte_de(contexte.category), contexte.line, texte});
    // Any other fatal message is Qt's to tell, after what came before it,
    // and Qt ends the program there.
    if (genre == QtFatalMsg) laisser_passer();
}

}  // namespace

void guetter_l_ouverture_de_l_affichage() { precedent = qInstallMessageHandler(pendant_l_ouverture); }

void affichage_ouvert() { laisser_passer(); }

}  // namespace trivole
