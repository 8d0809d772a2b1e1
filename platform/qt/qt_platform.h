// The window and the system on Qt: every operation of `Platform` as the
// matching call on the main window's widgets, a QTimer, a QMessageBox,
// QProcess or the screen. Settings go to the store given at construction.
#pragma once

#include <QTimer>
#include <array>
#include <memory>
#include <optional>

#include "platform/platform.h"
#include "platform/settings_store.h"

namespace trivole {

class FenetreQt;

class QtPlatform final : public Platform {
public:
    explicit QtPlatform(SettingsStore& reglages);
    ~QtPlatform() override;
    QtPlatform(const QtPlatform&) = delete;
    QtPlatform& operator=(const QtPlatform&) = delete;

    void connect(Events* events) { events_ = events; }
    FenetreQt& fenetre() { return *fenetre_; }

    // True once end_program has run: the program must stop without showing
    // its window.
    bool ended() const { return termine_; }

    // The screen width the window reports, in pixels, instead of the primary
    // screen's: lets a test choose the layout.
    void forcer_largeur_ecran(std::optional<int> pixels) { largeur_forcee_ = pixels; }

    // ---- Platform
    void set_text(Control, std::string_view) override;
    std::string text(Control) const override;
    void set_visible(Control, bool) override;
    bool visible(Control) const override;
    void set_enabled(Control, bool) override;
    bool enabled(Control) const override;
    void move(Control, int left, int top) override;
    void move(Control, int left, int top, int width, int height) override;
    int left(Control) const override;
    int top(Control) const override;
    void bring_to_front(Control) override;
    void set_back_color(Control, Couleur) override;
    void set_fore_color(Control, Couleur) override;
    void set_fill_color(Control, Couleur) override;
    Couleur fill_color(Control) const override;
    void set_border_color(Control, Couleur) override;
    void set_font_name(Control, std::string_view) override;
    void set_font_size(Control, double points) override;
    void set_value(Control, int) override;
    int value(Control) const override;
    void draw_line(int x1, int y1, int x2, int y2, Couleur) override;
    Couleur pixel(int x, int y) const override;
    void set_interval(Timer, int milliseconds) override;
    void set_timer_enabled(Timer, bool) override;
    bool timer_enabled(Timer) const override;
    void popup_menu() override;
    void set_checked(MenuItem, bool) override;
    bool checked(MenuItem) const override;
    void message_box(std::string_view text, std::string_view title) override;
    void beep() override;
    std::string program_name() const override;
    std::string read_setting(std::string_view application, std::string_view section, std::string_view key,
                             std::string_view fallback) override;
    void save_setting(std::string_view application, std::string_view section, std::string_view key,
                      std::string_view value) override;
    bool start_program(std::string_view program, const std::vector<std::string>& arguments) override;
    int screen_width_twips() const override;
    void close_window() override;
    void end_program() override;

private:
    // Events reach the game only while the window lives.
    bool ouverte() const { return events_ != nullptr && !ferme_ && !termine_; }
    void fermeture();
    void arreter_timers();

    SettingsStore& reglages_;
    std::unique_ptr<FenetreQt> fenetre_;
    std::array<std::unique_ptr<QTimer>, timer_count> timers_;
    Events* events_ = nullptr;
    bool ferme_ = false;
    bool termine_ = false;
    int boites_ouvertes_ = 0;
    std::optional<int> largeur_forcee_;
};

}  // namespace trivole
