// Working on the marked entries, one after the other.
#include "filelist/drawing.h"
#include "filelist/entries.h"
#include "filelist/marking.h"
#include "selection/helpers.h"
#include "state/state.h"
#include "ui/toolkit.h"

namespace koz {

void show_progress(int index)
{
    if (index < shell.top) {
        shell.top = int16_t(index);
        draw_page();
    } else if (index > shell.top + shell.page_size - 1) {
        shell.top = int16_t(index - shell.page_size + 1);
        draw_page();
    }
    draw_entry(shell.cursor, 'N');
    draw_entry(index, 'R');
    ui::flush();
    draw_entry(index, 'N');
    draw_entry(shell.cursor, 'R');
}

void for_each_marked(const std::function<void(int index)>& operation, bool progress)
{
    if (shell.marked_count == 0) {
        set_mark(shell.cursor, 1);
        shell.mode_letter = 'M';
        shell.temp_mark = true;
    }
    shell.saved_cursor = shell.cursor;
    for (int k = 0; k <= shell.last && k < int(file_list.size()); ++k) {
        if (!file_list[size_t(k)].marked) continue;
        shell.cursor = int16_t(k);
        operation(k);
        set_mark(k, 3);
        if (progress) show_progress(k);
    }
    shell.cursor = shell.saved_cursor;
    shell.mode_letter = 'S';
    if (shell.temp_mark) forget_remembered_marks();
}

}  // namespace koz
