// Pick lists and button rows.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/toolkit.h"

namespace koz::ui {

struct PickList {
    int top = 0, left = 0, bottom = 0, right = 0;  // outer corners of the list window
    int border = border_single;
    uint8_t border_attr = 0x07;
    uint8_t text_attr = 0x07;
    uint8_t bar_attr = 0x70;
    std::vector<std::string> items;
    int first = 0;                          // entry highlighted at the start
    std::function<void()> on_open;          // runs once the window is open (it is active)
    std::function<void()> on_close;         // runs just before the window closes (it is active)
    // Entries side by side: 0 lays them out in as many columns as fit when
    // they need more than the rows (the drive list: 4 a row), else one column.
    int columns = 0;
};

// Runs a pick list in a window of its own (closed before returning): Up, Down,
// Left and Right (between columns), Home, End, PgUp, PgDn, the first letter
// of an entry (the next one starting with it, case-insensitive, wrapping),
// Enter, a click on an entry (the release chooses it), the wheel. Returns the
// 0-based index of the chosen entry, -1 on Esc or the right button, or when
// the list is empty or its window cannot be opened.
int pick_list(const PickList& list);

struct ButtonRow {
    int row = 0;                            // row of the active window
    std::vector<std::string> labels;
    int initial = 0;                        // highlighted at the start
    uint8_t attr = 0x07;                    // buttons
    uint8_t hot_attr = 0x0F;                // first letters and the highlighted button
    bool boxed = true;                      // each button in a box (rows row-1 .. row+1)
};

// Runs a row of buttons in the active window, centred with gaps of 2: Left,
// Right, Tab, Shift-Tab, Enter, the first letter of a label (case-insensitive,
// chooses at once), a click on a button (the release chooses it). Returns the
// 0-based index, -1 on Esc or the right button (its release is swallowed, so
// it does not reach the caller's loop as a second Esc) or without labels.
int button_row(const ButtonRow& row);

}  // namespace koz::ui
