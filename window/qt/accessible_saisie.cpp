#include "window/qt/accessible_saisie.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QVariant>
#include <algorithm>

#include "window/qt/accessible_reel.h"
#include "window/qt/lecture.h"

namespace trivole {

namespace {

using lecture::Ou;

class AccessibleSaisie final : public AccessibleReel, public QAccessibleTextInterface {
public:
    AccessibleSaisie(QLineEdit* saisie, VueQt* vue, Control c)
        : AccessibleReel(saisie, QAccessible::EditableText, vue, c) {}

    // A text to read; not one to edit (no EditableTextInterface).
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // ---- As Qt tells a line edit: what it holds is its value, and a
    // person may type in it and select its text.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return texte();
        return QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (saisie() == nullptr) return s;
        s.readOnly = saisie()->isReadOnly();
        s.editable = !s.readOnly;
        s.selectableText = true;
        return s;
    }
    // ---- What it reads.
    QString text(int debut, int fin) const override { return lecture::entre(texte(), debut, fin); }
    int characterCount() const override { return static_cast<int>(texte().size()); }
    QString textBeforeOffset(int o, QAccessible::TextBoundaryType u, int* debut, int* fin) const override {
        return piece(o, u, Ou::avant, debut, fin);
    }
    QString textAtOffset(int o, QAccessible::TextBoundaryType u, int* debut, int* fin) const override {
        return piece(o, u, Ou::a, debut, fin);
    }
    QString textAfterOffset(int o, QAccessible::TextBoundaryType u, int* debut, int* fin) const override {
        return piece(o, u, Ou::apres, debut, fin);
    }
    // A line edit's text has no attributes: one run, the whole text.
    QString attributes(int, int* debut, int* fin) const override {
        if (debut != nullptr) *debut = 0;
        if (fin != nullptr) *fin = characterCount();
        return {};
    }
    int cursorPosition() const override { return saisie() != nullptr ? position(-2) : 0; }
    int selectionCount() const override { return saisie() != nullptr && saisie()->hasSelectedText() ? 1 : 0; }
    void selection(int rang, int* debut, int* fin) const override {
        *debut = *fin = 0;
        if (rang != 0 || selectionCount() == 0) return;
        *debut = position(saisie()->selectionStart());
        *fin = position(saisie()->selectionEnd());
    }
    // Where a character lies on the screen: beside the caret, which the
    // box places (its margins, its alignment, its scrolling), by the
    // widths of the characters between them.
    QRect characterRect(int o) const override {
        QLineEdit* s = saisie();
        const QString t = texte();
        const int p = position(o);
        if (s == nullptr || p >= t.size()) return {};
        const QFontMetrics fm(s->font());
        const QRect caret = s->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int x =
            caret.left() + fm.horizontalAdvance(t.left(p)) - fm.horizontalAdvance(t.left(position(-2)));
        return {s->mapToGlobal(QPoint(x, caret.top())),
                QSize(fm.horizontalAdvance(t.mid(p, 1)), caret.height())};
    }
    int offsetAtPoint(const QPoint& point) const override {
        QLineEdit* s = saisie();
        // Tested on the screen first: a point far away is not brought into the box's coordinates.
        if (s == nullptr || !QRect(s->mapToGlobal(QPoint(0, 0)), s->size()).contains(point)) return -1;
        return position(s->cursorPositionAt(s->mapFromGlobal(point)));
    }

    // ---- The caret and the selection, as a person's keys move them:
    // only while the box takes the keyboard.
    void setCursorPosition(int o) override {
        if (prend_le_clavier()) saisie()->setCursorPosition(position(o));
    }
    void setSelection(int rang, int debut, int fin) override {
        if (rang != 0 || !prend_le_clavier()) return;
        const int d = position(debut);
        saisie()->setSelection(d, position(fin) - d);
    }
    void addSelection(int debut, int fin) override { setSelection(0, debut, fin); }
    void removeSelection(int rang) override {
        if (rang == 0 && prend_le_clavier()) saisie()->deselect();
    }
    void scrollToSubstring(int debut, int fin) override {
        if (!prend_le_clavier()) return;
        saisie()->setCursorPosition(position(fin));
        saisie()->setCursorPosition(position(debut));
    }

private:
    QLineEdit* saisie() const { return qobject_cast<QLineEdit*>(widget()); }
    QString texte() const { return saisie() != nullptr ? saisie()->text() : QString(); }
    // An offset a tool gives, in the text: -2 is the caret and -1 the end,
    // as Qt's line edit takes them; any other is brought back between the
    // start and the end.
    int position(int o) const {
        const int n = characterCount();
        if (o == -2) o = saisie() != nullptr ? saisie()->cursorPosition() : 0;
        if (o == -1) o = n;
        return std::clamp(o, 0, n);
    }
    QString piece(int o, QAccessible::TextBoundaryType u, Ou ou, int* debut, int* fin) const {
        return lecture::lire(texte(), position(o), u, ou, debut, fin);
    }
};

}  // namespace

QAccessibleInterface* accessible_de_la_saisie(QLineEdit* saisie, VueQt* vue, Control c) {
    return new AccessibleSaisie(saisie, vue, c);
}

}  // namespace trivole
