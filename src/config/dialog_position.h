// Dialogs that remember where the user left them (dialog_rows / dialog_cols).
#pragma once

#include <cstdint>

#include "ui/toolkit.h"

namespace koz {

struct DialogCorner { int row = 0; int col = 0; };

// The stored top-left corner of a slot, or the dialog's own default when both
// are 0.
DialogCorner dialog_corner(int slot, int default_row, int default_col);

// Opens a dialog window of rows x cols at its slot's corner (border style,
// attribute for border and inside, shadow attribute; shadow 0 = none). Ends the
// program through fatal_exit(1) when it cannot be opened.
ui::WindowHandle open_slot_dialog(int slot, int default_row, int default_col, int rows, int cols, int border,
                                  uint8_t attr, uint8_t shadow);

// Stores a window's current top-left corner into a slot.
void store_dialog_corner(int slot, ui::WindowHandle window);

}  // namespace koz
