#include "platform/qt/services_qt.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <algorithm>

namespace trivole {

namespace {
QString depuis(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
}  // namespace

ServicesQt::ServicesQt(SettingsStore& reglages) : reglages_(reglages) {
    for (int i = 0; i < timer_count; ++i) {
        timers_[i] = std::make_unique<QTimer>();
        timers_[i]->setTimerType(Qt::PreciseTimer);
        // A tick never runs inside a handler: the only way one could is the
        // event loop of a message box, and there it is skipped.
        QObject::connect(timers_[i].get(), &QTimer::timeout, timers_[i].get(),
                         [this, t = static_cast<Timer>(i)] {
                             if (!box_showing()) deliver_tick(t);
                         });
    }
}

ServicesQt::~ServicesQt() = default;

void ServicesQt::set_interval(Timer t, int ms) { timers_[static_cast<int>(t)]->setInterval(std::max(ms, 1)); }

void ServicesQt::start_timer(Timer t) {
    QTimer& q = *timers_[static_cast<int>(t)];
    if (!q.isActive()) q.start();
}

void ServicesQt::stop_timer(Timer t) { timers_[static_cast<int>(t)]->stop(); }

void ServicesQt::tick_now(Timer t) { deliver_tick(t); }

bool ServicesQt::timer_enabled(Timer t) const { return timers_[static_cast<int>(t)]->isActive(); }

namespace {
// A text as it is read aloud: a word glued to a number apart from it, runs
// of spaces made one.
QString a_lire(QString texte) {
    static const QRegularExpression colle(QStringLiteral("(\\p{L})(\\d)"));
    texte.replace(colle, QStringLiteral("\\1 \\2"));
    return texte.simplified();
}
}  // namespace

void ServicesQt::show_message_box(std::string_view text, std::string_view title) {
    QWidget* parent = window_ != nullptr && window_->isVisible() ? window_.data() : nullptr;
    QMessageBox box(QMessageBox::NoIcon, title.empty() ? QStringLiteral("TRIVOLE") : depuis(title),
                    depuis(text), QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("boite_message"));
    // A screen reader shows an alert's name on the braille line, not its
    // text: the name is the text, as it is read ("de12" read "de 12"). Its
    // label is named alike, for a screen reader says a label of an alert
    // unless the alert's name holds it.
    const QString lu = a_lire(depuis(text));
    box.setAccessibleName(lu);
    if (auto* etiquette = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
        etiquette->setAccessibleName(lu);
    box.exec();
    // With no window manager nobody gives the main window back the keyboard
    // once its box is gone, and a screen reader is left with nothing: the
    // program does, and the keyboard is where it was in it.
    if (parent != nullptr && window_ != nullptr && window_->isVisible()) window_->activateWindow();
}

void ServicesQt::beep() { QApplication::beep(); }

std::string ServicesQt::program_name() const {
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toStdString();
}

std::string ServicesQt::read_setting(std::string_view application, std::string_view section,
                                     std::string_view key, std::string_view fallback) {
    return reglages_.read(application, section, key, fallback);
}

void ServicesQt::save_setting(std::string_view application, std::string_view section, std::string_view key,
                              std::string_view value) {
    reglages_.save(application, section, key, value);
}

bool ServicesQt::start_program(std::string_view program, const std::vector<std::string>& arguments) {
    // Only a program that lies beside this one, by its bare name: no search
    // path, no shell, no other directory.
    const QString nom = depuis(program);
    if (nom.isEmpty() || nom.contains(u'/') || nom == u"." || nom == u"..") return false;
    const QFileInfo fichier(QDir(QCoreApplication::applicationDirPath()).filePath(nom));
    if (!fichier.isFile() || !fichier.isExecutable()) return false;
    QStringList liste;
    for (const std::string& a : arguments) liste << QString::fromStdString(a);
    return QProcess::startDetached(fichier.absoluteFilePath(), liste, QDir::currentPath());
}

int ServicesQt::screen_width_twips() const {
    if (forced_width_) return *forced_width_ * twips_par_pixel;
    const QScreen* ecran = QGuiApplication::primaryScreen();
    return ecran != nullptr ? ecran->size().width() * twips_par_pixel : 0;
}

// Also when the window is already closing (its close box): Qt does not
// close it twice.
void ServicesQt::close_main_window() {
    if (window_ != nullptr) window_->close();
}

void ServicesQt::end_now() {
    if (window_ != nullptr) window_->hide();
    QCoreApplication::exit(1);
}

}  // namespace trivole
