// The keys that mark entries and choose what is listed: Space/F8, F10, F4, F5,
// F6, F, F7 and F9.
#include "config/config_image.h"
#include "filelist/choices.h"
#include "filelist/drawing.h"
#include "filelist/entries.h"
#include "filelist/marking.h"
#include "filelist/sorting.h"
#include "shell/main_loop.h"
#include "selection/screen.h"
#include "state/state.h"
#include "ui/keys.h"
#include "ui/toolkit.h"

namespace koz {

Redraw mark_key()
{
    // On an empty list last is below zero and there is no entry to toggle.
    if (shell.last < 0) return Redraw::none;
    if (shell.marked_count == 0) shell.mode_letter = ModeLetter::multi_file;
    set_mark(shell.cursor, MarkHow::toggle);
    draw_entry(shell.cursor, EntryLook::bar);
    // Taking off the last mark returns to single-file mode.
    if (shell.marked_count == 0) shell.mode_letter = ModeLetter::single_file;
    draw_panel(PanelPart::marked_figures);
    // The queued Down makes the loop run cursor_down next, so repeated presses mark successive
    // entries.
    ui::key_push(ui::key::down);
    return Redraw::none;
}

Redraw mark_all_key()
{
    for (int i = 0; i <= shell.last; ++i) set_mark(i, MarkHow::toggle);
    // Set once from the final count, since toggling can leave either marks or none.
    shell.mode_letter = shell.marked_count > 0 ? ModeLetter::multi_file : ModeLetter::single_file;
    draw_panel(PanelPart::marked_figures);
    return Redraw::list;
}

Redraw remark_key()
{
    for (int i = 0; i <= shell.last && i < int(file_list.size()); ++i) {
        // The cast keeps glyph codes above 127 from turning negative where char is signed.
        if (static_cast<unsigned char>(file_list[size_t(i)].display[mark_position]) != remembered_glyph) continue;
        set_mark(i, MarkHow::toggle);
        draw_entry(i, i == shell.cursor ? EntryLook::bar : EntryLook::normal);
    }
    if (shell.marked_count > 0) shell.mode_letter = ModeLetter::multi_file;
    draw_panel(PanelPart::marked_figures);
    return Redraw::none;
}

Redraw fresh_key()
{
    shell.include_mask = "*.*";
    return Redraw::reset;
}

Redraw sort_key_command()
{
    ask_sort_mode();
    // A reset rereads the directory and apply_redraw sorts it there, so sorting here would be
    // wasted.
    if (live_sort_key == 'A') return Redraw::reset;
    sort_list();
    return Redraw::list;
}

Redraw mask_key()
{
    ask_include_mask();
    return Redraw::reset;
}

Redraw drive_key()
{
    select_drive();
    shell.include_mask = "*.*";
    forget_remembered_marks();
    return Redraw::reset;
}

Redraw back_key()
{
    const GoBack directory = choose_goback();
    // An empty directory means no choice was made: only the title row is redrawn, and mask and
    // marks stay.
    if (directory.directory.empty()) {
        draw_title_row();
        return Redraw::none;
    }
    go_back_to(directory);
    shell.include_mask = "*.*";
    // Remembered marks belong to the directory being left, so they are dropped before the reread.
    forget_remembered_marks();
    return Redraw::reset;
}

}  // namespace koz
