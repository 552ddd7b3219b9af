#include "ui/terminal/terminal_palette.h"

namespace koz::ui::terminal_detail {
namespace {

// DOS numbers colours blue=1, green=2, red=4; ANSI numbers them red=1,
// green=2, blue=4.
short ansi_of(int dos_color)
{
    return short((dos_color & 8) | ((dos_color & 1) << 2) | (dos_color & 2) | ((dos_color & 4) >> 2));
}

// The VGA text palette, for terminals whose colour numbers are RGB values.
constexpr int vga_rgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                             0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Perceived lightness of a DOS colour, for the monochrome mapping.
int lightness(int c)
{
    int base = (c & 4 ? 30 : 0) + (c & 2 ? 59 : 0) + (c & 1 ? 11 : 0);
    return c & 8 ? base * 2 + 30 : base;
}

}  // namespace

attr_t monochrome_attrs(uint8_t attr)
{
    int fg = attr & 15, bg = attr >> 4;
    if (lightness(bg) > lightness(fg)) return A_REVERSE;
    if ((fg & 8) && fg != 8) return A_BOLD;
    return A_NORMAL;
}

bool Palette::setup()
{
    mode_ = Mode::none;
    colors_ = false;
    if (has_colors() && start_color() == OK) {
        if (COLORS > 256 && COLOR_PAIRS > 256)
            mode_ = Mode::direct;
        else if (COLORS >= 16 && COLOR_PAIRS > 256)
            mode_ = Mode::sixteen;
        else if (COLORS >= 8 && COLOR_PAIRS >= 64)
            mode_ = Mode::eight;
    }
    for (int attr = 0; attr < 256; ++attr) {
        int fg = attr & 15, bg = attr >> 4;  // bit 7: bright background, never blink
        Look& look = looks_[attr];
        look = {};
        switch (mode_) {
        case Mode::none: look.attrs = monochrome_attrs(uint8_t(attr)); break;
        case Mode::direct:
            look.pair = short(1 + attr);
            init_extended_pair(look.pair, vga_rgb[fg], vga_rgb[bg]);
            break;
        case Mode::sixteen:
            look.pair = short(1 + fg + 16 * bg);
            init_pair(look.pair, ansi_of(fg), ansi_of(bg));
            break;
        case Mode::eight: {
            // Pair 0 cannot be changed: it is made white on black and takes
            // that slot; black on black moves to slot 7. Bright backgrounds
            // cannot be shown, bright foregrounds become bold.
            int index = ansi_of(fg & 7) + 8 * ansi_of(bg & 7);
            if (index == 7) index = 0;
            else if (index == 0) index = 7;
            look.pair = short(index);
            if (index != 0) init_pair(look.pair, ansi_of(fg & 7), ansi_of(bg & 7));
            if (fg & 8) look.attrs = A_BOLD;
            break;
        }
        }
    }
    if (mode_ == Mode::eight) assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    colors_ = mode_ != Mode::none;
    return colors_;
}

Look Palette::look(uint8_t attr, bool monochrome) const
{
    if (monochrome || !colors_) return {monochrome_attrs(attr), 0};
    return looks_[attr];
}

}  // namespace koz::ui::terminal_detail
