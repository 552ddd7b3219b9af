/*
 * Places dialogs at the corner that config keeps for their slot and records where they were left.
 * Each opening takes its corner from dialog_corner, and a failed one ends the program, so callers
 * need no check of their own. button_dialog stores the closing corner itself; after
 * open_slot_dialog or open_report_window the caller must use store_dialog_corner for a move to be
 * remembered. Corners change in the image in memory and reach the file with the next save.
 */
#include "config/dialog_position.h"

#include "config/config_image.h"
#include "state/state.h"
#include "ui/dialog.h"

namespace koz {

DialogCorner dialog_corner(int slot, int default_row, int default_col)
{
    const int row = config.dialog_rows[slot];
    const int col = config.dialog_cols[slot];
    // Only the pair 0, 0 counts as unset; a stored 0, 5 is used as it is.
    if (row == 0 && col == 0) return {default_row, default_col};
    return {row, col};
}

ui::WindowHandle open_slot_dialog(int slot, int default_row, int default_col, int rows, int cols, int border,
                                  uint8_t attr, uint8_t shadow)
{
    const DialogCorner at = dialog_corner(slot, default_row, default_col);
    const ui::WindowHandle window = ui::open_dialog({at.row, at.col, rows, cols, border, attr, shadow});
    if (window == 0) fatal_exit(Fatal::toolkit);
    return window;
}

ui::WindowHandle open_report_window()
{
    constexpr int report_cols = 71;
    return open_slot_dialog(dialog_slot::report, 1, 1, report_window_rows, report_cols, ui::border_single,
                            config.color_input, ui::dialog_shadow);
}

int button_dialog(int slot, int rows, int cols, const char* text, int button_row, std::vector<std::string> labels,
                  int initial)
{
    const DialogCorner at = dialog_corner(slot, 1, 1);
    ui::ButtonDialog dialog;
    dialog.box = {at.row, at.col, rows, cols, ui::border_single, config.color_input, ui::dialog_shadow};
    dialog.text = text;
    dialog.buttons.row = button_row;
    dialog.buttons.labels = std::move(labels);
    dialog.buttons.initial = initial;
    dialog.buttons.attr = config.color_input;
    dialog.buttons.hot_attr = config.color_hotkeys;
    const ui::DialogAnswer answer = ui::button_dialog(dialog);
    if (!answer.opened) fatal_exit(Fatal::toolkit);
    // Comes after the check above, so a dialog that never opened cannot overwrite the slot's
    // corner.
    store_dialog_corner(slot, answer.closed_at);
    return answer.button;
}

void store_dialog_corner(int slot, const ui::WindowPosition& at)
{
    config.dialog_rows[slot] = int16_t(at.top);
    config.dialog_cols[slot] = int16_t(at.left);
}

void store_dialog_corner(int slot, ui::WindowHandle window)
{
    store_dialog_corner(slot, ui::window_position(window));
}

}  // namespace koz
