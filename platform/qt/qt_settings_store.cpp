#include "platform/qt/qt_settings_store.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringDecoder>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <cstddef>
#include <cstdio>
#include <vector>

#include "platform/fichiers.h"

namespace trivole {

namespace {

QString depuis(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

std::string octets(const QByteArray& b) { return {b.constData(), static_cast<std::size_t>(b.size())}; }

// Every entry of the file whose section and key match without regard to case,
// as "section/key" in the file's own spelling, in QSettings' order.
std::vector<QString> entrees(QSettings& s, const QString& section, const QString& key) {
    std::vector<QString> trouvees;
    for (const QString& groupe : s.childGroups()) {
        if (groupe.compare(section, Qt::CaseInsensitive) != 0) continue;
        s.beginGroup(groupe);
        const QStringList cles = s.childKeys();
        s.endGroup();
        for (const QString& cle : cles) {
            if (cle.compare(key, Qt::CaseInsensitive) == 0) trouvees.push_back(groupe + u'/' + cle);
        }
    }
    return trouvees;
}

// The text of a stored value. QSettings turns "a, b" into a list and
// "@Variant(...)" or "@ByteArray(...)" into what they encode; the game reads
// text only, so each of these becomes text here rather than vanishing.
std::string texte(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::QString: return v.toString().toStdString();
        case QMetaType::QStringList: return v.toStringList().join(u", ").toStdString();
        case QMetaType::QByteArray: return octets(v.toByteArray());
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

// A private copy of the settings for QSettings to read and write, in a
// folder of its own that goes with it. A new folder every time: QSettings
// keeps what it parsed of a file by name, and would take a file rewritten
// with the same size in the same millisecond for the one it knows.
class Brouillon {
public:
    explicit Brouillon(const QByteArray& contenu) {
        QFile f(chemin());
        pret_ = dossier_.isValid() && f.open(QIODevice::WriteOnly) && f.write(contenu) == contenu.size();
    }
    bool pret() const { return pret_; }
    QString chemin() const { return dossier_.filePath(QStringLiteral("reglages.ini")); }
    std::optional<QByteArray> contenu() const {
        QFile f(chemin());
        if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
        return f.readAll();
    }
    // Why there is no copy.
    std::string raison() const {
        return "aucune copie de travail possible dans " + QFile::encodeName(QDir::tempPath()).toStdString();
    }

private:
    QTemporaryDir dossier_;
    bool pret_ = false;
};

}  // namespace

QtSettingsStore::QtSettingsStore() : QtSettingsStore(dossier_de_configuration()) {}

QtSettingsStore::QtSettingsStore(QString directory) : directory_(QDir(directory).absolutePath()) {}

QString QtSettingsStore::file(std::string_view application) const {
    const QString nom = depuis(application);
    return directory_ + u'/' + nom + u'/' + nom + QStringLiteral(".ini");
}

void QtSettingsStore::dire(const std::string& texte) {
    if (!dits_.insert(texte).second) return;
    std::fprintf(stderr, "trivole : %s\n", texte.c_str());
    std::fflush(stderr);
}

std::optional<QByteArray> QtSettingsStore::lire(const std::string& chemin) {
    const fichiers::Lecture l = fichiers::lire_reglages(chemin);
    switch (l.etat) {
        case fichiers::Lecture::Etat::absent: return QByteArray();
        case fichiers::Lecture::Etat::lu:
            return QByteArray(l.octets.data(), static_cast<qsizetype>(l.octets.size()));
        case fichiers::Lecture::Etat::trop_grand:
            dire("réglages non lus, " + l.raison +
                 " : il est tenu pour abîmé, les réglages par défaut sont pris");
            return std::nullopt;
        case fichiers::Lecture::Etat::refuse:
            dire("réglages non lus, " + l.raison + " : les réglages par défaut sont pris");
            return std::nullopt;
    }
    return std::nullopt;
}

std::string QtSettingsStore::read(std::string_view application, std::string_view section,
                                  std::string_view key, std::string_view fallback) {
    const std::optional<QByteArray> contenu = lire(QFile::encodeName(file(application)).toStdString());
    if (!contenu || contenu->isEmpty()) return std::string(fallback);
    const Brouillon brouillon(*contenu);
    if (!brouillon.pret()) {
        dire("réglages non lus, " + brouillon.raison() + " : les réglages par défaut sont pris");
        return std::string(fallback);
    }
    QSettings s(brouillon.chemin(), QSettings::IniFormat);
    const std::vector<QString> trouvees = entrees(s, depuis(section), depuis(key));
    if (trouvees.empty()) return std::string(fallback);
    return texte(s.value(trouvees.front()));
}

void QtSettingsStore::save(std::string_view application, std::string_view section, std::string_view key,
                           std::string_view value) {
    const QString nom_fichier = file(application);
    const std::string chemin = QFile::encodeName(nom_fichier).toStdString();
    const QString dossier = QFileInfo(nom_fichier).absolutePath();
    if (!QDir().mkpath(dossier)) {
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
    const fichiers::Lecture lu = fichiers::lire_reglages(chemin);
    if (lu.etat == fichiers::Lecture::Etat::refuse || lu.etat == fichiers::Lecture::Etat::trop_grand) {
        dire("réglages non enregistrés, " + lu.raison + " : il est laissé tel quel");
        return;
    }
    const Brouillon brouillon(QByteArray(lu.octets.data(), static_cast<qsizetype>(lu.octets.size())));
    if (!brouillon.pret()) {
        dire("réglages non enregistrés, " + brouillon.raison());
        return;
    }
    {
        QSettings s(brouillon.chemin(), QSettings::IniFormat);
        const QString nom_section = depuis(section);
        std::vector<QString> trouvees = entrees(s, nom_section, depuis(key));
        QString entree = nom_section + u'/' + depuis(key);
        if (!trouvees.empty()) {
            entree = trouvees.front();
            for (std::size_t i = 1; i < trouvees.size(); ++i) s.remove(trouvees[i]);
        } else {
            // A new key joins the section already there, in its spelling.
            for (const QString& groupe : s.childGroups()) {
                if (groupe.compare(nom_section, Qt::CaseInsensitive) == 0) {
                    entree = groupe + u'/' + depuis(key);
                    break;
                }
            }
        }

        // Text is stored as text; bytes that are not UTF-8 are kept as they are.
        const QByteArray brut(value.data(), static_cast<qsizetype>(value.size()));
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString texte_valeur = utf8.decode(brut);
        if (utf8.hasError()) {
            s.setValue(entree, brut);
        } else {
            s.setValue(entree, texte_valeur);
        }
        s.sync();
        // A format error only means that some lines of the file could not be
        // read: what could be read is written back with the new value.
        if (s.status() == QSettings::AccessError) {
            dire("réglages non enregistrés, " + brouillon.raison());
            return;
        }
    }
    const std::optional<QByteArray> nouveau = brouillon.contenu();
    if (!nouveau) {
        dire("réglages non enregistrés, " + brouillon.raison());
        return;
    }
    const fichiers::Bilan bilan = fichiers::remplacer_reglages(
        chemin, std::string_view(nouveau->constData(), static_cast<std::size_t>(nouveau->size())));
    if (!bilan) dire("réglages non enregistrés, " + bilan.raison);
}

}  // namespace trivole
