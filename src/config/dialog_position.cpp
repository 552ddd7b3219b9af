#include "config/dialog_position.h"

#include "config/config_image.h"
#include "shell/state.h"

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

void store_dialog_corner(int slot, ui::WindowHandle window)
{
    const ui::WindowPosition at = ui::window_position(window);
    config.dialog_rows[slot] = int16_t(at.top);
    config.dialog_cols[slot] = int16_t(at.left);
}

}  // namespace koz
