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

namespace {

// One run of a pick list: its window, the bar and the first shown row.
struct PickState {
    const PickList& list;
    WindowHandle handle;
    int current;
    int top_row = 0;
    int count() const { return int(list.items.size()); }
};

enum class Outcome { go_on, chosen, cancelled };

// Keeps the bar's row on the shown part of the list.
void scroll_to_bar(PickState& p, const Layout& l)
{
    const int total_rows = (p.count() + l.columns - 1) / l.columns;
    const int bar_row = p.current / l.columns;
    if (bar_row < p.top_row) p.top_row = bar_row;
    if (bar_row >= p.top_row + l.rows) p.top_row = bar_row - l.rows + 1;
    p.top_row = std::clamp(p.top_row, 0, std::max(total_rows - l.rows, 0));
}

void draw_entries(const PickState& p, const Layout& l)
{
    const PickList& list = p.list;
    window_clear(list.text_attr);
    for (int r = 0; r < l.rows; ++r)
        for (int c = 0; c < l.columns; ++c) {
            const int i = (p.top_row + r) * l.columns + c;
            if (i >= p.count()) break;
            const uint8_t attr = i == p.current ? list.bar_attr : list.text_attr;
            const int col = c * l.column_width;
            print_at(r, col, attr, std::string(size_t(l.column_width), ' '));
            std::string_view text = list.items[size_t(i)];
            text = text.substr(0, size_t(std::max(l.column_width - l.text_offset, 0)));
            print_at(r, col + l.text_offset, attr, text);
        }
    window_set_cursor(p.current / l.columns - p.top_row, (p.current % l.columns) * l.column_width + l.text_offset);
}

// A press shows the bar on the entry under the mouse; its release chooses it.
Outcome click(PickState& p, const Window& w, const Layout& l, uint16_t code)
{
    const Rect in = w.inner_rect();
    const MousePosition m = mouse_position();
    const int r = m.row - in.top, c = m.col - in.left;
    if (r < 0 || r >= l.rows || c < 0 || c >= l.columns * l.column_width) return Outcome::go_on;
    const int i = (p.top_row + r) * l.columns + c / l.column_width;
    if (i >= p.count()) return Outcome::go_on;
    p.current = i;
    if (code != key::mouse_left_release) return Outcome::go_on;
    forget_double_click();  // a second click of a double-click is no second choice
    return Outcome::chosen;
}

Outcome take_key(PickState& p, const Window& w, const Layout& l, uint16_t code)
{
    const int n = p.count(), page = l.rows * l.columns;
    int& current = p.current;
    switch (code) {
    case key::up: case key::grey_up: case key::wheel_up:
        if (current - l.columns >= 0) current -= l.columns;
        return Outcome::go_on;
    case key::down: case key::grey_down: case key::wheel_down:
        if (current + l.columns < n) current += l.columns;
        return Outcome::go_on;
    case key::left: case key::grey_left: current = std::max(current - 1, 0); return Outcome::go_on;
    case key::right: case key::grey_right: current = std::min(current + 1, n - 1); return Outcome::go_on;
    case key::home: case key::grey_home: case key::ctrl_pgup: current = 0; return Outcome::go_on;
    case key::end: case key::grey_end: case key::ctrl_pgdn: current = n - 1; return Outcome::go_on;
    case key::pgup: case key::grey_pgup: current = std::max(current - page, 0); return Outcome::go_on;
    case key::pgdn: case key::grey_pgdn: current = std::min(current + page, n - 1); return Outcome::go_on;
    case key::enter: case key::keypad_enter: return Outcome::chosen;
    case key::esc: case key::mouse_right_release: return Outcome::cancelled;
    case key::mouse_left_press: case key::mouse_left_release: case key::mouse_left_double:
        return click(p, w, l, code);
    default: {
        const unsigned char ch = key::char_of(code);
        if (!key::is_mouse(code) && code != key_resize && ch > ' ' && ch != 0x7F && !(ch == 0xE0 && key::scan_of(code)))
            current = next_by_letter(p.list.items, current, ch);
        return Outcome::go_on;
    }
    }
}

}  // namespace

int pick_list(const PickList& list)
{
    if (list.items.empty()) return -1;
    WindowHandle handle = window_open(list.top, list.left, list.bottom, list.right, list.border, list.border_attr,
                                      list.text_attr);
    if (!handle) return -1;
    if (list.on_open) list.on_open();
    window_activate(handle);

    PickState p{list, handle, std::clamp(list.first, 0, int(list.items.size()) - 1)};
    Outcome outcome = Outcome::go_on;
    while (outcome == Outcome::go_on) {
        Window* w = find_window(handle);
        if (!w) return -1;  // closed under us (a hot key's doing)
        const Layout l = layout_of(list, *w);
        scroll_to_bar(p, l);
        if (window_active() != handle) window_activate(handle);  // a hot key's dialog may have taken it
        draw_entries(p, l);
        const uint16_t code = key_wait();
        w = find_window(handle);
        if (!w) return -1;
        outcome = take_key(p, *w, l, code);
    }
    if (window_exists(handle)) {
        window_activate(handle);
        if (list.on_close) list.on_close();
        window_close(handle);
    }
    return outcome == Outcome::chosen ? p.current : -1;
}

}  // namespace koz::ui
