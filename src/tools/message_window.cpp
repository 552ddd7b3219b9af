#include "tools/message_window.h"

#include <algorithm>
#include <string>

#include "config/config_image.h"
#include "ui/dialog.h"

namespace koz {

namespace {

constexpr int window_rows = 6;  // four lines inside the border
constexpr int window_cols = 71;
constexpr int text_rows = window_rows - 2;
constexpr int text_cols = window_cols - 2;
constexpr uint8_t shadow_attr = 0x08;

// The rows a text takes in the window: each of its lines, a long one over
// several rows, joined by line ends.
std::string wrapped(std::string_view text, int& rows)
{
    std::string out;
    rows = 0;
    size_t start = 0;
    for (;;) {
        const std::string_view line = text.substr(start, std::min(text.find('\n', start), text.size()) - start);
        size_t at = 0;
        do {
            if (rows++ > 0) out += '\n';
            out.append(line.substr(at, text_cols));
            at += text_cols;
        } while (at < line.size());
        start += line.size() + 1;
        if (start > text.size()) return out;
    }
}

}  // namespace

bool MessageWindow::open()
{
    if (text_.is_open()) return true;
    const int top = std::max(0, (ui::screen_rows() - window_rows) / 2);
    const int left = std::max(0, (ui::screen_cols() - window_cols) / 2);
    const ui::WindowHandle window =
        ui::open_dialog({top, left, window_rows, window_cols, ui::border_single, config.color_input, shadow_attr});
    if (!window) {
        ui::beep();
        return false;
    }
    text_.adopt(window, text_rows, text_cols, config.color_input);
    return true;
}

void MessageWindow::message(std::string_view text, uint64_t times)
{
    if (times == 0 || !open()) return;
    int rows = 0;
    const std::string shown_text = wrapped(text, rows);
    // The rows hold only the latest: more of the same would scroll past.
    const uint64_t shown = std::min<uint64_t>(times, uint64_t(text_rows / rows + 1));
    for (uint64_t i = 0; i < shown; ++i) {
        // Each message from the start of a row; the first at the top.
        if (!first_) text_.write("\n");
        first_ = false;
        text_.write(shown_text);
    }
    ui::flush();
}

void MessageWindow::finish()
{
    if (!text_.is_open()) return;
    ui::key_flush();
    wait_for_any_key();
    text_.close();
}

}  // namespace koz
