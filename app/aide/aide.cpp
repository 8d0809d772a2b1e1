#include "aide.h"

#include <qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace trivole::aide {

bool nom_valide(const QString& nom) {
    if (nom.isEmpty() || nom == QLatin1String(".")) return false;
    if (nom.contains(QLatin1Char('/')) || nom.contains(QLatin1Char('\\'))) return false;
    return !nom.contains(QLatin1String(".."));
}

QStringList dossiers_de_recherche(const QString& dossier_programme) {
    const QDir ici(dossier_programme);
    QStringList dossiers;
    for (const char* relatif : {TRIVOLE_AIDE_INSTALLEE, TRIVOLE_AIDE_CONSTRUITE}) {
        const QString dossier = QDir::cleanPath(ici.filePath(QString::fromUtf8(relatif)));
        if (!dossiers.contains(dossier)) dossiers.append(dossier);
    }
    return dossiers;
}

QString chercher(const QString& nom, const QStringList& dossiers) {
    for (const QString& dossier : dossiers) {
        const QFileInfo fichier(QDir(dossier).filePath(nom));
        if (fichier.isFile() && fichier.isReadable()) return fichier.absoluteFilePath();
    }
    return {};
}

QString message_introuvable(const QString& nom, const QStringList& dossiers) {
    QString texte =
        QStringLiteral("Le document d'aide « %1 » est introuvable.\n\nEmplacements consultés :").arg(nom);
    for (const QString& dossier : dossiers) texte += QStringLiteral("\n    ") + dossier;
    return texte;
}

QString message_nom_refuse(const QString& nom) {
    return QStringLiteral(
               "Nom de document refusé : « %1 ».\n"
               "Le document doit être désigné par un simple nom de fichier, sans chemin.")
        .arg(nom);
}

// ---- The document as read.

namespace {

// The characters of the document's own structure (the ends of paragraphs,
// of lines, of tables' frames) read as line ends; one character for one, so
// that no offset moves.
QString en_lignes(QString texte) {
    for (QChar& c : texte) {
        switch (c.unicode()) {
            case QChar::ParagraphSeparator:
            case QChar::LineSeparator:
            case 0xfdd0:  // a frame begins (a table, a cell)
            case 0xfdd1:  // a frame ends
                c = QLatin1Char('\n');
                break;
            default: break;
        }
    }
    return texte;
}

}  // namespace

Lecture::Lecture(const QTextDocument& document) {
    const QString brut = document.toRawText();
    int depuis = 0;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        for (QTextBlock::iterator i = b.begin(); !i.atEnd(); ++i) {
            const QTextFragment f = i.fragment();
            if (!f.charFormat().isImageFormat()) continue;
            QString texte = f.charFormat().stringProperty(QTextFormat::ImageAltText).simplified();
            if (texte.isEmpty()) texte = QStringLiteral("Image");
            // Two pictures side by side may share one fragment: one
            // character each.
            for (int k = 0; k < f.length(); ++k) {
                const int position = f.position() + k;
                texte_ += en_lignes(brut.mid(depuis, position - depuis)) + texte;
                images_.push_back({position, static_cast<int>(texte.size())});
                depuis = position + 1;
            }
        }
    }
    texte_ += en_lignes(brut.mid(depuis));
}

int Lecture::lue(int position) const {
    int lue = position;
    for (const Image& i : images_) {
        if (i.position >= position) break;
        lue += i.longueur - 1;
    }
    return lue;
}

int Lecture::position(int lue) const {
    int decalage = 0;
    for (const Image& i : images_) {
        const int debut = i.position + decalage;
        if (lue < debut) break;
        if (lue < debut + i.longueur) return i.position;
        decalage += i.longueur - 1;
    }
    return lue - decalage;
}

// ---- The text as a screen reader sees it.

namespace {

int fin_du_document(const QTextDocument& d) { return d.characterCount() - 1; }

// Where the positions from `debut` to `fin` show, in screen pixels: one
// line's stretch, or the width of the text over the lines they run over.
QRect zone(const QTextEdit& t, int debut, int fin) {
    QTextCursor c(t.document());
    c.setPosition(std::clamp(debut, 0, fin_du_document(*t.document())));
    const QRect a = t.cursorRect(c);
    c.setPosition(std::clamp(fin, 0, fin_du_document(*t.document())));
    const QRect b = t.cursorRect(c);
    const QRect r = a.top() == b.top() ? QRect(a.left(), a.top(), std::max(1, b.left() - a.left()),
                                               std::max(a.height(), b.height()))
                                       : QRect(0, a.top(), t.viewport()->width(), b.bottom() - a.top() + 1);
    return {t.viewport()->mapToGlobal(r.topLeft()), r.size()};
}

class AccessibleTexte;

// A link or a heading, as the screen reader's focus lands on it.
class AccessiblePassage final : public QAccessibleInterface {
public:
    AccessiblePassage(TexteAide* texte, int rang) : texte_(texte), rang_(rang) {}

    bool isValid() const override {
        return texte_ != nullptr && rang_ < static_cast<int>(texte_->passages().size());
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return texte_ != nullptr ? texte_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return texte_ != nullptr ? QAccessible::queryAccessibleInterface(texte_) : nullptr;
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && isValid() ? passage().texte : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        return isValid() ? zone(*texte_, passage().debut, passage().fin) : QRect();
    }
    QAccessible::Role role() const override {
        return isValid() && passage().genre == Passage::Genre::lien ? QAccessible::Link
                                                                    : QAccessible::Heading;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.focusable = true;
        s.focused = texte_->hasFocus() && texte_->passage_courant() == rang_;
        s.invisible = !texte_->isVisible();
        s.linked = passage().genre == Passage::Genre::lien;
        return s;
    }

private:
    const Passage& passage() const { return texte_->passages()[static_cast<std::size_t>(rang_)]; }

    QPointer<TexteAide> texte_;
    int rang_;
};

// The help's text for a screen reader. Qt's own object for a text browser
// reads a picture as the replacement character and knows no link: this one
// reads the document through Lecture, with the same boundaries as Qt's
// (Qt's own helper finds them, on the document's positions), and has the
// links and headings as its children, after the widgets inside it.
class AccessibleTexte final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleTexte(TexteAide* texte) : QAccessibleWidget(texte, QAccessible::StaticText) {}
    ~AccessibleTexte() override { oublier(); }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.selectableText = true;
        s.multiLine = true;
        s.readOnly = texte()->isReadOnly();
        return s;
    }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Value ? lecture().texte() : QAccessibleWidget::text(t);
    }

    int childCount() const override {
        return QAccessibleWidget::childCount() + static_cast<int>(texte()->passages().size());
    }
    QAccessibleInterface* child(int i) const override {
        const int widgets = QAccessibleWidget::childCount();
        return i < widgets ? QAccessibleWidget::child(i) : passage(i - widgets);
    }
    int indexOfChild(const QAccessibleInterface* enfant) const override {
        for (std::size_t k = 0; k < passages_.size(); ++k) {
            if (enfant != nullptr && enfant == passages_[k])
                return QAccessibleWidget::childCount() + static_cast<int>(k);
        }
        return QAccessibleWidget::indexOfChild(enfant);
    }

    // The object of passage `rang`, made the first time it is asked for;
    // those of a document that has since changed are forgotten.
    QAccessibleInterface* passage(int rang) const {
        if (version_ != texte()->document()->revision() || passages_.size() != texte()->passages().size()) {
            oublier();
            passages_.assign(texte()->passages().size(), nullptr);
            version_ = texte()->document()->revision();
        }
        if (rang < 0 || rang >= static_cast<int>(passages_.size())) return nullptr;
        AccessiblePassage*& p = passages_[static_cast<std::size_t>(rang)];
        if (p == nullptr) {
            p = new AccessiblePassage(texte(), rang);
            QAccessible::registerAccessibleInterface(p);
        }
        return p;
    }

    // -- The text, as read.

    int characterCount() const override { return static_cast<int>(lecture().texte().size()); }
    QString text(int debut, int fin) const override {
        const QString& t = lecture().texte();
        debut = std::clamp(debut, 0, static_cast<int>(t.size()));
        fin = std::clamp(fin, debut, static_cast<int>(t.size()));
        return t.mid(debut, fin - debut);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* debut,
                         int* fin) const override {
        return morceau(bornes(position(offset), type), debut, fin);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* debut,
                             int* fin) const override {
        const std::pair<int, int> ici = bornes(position(offset), type);
        if (ici.first <= 0) return morceau({0, 0}, debut, fin);
        return morceau(bornes(ici.first - 1, type), debut, fin);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* debut,
                            int* fin) const override {
        const std::pair<int, int> ici = bornes(position(offset), type);
        const int bout = fin_du_document(*texte()->document());
        if (ici.second >= bout) return morceau({bout, bout}, debut, fin);
        return morceau(bornes(ici.second, type), debut, fin);
    }

    int cursorPosition() const override { return lecture().lue(texte()->textCursor().position()); }
    void setCursorPosition(int offset) override {
        QTextCursor c = texte()->textCursor();
        c.setPosition(position(offset));
        texte()->setTextCursor(c);
    }
    // The link that Tab reached is selected, for Qt: that is the keyboard's
    // place, which its object tells, not a selection of the person's.
    int selectionCount() const override { return selectionnee() ? 1 : 0; }
    void selection(int rang, int* debut, int* fin) const override {
        *debut = *fin = 0;
        const QTextCursor c = texte()->textCursor();
        if (rang != 0 || !selectionnee()) return;
        *debut = lecture().lue(c.selectionStart());
        *fin = lecture().lue(c.selectionEnd());
    }
    void addSelection(int debut, int fin) override { setSelection(0, debut, fin); }
    void removeSelection(int rang) override {
        if (rang != 0) return;
        QTextCursor c = texte()->textCursor();
        c.clearSelection();
        texte()->setTextCursor(c);
    }
    void setSelection(int rang, int debut, int fin) override {
        if (rang != 0) return;
        QTextCursor c = texte()->textCursor();
        c.setPosition(position(debut));
        c.setPosition(position(fin), QTextCursor::KeepAnchor);
        texte()->setTextCursor(c);
    }

    QRect characterRect(int offset) const override {
        const int p = position(offset);
        return zone(*texte(), p, p + 1);
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint ici =
            texte()->viewport()->mapFromGlobal(point) +
            QPoint(texte()->horizontalScrollBar()->value(), texte()->verticalScrollBar()->value());
        const int p = texte()->document()->documentLayout()->hitTest(ici, Qt::ExactHit);
        return p < 0 ? -1 : lecture().lue(p);
    }
    void scrollToSubstring(int debut, int fin) override {
        QTextCursor c(texte()->document());
        c.setPosition(position(debut));
        const QRect a = texte()->cursorRect(c);
        c.setPosition(position(fin));
        const QRect r = a.united(texte()->cursorRect(c));
        QScrollBar* barre = texte()->verticalScrollBar();
        if (r.top() < 0) {
            barre->setValue(barre->value() + r.top());
        } else if (r.bottom() >= texte()->viewport()->height()) {
            barre->setValue(barre->value() +
                            std::min(r.top(), r.bottom() - texte()->viewport()->height() + 1));
        }
    }
    // No attributes: the whole text is one run.
    QString attributes(int offset, int* debut, int* fin) const override {
        const int n = characterCount();
        if (offset < 0 || offset > n) {
            *debut = *fin = -1;
        } else {
            *debut = 0;
            *fin = n;
        }
        return {};
    }

private:
    TexteAide* texte() const { return static_cast<TexteAide*>(widget()); }
    const Lecture& lecture() const { return texte()->lecture(); }
    bool selectionnee() const {
        const int p = texte()->passage_courant();
        return texte()->textCursor().hasSelection() &&
               (p < 0 || texte()->passages()[static_cast<std::size_t>(p)].genre != Passage::Genre::lien);
    }
    int position(int offset) const {
        return std::clamp(lecture().position(offset), 0, fin_du_document(*texte()->document()));
    }
    // The boundaries of the unit at document position `p`, as Qt finds them
    // for its own text objects.
    std::pair<int, int> bornes(int p, QAccessible::TextBoundaryType type) const {
        QTextCursor c(texte()->document());
        c.setPosition(std::clamp(p, 0, fin_du_document(*texte()->document())));
        const QPair<int, int> b = QAccessible::qAccessibleTextBoundaryHelper(c, type);
        return {b.first, b.second};
    }
    QString morceau(std::pair<int, int> b, int* debut, int* fin) const {
        *debut = lecture().lue(b.first);
        *fin = lecture().lue(b.second);
        return text(*debut, *fin);
    }
    void oublier() const {
        for (AccessiblePassage* p : passages_) {
            if (p != nullptr) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(p));
        }
        passages_.clear();
    }

    mutable std::vector<AccessiblePassage*> passages_;  // by rank, made when asked for
    mutable int version_ = -1;                          // the document's revision they were made for
};

// Where Down (or Up) takes the caret at `c` in reading order, where that is
// not where Qt takes it: Qt goes from a table cell to the one below (or
// above), and into a table at the column under the caret, so that a reader
// going line by line would never hear a table's other columns. Here the
// lines of a cell come first, then the next cell of the row, the next row,
// and out of the table.
std::optional<int> ligne_en_lecture(const QTextCursor& c, bool bas) {
    QTextCursor qt = c;
    qt.clearSelection();
    qt.movePosition(bas ? QTextCursor::Down : QTextCursor::Up);
    QTextTable* depuis = c.currentTable();
    QTextTable* vers = qt.currentTable();
    // A table is followed by an empty paragraph of its frame's making, which
    // reads as nothing: going up from below, that is the table's last line.
    if (vers == nullptr && !bas && qt.block().length() == 1 && qt.position() > 0) {
        QTextCursor dedans(c.document());
        dedans.setPosition(qt.position() - 1);
        vers = dedans.currentTable();
    }
    if (depuis == nullptr && vers == nullptr) return std::nullopt;
    if (depuis != nullptr && vers == depuis && depuis->cellAt(c) == vers->cellAt(qt)) return std::nullopt;
    // The first line of a cell going down, its last line going up.
    auto dans = [bas](const QTextTableCell& cellule) {
        if (bas) return cellule.firstCursorPosition().position();
        QTextCursor fin = cellule.lastCursorPosition();
        fin.movePosition(QTextCursor::StartOfLine);
        return fin.position();
    };
    if (depuis == nullptr)
        return dans(bas ? vers->cellAt(0, 0) : vers->cellAt(vers->rows() - 1, vers->columns() - 1));
    const QTextTableCell ici = depuis->cellAt(c);
    if (bas) {
        if (const int colonne = ici.column() + ici.columnSpan(); colonne < depuis->columns())
            return dans(depuis->cellAt(ici.row(), colonne));
        if (const int rang = ici.row() + ici.rowSpan(); rang < depuis->rows())
            return dans(depuis->cellAt(rang, 0));
        // Out of the table, past the empty paragraph after it.
        QTextCursor apres(c.document());
        apres.setPosition(std::min(depuis->lastPosition() + 1, fin_du_document(*c.document())));
        if (apres.block().length() == 1 && apres.block().next().isValid())
            apres.setPosition(apres.block().next().position());
        return apres.position();
    }
    if (ici.column() > 0) return dans(depuis->cellAt(ici.row(), ici.column() - 1));
    if (ici.row() > 0) return dans(depuis->cellAt(ici.row() - 1, depuis->columns() - 1));
    QTextCursor avant(c.document());
    avant.setPosition(std::max(0, depuis->firstPosition() - 1));
    avant.movePosition(QTextCursor::StartOfLine);
    return avant.position();
}

QAccessibleInterface* fabrique(const QString&, QObject* o) {
    if (auto* texte = qobject_cast<TexteAide*>(o)) return new AccessibleTexte(texte);
    return nullptr;
}

}  // namespace

// ---- The text of the help.

TexteAide::TexteAide(QWidget* parent) : QTextBrowser(parent) {
    // The screen reader's view of this text is ours (AccessibleTexte).
    [[maybe_unused]] static const bool installee = (QAccessible::installFactory(&fabrique), true);
    // Read from the keyboard: a caret that the arrows move through the text,
    // which a screen reader follows line by line and word by word, and Tab
    // from link to link, Return to follow one.
    setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    connect(this, &QTextEdit::textChanged, this, [this] {
        a_jour_ = false;
        titre_atteint_ = -1;
        signale_ = -1;
    });
    // Qt tells the tools of the caret's move after this signal.
    connect(this, &QTextEdit::cursorPositionChanged, this, &TexteAide::quitter_le_passage);
    // A link followed is remembered, to come back to it, and let go of: going
    // back, Qt would put the keyboard on it again by moving the caret, which
    // a screen reader reads as a character besides the link.
    connect(this, &QTextBrowser::anchorClicked, this, [this] {
        retenir_le_lien();
        QTextCursor c = textCursor();
        if (c.hasSelection()) {
            c.clearSelection();
            setTextCursor(c);
        }
        lien_suivi_ = true;
    });
    // A navigation is over once Qt has scrolled: the keyboard is dealt with
    // then, and only for a text on the screen (the first document is not a
    // navigation).
    connect(this, &QTextBrowser::sourceChanged, this, [this] {
        if (isVisible()) QTimer::singleShot(0, this, &TexteAide::apres_la_navigation);
    });
}

void TexteAide::sommaire() {
    retenir_le_lien();
    vers_le_sommaire_ = true;
    home();
}

void TexteAide::retenir_le_lien() {
    // What lies ahead in the history is forgotten by a new page.
    const int ici = backwardHistoryCount();
    liens_suivis_.erase(liens_suivis_.lower_bound(ici), liens_suivis_.end());
    if (const int i = passage_courant();
        i >= 0 && passages()[static_cast<std::size_t>(i)].genre == Passage::Genre::lien)
        liens_suivis_[ici] = i;
}

void TexteAide::recalculer() const {
    if (a_jour_) return;
    lecture_.emplace(*document());
    passages_.clear();
    const Lecture& l = *lecture_;
    auto ajouter = [&](Passage::Genre g, int debut, int fin) {
        const int de = l.lue(debut);
        passages_.push_back({g, debut, fin, l.texte().mid(de, l.lue(fin) - de).simplified()});
    };
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        if (b.blockFormat().headingLevel() > 0)
            ajouter(Passage::Genre::titre, b.position(), b.position() + b.length() - 1);
        // A link is the run of fragments with one target, as Qt's Tab takes it.
        int debut = -1, fin = -1;
        QString cible;
        for (QTextBlock::iterator i = b.begin();; ++i) {
            const QString href = i.atEnd() ? QString() : i.fragment().charFormat().anchorHref();
            if (debut >= 0 && (i.atEnd() || href != cible)) {
                ajouter(Passage::Genre::lien, debut, fin);
                debut = -1;
            }
            if (i.atEnd()) break;
            if (!href.isEmpty() && debut < 0) {
                debut = i.fragment().position();
                cible = href;
            }
            fin = i.fragment().position() + i.fragment().length();
        }
    }
    std::stable_sort(passages_.begin(), passages_.end(),
                     [](const Passage& a, const Passage& b) { return a.debut < b.debut; });
    a_jour_ = true;
}

const Lecture& TexteAide::lecture() const {
    recalculer();
    return *lecture_;
}

const std::vector<Passage>& TexteAide::passages() const {
    recalculer();
    return passages_;
}

int TexteAide::passage_courant() const {
    const QTextCursor c = textCursor();
    const std::vector<Passage>& p = passages();
    if (c.hasSelection()) {
        for (std::size_t i = 0; i < p.size(); ++i) {
            if (p[i].genre == Passage::Genre::lien && p[i].debut == c.selectionStart() &&
                p[i].fin == c.selectionEnd())
                return static_cast<int>(i);
        }
        return -1;
    }
    return titre_atteint_ >= 0 && c.position() == position_du_titre_ ? titre_atteint_ : -1;
}

bool TexteAide::focusNextPrevChild(bool suivant) {
    // Qt goes on from the link it is on; with none, from an end of the
    // document. From the caret, it is taken link by link to the first one
    // past the caret, each step silent; past the last link it comes round
    // to the first.
    const QTextCursor avant = textCursor();
    const int depuis = avant.position();
    bool tour = false;
    for (std::size_t pas = 0; pas < passages().size() + 2; ++pas) {
        QTextBrowser::focusNextPrevChild(suivant);
        if (!hasFocus()) return true;  // the keyboard went to another widget
        const QTextCursor c = textCursor();
        if (!c.hasSelection()) {
            if (tour) break;
            tour = true;
            continue;
        }
        if (avant.hasSelection() || tour ||
            (suivant ? c.selectionStart() >= depuis : c.selectionEnd() <= depuis)) {
            if (const int i = passage_courant(); i >= 0) signaler(i);
            return true;
        }
    }
    // No link at all: the caret stays where it was.
    setTextCursor(avant);
    return true;
}

void TexteAide::keyPressEvent(QKeyEvent* e) {
    if ((e->key() == Qt::Key_Down || e->key() == Qt::Key_Up) && (e->modifiers() & ~Qt::KeypadModifier) == 0) {
        if (const std::optional<int> p = ligne_en_lecture(textCursor(), e->key() == Qt::Key_Down)) {
            QTextCursor c = textCursor();
            c.setPosition(*p);
            setTextCursor(c);
            e->accept();
            return;
        }
    }
    QTextBrowser::keyPressEvent(e);
}

void TexteAide::apres_la_navigation() {
    const bool lien_suivi = std::exchange(lien_suivi_, false);
    const bool vers_le_sommaire = std::exchange(vers_le_sommaire_, false);
    if (!lien_suivi) {
        // To the contents, the keyboard on their first link; back (or
        // forward) to a page left by a link, on that link.
        int lien = -1;
        if (vers_le_sommaire) {
            const std::vector<Passage>& p = passages();
            const auto premier = std::find_if(
                p.begin(), p.end(), [](const Passage& x) { return x.genre == Passage::Genre::lien; });
            if (premier != p.end()) lien = static_cast<int>(premier - p.begin());
        } else if (const auto i = liens_suivis_.find(backwardHistoryCount()); i != liens_suivis_.end()) {
            lien = i->second;
        }
        if (lien >= 0 && prendre_le_lien(lien)) return;
    }
    aller_a_la_cible();
}

bool TexteAide::prendre_le_lien(int passage) {
    // Qt's own way from link to link moves no caret a screen reader would
    // read: it is taken round to the link, then the link is named.
    const std::vector<Passage>& p = passages();
    if (passage < 0 || passage >= static_cast<int>(p.size())) return false;
    const Passage& lien = p[static_cast<std::size_t>(passage)];
    for (std::size_t pas = 0; pas < p.size() + 2; ++pas) {
        const QTextCursor c = textCursor();
        if (c.hasSelection() && c.selectionStart() == lien.debut && c.selectionEnd() == lien.fin) {
            signaler(passage);
            return true;
        }
        QTextBrowser::focusNextPrevChild(true);
        if (!hasFocus()) return false;
    }
    return false;
}

void TexteAide::aller_a_la_cible() {
    // The caret goes where the link led, the named anchor or the top, and
    // the screen reader is told the heading found there.
    int cible = 0;
    if (const QString ancre = source().fragment(); !ancre.isEmpty()) {
        cible = -1;
        for (QTextBlock b = document()->begin(); b.isValid() && cible < 0; b = b.next()) {
            for (QTextBlock::iterator i = b.begin(); !i.atEnd(); ++i) {
                if (i.fragment().charFormat().anchorNames().contains(ancre)) {
                    cible = i.fragment().position();
                    break;
                }
            }
        }
        if (cible < 0) return;
    }
    QTextCursor n(document());
    n.setPosition(cible);
    setTextCursor(n);
    const std::vector<Passage>& p = passages();
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (p[i].genre == Passage::Genre::titre && p[i].debut <= cible && cible <= p[i].fin) {
            titre_atteint_ = static_cast<int>(i);
            position_du_titre_ = cible;
            signaler(titre_atteint_);
            return;
        }
    }
}

void TexteAide::signaler(int passage) {
    if (!QAccessible::isActive()) return;
    auto* texte = dynamic_cast<AccessibleTexte*>(QAccessible::queryAccessibleInterface(this));
    if (texte == nullptr) return;
    if (QAccessibleInterface* p = texte->passage(passage)) {
        QAccessibleEvent e(p, QAccessible::Focus);
        QAccessible::updateAccessibility(&e);
        signale_ = passage;
    }
}

void TexteAide::quitter_le_passage() {
    // Qt 6.4 tells a focus change with a focus event only, and with it that
    // the text lost the focus, which a screen reader keeps: libatspi caches
    // states and changes them only on such events, and Orca takes no caret
    // move from a text it believes unfocused. An object's "selected" state
    // change makes Orca drop its cache of the object (and say nothing, the
    // text not being where it is): sent before Qt tells the caret's move,
    // the text is read as focused again, and the line is read as usual.
    if (signale_ < 0 || passage_courant() == signale_) return;
    signale_ = -1;
    if (!QAccessible::isActive()) return;
    QAccessibleEvent e(this, QAccessible::SelectionRemove);
    QAccessible::updateAccessibility(&e);
}

// ---- The window.

namespace {

// The atom of that name on X connection `c`, or none where no one made it.
xcb_atom_t atome(xcb_connection_t* c, const char* nom) {
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 1, static_cast<std::uint16_t>(std::strlen(nom)), nom), nullptr);
    const xcb_atom_t a = r != nullptr ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(r);
    return a;
}

// Whether a window manager activates windows on request on the screen of X
// window `w`: the root window lists _NET_ACTIVE_WINDOW among what its
// manager supports, which is how Qt decides to ask for activation.
bool gestionnaire_qui_active(xcb_connection_t* c, xcb_window_t w) {
    const xcb_atom_t supportes = atome(c, "_NET_SUPPORTED");
    const xcb_atom_t activer = atome(c, "_NET_ACTIVE_WINDOW");
    if (supportes == XCB_ATOM_NONE || activer == XCB_ATOM_NONE) return false;
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
    if (g == nullptr) return false;
    const xcb_window_t racine = g->root;
    std::free(g);
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, racine, supportes, XCB_ATOM_ATOM, 0, 4096), nullptr);
    bool oui = false;
    if (r != nullptr && r->format == 32 && r->type == XCB_ATOM_ATOM) {
        const auto* a = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
        const int n = xcb_get_property_value_length(r) / static_cast<int>(sizeof(xcb_atom_t));
        oui = std::find(a, a + n, activer) != a + n;
    }
    std::free(r);
    return oui;
}

// The X connection, where the help shows on X with no window manager that
// activates windows; none elsewhere.
xcb_connection_t* x_sans_gestionnaire(QWidget& f) {
    // The offscreen platform answers for X too, with no connection.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 != nullptr ? x11->connection() : nullptr;
    if (c == nullptr) return nullptr;
    return gestionnaire_qui_active(c, static_cast<xcb_window_t>(f.winId())) ? nullptr : c;
}

// Gives X window `w` the keyboard at once: the request dated "now", which
// the X server always grants.
void donner_le_clavier(xcb_connection_t* c, xcb_window_t w) {
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, w, XCB_CURRENT_TIME);
    xcb_flush(c);
}

// The window that has the keyboard, unless it is none, the root, or `f`.
xcb_window_t clavier_ailleurs(xcb_connection_t* c, QWidget& f) {
    xcb_get_input_focus_reply_t* r = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    xcb_window_t w = r != nullptr ? r->focus : xcb_window_t{XCB_NONE};
    std::free(r);
    if (w == static_cast<xcb_window_t>(f.winId()) || w == XCB_INPUT_FOCUS_POINTER_ROOT) return XCB_NONE;
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
    if (g == nullptr || g->root == w) w = XCB_NONE;
    std::free(g);
    return w;
}

// Whether X window `w` still shows.
bool montree(xcb_connection_t* c, xcb_window_t w) {
    xcb_get_window_attributes_reply_t* r =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
    const bool oui = r != nullptr && r->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(r);
    return oui;
}

}  // namespace

FenetreAide::FenetreAide(const QString& chemin_document, QWidget* parent)
    : QMainWindow(parent), texte_(new TexteAide(this)) {
    setWindowTitle(QString::fromUtf8(titre));
    texte_->setAccessibleName(QString::fromUtf8(titre));
    texte_->setOpenExternalLinks(true);
    texte_->setSearchPaths({QFileInfo(chemin_document).absolutePath()});
    texte_->setSource(QUrl::fromLocalFile(chemin_document));
    setCentralWidget(texte_);

    QToolBar* barre = addToolBar(QStringLiteral("Navigation"));
    barre->setMovable(false);
    barre->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    QAction* precedent =
        barre->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("Précédent"));
    precedent->setShortcut(QKeySequence::Back);
    precedent->setEnabled(false);
    connect(precedent, &QAction::triggered, texte_, &QTextBrowser::backward);
    connect(texte_, &QTextBrowser::backwardAvailable, precedent, &QAction::setEnabled);

    QAction* suivant =
        barre->addAction(style()->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("Suivant"));
    suivant->setShortcut(QKeySequence::Forward);
    suivant->setEnabled(false);
    connect(suivant, &QAction::triggered, texte_, &QTextBrowser::forward);
    connect(texte_, &QTextBrowser::forwardAvailable, suivant, &QAction::setEnabled);

    QAction* sommaire =
        barre->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QStringLiteral("Sommaire"));
    sommaire->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Home));
    connect(sommaire, &QAction::triggered, texte_, &TexteAide::sommaire);

    barre->addSeparator();
    QAction* fermer =
        barre->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Fermer"));
    fermer->setShortcuts({QKeySequence::Close, QKeySequence(Qt::Key_Escape)});
    connect(fermer, &QAction::triggered, this, &QWidget::close);

    resize(820, 680);
    // The keyboard starts in the text, at its beginning.
    texte_->setFocus(Qt::OtherFocusReason);
}

void FenetreAide::montrer(const QString& chemin_document) {
    if (!chemin_document.isEmpty() &&
        texte_->source().adjusted(QUrl::RemoveFragment) != QUrl::fromLocalFile(chemin_document)) {
        texte_->setSearchPaths({QFileInfo(chemin_document).absolutePath()});
        texte_->setSource(QUrl::fromLocalFile(chemin_document));
    }
    if (isMinimized()) showNormal();
    const bool deja_la = isVisible();
    xcb_connection_t* x = x_sans_gestionnaire(*this);
    if (x != nullptr) {
        if (const xcb_window_t ailleurs = clavier_ailleurs(x, *this); ailleurs != XCB_NONE)
            clavier_avant_ = ailleurs;
    }
    show();
    raise();
    // Under a window manager this asks it to give the window the keyboard,
    // as for a window the person asked for. Without one Qt sets the X input
    // focus itself, which the X server refuses once the window is shown:
    // Qt dates the request by the last event the help received, older than
    // the keyboard's last move to another window.
    activateWindow();
    if (deja_la && x != nullptr) donner_le_clavier(x, static_cast<xcb_window_t>(winId()));
}

void FenetreAide::closeEvent(QCloseEvent* e) {
    QMainWindow::closeEvent(e);
    if (clavier_avant_ == 0) return;
    if (xcb_connection_t* x = x_sans_gestionnaire(*this); x != nullptr && montree(x, clavier_avant_))
        donner_le_clavier(x, clavier_avant_);
}

}  // namespace trivole::aide
