// Cursor movement on the file list. Each key works out where the cursor and
// the page go by its own rule; filelist/position keeps both valid.
#include <algorithm>

#include "filelist/drawing.h"
#include "filelist/position.h"
#include "shell/main_loop.h"
#include "state/state.h"
#include "ui/keys.h"
#include "ui/toolkit.h"

namespace koz {
namespace {

bool single_column() { return shell.list_rows == shell.page_size; }

// Moves the cursor and the page; while the page stays, only the old and the
// new current entry are drawn again.
Redraw move_to(int cursor, int top)
{
    const int old_cursor = shell.cursor;
    if (set_position(cursor, top)) return Redraw::list;
    if (old_cursor != shell.cursor) draw_entry(old_cursor, EntryLook::normal);
    draw_entry(shell.cursor, EntryLook::bar);
    return Redraw::none;
}

// Keys typed ahead are never lost: the run of the same movement (the key or
// the wheel) waiting behind this one is taken at once, and the list is drawn
// once, so a held key still never runs on after it is let go. Returns how
// many there were.
int take_waiting(uint16_t key, uint16_t grey, uint16_t wheel)
{
    int taken = 0;
    for (uint16_t next = ui::key_peek(); next == key || next == grey || next == wheel; next = ui::key_peek()) {
        ui::key_drop();
        ++taken;
    }
    return taken;
}

// Down and Up move by entries, the page by as little as shows the cursor.
Redraw step(int entries) { return move_to(shell.cursor + entries, shell.top); }

}  // namespace

Redraw cursor_down()
{
    if (shell.last < 0) return Redraw::none;  // no current entry
    return step(1 + take_waiting(ui::key::down, ui::key::grey_down, ui::key::wheel_down));
}

Redraw cursor_up()
{
    if (shell.last < 0) return Redraw::none;  // no current entry
    return step(-1 - take_waiting(ui::key::up, ui::key::grey_up, ui::key::wheel_up));
}

Redraw cursor_right()
{
    if (shell.last < 0 || single_column()) return Redraw::none;
    const int cursor = std::min(shell.cursor + shell.list_rows, shell.last);
    int top = shell.top;
    if (cursor > top + shell.page_size - 1) {
        // The page moves by a column, but not past the end.
        top += shell.list_rows;
        if (top + shell.page_size > shell.last) top = shell.last - shell.page_size + 1;
    }
    return move_to(cursor, top);
}

Redraw cursor_left()
{
    if (shell.last < 0 || single_column()) return Redraw::none;
    const int cursor = std::max(shell.cursor - shell.list_rows, 0);
    int top = shell.top;
    if (cursor < top) top = std::max(top - shell.list_rows, 0);
    return move_to(cursor, top);
}

Redraw cursor_home()
{
    if (shell.last < 0) return Redraw::none;  // no current entry
    return move_to(0, 0);
}

Redraw cursor_end()
{
    if (shell.last < 0) return Redraw::none;  // no current entry
    // On a list shorter than a page the page stays where it is.
    const int top = shell.last < shell.page_size ? shell.top : shell.last - (shell.page_size - 1);
    return move_to(shell.last, top);
}

Redraw page_down()
{
    if (shell.last < 0) return Redraw::none;  // no current entry
    const int last_slot = shell.top + shell.page_size - 1;
    if (shell.cursor != last_slot) return move_to(std::min(last_slot, shell.last), shell.top);
    int top = std::min(shell.top + shell.page_size, shell.last - (shell.page_size - 1));
    top = std::min(std::max(top, 0), shell.last);
    return move_to(std::min(top + shell.page_size - 1, shell.last), top);
}

Redraw page_up()
{
    if (shell.last < 0) return Redraw::none;  // no current entry
    if (shell.cursor != shell.top) return move_to(shell.top, shell.top);
    const int top = std::max(shell.top - shell.page_size, 0);
    return move_to(top, top);
}

}  // namespace koz
