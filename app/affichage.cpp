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

// No platform plugin could start because no display could be opened: none
// is named, or the one named refused the connection. A plugin that fails for
// another reason (a library missing) is Qt's to tell.
bool faute_d_affichage(const QString& texte) {
    if (!texte.contains(QLatin1String("platform plugin"))) return false;
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) return true;
    for (const Message& m : retenus) {
        if (m.texte.contains(QLatin1String("connect to display"))) return true;
    }
    return false;
}

void pendant_l_ouverture(QtMsgType genre, const QMessageLogContext& contexte, const QString& texte) {
    if (genre == QtFatalMsg && faute_d_affichage(texte)) {
        const QByteArray affichage = qgetenv("DISPLAY");
        const std::string ligne =
            affichage.isEmpty()
                ? "trivole : la fenêtre du jeu ne peut pas s'ouvrir, aucun affichage graphique n'est indiqué "
                  "(la variable DISPLAY est vide) ; lancez le jeu depuis une session graphique.\n"
                : "trivole : la fenêtre du jeu ne peut pas s'ouvrir, l'affichage graphique " +
                      affichage.toStdString() +
                      " ne répond pas ; lancez le jeu depuis une session graphique.\n";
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
