// DOS attribute bytes to curses colour pairs and video attributes.
#pragma once

#include <cstdint>

#include <curses.h>

namespace koz::ui::terminal_detail {

// How one DOS attribute is shown.
struct Look {
    attr_t attrs = A_NORMAL;
    short pair = 0;
};

// The monochrome mapping: reverse where the background is lighter than the
// foreground, bright for a bright foreground, normal otherwise.
attr_t monochrome_attrs(uint8_t attr);

class Palette {
public:
    // Sets up the colour pairs for the terminal curses just opened. Returns
    // false when the terminal shows no colours (everything is monochrome).
    bool setup();
    bool colors() const { return colors_; }
    // Returns how attr is shown, in colour or monochrome.
    Look look(uint8_t attr, bool monochrome) const;

private:
    enum class Mode { none, sixteen, eight, direct };
    Mode mode_ = Mode::none;
    bool colors_ = false;
    Look looks_[256];
};

}  // namespace koz::ui::terminal_detail
