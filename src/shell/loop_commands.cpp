// The commands that live in the main loop: Esc, Q, W, L, B, K, F1 and entering
// a directory.
#include <cctype>
#include <cstring>

#include "config/config_file.h"
#include "exec/bindings.h"
#include "config/config_image.h"
#include "dos/drives.h"
#include "dos/find.h"
#include "filelist/display.h"
#include "filelist/drawing.h"
#include "filelist/entries.h"
#include "filelist/marking.h"
#include "shell/main_loop.h"
#include "selection/screen.h"
#include "settings/choices.h"
#include "shell/startup.h"
#include "state/state.h"
#include "ui/keys.h"
#include "ui/toolkit.h"
#include "viewer/viewer.h"

namespace koz {
bool current_is_directory()
{
    const FileEntry* entry = current_entry();
    return entry && is_directory(*entry);
}

bool current_is_label()
{
    const FileEntry* entry = current_entry();
    return entry && is_label(*entry);
}

bool current_is_file()
{
    const FileEntry* entry = current_entry();
    return entry && !is_directory(*entry) && !is_label(*entry);
}

Redraw escape_key()
{
    set_find_name_from_cwd();
    draw_title_row();
    if (shell.current_dir.size() <= 3) {
        ui::key_push(ui::key::of_char('q'));  // the quit dialog follows
        return Redraw::none;
    }
    dos::change_directory("..");
    forget_remembered_marks();
    return Redraw::reset;
}

Redraw quit_key()
{
    quit_dialog();
    return Redraw::none;
}

Redraw width_key()
{
    switch (config.column_width) {
    case 13: config.column_width = 22; break;
    case 22: config.column_width = 66; break;
    case 66: recompute_column_width(); break;
    default: config.column_width = 13; break;
    }
    if (config.column_width > shell.screen_cols - 14) config.column_width = 13;
    recompute_page_geometry();
    return Redraw::reset;
}

Redraw height_key()
{
    toggle_screen_height();
    ui::cursor_hide();
    return Redraw::reset;
}

Redraw lowercase_key()
{
    config.lowercase_names = config.lowercase_names ? 0 : 1;
    for (FileEntry& entry : file_list) {
        if (config.lowercase_names) {
            lower_ascii(entry.display, display_length);
        } else {
            // Names are shown again as the host spells them (DOS names were
            // all upper case, so this is what upper-casing gave there); the mark
            // position keeps its glyph.
            const char mark = entry.display[mark_position];
            make_display(entry);
            entry.display[mark_position] = mark;
        }
    }
    ui::cursor_hide();
    return Redraw::screen;
}

Redraw black_white_key()
{
    shell.mono = !shell.mono;
    ui::set_monochrome(shell.mono);
    draw_frame();
    draw_panel();
    draw_title_row();
    return Redraw::list;
}

Redraw keys_key()
{
    if (shell.last_key == ui::key::alt_k) shell.alt_latch = true;
    switch (shell.panel_page) {
    case PanelPage::letter_keys: shell.panel_page = shell.alt_latch ? PanelPage::alt_keys : PanelPage::status; break;
    case PanelPage::alt_keys: shell.panel_page = shell.alt_latch ? PanelPage::letter_keys : PanelPage::status; break;
    default: shell.panel_page = shell.alt_latch ? PanelPage::alt_keys : PanelPage::letter_keys; break;
    }
    draw_panel();
    if (shell.last_key != ui::key::alt_k) shell.alt_latch = false;
    return Redraw::none;
}

Redraw help_key()
{
    ui::key_push(ui::key::f3);
    return Redraw::none;
}

Redraw enter_directory()
{
    if (!current_is_directory()) return Redraw::none;
    // The entry's own host name: another entry that shows alike is not entered.
    const std::string host_name = file_list[size_t(shell.cursor)].host_name;
    // Going up by "..", the cursor lands on the directory just left, as with Esc.
    if (host_name == "..") set_find_name_from_cwd();
    if (dos::change_directory(dos::listed(host_name)) != dos::Error::none) return Redraw::none;
    forget_remembered_marks();
    return Redraw::reset;
}

}  // namespace koz

namespace koz {

Redraw execute_entry_key()
{
    if (current_is_directory()) return enter_directory();
    return shell.last_key == ui::key::enter ? execute_key() : execute_x_key();
}

Redraw edit_entry_key() { return current_is_directory() ? enter_directory() : edit_key(); }

Redraw show_entry_key() { return current_is_directory() ? enter_directory() : show_key(); }

Redraw view_entry_key()
{
    if (current_is_directory()) return enter_directory();
    return current_is_file() ? view_key() : Redraw::none;
}

}  // namespace koz
