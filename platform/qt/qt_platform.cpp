/*
 * QtPlatform carries out the platform operations on Qt. Each control call goes to the widget that
 * FenetreQt holds for that control, the timers are QTimers and the boxes are QMessageBoxes.
 * Clicks, menu choices, scroll changes and ticks reach the connected Events only while ouverte()
 * holds: after connect, and before the window closes or the program ends. Every kind of closing
 * passes through fermeture, which acts only the first time, stops the timers and runs the unload.
 * end_program stops the timers, hides the window and makes the event loop return 1.
 */
#include "platform/qt/qt_platform.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>

#include "window/qt/fenetre_qt.h"
#include "window/qt/widgets_qt.h"

namespace trivole {

namespace {
// A string_view need not end in a null, so its size is passed explicitly.
QString depuis(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
}  // namespace

QtPlatform::QtPlatform(SettingsStore& reglages)
    : reglages_(reglages), fenetre_(std::make_unique<FenetreQt>()) {
    for (int i = 0; i < timer_count; ++i) {
        timers_[i] = std::make_unique<QTimer>();
        // PreciseTimer asks Qt to keep millisecond accuracy rather than coarsen the interval.
        timers_[i]->setTimerType(Qt::PreciseTimer);
        // A tick never runs inside a handler: the only way one could is the
        // event loop of a message box, and there it is skipped.
        QObject::connect(timers_[i].get(), &QTimer::timeout, timers_[i].get(),
                         [this, t = static_cast<Timer>(i)] {
                             if (ouverte() && boites_ouvertes_ == 0) events_->tick(t);
                         });
    }
    FenetreQt& f = *fenetre_;
    f.sur_clic = [this](Control c) {
        if (ouverte()) events_->click(c);
    };
    f.sur_menu = [this](MenuItem m) {
        if (ouverte()) events_->menu(m);
    };
    f.sur_defilement = [this](int v) {
        if (ouverte()) events_->scroll_changed(v);
    };
    // A close from the close box or the desktop also goes through fermeture, which returns at once
    // after the first closing, so the unload never runs twice.
    f.sur_fermeture = [this] { fermeture(); };
}

QtPlatform::~QtPlatform() = default;

void QtPlatform::set_text(Control c, std::string_view t) { fenetre_->set_texte(c, depuis(t)); }
std::string QtPlatform::text(Control c) const { return fenetre_->texte(c).toStdString(); }

void QtPlatform::set_visible(Control c, bool v) { fenetre_->widget(c)->setVisible(v); }
// isHidden reads the control's own flag, so a control set visible reads true even while the window
// itself is not yet shown.
bool QtPlatform::visible(Control c) const { return !fenetre_->widget(c)->isHidden(); }

void QtPlatform::set_enabled(Control c, bool e) { fenetre_->widget(c)->setEnabled(e); }
bool QtPlatform::enabled(Control c) const {
    const QWidget* w = fenetre_->widget(c);
    // Asking relative to the parent gives the control's own setting, whatever the state of the
    // window above it.
    return w->isEnabledTo(w->parentWidget());
}

void QtPlatform::move(Control c, int left, int top) { fenetre_->widget(c)->move(left, top); }
void QtPlatform::move(Control c, int left, int top, int width, int height) {
    fenetre_->widget(c)->setGeometry(left, top, width, height);
}
int QtPlatform::left(Control c) const { return fenetre_->widget(c)->x(); }
int QtPlatform::top(Control c) const { return fenetre_->widget(c)->y(); }

void QtPlatform::bring_to_front(Control c) { fenetre_->widget(c)->raise(); }

void QtPlatform::set_back_color(Control c, Couleur k) {
    fenetre_->set_fond(c, en_qcolor(k, fenetre_->palette()));
}
void QtPlatform::set_fore_color(Control c, Couleur k) {
    fenetre_->set_couleur_texte(c, en_qcolor(k, fenetre_->palette()));
}

void QtPlatform::set_fill_color(Control c, Couleur k) {
    // Only Forme widgets have a fill; a call on any other control does nothing.
    if (auto* f = dynamic_cast<Forme*>(fenetre_->widget(c)))
        f->set_remplissage(en_qcolor(k, fenetre_->palette()));
}

Couleur QtPlatform::fill_color(Control c) const { return en_couleur(fenetre_->fond(c)); }

void QtPlatform::set_border_color(Control c, Couleur k) {
    if (auto* f = dynamic_cast<Forme*>(fenetre_->widget(c))) f->set_bord(en_qcolor(k, fenetre_->palette()));
}

void QtPlatform::set_font_name(Control c, std::string_view nom) {
    QWidget* w = fenetre_->widget(c);
    QFont f = w->font();
    f.setFamily(famille(nom));
    w->setFont(f);
}

void QtPlatform::set_font_size(Control c, double points) {
    QWidget* w = fenetre_->widget(c);
    QFont f = w->font();
    f.setPointSizeF(points);
    w->setFont(f);
}

void QtPlatform::set_value(Control c, int v) {
    // QScrollBar reports a change of value, and only a change.
    if (auto* s = qobject_cast<QScrollBar*>(fenetre_->widget(c))) s->setValue(v);
}

int QtPlatform::value(Control c) const {
    const auto* s = qobject_cast<const QScrollBar*>(fenetre_->widget(c));
    // A control that is not a scroll bar reads 0.
    return s != nullptr ? s->value() : 0;
}

void QtPlatform::draw_line(int x1, int y1, int x2, int y2, Couleur k) {
    fenetre_->tracer(x1, y1, x2, y2, en_qcolor(k, fenetre_->palette()));
}

Couleur QtPlatform::pixel(int x, int y) const {
    const QColor k = fenetre_->pixel(x, y);
    // Where fenetre_ gives no valid colour, the pixel reads as 0, which is black.
    return k.isValid() ? en_couleur(k) : 0;
}

// Intervals below 1 ms become 1: a QTimer with interval 0 fires on every pass of the event loop.
void QtPlatform::set_interval(Timer t, int ms) { timers_[static_cast<int>(t)]->setInterval(std::max(ms, 1)); }

void QtPlatform::set_timer_enabled(Timer t, bool on) {
    QTimer& q = *timers_[static_cast<int>(t)];
    if (!on) {
        q.stop();
    } else if (!q.isActive() && !ferme_ && !termine_) {
        q.start();
    }
}

bool QtPlatform::timer_enabled(Timer t) const { return timers_[static_cast<int>(t)]->isActive(); }

void QtPlatform::popup_menu() { fenetre_->menu()->popup(QCursor::pos()); }
void QtPlatform::set_checked(MenuItem m, bool on) { fenetre_->action(m)->setChecked(on); }
bool QtPlatform::checked(MenuItem m) const { return fenetre_->action(m)->isChecked(); }

void QtPlatform::message_box(std::string_view text, std::string_view title) {
    // The box has the window as parent only while the window is shown; an empty title gives
    // "TRIVOLE".
    QMessageBox box(QMessageBox::NoIcon, title.empty() ? QStringLiteral("TRIVOLE") : depuis(title),
                    depuis(text), QMessageBox::Ok, fenetre_->isVisible() ? fenetre_.get() : nullptr);
    box.setObjectName(QStringLiteral("boite_message"));
    // The count stays raised through exec's nested event loop, and the timer lambda skips every
    // tick while it is above 0.
    ++boites_ouvertes_;
    box.exec();
    --boites_ouvertes_;
}

void QtPlatform::beep() { QApplication::beep(); }

std::string QtPlatform::program_name() const {
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toStdString();
}

std::string QtPlatform::read_setting(std::string_view application, std::string_view section,
                                     std::string_view key, std::string_view fallback) {
    return reglages_.read(application, section, key, fallback);
}

void QtPlatform::save_setting(std::string_view application, std::string_view section, std::string_view key,
                              std::string_view value) {
    reglages_.save(application, section, key, value);
}

bool QtPlatform::start_program(std::string_view program, const std::vector<std::string>& arguments) {
    // Only a program that lies beside this one, by its bare name: no search
    // path, no shell, no other directory.
    const QString nom = depuis(program);
    // An empty name, any slash, "." and ".." are refused, so the name can only be a file in the
    // program's own directory.
    if (nom.isEmpty() || nom.contains(u'/') || nom == u"." || nom == u"..") return false;
    const QFileInfo fichier(QDir(QCoreApplication::applicationDirPath()).filePath(nom));
    if (!fichier.isFile() || !fichier.isExecutable()) return false;
    QStringList liste;
    for (const std::string& a : arguments) liste << QString::fromStdString(a);
    // The started program runs in the current directory, not in the one it lies in.
    return QProcess::startDetached(fichier.absoluteFilePath(), liste, QDir::currentPath());
}

int QtPlatform::screen_width_twips() const {
    // A forced width of 800 pixels gives 800 * 15 = 12000 twips.
    if (largeur_forcee_) return *largeur_forcee_ * twips_par_pixel;
    const QScreen* ecran = QGuiApplication::primaryScreen();
    // Without a primary screen the width is 0.
    return ecran != nullptr ? ecran->size().width() * twips_par_pixel : 0;
}

void QtPlatform::arreter_timers() {
    for (auto& t : timers_) t->stop();
}

// However the window closes (the game, the close box, the desktop), the
// unload runs once, before the window goes.
void QtPlatform::fermeture() {
    if (ferme_ || termine_) return;
    ferme_ = true;
    arreter_timers();
    // Without a connected Events, the closing still stops the timers but runs no unload.
    if (events_ != nullptr) events_->unload();
}

void QtPlatform::close_window() {
    fermeture();
    // The unload runs while the window still exists; the close then calls fermeture again, which
    // returns at once.
    fenetre_->close();
}

void QtPlatform::end_program() {
    // termine_ is set first, so from here ouverte() is false and set_timer_enabled starts nothing;
    // ended() then tells the caller not to show the window.
    termine_ = true;
    arreter_timers();
    fenetre_->hide();
    QCoreApplication::exit(1);
}

}  // namespace trivole
