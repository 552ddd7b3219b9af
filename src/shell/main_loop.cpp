// The main loop: redraw at the level the last command chose, read one key,
// translate the mouse, run the command of the key table.
#include "shell/main_loop.h"

#include <algorithm>

#include "config/config_image.h"
#include "filelist/drawing.h"
#include "filelist/entries.h"
#include "filelist/position.h"
#include "filelist/reading.h"
#include "filelist/sorting.h"
#include "selection/helpers.h"
#include "selection/screen.h"
#include "state/help_categories.h"
#include "state/state.h"
#include "ui/keys.h"
#include "ui/toolkit.h"

namespace koz {

void open_main_window()
{
    shell.main_window = ui::window_open(0, 0, shell.screen_rows - 1, shell.screen_cols - 1, ui::border_none,
                                        config.color_files, config.color_files);
    if (shell.main_window == 0) fatal_exit(Fatal::toolkit);
}

void recompute_page_geometry()
{
    shell.list_rows = std::max(shell.screen_rows - 5, 1);
    const int width = std::max<int>(config.column_width, 1);
    // A column wider than the list area still shows one (clipped) column.
    const int columns = std::max((shell.screen_cols - 14) / width, 1);
    shell.page_size = columns * shell.list_rows;
}

void apply_redraw(Redraw level)
{
    if (level == Redraw::none) return;
    ui::mouse_hide();
    if (level == Redraw::reset) {
        shell.cursor = 0;
        shell.top = 0;
    }
    if (level >= Redraw::reread) {
        read_disk_space();
        read_directory();
        recompute_page_geometry();
        sort_list();
    }
    if (level >= Redraw::screen) {
        draw_frame();
        draw_title_row();
        draw_panel();
    }
    find_entry_by_name();
    draw_page();
    ui::mouse_show();
}

namespace {

// A resize keeps the list, its marks and the cursor: the main window covers
// the whole screen again and the page is laid out for its size with the
// cursor on it (the caller draws at level screen). The resize hook does this
// at once; the loop checks again after every command (a child may have had
// the terminal when it changed). Returns false when the size is what the
// screen was drawn for.
bool follow_screen_size()
{
    if (ui::screen_rows() == shell.screen_rows && ui::screen_cols() == shell.screen_cols) return false;
    shell.screen_rows = ui::screen_rows();
    shell.screen_cols = ui::screen_cols();
    // Resized where it stands, below the dialogs that are open.
    ui::window_resize(shell.main_window, 0, 0, shell.screen_rows - 1, shell.screen_cols - 1);
    recompute_page_geometry();
    fit_page_to_cursor();
    return true;
}

// A new screen size, seen by whichever wait for a key: the screen is laid out
// and drawn again at once below the dialog or prompt that is open (the
// toolkit has moved its window to fit), not only when the command ends.
void lay_out_at_new_size()
{
    if (!shell.main_window || !ui::window_exists(shell.main_window) || !follow_screen_size()) return;
    ui::DrawInto below(shell.main_window);
    draw_frame();
    draw_title_row();
    draw_panel();
    draw_page();
    draw_running_prompt_label();
}

// Mouse codes become keys or clicks on the screen; returns the level a click
// on the list asks for.
Redraw translate_mouse()
{
    switch (shell.last_key) {
    case ui::key::mouse_right_release:
        shell.last_key = ui::key::esc;
        return Redraw::none;
    case ui::key::wheel_up:
        shell.last_key = ui::key::up;
        return Redraw::none;
    case ui::key::wheel_down:
        shell.last_key = ui::key::down;
        return Redraw::none;
    case ui::key::mouse_left_release: {
        const ui::MousePosition at = ui::mouse_position();
        return handle_click(at.row, at.col, false) ? Redraw::screen : Redraw::none;
    }
    case ui::key::mouse_left_double: {
        // The click counts where the button comes up; keys typed meanwhile
        // follow it.
        ui::wait_for_left_release();
        const ui::MousePosition at = ui::mouse_position();
        shell.last_key = ui::key::mouse_left_release;
        return handle_click(at.row, at.col, true) ? Redraw::screen : Redraw::none;
    }
    default:
        return Redraw::none;
    }
}

Redraw run_command(const KeyCommand& command)
{
    const FileEntry* entry = current_entry();
    if (command.help != 0) ui::help_set_category(command.help);
    if (command.dir == KeyCommand::Dir::yes ||
        (command.dir == KeyCommand::Dir::files && entry && !is_directory(*entry) && !is_label(*entry))) {
        remember_directory();
    }
    if (command.find && entry) shell.find_name = entry->name;
    if (command.idle) install_idle_routine();
    const Redraw level = command.run();
    if (command.idle) remove_idle_routine();
    return level;
}

}  // namespace

void main_loop()
{
    ui::set_resize_hook(lay_out_at_new_size);
    Redraw level = Redraw::reset;
    for (;;) {
        apply_redraw(level);
        level = Redraw::none;

        install_idle_routine();
        shell.last_key = ui::key_wait();
        remove_idle_routine();

        if (shell.last_key == ui::key_resize) {
            if (follow_screen_size()) level = Redraw::screen;
            continue;
        }
        level = std::max(level, translate_mouse());
        if (const KeyCommand* command = find_command(shell.last_key)) level = std::max(level, run_command(*command));
        if (follow_screen_size()) level = std::max(level, Redraw::screen);
        ui::help_set_category(help_category::file_selection);
    }
}

}  // namespace koz
