// What is told to those who do not see the screen, decided in one place
// from what happens to the window model: the lines the game's report
// receives and the prompts that ask the person to act, as the game tells
// them, and what the window itself shows, such as the exit panel's
// question when the panel opens. What happens during one step (one click,
// one key, one tick) is told together, once the step is over, as one
// announcement.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace trivole {

class Fenetre;

class Parole {
public:
    // Something the game tells.
    void tell(std::string_view text);
    // A control of the window changed.
    void changed(const Fenetre&, Control);
    // A message box is about to show, or has closed.
    void box_opening(const Fenetre&, std::string_view text);
    void box_closed(const Fenetre&);

    // Whether the step so far has something to tell.
    bool pending() const { return !lines_.empty(); }
    // The step is over: what it has to tell, one line after another; empty
    // when nothing.
    std::string take(const Fenetre&);

private:
    std::vector<std::string> lines_;
    bool panel_open_ = false;  // the exit panel shows, and its question was told
};

}  // namespace trivole
