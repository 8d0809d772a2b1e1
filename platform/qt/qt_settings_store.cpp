#include "platform/qt/qt_settings_store.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <cstdio>
#include <functional>
#include <optional>
#include <utility>

#include "platform/fichiers.h"

namespace trivole {

namespace {

QString depuis(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// QSettings on a copy of the file's bytes, in a private folder, a new one
// every time: QSettings keeps what it parsed of a file by name, and would
// take a file rewritten with the same size in the same millisecond for the
// one it knows. What `faire` leaves in the copy comes back; nothing when
// there could be no copy.
std::optional<std::string> sur_une_copie(const std::string& octets,
                                         const std::function<void(QSettings&)>& faire) {
    const QTemporaryDir dossier;
    QFile copie(dossier.filePath(QStringLiteral("reglages.ini")));
    const auto taille = static_cast<qint64>(octets.size());
    if (!dossier.isValid() || !copie.open(QIODevice::WriteOnly) ||
        copie.write(octets.data(), taille) != taille) {
        return std::nullopt;
    }
    copie.close();
    {
        QSettings s(copie.fileName(), QSettings::IniFormat);
        faire(s);
        s.sync();
        // A format error only means that some lines of the file could not be
        // read: what could be read is written back.
        if (s.status() == QSettings::AccessError) return std::nullopt;
    }
    if (!copie.open(QIODevice::ReadOnly)) return std::nullopt;
    return copie.readAll().toStdString();
}

std::string sans_copie() {
    return "aucune copie de travail possible dans " + QFile::encodeName(QDir::tempPath()).toStdString();
}

// Every entry of the file whose section and key match without regard to
// case, as "section/key" in the file's own spelling, in QSettings' order;
// `groupe` takes the spelling of the first section that matches.
QStringList entrees(QSettings& s, std::string_view section, std::string_view cle, QString& groupe) {
    QStringList trouvees;
    bool premier = true;
    for (const QString& g : s.childGroups()) {
        if (g.compare(depuis(section), Qt::CaseInsensitive) != 0) continue;
        if (std::exchange(premier, false)) groupe = g;
        s.beginGroup(g);
        const QStringList cles = s.childKeys();
        s.endGroup();
        for (const QString& k : cles) {
            if (k.compare(depuis(cle), Qt::CaseInsensitive) == 0) trouvees << g + u'/' + k;
        }
    }
    return trouvees;
}

// The text of a stored value. QSettings turns "a, b" into a list and
// "@Variant(...)" or "@ByteArray(...)" into what they encode; the game reads
// text only, so each of these becomes text here rather than vanishing.
std::string texte(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::QStringList: return v.toStringList().join(u", ").toStdString();
        case QMetaType::QByteArray: return v.toByteArray().toStdString();
        default: return v.isValid() && v.canConvert<QString>() ? v.toString().toStdString() : std::string();
    }
}

// The configuration directory: $XDG_CONFIG_HOME when it is set to an
// absolute path; a relative one is ignored, as the XDG base directory rules
// say, and ~/.config is used.
QString dossier_de_configuration() {
    const QByteArray xdg = qgetenv("XDG_CONFIG_HOME");
    if (xdg.startsWith('/')) return QFile::decodeName(xdg);
    return QDir::homePath() + QStringLiteral("/.config");
}

}  // namespace

QtSettingsStore::QtSettingsStore() : QtSettingsStore(dossier_de_configuration()) {}

QtSettingsStore::QtSettingsStore(QString directory) : directory_(QDir(directory).absolutePath()) {}

QString QtSettingsStore::file(std::string_view application) const {
    return directory_ + u'/' + depuis(application) + u'/' + depuis(application) + QStringLiteral(".ini");
}

void QtSettingsStore::dire(const std::string& texte) {
    if (!dits_.insert(texte).second) return;
    std::fprintf(stderr, "trivole : %s\n", texte.c_str());
    std::fflush(stderr);
}

std::string QtSettingsStore::read(std::string_view application, std::string_view section,
                                  std::string_view key, std::string_view fallback) {
    std::string octets, valeur(fallback);
    if (const auto lu = fichiers::lire_reglages(QFile::encodeName(file(application)).toStdString(), octets);
        !lu) {
        dire("réglages non lus, " + lu.raison + " : les réglages par défaut sont pris");
        return valeur;
    }
    bool vu = octets.empty();  // an empty file holds no entry
    if (!vu) {
        sur_une_copie(octets, [&](QSettings& s) {
            vu = true;
            QString groupe;
            const QStringList trouvees = entrees(s, section, key, groupe);
            if (!trouvees.isEmpty()) valeur = texte(s.value(trouvees.front()));
        });
    }
    if (!vu) dire("réglages non lus, " + sans_copie() + " : les réglages par défaut sont pris");
    return valeur;
}

void QtSettingsStore::save(std::string_view application, std::string_view section, std::string_view key,
                           std::string_view value) {
    const QString nom = file(application);
    const std::string chemin = QFile::encodeName(nom).toStdString();
    if (const QString dossier = nom.left(nom.lastIndexOf(u'/')); !QDir().mkpath(dossier)) {
        dire("réglages non enregistrés, le dossier " + QFile::encodeName(dossier).toStdString() +
             " ne peut pas être créé");
        return;
    }
    const fichiers::Verrou verrou(chemin + ".lock",
                                  attendre_verrou_ ? attente_verrou : std::chrono::milliseconds(0));
    if (!verrou.tenu()) {
        attendre_verrou_ = false;
        dire("réglages non enregistrés, " + verrou.raison());
        return;
    }
    // Only a file that could be read whole is rewritten: one that is not a
    // regular file, unreadable or far too large stays as it is.
    std::string octets;
    if (const auto lu = fichiers::lire_reglages(chemin, octets); !lu) {
        dire("réglages non enregistrés, " + lu.raison + " : il est laissé tel quel");
        return;
    }
    const std::optional<std::string> nouveau = sur_une_copie(octets, [&](QSettings& s) {
        // The first entry takes the value and the others go; a new one joins
        // the section already there, in its spelling. Text is stored as
        // text; bytes that are not UTF-8 are kept as they are.
        QString groupe = depuis(section);
        QStringList trouvees = entrees(s, section, key, groupe);
        const QString entree = trouvees.isEmpty() ? groupe + u'/' + depuis(key) : trouvees.takeFirst();
        for (const QString& autre : trouvees) s.remove(autre);
        const QByteArray brut(value.data(), static_cast<qsizetype>(value.size()));
        s.setValue(entree, brut.isValidUtf8() ? QVariant(QString::fromUtf8(brut)) : QVariant(brut));
    });
    if (!nouveau) {
        dire("réglages non enregistrés, " + sans_copie());
    } else if (const fichiers::Bilan b = fichiers::remplacer_reglages(chemin, *nouveau); !b) {
        dire("réglages non enregistrés, " + b.raison);
    }
}

}  // namespace trivole
