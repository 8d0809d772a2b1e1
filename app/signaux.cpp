#include "app/signaux.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QWidget>
#include <cerrno>
#if QT_CONFIG(sessionmanager)
#include <QSessionManager>
#endif

namespace trivole {

namespace {

// A signal handler may do next to nothing: it puts the signal's number into
// a pipe, and the event loop, which watches the pipe, does the rest.
int tube[2] = {-1, -1};

extern "C" void au_signal(int numero) {
    const int erreur = errno;
    const char octet = static_cast<char>(numero);
    [[maybe_unused]] const ssize_t n = ::write(tube[1], &octet, 1);
    errno = erreur;
}

}  // namespace

void fermer_a_la_demande_du_systeme(QWidget& fenetre) {
    // Whatever ends the event loop with the window still open (a quit from
    // the session, or from anywhere else) closes it first; a window already
    // closed, or a start-up refused, does not run its unload again.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &fenetre, [&fenetre] { fenetre.close(); });
#if QT_CONFIG(sessionmanager)
    QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, &fenetre,
                     [&fenetre](QSessionManager&) { fenetre.close(); });
#endif

    // Without the pipe the signals keep their default action: the program
    // ends at once, without storing, as it always did.
    if (::pipe2(tube, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* notificateur = new QSocketNotifier(tube[0], QSocketNotifier::Read, &fenetre);
    QObject::connect(notificateur, &QSocketNotifier::activated, &fenetre, [&fenetre] {
        char octets[16];
        while (::read(tube[0], octets, sizeof octets) > 0) {
        }
        fenetre.close();
        // A message box may be open with an event loop of its own: every
        // loop ends, and the program with them.
        QCoreApplication::exit(0);
    });
    struct sigaction action {};
    action.sa_handler = au_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int numero : {SIGTERM, SIGHUP, SIGINT}) {
        // A signal ignored by whoever started the program (nohup, a
        // background job) stays ignored.
        struct sigaction avant {};
        if (::sigaction(numero, nullptr, &avant) == 0 && avant.sa_handler == SIG_IGN) continue;
        ::sigaction(numero, &action, nullptr);
    }
}

}  // namespace trivole
