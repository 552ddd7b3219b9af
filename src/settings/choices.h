// The mouse pointer, swap mode and screen height choices (G, Alt-F1 / F11, H).
#pragma once

#include "selection/helpers.h"

namespace koz {

// G: explains the pointer types and waits for G, B or W (Enter is G). Sets
// pointer_type 1 for G, 2 for W, 0 for B and Esc; it takes effect at the next
// start. The window is at slot 5. Ends through fatal_exit(1) when it cannot
// be opened.
void choose_pointer_type();
// Alt-F1, F11: explains swapping and waits for S or D (Enter is S). Sets
// swap_mode 1 for S, 0 for D and Esc. The window is at slot 6.
void choose_swap_mode();
// H: on a screen of 80 columns and 25, 43 or 50 rows, toggles
// preferred_lines between 25 and the adapter's taller height (50 where the
// terminal can be asked to change its size, none elsewhere) and asks the
// toolkit for it; the main loop then follows the screen's size.
void toggle_screen_height();

// G and Alt-F1 / F11 as the key table runs them; the list is left as it was.
Redraw pointer_key();
Redraw swap_key();

}  // namespace koz
