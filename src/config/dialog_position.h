// Dialogs that remember where the user left them: the slots of dialog_rows and
// dialog_cols around the toolkit's dialogs (ui/dialog.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/toolkit.h"

namespace koz {

struct DialogCorner { int row = 0; int col = 0; };

// The stored top-left corner of a slot, or the dialog's own default when both
// are 0.
DialogCorner dialog_corner(int slot, int default_row, int default_col);

// Opens a dialog window of rows x cols at its slot's corner (border style,
// attribute for border and inside, shadow attribute or ui::no_shadow). Ends the
// program through fatal_exit(1) when it cannot be opened.
ui::WindowHandle open_slot_dialog(int slot, int default_row, int default_col, int rows, int cols, int border,
                                  uint8_t attr, uint8_t shadow);

// The report window of slot 14 that the long commands share (the recursive
// deletion, the tree copy, Split and Join): rows T to T + 5, columns L to
// L + 70 (row 1, column 1 when never placed), single border, Input colour,
// the dialogs' shadow. Ends the program as open_slot_dialog does.
inline constexpr int report_window_rows = 6;
ui::WindowHandle open_report_window();

// A question with buttons at a slot (default corner 1, 1), rows x cols, in the
// Input colour with the dialogs' shadow: type-ahead is dropped, the text
// is written at the window cursor, the boxed buttons stand on button_row with
// their first letters in the Hotkeys colour. The corner is stored when it
// closes. Returns the chosen button, -1 for Esc or the right button.
int button_dialog(int slot, int rows, int cols, const char* text, int button_row, std::vector<std::string> labels,
                  int initial);

// Stores a window's current top-left corner into a slot.
void store_dialog_corner(int slot, ui::WindowHandle window);
void store_dialog_corner(int slot, const ui::WindowPosition& at);

}  // namespace koz
