#include "config/dialog_position.h"

#include "config/config_image.h"
#include "state/state.h"
#include "ui/lists.h"

namespace koz {

DialogCorner dialog_corner(int slot, int default_row, int default_col)
{
    const int row = config.dialog_rows[slot];
    const int col = config.dialog_cols[slot];
    if (row == 0 && col == 0) return {default_row, default_col};
    return {row, col};
}

ui::WindowHandle open_slot_dialog(int slot, int default_row, int default_col, int rows, int cols, int border,
                                  uint8_t attr, uint8_t shadow)
{
    const DialogCorner at = dialog_corner(slot, default_row, default_col);
    ui::WindowHandle window = ui::window_open(at.row, at.col, at.row + rows - 1, at.col + cols - 1, border, attr, attr);
    if (window == 0) fatal_exit(1);
    if (shadow != 0) ui::window_shadow(shadow);
    return window;
}

int button_dialog(int slot, int rows, int cols, const char* text, int button_row, std::vector<std::string> labels,
                  int initial)
{
    ui::WindowHandle window = open_slot_dialog(slot, 1, 1, rows, cols, ui::border_single, config.color_input, 8);
    ui::key_flush();
    ui::window_puts(text);
    ui::ButtonRow row;
    row.row = button_row;
    row.labels = std::move(labels);
    row.initial = initial;
    row.attr = config.color_input;
    row.hot_attr = config.color_hotkeys;
    const int answer = ui::button_row(row);
    store_dialog_corner(slot, window);
    ui::window_close(window);
    return answer;
}

void store_dialog_corner(int slot, ui::WindowHandle window)
{
    const ui::WindowPosition at = ui::window_position(window);
    config.dialog_rows[slot] = int16_t(at.top);
    config.dialog_cols[slot] = int16_t(at.left);
}

}  // namespace koz
