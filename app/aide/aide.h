// The help viewer: where it looks for a help document, the French messages it
// gives, and its window.
#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>

class QTextBrowser;

namespace trivole::aide {

inline constexpr char titre[] = "Aide de TRIVOLE";
inline constexpr char document_par_defaut[] = "trivole.html";

// A document is named by a plain file name: no directory part, no way up.
bool nom_valide(const QString& nom);

// The directories searched, in order, for a viewer started from `dossier_programme`:
// the installed data directory, then the build tree's copy of the documents.
QStringList dossiers_de_recherche(const QString& dossier_programme);

// The full path of the first readable file `nom` in `dossiers`, or an empty string.
QString chercher(const QString& nom, const QStringList& dossiers);

QString message_introuvable(const QString& nom, const QStringList& dossiers);
QString message_nom_refuse(const QString& nom);

class FenetreAide : public QMainWindow {
    Q_OBJECT
public:
    explicit FenetreAide(const QString& chemin_document, QWidget* parent = nullptr);
    QTextBrowser* texte() const { return texte_; }

private:
    QTextBrowser* texte_;
};

}  // namespace trivole::aide
