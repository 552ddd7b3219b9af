/*
 * Breaks each message into rows of at most 69 characters and keeps only the latest four in a
 * queue, so nothing reaches the screen until finish() draws that queue in a centred dialog, waits
 * for a key and closes it.
 */
#include "tools/message_window.h"

#include <algorithm>

#include "config/config_image.h"
#include "tools/text_window.h"
#include "ui/dialog.h"

namespace koz {

namespace {

constexpr int window_rows = 6;  // four lines inside the border
constexpr int window_cols = 71;
constexpr size_t text_rows = window_rows - 2;
constexpr size_t text_cols = window_cols - 2;

}  // namespace

void MessageWindow::message(std::string_view text, uint64_t times)
{
    // The window shows only the latest rows: more of the same would scroll past.
    times = std::min<uint64_t>(times, text_rows);
    for (uint64_t i = 0; i < times; ++i) {
        size_t start = 0;
        for (;;) {
            // Without a further '\n' find() gives npos, which the min turns into the end of the
            // text.
            const std::string_view line = text.substr(start, std::min(text.find('\n', start), text.size()) - start);
            size_t at = 0;
            // The body runs at least once, so an empty line still takes a row; 150 characters give
            // rows of 69, 69 and 12.
            do {
                rows_.emplace_back(line.substr(at, text_cols));
                at += text_cols;
            } while (at < line.size());
            start += line.size() + 1;
            if (start > text.size()) break;
        }
        while (rows_.size() > text_rows) rows_.pop_front();
    }
}

void MessageWindow::finish()
{
    if (rows_.empty()) return;
    const int top = std::max(0, (ui::screen_rows() - window_rows) / 2);
    const int left = std::max(0, (ui::screen_cols() - window_cols) / 2);
    const ui::WindowHandle window =
        ui::open_dialog({top, left, window_rows, window_cols, ui::border_single, config.color_input, ui::dialog_shadow});
    // The rows stay queued when the window cannot be opened, so a later finish() can still show
    // them.
    if (!window) {
        ui::beep();
        return;
    }
    for (size_t r = 0; r < rows_.size(); ++r) ui::print_at(int(r), 0, config.color_input, rows_[r]);
    rows_.clear();
    ui::key_flush();
    ui::wait_for_any_key();
    ui::window_close(window);
}

}  // namespace koz
