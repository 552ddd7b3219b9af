#include "ui/terminal/terminal_palette.h"

#include "ui/monochrome.h"

namespace koz::ui::terminal_detail {
namespace {

// DOS numbers colours blue=1, green=2, red=4; ANSI numbers them red=1,
// green=2, blue=4.
int ansi_of(int dos_color)
{
    return (dos_color & 8) | ((dos_color & 1) << 2) | (dos_color & 2) | ((dos_color & 4) >> 2);
}

// The VGA text palette, for terminals whose colour numbers are RGB values.
constexpr int vga_rgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                             0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

enum class Mode { none, eight, sixteen, direct };

}  // namespace

bool Palette::setup(int colors)
{
    const Mode mode = colors > 256 ? Mode::direct : colors >= 16 ? Mode::sixteen : colors >= 8 ? Mode::eight : Mode::none;
    colors_ = mode != Mode::none;
    for (int attr = 0; attr < 256; ++attr) {
        // Monochrome: white on black where the terminal has colours (as the
        // DOS screen was), its own colours where it has none.
        const uint8_t mono = monochrome_attr(uint8_t(attr), uint8_t(attr));
        Look& m = mono_[attr];
        m = colors_ ? Look{ansi_of(7), ansi_of(0)} : Look{};
        m.bold = mono == mono_bright;
        m.reverse = mono == mono_reverse;

        const int fg = attr & 15, bg = attr >> 4;  // bit 7: bright background, never blink
        Look& look = looks_[attr];
        switch (mode) {
        case Mode::none: look = m; break;
        case Mode::direct: look = {vga_rgb[fg], vga_rgb[bg]}; break;
        case Mode::sixteen: look = {ansi_of(fg), ansi_of(bg)}; break;
        case Mode::eight:
            // Bright foregrounds become bold; bright backgrounds cannot be
            // shown and take the dark colour.
            look = {ansi_of(fg & 7), ansi_of(bg & 7), (fg & 8) != 0, false};
            break;
        }
    }
    return colors_;
}

}  // namespace koz::ui::terminal_detail
