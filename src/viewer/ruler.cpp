// The ruler (R): a row of middle dots with a mark at the ruler column and the
// column number it stands on, moved with the cursor keys; at the edges of
// the screen it moves the view instead.
#include <algorithm>
#include <string>

#include "ui/keys.h"
#include "viewer/viewer_state.h"

namespace koz::viewer {
namespace {

// Measures columns on the page being viewed. Each pass of the loop opens a one-row window over the
// current text row, draws the ruler there, waits for a key and closes the window before acting on
// it. The row and column live only in that loop; the view itself moves through the shared movement
// functions, and the status line is redrawn after them.
constexpr uint8_t ruler_mark = 0x12;
constexpr const char arrows[] = "+-\x18\x19\x1A\x1B";
constexpr int arrows_length = 6;
constexpr int label_far_right = 50;  // the label's column while the ruler is left of column 41
constexpr int label_near_left = 10;

// The column of the file the ruler stands on, counted from 1.
int64_t shown_column(const ViewerState& v, int row, int col)
{
    // A group takes three screen rows and a byte two columns. At width 80, row 4 and column 6 give
    // 1 * 40 + 3 + 1 = 44.
    if (v.hex_mode) return int64_t(row / 3) * (v.width / 2) + col / 2 + 1;
    if (v.fixed_mode) return int64_t(row) * v.width + col + 1;
    return int64_t(col) + 1 + v.horizontal_offset;
}

void draw_ruler(const ViewerState& v, int row, int col)
{
    ui::window_fill(0, 0, 0, v.width - 1, middle_dot, status_attr);
    ui::print_at(0, col, status_attr, std::string(1, char(ruler_mark)));
    const std::string label = "Column: " + std::to_string(shown_column(v, row, col)) + " ";
    // Label and arrows stand in the half away from the mark, so they don't cover it.
    const bool right_half = col > 40;
    ui::print_at(0, right_half ? label_near_left : label_far_right, status_attr, label);
    ui::print_at(0, right_half ? 1 : v.width - 7, status_attr, std::string(arrows, arrows_length));
}

}  // namespace

void ruler(ViewerState& v)
{
    v.form_merge_mode = false;
    // An empty fold hides no columns, which shown_column relies on: it adds only the horizontal
    // offset.
    v.fold_end = v.fold_start;
    redisplay(v);
    int row = 0, col = 0;
    while (!v.read_error) {
        const ui::WindowHandle window =
            ui::window_open(row, 0, row, v.width - 1, ui::border_none, status_attr, status_attr);
        if (!window) return;
        draw_ruler(v, row, col);
        const uint16_t key = plain_key(ui::key_wait());
        // Closed before any movement, because the status line is drawn at row text_rows, which a
        // one-row window does not have.
        ui::window_close(window);
        const bool variable = !v.fixed_mode;
        switch (key) {
        case ui::key::esc:
            return;
        case ui::key::up:
            if (row > 0) {
                --row;
            } else {
                line_up(v, true);
                draw_status_line(v);
            }
            break;
        case ui::key::down:
            if (row < v.text_rows - 1) {
                ++row;
            } else {
                line_down(v, true);
                draw_status_line(v);
            }
            break;
        case ui::key::pgup:
            page_up(v);
            draw_status_line(v);
            break;
        case ui::key::pgdn:
            page_down(v);
            draw_status_line(v);
            break;
        case ui::key::left:
            if (col == 0 && v.horizontal_offset > 0 && variable) {
                horizontal_offset_down(v, 10);
                draw_status_line(v);
                // Still one step left: offset 20, column 0 shows 21; offset 10, column 9 shows 20.
                col = 9;
            } else if (col > 0) {
                --col;
            }
            break;
        case ui::key::right:
            if (col == v.width - 1 && variable) {
                horizontal_offset_up(v, 10);
                draw_status_line(v);
                // Likewise one step right: at width 80, column 79 shows 80, then offset 10 with
                // column 70 shows 81.
                col = v.width - 10;
            } else if (col < v.width - 1) {
                ++col;
            }
            break;
        case ui::key::keypad_minus:
        case ui::key::keypad_plus:
            if (variable) break;
            if (key == ui::key::keypad_minus) byte_back(v);
            else byte_on(v);
            draw_status_line(v);
            break;
        case ui::key_resize:
            follow_screen_size(v);
            break;
        default:
            if (key == ui::key::of_char('R') || key == ui::key::of_char('r')) return;
            break;
        }
        // A resize may have shrunk the page: with 18 text rows left, row 20 becomes 17. The inner
        // max keeps clamp's upper bound from falling below 0 when there are no text rows.
        row = std::clamp(row, 0, std::max(v.text_rows - 1, 0));
        col = std::clamp(col, 0, std::max(v.width - 1, 0));
    }
}

}  // namespace koz::viewer
