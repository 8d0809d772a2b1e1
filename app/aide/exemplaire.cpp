#include "exemplaire.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QThread>

namespace trivole::aide {

namespace {

// What a help answers once it has shown the document it was handed.
constexpr char reponse[] = "ok\n";

}  // namespace

QString chemin_d_exemplaire(const QString& dossier, const QString& plateforme, const QString& affichage) {
    if (dossier.isEmpty() || affichage.isEmpty()) return {};
    if (plateforme != QLatin1String("xcb") && !plateforme.startsWith(QLatin1String("wayland"))) return {};
    // A display's name may hold any character and be long (a Wayland
    // socket's path): a digest of it keeps the socket's path short.
    const QByteArray cle = QStringLiteral("%1\n%2\n%3").arg(::getuid()).arg(plateforme, affichage).toUtf8();
    const QByteArray empreinte = QCryptographicHash::hash(cle, QCryptographicHash::Sha256).toHex().left(16);
    return QDir(dossier).filePath(QStringLiteral("trivole-aide-") + QString::fromLatin1(empreinte));
}

ExemplaireUnique::ExemplaireUnique(const QString& chemin, QObject* parent)
    : QObject(parent),
      chemin_(chemin),
      verrou_(std::make_unique<QLockFile>(chemin + QStringLiteral(".lock"))) {
    // The first help may stay open for hours: its lock is stale only when its
    // process is gone, never for its age.
    verrou_->setStaleLockTime(0);
    connect(&serveur_, &QLocalServer::newConnection, this, &ExemplaireUnique::accueillir);
}

ExemplaireUnique::~ExemplaireUnique() {
    // The socket first: a viewer starting meanwhile finds the lock still
    // taken, fails to connect, and tries again until the lock is free.
    serveur_.close();
    verrou_.reset();
}

ExemplaireUnique::Issue ExemplaireUnique::demarrer(const QByteArray& message, int delai_ms) {
    const QDeadlineTimer fin(delai_ms);
    for (;;) {
        if (verrou_->tryLock(0)) return ecouter() ? Issue::premier : Issue::seul;
        if (verrou_->error() != QLockFile::LockFailedError) return Issue::seul;
        // Another help holds it: it shows the document and answers.
        QLocalSocket socket;
        socket.connectToServer(chemin_);
        if (socket.waitForConnected(static_cast<int>(std::max<qint64>(1, fin.remainingTime())))) {
            socket.write(message + '\n');
            QByteArray lu;
            while (!lu.endsWith('\n') &&
                   socket.waitForReadyRead(static_cast<int>(std::max<qint64>(1, fin.remainingTime()))))
                lu += socket.readAll();
            if (lu == reponse) return Issue::transmis;
        }
        if (fin.hasExpired()) return Issue::seul;
        QThread::msleep(20);
    }
}

bool ExemplaireUnique::ecouter() {
    // A socket left by a help that was killed answers no one: it goes.
    QLocalServer::removeServer(chemin_);
    serveur_.setSocketOptions(QLocalServer::UserAccessOption);
    if (serveur_.listen(chemin_)) return true;
    verrou_->unlock();
    return false;
}

void ExemplaireUnique::accueillir() {
    while (QLocalSocket* socket = serveur_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
            if (!socket->canReadLine()) return;
            const QByteArray message = socket->readLine().chopped(1);
            emit demande(message);
            socket->write(reponse);
            socket->disconnectFromServer();
        });
    }
}

}  // namespace trivole::aide
