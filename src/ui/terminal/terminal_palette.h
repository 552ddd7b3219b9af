// DOS attribute bytes to the terminal's colours and video attributes.
#pragma once

#include <cstdint>

namespace koz::ui::terminal_detail {

// How one DOS attribute is shown: colour numbers as the terminal description
// takes them (RGB values on a direct-colour terminal), -1 for the terminal's
// own colour; bold and reverse video.
struct Look {
    int fg = -1;
    int bg = -1;
    bool bold = false;
    bool reverse = false;
    friend bool operator==(const Look&, const Look&) = default;
};

class Palette {
public:
    // Sets up the looks for a terminal of `colors` colours (its description's
    // `colors`, 0 when it cannot set them). Returns false when it shows no
    // colours (everything is then monochrome).
    bool setup(int colors);
    bool colors() const { return colors_; }
    // Returns how attr is shown, in colour or in the monochrome mapping.
    Look look(uint8_t attr, bool monochrome) const { return monochrome || !colors_ ? mono_[attr] : looks_[attr]; }

private:
    bool colors_ = false;
    Look looks_[256];
    Look mono_[256];
};

}  // namespace koz::ui::terminal_detail
