#include "tools/text_window.h"

#include <algorithm>

#include "ui/keys.h"

namespace koz {

void TextWindow::adopt(ui::WindowHandle window, int rows, int cols, uint8_t attr)
{
    close();
    window_ = window;
    rows_ = rows;
    cols_ = cols;
    attr_ = attr;
    cells_.assign(size_t(rows), std::vector<ui::Cell>(size_t(cols), ui::Cell{' ', attr}));
}

void TextWindow::print_at(int row, int col, std::string_view text, uint8_t attr)
{
    if (!window_ || row < 0 || row >= rows_) return;
    if (ui::window_active() != window_) ui::window_activate(window_);
    ui::print_at(row, col, attr, text);
    std::vector<ui::Cell>& line = cells_[size_t(row)];
    for (size_t i = 0; i < text.size(); ++i) {
        const int c = col + int(i);
        if (c >= 0 && c < cols_) line[size_t(c)] = {uint8_t(text[i]), attr};
    }
}

void TextWindow::show_row(int row)
{
    const std::vector<ui::Cell>& line = cells_[size_t(row)];
    std::string run;
    int start = 0;
    for (int c = 0; c <= cols_; ++c) {
        if (c == cols_ || (c > start && line[size_t(c)].attr != line[size_t(start)].attr)) {
            ui::print_at(row, start, line[size_t(start)].attr, run);
            run.clear();
            start = c;
        }
        if (c < cols_) run += char(line[size_t(c)].ch);
    }
}

void TextWindow::scroll_up()
{
    cells_.erase(cells_.begin());
    cells_.emplace_back(size_t(cols_), ui::Cell{' ', attr_});
    for (int r = 0; r < rows_; ++r) show_row(r);
}

void TextWindow::write(std::string_view text)
{
    if (!window_ || rows_ == 0) return;
    if (ui::window_active() != window_) ui::window_activate(window_);
    int row = std::min(ui::window_cursor_row(), rows_ - 1);
    int col = ui::window_cursor_col();
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        print_at(row, col, text.substr(start, end - start));
        col += int(end - start);
        if (end == text.size()) break;
        col = 0;
        if (++row == rows_) {
            scroll_up();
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
    window_ = 0;
}


}  // namespace koz
