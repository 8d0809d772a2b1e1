// The program's own files on disk: the report, the settings file and its lock.
//
// Whatever stands at a path the program expects to be its own file (a fifo,
// a device, a folder, a link planted by someone else, a file far too large),
// every operation here ends at once: files are opened without blocking and
// checked once opened, only regular files are read or written, and the one
// wait there is, for the settings lock, is bounded. Plain POSIX, no Qt: the
// report's writer belongs to the game logic.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/platform.h"

namespace trivole::fichiers {

// What an operation did: done, or why not (French, for a line on standard
// error; it names the file).
struct Bilan {
    bool reussi = true;
    std::string raison;

    explicit operator bool() const { return reussi; }
    static Bilan echec(std::string raison) { return {false, std::move(raison)}; }
};

// The write(2) the bytes go through; a test puts one that fails in its place.
using Ecriture = std::function<ssize_t(int fd, const void* octets, std::size_t taille)>;

// One group of report lines, each followed by CR LF, in one open, write and
// close. Output empties the file first, append adds at its end; both create
// a missing file. Only a regular file is written; a link is followed unless
// the link rule below forbids it. The group lands whole or not at all: when
// any write fails, the file is cut back to its size before the group, so the
// lines already there stay whole and the next group starts a line of its own.
Bilan ecrire_lignes(const std::string& chemin, FileMode mode, const std::vector<std::string>& lignes,
                    const Ecriture& ecriture = {});

// The rule the kernel applies with protected_symlinks, kept whether or not
// the kernel does: a link in a folder that is sticky and writable by all
// (/tmp, a shared folder) is not followed when it belongs neither to this
// process's user nor to the folder's owner. Anybody may plant a link there;
// following it would make the program write one of the person's files
// elsewhere. True when `chemin` is such a link.
bool lien_d_autrui_en_dossier_partage(const std::string& chemin);

// The game writes a settings file of a few dozen bytes; one far larger is
// not the game's, is not read whole and counts as damaged.
constexpr std::size_t taille_max_reglages = 64 * 1024;

// Reads a settings file (a link is followed) into `octets` without ever
// waiting; a missing file reads as empty. What is not a regular file, cannot
// be read or is larger than the limit is refused, not read. Not QFile, whose
// open waits on a fifo until someone writes into it.
Bilan lire_reglages(const std::string& chemin, std::string& octets);

// Gives the settings file new contents, replacing only regular files:
// - a plain file, or none: a complete new file is written beside it and
//   renamed over it, so that no reader ever sees half of it; a file that may
//   not be written is left as it is;
// - a link: written through, in place, and stays a link; another user's
//   link in a shared folder is refused (the rule above);
// - a file with several names (hard links): written in place, so that every
//   name still shows the same file;
// - anything else (fifo, device, folder, socket, a link to one) is refused.
// Written in place, the old contents are put back should a write fail.
// Not QSaveFile: it replaces by renaming, which would split a file with
// several names.
Bilan remplacer_reglages(const std::string& chemin, std::string_view octets);

// The lock that keeps two programs from saving the settings at once: a file
// `chemin` made with O_EXCL, holding this process's id, program name and host
// name, one a line. Taking it waits at most `attente`; a lock whose process
// is gone from this host, or older than `perime`, was abandoned and is
// removed. Anything else at that path (a folder, a fifo, another host's
// fresh lock) makes the wait run out, and the lock is not held.
// Not QLockFile, which opens an existing lock file with a blocking open and
// so hangs on a fifo; its lock files begin with these same three lines, and
// a lock an earlier version of the program left is understood.
class Verrou {
public:
    static constexpr std::chrono::seconds perime{30};

    Verrou(std::string chemin, std::chrono::milliseconds attente);
    ~Verrou();
    Verrou(const Verrou&) = delete;
    Verrou& operator=(const Verrou&) = delete;

    bool tenu() const { return tenu_; }
    const std::string& raison() const { return raison_; }  // why it is not held

private:
    bool creer();
    bool retirer_s_il_est_abandonne();

    std::string chemin_;
    bool tenu_ = false;
    std::string raison_;
};

}  // namespace trivole::fichiers
