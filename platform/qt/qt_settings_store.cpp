#include "platform/qt/qt_settings_store.h"

#include <QByteArray>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringList>
#include <QVariant>
#include <QtDebug>
#include <cstddef>
#include <vector>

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

}  // namespace

QtSettingsStore::QtSettingsStore()
    : QtSettingsStore(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)) {}

QtSettingsStore::QtSettingsStore(QString directory) : directory_(QDir(directory).absolutePath()) {}

QString QtSettingsStore::file(std::string_view application) const {
    const QString nom = depuis(application);
    return directory_ + u'/' + nom + u'/' + nom + QStringLiteral(".ini");
}

std::string QtSettingsStore::read(std::string_view application, std::string_view section, std::string_view key,
                                  std::string_view fallback) {
    QSettings s(file(application), QSettings::IniFormat);
    const std::vector<QString> trouvees = entrees(s, depuis(section), depuis(key));
    if (trouvees.empty()) return std::string(fallback);
    return texte(s.value(trouvees.front()));
}

void QtSettingsStore::save(std::string_view application, std::string_view section, std::string_view key,
                           std::string_view value) {
    QSettings s(file(application), QSettings::IniFormat);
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
    // read: what could be read has been written back with the new value.
    if (s.status() == QSettings::AccessError) {
        qWarning("trivole: the settings could not be saved in %s", qPrintable(file(application)));
    }
}

}  // namespace trivole
