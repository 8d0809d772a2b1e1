// doigt.so: a weston module for the Wayland tests. Weston's headless
// backend has no input device, and weston 10 offers no protocol through
// which a client could send input (no virtual pointer, no virtual keyboard;
// its input method needs a seat it does not have). This module gives the
// compositor a seat with a pointer and a keyboard, and lets a test move,
// press and type through a Unix socket. The events enter weston where a real
// device's enter it, so picking, focus, the grabs of pop-up menus and the
// activation of windows are weston's own, and the game receives what it
// would receive from a person's mouse and keyboard.
//
//   weston --backend=headless-backend.so --modules=/path/to/doigt.so
//   with the socket's path in the environment variable TRIVOLE_DOIGT.
//
// One command a line on the socket, one answer a line ("ok", or "erreur"
// and why; the list of windows ends with a line "."):
//   fenetres          the windows shown, top first, one a line:
//                     KIND PID FOCUS X Y WIDTH HEIGHT TITLE
//                     KIND "fenetre" or "menu" (a pop-up, placed on its
//                     parent), FOCUS 1 for the window that has the keyboard,
//                     X Y WIDTH HEIGHT the window's own frame on the screen
//   pointe X Y        the pointer goes to X, Y (screen coordinates)
//   bouton 1|0        the left button goes down (1) or up (0)
//   touche CODE 1|0   a key goes down or up (a Linux input code: Return is 28)
#include <linux/input-event-codes.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sstream>
#include <string>
#include <utility>

extern "C" {
#include <libweston-desktop/libweston-desktop.h>
#include <libweston/libweston.h>
#include <weston.h>

// libweston exports what an input backend calls, but weston 10 installs
// their declarations in no header: these are those of its libweston/backend.h.
void weston_seat_init(struct weston_seat* seat, struct weston_compositor* ec, const char* seat_name);
int weston_seat_init_pointer(struct weston_seat* seat);
int weston_seat_init_keyboard(struct weston_seat* seat, struct xkb_keymap* keymap);
void weston_seat_release(struct weston_seat* seat);
void notify_motion_absolute(struct weston_seat* seat, const struct timespec* time, double x, double y);
void notify_button(struct weston_seat* seat, const struct timespec* time, int32_t button,
                   enum wl_pointer_button_state state);
void notify_key(struct weston_seat* seat, const struct timespec* time, uint32_t key,
                enum wl_keyboard_key_state state, enum weston_key_state_update update_state);
void notify_pointer_frame(struct weston_seat* seat);

WL_EXPORT int wet_module_init(struct weston_compositor* compositor, int* argc, char* argv[]);
}

namespace {

struct Doigt {
    weston_compositor* compositor = nullptr;
    weston_seat siege{};
    std::string chemin;
    int ecoute = -1;
    int client = -1;
    wl_event_source* source_ecoute = nullptr;
    wl_event_source* source_client = nullptr;
    std::string recu;
    wl_listener fin{};
};

timespec maintenant() {
    timespec t{};
    weston_compositor_get_time(&t);
    return t;
}

std::string fenetres(Doigt& d) {
    std::ostringstream liste;
    const weston_keyboard* clavier = weston_seat_get_keyboard(&d.siege);
    weston_view* vue;
    wl_list_for_each(vue, &d.compositor->view_list, link) {
        weston_surface* surface = vue->surface;
        if (!weston_surface_is_desktop_surface(surface)) continue;
        weston_desktop_surface* fenetre = weston_surface_get_desktop_surface(surface);
        const weston_geometry cadre = weston_desktop_surface_get_geometry(fenetre);
        float x = 0, y = 0;
        weston_view_to_global_float(vue, static_cast<float>(cadre.x), static_cast<float>(cadre.y), &x, &y);
        const char* titre = weston_desktop_surface_get_title(fenetre);
        liste << (vue->geometry.parent != nullptr ? "menu" : "fenetre") << ' '
              << weston_desktop_surface_get_pid(fenetre) << ' '
              << (clavier != nullptr && clavier->focus == surface ? 1 : 0) << ' ' << static_cast<int>(x)
              << ' ' << static_cast<int>(y) << ' ' << cadre.width << ' ' << cadre.height << ' '
              << (titre != nullptr ? titre : "") << '\n';
    }
    liste << ".\n";
    return liste.str();
}

std::string executer(Doigt& d, const std::string& ligne) {
    std::istringstream mots(ligne);
    std::string commande;
    mots >> commande;
    const timespec t = maintenant();
    if (commande == "fenetres") return fenetres(d);
    if (commande == "pointe") {
        double x = 0, y = 0;
        if (!(mots >> x >> y)) return "erreur: pointe X Y\n";
        notify_motion_absolute(&d.siege, &t, x, y);
        notify_pointer_frame(&d.siege);
        return "ok\n";
    }
    if (commande == "bouton") {
        int bas = 0;
        if (!(mots >> bas)) return "erreur: bouton 1|0\n";
        notify_button(&d.siege, &t, BTN_LEFT,
                      bas ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
        notify_pointer_frame(&d.siege);
        return "ok\n";
    }
    if (commande == "touche") {
        unsigned code = 0;
        int bas = 0;
        if (!(mots >> code >> bas)) return "erreur: touche CODE 1|0\n";
        notify_key(&d.siege, &t, code, bas ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED,
                   STATE_UPDATE_AUTOMATIC);
        return "ok\n";
    }
    return "erreur: commande inconnue: " + commande + "\n";
}

void ecrire(int fd, const std::string& texte) {
    std::size_t fait = 0;
    while (fait < texte.size()) {
        const ssize_t n = ::send(fd, texte.data() + fait, texte.size() - fait, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        fait += static_cast<std::size_t>(n);
    }
}

void fermer_client(Doigt& d) {
    if (d.source_client != nullptr) wl_event_source_remove(d.source_client);
    d.source_client = nullptr;
    if (d.client >= 0) ::close(d.client);
    d.client = -1;
    d.recu.clear();
}

int lire_client(int fd, uint32_t, void* donnees) {
    Doigt& d = *static_cast<Doigt*>(donnees);
    char tampon[1024];
    const ssize_t n = ::recv(fd, tampon, sizeof tampon, MSG_DONTWAIT);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return 0;
    if (n <= 0) {
        fermer_client(d);
        return 0;
    }
    d.recu.append(tampon, static_cast<std::size_t>(n));
    for (std::size_t fin; (fin = d.recu.find('\n')) != std::string::npos;) {
        const std::string ligne = d.recu.substr(0, fin);
        d.recu.erase(0, fin + 1);
        ecrire(fd, executer(d, ligne));
    }
    return 0;
}

// One test at a time: a new connection replaces the one before.
int accepter(int fd, uint32_t, void* donnees) {
    Doigt& d = *static_cast<Doigt*>(donnees);
    const int client = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return 0;
    fermer_client(d);
    d.client = client;
    d.source_client = wl_event_loop_add_fd(wl_display_get_event_loop(d.compositor->wl_display), client,
                                           WL_EVENT_READABLE, lire_client, &d);
    return 0;
}

// Weston loads a module once.
Doigt* le_doigt = nullptr;

void detruire(wl_listener*, void*) {
    Doigt* d = std::exchange(le_doigt, nullptr);
    if (d == nullptr) return;
    fermer_client(*d);
    if (d->source_ecoute != nullptr) wl_event_source_remove(d->source_ecoute);
    if (d->ecoute >= 0) ::close(d->ecoute);
    ::unlink(d->chemin.c_str());
    weston_seat_release(&d->siege);
    delete d;
}

}  // namespace

WL_EXPORT int wet_module_init(struct weston_compositor* compositor, int*, char*[]) {
    const char* chemin = std::getenv("TRIVOLE_DOIGT");
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    if (chemin == nullptr || *chemin == '\0' || std::strlen(chemin) >= sizeof adresse.sun_path) {
        weston_log("doigt: TRIVOLE_DOIGT must name the socket to create\n");
        return -1;
    }
    std::strcpy(adresse.sun_path, chemin);

    auto* d = new Doigt;
    le_doigt = d;
    d->compositor = compositor;
    d->chemin = chemin;
    d->ecoute = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (d->ecoute < 0 || ::bind(d->ecoute, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) != 0 ||
        ::listen(d->ecoute, 1) != 0) {
        weston_log("doigt: cannot listen on %s: %s\n", chemin, std::strerror(errno));
        if (d->ecoute >= 0) ::close(d->ecoute);
        delete std::exchange(le_doigt, nullptr);
        return -1;
    }

    // The seat, as a backend makes one for the devices it finds.
    weston_seat_init(&d->siege, compositor, "default");
    weston_seat_init_pointer(&d->siege);
    if (weston_seat_init_keyboard(&d->siege, nullptr) != 0) {
        weston_log("doigt: no keyboard (no keymap)\n");
    }

    d->source_ecoute = wl_event_loop_add_fd(wl_display_get_event_loop(compositor->wl_display), d->ecoute,
                                            WL_EVENT_READABLE, accepter, d);
    weston_compositor_add_destroy_listener_once(compositor, &d->fin, detruire);
    weston_log("doigt: pointer and keyboard driven through %s\n", chemin);
    return 0;
}
