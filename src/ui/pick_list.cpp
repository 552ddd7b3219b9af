// Pick lists: entries in a window of their own, one column or several side
// by side, a bar moved by keys, first letters, the mouse and the wheel.
#include <algorithm>
#include <cctype>

#include "ui/keys.h"
#include "ui/lists.h"
#include "ui/toolkit_state.h"

namespace koz::ui {
namespace {

struct Layout {
    int rows = 1;        // shown rows
    int columns = 1;
    int column_width = 1;
    int text_offset = 0; // blank before an entry when entries stand side by side
};

Layout layout_of(const PickList& list, const detail::Window& w)
{
    Layout l;
    l.rows = std::max(w.shown_rows(), 1);
    const int cols = std::max(w.shown_cols(), 1);
    const int n = int(list.items.size());
    int longest = 1;
    for (const std::string& item : list.items) longest = std::max(longest, int(item.size()));
    if (list.columns > 0) l.columns = list.columns;
    else if (n > l.rows) l.columns = std::max(1, cols / (longest + 2));
    l.columns = std::clamp(l.columns, 1, std::max(n, 1));
    l.column_width = std::max(cols / l.columns, 1);
    l.text_offset = l.columns > 1 ? 1 : 0;
    return l;
}

// The next entry after `from` whose first non-blank character is `letter`.
int next_by_letter(const std::vector<std::string>& items, int from, unsigned char letter)
{
    const int n = int(items.size());
    for (int step = 1; step <= n; ++step) {
        int i = (from + step) % n;
        size_t first = items[size_t(i)].find_first_not_of(' ');
        if (first != std::string::npos &&
            std::tolower(static_cast<unsigned char>(items[size_t(i)][first])) == std::tolower(letter))
            return i;
    }
    return from;
}

}  // namespace

using namespace detail;

int pick_list(const PickList& list)
{
    const int n = int(list.items.size());
    if (n == 0) return -1;
    WindowHandle handle = window_open(list.top, list.left, list.bottom, list.right, list.border, list.border_attr,
                                      list.text_attr);
    if (!handle) return -1;
    if (list.on_open) list.on_open();
    window_activate(handle);

    int current = std::clamp(list.first, 0, n - 1);
    int top_row = 0;  // first shown row of entries
    int result = -1;
    for (;;) {
        Window* w = find_window(handle);
        if (!w) return -1;  // closed under us (a hot key's doing)
        const Layout l = layout_of(list, *w);
        const int total_rows = (n + l.columns - 1) / l.columns;
        const int bar_row = current / l.columns;
        if (bar_row < top_row) top_row = bar_row;
        if (bar_row >= top_row + l.rows) top_row = bar_row - l.rows + 1;
        top_row = std::clamp(top_row, 0, std::max(total_rows - l.rows, 0));

        if (window_active() != handle) window_activate(handle);  // a hot key's dialog may have taken it
        window_clear(list.text_attr);
        for (int r = 0; r < l.rows; ++r)
            for (int c = 0; c < l.columns; ++c) {
                int i = (top_row + r) * l.columns + c;
                if (i >= n) break;
                uint8_t attr = i == current ? list.bar_attr : list.text_attr;
                const int col = c * l.column_width;
                print_at(r, col, attr, std::string(size_t(l.column_width), ' '));
                std::string_view text = list.items[size_t(i)];
                text = text.substr(0, size_t(std::max(l.column_width - l.text_offset, 0)));
                print_at(r, col + l.text_offset, attr, text);
            }
        window_set_cursor(bar_row - top_row, (current % l.columns) * l.column_width + l.text_offset);

        const uint16_t code = key_wait();
        const int page = l.rows * l.columns;
        switch (code) {
        case key::up: case key::grey_up: case key::wheel_up:
            if (current - l.columns >= 0) current -= l.columns;
            continue;
        case key::down: case key::grey_down: case key::wheel_down:
            if (current + l.columns < n) current += l.columns;
            continue;
        case key::left: case key::grey_left: current = std::max(current - 1, 0); continue;
        case key::right: case key::grey_right: current = std::min(current + 1, n - 1); continue;
        case key::home: case key::grey_home: case key::ctrl_pgup: current = 0; continue;
        case key::end: case key::grey_end: case key::ctrl_pgdn: current = n - 1; continue;
        case key::pgup: case key::grey_pgup: current = std::max(current - page, 0); continue;
        case key::pgdn: case key::grey_pgdn: current = std::min(current + page, n - 1); continue;
        case key::enter: case key::keypad_enter: result = current; break;
        case key::esc: case key::mouse_right_release: result = -1; break;
        case key::mouse_left_press: case key::mouse_left_release: case key::mouse_left_double: {
            Rect in = w->inner_rect();
            MousePosition m = mouse_position();
            int r = m.row - in.top, c = m.col - in.left;
            if (r < 0 || r >= l.rows || c < 0 || c >= l.columns * l.column_width) continue;
            int i = (top_row + r) * l.columns + c / l.column_width;
            if (i >= n) continue;
            current = i;
            if (code != key::mouse_left_release) continue;  // the press shows the bar there
            forget_double_click();  // a second click of a double-click is no second choice
            result = current;
            break;
        }
        default: {
            unsigned char ch = key::char_of(code);
            if (!key::is_mouse(code) && code != key_resize && ch > ' ' && ch != 0x7F && !(ch == 0xE0 && key::scan_of(code)))
                current = next_by_letter(list.items, current, ch);
            continue;
        }
        }
        break;
    }
    if (window_exists(handle)) {
        window_activate(handle);
        if (list.on_close) list.on_close();
        window_close(handle);
    }
    return result;
}

}  // namespace koz::ui
