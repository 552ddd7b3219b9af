// The monochrome mapping: every DOS attribute shown as normal, bright or
// reverse, for -m, the B key and terminals without colours.
#pragma once

#include <cstdint>

namespace koz::ui {

// The three looks, as DOS attributes.
inline constexpr uint8_t mono_normal = 0x07;
inline constexpr uint8_t mono_bright = 0x0F;
inline constexpr uint8_t mono_reverse = 0x70;

// Returns the look of attr standing on cells of attribute normal (the
// colour of the window it belongs to): reverse where the background is
// lighter than the foreground; but a cell whose background differs from its
// window's (the bar of a list, the highlighted button, the field being
// edited) takes the opposite of the window's look, so that it stays visible
// without colours. Otherwise bright for a bright foreground, else normal.
// monochrome_attr(attr, attr) is the look of attr on its own.
uint8_t monochrome_attr(uint8_t attr, uint8_t normal);

}  // namespace koz::ui
