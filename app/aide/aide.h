// The help viewer: where it looks for a help document, the French messages it
// gives, and its window.
#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <QTextBrowser>
#include <QTextCursor>
#include <map>
#include <optional>
#include <vector>

class QTextDocument;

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

// The document as a screen reader reads it. The document holds one
// replacement character where a picture stands, which speech reads as
// nothing or as the character's name: here the picture's alternative text
// stands in its place. The text's offsets differ from the document's
// positions after a picture; `lue` and `position` go from one to the other.
class Lecture {
public:
    explicit Lecture(const QTextDocument& document);
    const QString& texte() const { return texte_; }
    // The offset in texte() of a document position.
    int lue(int position) const;
    // The document position of an offset in texte(); an offset inside a
    // picture's text is the picture's position.
    int position(int lue) const;

private:
    struct Image {
        int position;  // in the document
        int longueur;  // of its text
    };
    QString texte_;
    std::vector<Image> images_;  // in document order
};

// What a screen reader can be taken to in the document: a link, which Tab
// reaches, or a heading, where following a link leads. Each is an object of
// its own for the screen reader, which names it with its role.
struct Passage {
    enum class Genre { lien, titre };
    Genre genre;
    int debut;  // document positions, the end excluded
    int fin;
    QString texte;  // as read
};

// The text of the help, read from the keyboard. Down and Up go line by line
// in reading order, through a table cell by cell. Tab and Shift+Tab go from
// the reading position (the caret) to the next or previous link, round the
// document, and the screen reader names the link. Following a link (Return,
// a click) takes the caret where it leads, and the screen reader names the
// heading found there. Going back (Précédent) takes the keyboard to the link
// that was followed, Sommaire to the first link of the contents, and the
// screen reader names it.
class TexteAide : public QTextBrowser {
    Q_OBJECT
public:
    explicit TexteAide(QWidget* parent = nullptr);

    const Lecture& lecture() const;
    // The links and headings, in document order.
    const std::vector<Passage>& passages() const;
    // The passage the keyboard is on, or -1: the link that Tab reached, or
    // the heading a link led to, while the caret stays there.
    int passage_courant() const;
    // Back to the top, the keyboard on the first link of the contents.
    void sommaire();

protected:
    bool focusNextPrevChild(bool suivant) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void apres_la_navigation();
    void retenir_le_lien();
    bool prendre_le_lien(int passage);
    void aller_a_la_cible();
    void signaler(int passage);
    void quitter_le_passage();
    void recalculer() const;

    mutable bool a_jour_ = false;
    mutable std::optional<Lecture> lecture_;
    mutable std::vector<Passage> passages_;
    int titre_atteint_ = -1;           // the heading a link led to,
    int position_du_titre_ = -1;       // while the caret stays at this position
    int signale_ = -1;                 // the passage last named
    bool lien_suivi_ = false;          // the navigation under way follows a link
    bool vers_le_sommaire_ = false;    // it goes to the contents
    std::map<int, int> liens_suivis_;  // by depth in the history, the link followed from there
};

class FenetreAide : public QMainWindow {
    Q_OBJECT
public:
    explicit FenetreAide(const QString& chemin_document, QWidget* parent = nullptr);
    TexteAide* texte() const { return texte_; }
    // Shows the window in front with the keyboard in it, and `chemin_document`
    // in it unless that is what it shows already: at the start, and each time
    // the help is asked for again while it is open.
    void montrer(const QString& chemin_document = {});

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    TexteAide* texte_;
    // On X with no window manager, the window that had the keyboard when the
    // help took it, which gets it back when the help closes: nobody else
    // would give it, and the keyboard would be nowhere.
    quint32 clavier_avant_ = 0;
};

}  // namespace trivole::aide
