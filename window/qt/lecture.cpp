#include "window/qt/lecture.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <vector>

namespace trivole::lecture {

namespace {

// Where the text may be cut into pieces of a unit, from 0 to its end, in
// order: between characters as a person sees them (an accent with its
// letter), or at the start and the end of each word or sentence (the run
// between two words is a piece too). The finder only ever steps forward
// from the start: it is never placed at an offset that a tool gave.
std::vector<int> coupures(const QString& texte, QTextBoundaryFinder::BoundaryType type) {
    const int n = static_cast<int>(texte.size());
    std::vector<int> c{0};
    if (n == 0) return c;
    QTextBoundaryFinder f(type, texte);
    // It stops at the end (where the finder answers -1) and at any step
    // that would not go forward: every step brings the end nearer.
    for (int avant = 0, p = f.toNextBoundary(); p > avant && p < n; avant = p, p = f.toNextBoundary()) {
        if (type == QTextBoundaryFinder::Grapheme ||
            f.boundaryReasons().testAnyFlags(QTextBoundaryFinder::StartOfItem |
                                             QTextBoundaryFinder::EndOfItem))
            c.push_back(p);
    }
    c.push_back(n);
    return c;
}

}  // namespace

Morceau morceau(const QString& texte, int o, QAccessible::TextBoundaryType unite, Ou ou) {
    const int n = static_cast<int>(texte.size());
    o = std::clamp(o, 0, n);
    QTextBoundaryFinder::BoundaryType type = QTextBoundaryFinder::Grapheme;
    switch (unite) {
        case QAccessible::CharBoundary: type = QTextBoundaryFinder::Grapheme; break;
        case QAccessible::WordBoundary: type = QTextBoundaryFinder::Word; break;
        case QAccessible::SentenceBoundary: type = QTextBoundaryFinder::Sentence; break;
        default:  // a line, a paragraph, the whole text: the text's one line
            if (ou == Ou::a) return {0, n};
            return ou == Ou::avant ? Morceau{0, 0} : Morceau{n, n};
    }
    const std::vector<int> c = coupures(texte, type);
    const std::size_t dernier = c.size() - 1;  // the rank of the end
    // The last cut at or before the offset: c[0] is 0.
    const auto i = static_cast<std::size_t>(std::upper_bound(c.begin(), c.end(), o) - c.begin()) - 1;
    switch (ou) {
        case Ou::avant: return i > 0 ? Morceau{c[i - 1], c[i]} : Morceau{0, 0};
        case Ou::a: return i < dernier ? Morceau{c[i], c[i + 1]} : Morceau{n, n};
        case Ou::apres: break;
    }
    return i + 2 <= dernier ? Morceau{c[i + 1], c[i + 2]} : Morceau{n, n};
}

QString lire(const QString& texte, int offset, QAccessible::TextBoundaryType unite, Ou ou, int* debut,
             int* fin) {
    const Morceau m = morceau(texte, offset, unite, ou);
    if (debut != nullptr) *debut = m.debut;
    if (fin != nullptr) *fin = m.fin;
    return texte.mid(m.debut, m.fin - m.debut);
}

QString entre(const QString& texte, int debut, int fin) {
    const int n = static_cast<int>(texte.size());
    const int d = std::clamp(debut, 0, n), f = fin == -1 ? n : std::clamp(fin, 0, n);
    return d < f ? texte.mid(d, f - d) : QString();
}

}  // namespace trivole::lecture
