// The system on Qt: QTimer, QMessageBox, the beep, the settings store given
// at construction, QProcess and the screen. The main window they serve is
// given once it exists: message boxes are its children, and closing the
// program closes it.
#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

#include "platform/platform.h"
#include "platform/settings_store.h"

namespace trivole {

class ServicesQt final : public Services {
public:
    explicit ServicesQt(SettingsStore& reglages);
    ~ServicesQt() override;
    ServicesQt(const ServicesQt&) = delete;
    ServicesQt& operator=(const ServicesQt&) = delete;

    void set_window(QWidget* w) { window_ = w; }

    // The screen width reported, in pixels, instead of the primary screen's:
    // lets a test choose the layout.
    void force_screen_width(std::optional<int> pixels) { forced_width_ = pixels; }

    void set_interval(Timer, int milliseconds) override;
    bool timer_enabled(Timer) const override;
    void tick_now(Timer) override;
    void beep() override;
    std::string program_name() const override;
    std::string read_setting(std::string_view application, std::string_view section, std::string_view key,
                             std::string_view fallback) override;
    void save_setting(std::string_view application, std::string_view section, std::string_view key,
                      std::string_view value) override;
    bool start_program(std::string_view program, const std::vector<std::string>& arguments) override;
    int screen_width_twips() const override;

protected:
    void show_message_box(std::string_view text, std::string_view title) override;
    void start_timer(Timer) override;
    void stop_timer(Timer) override;
    void close_main_window() override;
    void end_now() override;

private:
    SettingsStore& reglages_;
    std::array<std::unique_ptr<QTimer>, timer_count> timers_;
    QPointer<QWidget> window_;
    std::optional<int> forced_width_;
};

}  // namespace trivole
