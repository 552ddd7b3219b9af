/*
 * Writes text row by row into a toolkit window, scrolling it up when the last row is passed. Each
 * write() starts at the window's cursor and stores it back, so successive writes join up; the
 * window is made active first, because the toolkit's drawing calls name no window.
 */
#include "tools/text_window.h"

#include <algorithm>

#include "ui/keys.h"

namespace koz {

void TextWindow::adopt(ui::WindowHandle window, int rows, uint8_t attr)
{
    close();
    window_ = window;
    rows_ = rows;
    attr_ = attr;
}

void TextWindow::print_at(int row, int col, std::string_view text, uint8_t attr)
{
    if (!window_ || row < 0 || row >= rows_) return;
    if (ui::window_active() != window_) ui::window_activate(window_);
    ui::print_at(row, col, attr, text);
}

void TextWindow::write(std::string_view text)
{
    if (!window_ || rows_ == 0) return;
    if (ui::window_active() != window_) ui::window_activate(window_);
    int row = std::min(ui::window_cursor_row(), rows_ - 1);
    int col = ui::window_cursor_col();
    size_t start = 0;
    // The <= lets a text ending in '\n' go round once more with an empty piece, leaving the cursor
    // at column 0 of the next row.
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        print_at(row, col, text.substr(start, end - start));
        col += int(end - start);
        if (end == text.size()) break;
        col = 0;
        if (++row == rows_) {
            // The window's own cells move, so what a form drew in it goes up too.
            ui::window_scroll_up();
            row = rows_ - 1;
        }
        start = end + 1;
    }
    ui::window_set_cursor(row, col);
}

void TextWindow::close()
{
    if (!window_) return;
    ui::window_close(window_);
    // The zero marks the window as closed, so the destructor does not close it twice.
    window_ = 0;
}

}  // namespace koz
