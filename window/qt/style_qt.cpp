#include "window/qt/style_qt.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>

namespace trivole {

QColor en_qcolor(Couleur c, const QPalette& p) {
    if (!is_system_colour(c)) return QColor(rouge_de(c), vert_de(c), bleu_de(c));
    switch (c) {
        case couleurs_systeme::active_border: return p.color(QPalette::Window);
        case couleurs_systeme::window_background: return p.color(QPalette::Base);
        case couleurs_systeme::window_text: return p.color(QPalette::Text);
        case couleurs_systeme::button_face: return p.color(QPalette::Button);
        case couleurs_systeme::button_text: return p.color(QPalette::ButtonText);
        case couleurs_systeme::highlight_text: return p.color(QPalette::HighlightedText);
        default: return p.color(QPalette::Window);
    }
}

QString famille(std::string_view nom) {
    const QString n = QString::fromUtf8(nom.data(), static_cast<qsizetype>(nom.size())).trimmed();
    const QString bas = n.toLower();
    if (bas.startsWith(u"courier")) return QStringLiteral("Liberation Mono");
    if (bas.startsWith(u"arial") || bas.startsWith(u"ms sans serif") || bas.startsWith(u"helvetica")) {
        return QStringLiteral("Liberation Sans");
    }
    if (bas.startsWith(u"times")) return QStringLiteral("Liberation Serif");
    return n.isEmpty() ? QStringLiteral("Liberation Sans") : n;
}

QFont en_qfont(const Police& p) {
    QFont f(famille(p.name));
    f.setPointSizeF(p.size);
    f.setBold(p.bold);
    return f;
}

namespace {

// A PNG file read by Qt's own PNG reader alone. A reader left to find the
// format asks every image plugin installed whether it reads "png", loading
// each of them: three libraries and libjpeg on Debian, 0.2 MiB and two
// million instructions before the window shows, for none of them to read it.
QPixmap lire_png(const QString& chemin) {
    QImageReader lecteur(chemin, "png");
    lecteur.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(lecteur.read());
}

}  // namespace

QIcon image(const QString& nom) {
    const QString chemin = QStringLiteral(":/images/") + nom;
    if (QFile::exists(chemin)) {
        // What QIcon(chemin) holds: the picture, and on a screen of higher
        // density the "@2x" one beside it.
        QIcon icone(lire_png(chemin));
        const QString dense = qt_findAtNxFile(chemin, qApp->devicePixelRatio());
        if (dense != chemin) icone.addPixmap(lire_png(dense));
        return icone;
    }
    // Without the resources (a test that does not link them): a plain mark
    // with the picture's initial, so that every button still shows one.
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0, 160, 160));
    p.setPen(QPen(Qt::white, 3));
    p.drawRoundedRect(QRectF(4, 4, 56, 56), 10, 10);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(36);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 0, 64, 64), Qt::AlignCenter, nom.left(1).toUpper());
    return QIcon(pixmap);
}

}  // namespace trivole
