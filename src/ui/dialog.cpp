/*
 * Opens a window from a corner and a size, and on top of that runs a button question from opening
 * to closing.
 */
#include "ui/dialog.h"

namespace koz::ui {

WindowHandle open_dialog(const DialogBox& box)
{
    // The window takes inclusive corners: top 5 with 4 rows ends at row 8.
    const WindowHandle window = window_open(box.top, box.left, box.top + box.rows - 1, box.left + box.cols - 1,
                                            box.border, box.attr, box.attr);
    if (window != 0 && box.shadow != 0) window_shadow(box.shadow);
    return window;
}

DialogAnswer button_dialog(const ButtonDialog& dialog)
{
    DialogAnswer answer;
    const WindowHandle window = open_dialog(dialog.box);
    if (window == 0) return answer;
    answer.opened = true;
    key_flush();
    window_puts(dialog.text);
    answer.button = button_row(dialog.buttons);
    answer.closed_at = window_position(window);
    window_close(window);
    return answer;
}

}  // namespace koz::ui
