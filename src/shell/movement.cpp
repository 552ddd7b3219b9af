// Cursor movement on the file list.
#include <algorithm>

#include "filelist/drawing.h"
#include "shell/main_loop.h"
#include "state/state.h"
#include "ui/toolkit.h"

namespace koz {
namespace {

int16_t clamp16(int value) { return int16_t(std::clamp(value, -32768, 32767)); }
bool single_column() { return shell.list_rows == shell.page_size; }

}  // namespace

Redraw cursor_down()
{
    if (shell.last < 0) return Redraw::none;  // no current entry
    ui::key_flush();  // a held key does not run on
    draw_entry(shell.cursor, 'N');
    if (shell.cursor < shell.last) ++shell.cursor;
    if (shell.cursor > shell.top + shell.page_size - 1) {
        ++shell.top;
        return Redraw::list;
    }
    draw_entry(shell.cursor, 'R');
    return Redraw::none;
}

Redraw cursor_up()
{
    if (shell.last < 0) return Redraw::none;  // no current entry
    ui::key_flush();
    draw_entry(shell.cursor, 'N');
    if (shell.cursor > 0) --shell.cursor;
    if (shell.cursor < shell.top) {
        --shell.top;
        return Redraw::list;
    }
    draw_entry(shell.cursor, 'R');
    return Redraw::none;
}

Redraw cursor_right()
{
    if (shell.last < 0) return Redraw::none;  // no current entry
    if (single_column()) return Redraw::none;
    draw_entry(shell.cursor, 'N');
    shell.cursor = clamp16(std::min<int>(shell.cursor + shell.list_rows, shell.last));
    if (shell.cursor > shell.top + shell.page_size - 1) {
        shell.top = clamp16(shell.top + shell.list_rows);
        if (shell.top + shell.page_size > shell.last) shell.top = clamp16(shell.last - shell.page_size + 1);
        return Redraw::list;
    }
    draw_entry(shell.cursor, 'R');
    return Redraw::none;
}

Redraw cursor_left()
{
    if (shell.last < 0) return Redraw::none;  // no current entry
    if (single_column()) return Redraw::none;
    draw_entry(shell.cursor, 'N');
    shell.cursor = clamp16(std::max(shell.cursor - shell.list_rows, 0));
    if (shell.cursor < shell.top) {
        shell.top = clamp16(std::max(shell.top - shell.list_rows, 0));
        return Redraw::list;
    }
    draw_entry(shell.cursor, 'R');
    return Redraw::none;
}

Redraw cursor_home()
{
    if (shell.last < 0) return Redraw::none;  // no current entry
    if (shell.top == 0) {
        draw_entry(shell.cursor, 'N');
        shell.cursor = 0;
        draw_entry(shell.cursor, 'R');
        return Redraw::none;
    }
    shell.cursor = 0;
    shell.top = 0;
    return Redraw::list;
}

Redraw cursor_end()
{
    if (shell.last < 0) return Redraw::none;  // no current entry
    if (shell.last < shell.page_size) {
        draw_entry(shell.cursor, 'N');
        shell.cursor = shell.last;
        draw_entry(shell.cursor, 'R');
        return Redraw::none;
    }
    shell.cursor = shell.last;
    shell.top = clamp16(std::clamp(shell.last - (shell.page_size - 1), 0, std::max<int>(shell.last, 0)));
    return Redraw::list;
}

Redraw page_down()
{
    if (shell.last < 0) return Redraw::none;  // no current entry
    const int last_slot = shell.top + shell.page_size - 1;
    if (shell.cursor != last_slot) {
        draw_entry(shell.cursor, 'N');
        shell.cursor = clamp16(std::min(last_slot, int(shell.last)));
        draw_entry(shell.cursor, 'R');
        return Redraw::none;
    }
    int top = shell.top + shell.page_size;
    top = std::min(top, shell.last - (shell.page_size - 1));
    top = std::max(top, 0);
    top = std::min(top, std::max<int>(shell.last, 0));
    shell.top = clamp16(top);
    shell.cursor = clamp16(std::min(shell.top + shell.page_size - 1, int(shell.last)));
    return Redraw::list;
}

Redraw page_up()
{
    if (shell.last < 0) return Redraw::none;  // no current entry
    if (shell.cursor != shell.top) {
        draw_entry(shell.cursor, 'N');
        shell.cursor = shell.top;
        draw_entry(shell.cursor, 'R');
        return Redraw::none;
    }
    shell.top = clamp16(std::max(shell.top - shell.page_size, 0));
    shell.cursor = shell.top;
    return Redraw::list;
}

}  // namespace koz
