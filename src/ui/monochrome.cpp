/*
 * Picks one of three looks for a DOS attribute from the weighted lightness of its colours and from
 * whether its background is the window's.
 */
#include "ui/monochrome.h"

namespace koz::ui {
namespace {

// Perceived lightness of a DOS colour (0-15).
int lightness(int color)
{
    int base = (color & 4 ? 30 : 0) + (color & 2 ? 59 : 0) + (color & 1 ? 11 : 0);
    return color & 8 ? base * 2 + 30 : base;
}

bool reversed(uint8_t attr) { return lightness(attr >> 4) > lightness(attr & 15); }

}  // namespace

uint8_t monochrome_attr(uint8_t attr, uint8_t normal)
{
    const bool other_background = (attr >> 4) != (normal >> 4);
    // In a window of 0x07, a bar of 0x70 becomes reverse; in a window of 0x70, a bar of 0x07
    // becomes normal.
    if (reversed(normal) != other_background) return mono_reverse;
    const int fg = attr & 15;
    return (fg & 8) && fg != 8 ? mono_bright : mono_normal;
}

}  // namespace koz::ui
