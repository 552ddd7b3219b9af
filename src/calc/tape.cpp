/*
 * Scrolling and writing meet in the shared calculator state: tape_write advances tape_count, which
 * bounds how far scroll_tape may move tape_origin. scroll_tape changes only the numbers; its
 * caller must then move the window's view.
 */
#include "calc/tape.h"

#include <algorithm>

#include "ui/keys.h"

namespace koz {

bool scroll_tape(CalculatorState& s, uint16_t key)
{
    namespace k = ui::key;
    const bool longer_than_shown = s.tape_count > tape_shown;
    switch (key) {
    case k::up: case k::grey_up: case k::wheel_up:
        if (s.tape_origin > 0 && longer_than_shown) --s.tape_origin;
        break;
    case k::down: case k::grey_down: case k::wheel_down:
        if (longer_than_shown && s.tape_origin < s.tape_count - tape_shown) ++s.tape_origin;
        break;
    case k::pgup:
        s.tape_origin = s.tape_origin <= tape_shown ? 0 : s.tape_origin - tape_shown;
        break;
    case k::pgdn:
        // With 30 lines, PgDn from origin 0 goes to 13, then to 17, the last full page, not 26.
        if (longer_than_shown && s.tape_origin < s.tape_count - 2 * tape_shown) s.tape_origin += tape_shown;
        else s.tape_origin = s.tape_count - tape_shown;
        break;
    case k::ctrl_pgup: s.tape_origin = 0; break;
    case k::ctrl_pgdn: s.tape_origin = s.tape_count - tape_shown; break;
    default: return false;
    }
    // A tape of 5 lines would give 5 - 13 = -8 at the end keys.
    s.tape_origin = std::max(s.tape_origin, 0);
    return true;
}

void tape_write(CalculatorState& s, ui::WindowHandle results, std::string_view line)
{
    // Clearing and printing act on the active window, so the caller's window is restored
    // afterwards.
    const ui::WindowHandle was_active = ui::window_active();
    ui::window_activate(results);
    if (s.tape_count == tape_rows) {
        ui::window_clear();
        s.tape_count = 0;
        s.tape_origin = 0;
        // The cleared tape shows its first row, where this line goes.
        ui::window_view_from(results, 0, 0);
    }
    // With 13 lines written, the view starts at row 1, so row 13 becomes the bottom one.
    if (s.tape_count > tape_shown - 1) ui::window_view_from(results, s.tape_count - (tape_shown - 1), 0);
    ui::print_at(s.tape_count, 0, tape_attr, line);
    ++s.tape_count;
    ui::window_activate(was_active);
}

}  // namespace koz
