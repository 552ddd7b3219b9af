// Working on the marked entries, one after the other.
#include "filelist/drawing.h"
#include "filelist/entries.h"
#include "filelist/marking.h"
#include "filelist/position.h"
#include "selection/helpers.h"
#include "state/state.h"
#include "ui/toolkit.h"

namespace koz {

// Shows the bar on the entry just long enough to be flushed to the screen, then puts it back on
// shell.cursor, which this function itself does not set.
void show_progress(int index)
{
    if (bring_onto_page(index)) draw_page();
    draw_entry(shell.cursor, EntryLook::normal);
    draw_entry(index, EntryLook::bar);
    ui::flush();
    draw_entry(index, EntryLook::normal);
    draw_entry(shell.cursor, EntryLook::bar);
}

bool for_each_marked_until(const std::function<bool(int index)>& operation, const MarkedWalk& walk)
{
    if (shell.marked_count == 0) {
        // If the current entry may not be marked, the loop below finds nothing and the walk still
        // returns true.
        set_mark(shell.cursor, MarkHow::for_command, walk.markable);
        shell.mode_letter = ModeLetter::multi_file;
        shell.temp_mark = true;
    }
    shell.saved_cursor = shell.cursor;
    bool going = true;
    // Both limits are tested on every pass, so the index stays inside file_list even if an
    // operation changes its length. After a stop the loop runs on only to unmark the rest.
    for (int k = 0; k <= shell.last && k < int(file_list.size()); ++k) {
        if (!file_list[size_t(k)].marked) continue;
        if (!going) {
            set_mark(k, MarkHow::unmark, walk.markable);
            continue;
        }
        // Macro expansion names the current entry; the page follows in
        // show_progress.
        shell.cursor = k;
        // The entry whose operation reports a stop is itself still unmarked and flashed.
        going = operation(k);
        set_mark(k, MarkHow::unmark, walk.markable);
        if (walk.progress) show_progress(k);
    }
    // The progress may have moved the page away from the cursor.
    set_cursor(shell.saved_cursor);
    shell.mode_letter = ModeLetter::single_file;
    // A mark set only for this command is not one for F4 to bring back.
    if (shell.temp_mark) forget_remembered_marks();
    return going;
}

void for_each_marked(const std::function<void(int index)>& operation, const MarkedWalk& walk)
{
    for_each_marked_until(
        [&operation](int index) {
            operation(index);
            return true;
        },
        walk);
}

}  // namespace koz
