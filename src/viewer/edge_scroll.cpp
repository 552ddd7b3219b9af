// Scrolling by pointing: while the viewer waits for a key, a pointer resting
// on the top two rows, the status line or the left and right edge columns
// moves the view one step per call of the idle handler.
#include "viewer/viewer_state.h"

namespace koz::viewer {
namespace {

constexpr int step_ms = 50;  // the scrolling speed: 20 steps a second

}  // namespace

void edge_scroll(ViewerState& v)
{
    if (v.read_error || ui::window_active() != v.window) return;
    const ui::MousePosition at = ui::mouse_position();
    if (at.row == 0 && at.col == 0) return;  // no mouse
    if (at.row <= 1) line_up(v, true);
    else if (at.row == v.text_rows) line_down(v, true);
    else if (at.col <= 1) horizontal_offset_down(v, 1);
    else if (at.col == v.width - 1) horizontal_offset_up(v, 1);
    else return;
    draw_status_line(v);
    // A read that failed while scrolling ends the wait, so the viewer can leave.
    if (v.read_error) ui::key_push(0);
    else ui::idle_wake_after_ms(step_ms);  // the next step, though the pointer does not move
}

void install_edge_scroll(ViewerState& v)
{
    ui::set_idle_hook([&v] { edge_scroll(v); });
}

void remove_edge_scroll() { ui::set_idle_hook({}); }

}  // namespace koz::viewer
