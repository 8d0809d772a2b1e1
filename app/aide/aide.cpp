#include "aide.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>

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

FenetreAide::FenetreAide(const QString& chemin_document, QWidget* parent)
    : QMainWindow(parent), texte_(new QTextBrowser(this)) {
    setWindowTitle(QString::fromUtf8(titre));
    // Read from the keyboard: a caret that the arrows move through the text,
    // which a screen reader follows line by line and word by word, and Tab
    // from link to link, Return to follow one.
    texte_->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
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
    connect(sommaire, &QAction::triggered, texte_, &QTextBrowser::home);

    barre->addSeparator();
    QAction* fermer =
        barre->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Fermer"));
    fermer->setShortcuts({QKeySequence::Close, QKeySequence(Qt::Key_Escape)});
    connect(fermer, &QAction::triggered, this, &QWidget::close);

    resize(820, 680);
    // The keyboard starts in the text, at its beginning.
    texte_->setFocus(Qt::OtherFocusReason);
}

}  // namespace trivole::aide
