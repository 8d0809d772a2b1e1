// The window model over services in memory: what tests, tools and
// benchmarks drive the game through. Everything the window shows is the
// model's; what the system did (boxes, beeps, programs started) and the
// virtual clock are the services'.
#pragma once

#include <vector>

#include "platform/memory/services_memoire.h"
#include "window/fenetre.h"

namespace trivole {

namespace detail {
// Built before the window that serves itself of it.
struct AvecServicesMemoire {
    ServicesMemoire systeme;
};
}  // namespace detail

class FenetreMemoire : private detail::AvecServicesMemoire, public Fenetre {
public:
    using Box = ServicesMemoire::Box;
    using Started = ServicesMemoire::Started;

    FenetreMemoire() : Fenetre(systeme) {}

    // The virtual clock: fires every tick that falls due within `ms`.
    void advance(int ms) { systeme.advance(ms); }
    long now() const { return systeme.now(); }
    int interval(Timer t) const { return systeme.interval(t); }

    std::vector<Box>& boxes = systeme.boxes;
    std::vector<Started>& started = systeme.started;
    int& beeps = systeme.beeps;
    bool& closed = systeme.closed;
    bool& ended = systeme.ended;
    bool& program_starts = systeme.program_starts;
    int& screen_width_pixels = systeme.screen_width_pixels;
    SettingsStore*& settings = systeme.settings;
};

}  // namespace trivole
