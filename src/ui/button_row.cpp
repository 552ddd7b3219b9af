// A row of buttons in the active window: boxed or plain labels, centred, the
// first letters as hot letters, chosen by keys, letters or the mouse.
#include <algorithm>
#include <cctype>

#include "ui/keys.h"
#include "ui/lists.h"
#include "ui/toolkit_state.h"

namespace koz::ui {
namespace {

struct Button {
    int left = 0, right = 0;  // columns of the button (its box included)
};

// Boxed "Yes" and "No" are 7 and 6 columns wide, 15 with the gap of two; in 69 columns they take
// 27 to 33 and 36 to 41.
std::vector<Button> lay_out(const ButtonRow& row, int inner_cols)
{
    // Each label has a blank on both sides, and a box around that when boxed.
    const int frame = row.boxed ? 2 : 0;
    int total = 0;
    for (const std::string& label : row.labels) total += int(label.size()) + 2 + frame;
    total += 2 * (int(row.labels.size()) - 1);
    // A row wider than the window starts at column 0 and runs past the right edge.
    int col = std::max((inner_cols - total) / 2, 0);
    std::vector<Button> buttons;
    for (const std::string& label : row.labels) {
        int width = int(label.size()) + 2 + frame;
        buttons.push_back({col, col + width - 1});
        col += width + 2;
    }
    return buttons;
}

void draw(const ButtonRow& row, const std::vector<Button>& buttons, int current)
{
    for (size_t i = 0; i < buttons.size(); ++i) {
        const Button& b = buttons[i];
        const std::string& label = row.labels[i];
        int text_col = b.left;
        if (row.boxed) {
            // The box takes the rows above and below the label, so row.row needs a free row on
            // either side.
            window_box(row.row - 1, b.left, row.row + 1, b.right, border_single, row.attr);
            ++text_col;
        }
        const bool lit = int(i) == current;
        print_at(row.row, text_col, lit ? row.hot_attr : row.attr, " " + label + " ");
        // The current button is wholly in hot_attr already; the others get just their first letter
        // in it.
        if (!label.empty() && !lit) print_at(row.row, text_col + 1, row.hot_attr, label.substr(0, 1));
    }
}

}  // namespace

using namespace detail;

// Returns the index of the chosen label, or -1 for Esc, the right button, no labels or no window.
int button_row(const ButtonRow& row)
{
    const int n = int(row.labels.size());
    Window* w = active_window();
    if (n == 0 || !w) return -1;
    const WindowHandle handle = w->handle;
    const std::vector<Button> buttons = lay_out(row, w->shown_cols());
    int current = std::clamp(row.initial, 0, n - 1);
    for (;;) {
        // The window is looked up by its handle on each pass; once it is gone, the row ends as if
        // cancelled.
        w = find_window(handle);
        if (!w) return -1;
        draw(row, buttons, current);
        // The cursor stands on the label's first letter, past the blank and, when boxed, the
        // border.
        window_set_cursor(row.row, buttons[size_t(current)].left + (row.boxed ? 2 : 1));
        const uint16_t code = key_wait();
        switch (code) {
        // Adding n - 1 instead of subtracting 1 keeps the remainder from going negative: of three
        // buttons, 0 goes to 2.
        case key::left: case key::grey_left: case key::shift_tab: current = (current + n - 1) % n; continue;
        case key::right: case key::grey_right: case key::tab: current = (current + 1) % n; continue;
        case key::enter: case key::keypad_enter: return current;
        case key::esc: case key::mouse_right_release: return -1;
        case key::mouse_right_press: case key::mouse_right_double:
            swallow_release(1);  // the caller must not see the release as another Esc
            return -1;
        case key::mouse_left_press: case key::mouse_left_release: case key::mouse_left_double: {
            Rect in = w->inner_rect();
            MousePosition m = mouse_position();
            // Turns the screen position into one within the window's contents, counting in how far
            // the view is scrolled: row 8 with the inside starting at 5 and view_row 2 is row 5.
            int r = m.row - in.top + w->view_row, c = m.col - in.left + w->view_col;
            int top = row.boxed ? row.row - 1 : row.row, bottom = row.boxed ? row.row + 1 : row.row;
            // The visible area is tested separately, since a button scrolled out of view could
            // otherwise match a click outside the window.
            if (m.row < in.top || m.row > in.bottom || r < top || r > bottom) continue;
            for (int i = 0; i < n; ++i)
                if (c >= buttons[size_t(i)].left && c <= buttons[size_t(i)].right) {
                    current = i;
                    // A press only moves the highlight; the release chooses, and it is the button
                    // under the release that counts, even if the press was on another.
                    if (code == key::mouse_left_release) {
                        forget_double_click();
                        draw(row, buttons, current);
                        return current;
                    }
                }
            continue;
        }
        default: break;
        }
        if (key::is_mouse(code) || code == key_resize) continue;
        unsigned char ch = key::char_of(code);
        // 0xE0 together with a scan code is an extended key such as a grey arrow; without one it
        // is a typed character and may match a label.
        if (ch <= ' ' || (ch == 0xE0 && key::scan_of(code))) continue;
        // Case is ignored and the first match wins: with "Save" and "Skip", S takes "Save". The
        // letter chooses at once, without Enter.
        for (int i = 0; i < n; ++i)
            if (!row.labels[size_t(i)].empty() &&
                std::tolower(static_cast<unsigned char>(row.labels[size_t(i)][0])) == std::tolower(ch)) {
                draw(row, buttons, i);
                return i;
            }
    }
}

}  // namespace koz::ui
