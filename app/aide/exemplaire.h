// One help at a time for each person on each display. The game starts the
// viewer again each time the help is asked for; the viewer itself sees to it
// that the second one brings the first forward and ends, whoever started
// either.
//
// The first viewer holds a lock file and listens on a local socket, both in
// the person's runtime directory, named after the person and the display. A
// viewer started while it runs finds the lock taken, hands the document it
// was asked for to the first through the socket, waits for its answer and
// ends. The lock names its process: a lock whose process has ended (a viewer
// killed before it could remove it) is taken over, and the socket left
// beside it is replaced. A viewer that ends normally, or on SIGTERM, SIGHUP
// or SIGINT, removes both.
#pragma once

#include <QByteArray>
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

namespace trivole::aide {

// The path, without extension, of the lock and the socket of this person's
// help on display `affichage` of platform `plateforme` (Qt's platform name:
// "xcb" with DISPLAY, "wayland" with WAYLAND_DISPLAY), in `dossier`; empty
// where no display is shared (offscreen), where no help could be brought
// forward.
QString chemin_d_exemplaire(const QString& dossier, const QString& plateforme, const QString& affichage);

class ExemplaireUnique : public QObject {
    Q_OBJECT
public:
    explicit ExemplaireUnique(const QString& chemin, QObject* parent = nullptr);
    ~ExemplaireUnique() override;

    enum class Issue {
        premier,   // this one is the help: it holds the lock and listens
        transmis,  // another one is, and took the message
        seul,      // neither could be had: this one shows a help of its own
    };
    // Takes the lock, or hands `message` to the help that holds it, trying
    // for `delai_ms` milliseconds at most (a help just starting holds the
    // lock an instant before it listens).
    Issue demarrer(const QByteArray& message, int delai_ms);

signals:
    // Another viewer's message, received by the first one.
    void demande(const QByteArray& message);

private:
    bool ecouter();
    void accueillir();

    QString chemin_;
    std::unique_ptr<QLockFile> verrou_;
    QLocalServer serveur_;  // closed, its socket removed, before the lock goes
};

}  // namespace trivole::aide
