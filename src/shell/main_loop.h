// The main loop of the file selection screen and its commands.
#pragma once

#include <cstdint>

#include "selection/helpers.h"

namespace koz {

// Opens main_window over the whole screen (borderless, Files colour); ends
// through fatal_exit(1) when it cannot be opened.
void open_main_window();

// Reads keys and runs commands until the program ends; never returns.
[[noreturn]] void main_loop();

// Applies a redraw level (reset, re-read, screen, list) as the loop does
// before it reads the next key.
void apply_redraw(Redraw level);

// The list geometry for the screen size and column width: list_rows and
// page_size (at least one column, however wide the column).
void recompute_page_geometry();

// One command of the key table, with what the loop does before and after it.
struct KeyCommand {
    uint16_t codes[4];
    int help;            // help category set before the command; 0 = leave it
    enum class Dir : uint8_t { no, yes, files } dir;  // remember_directory first
    bool find;           // find_name := the current entry's name first
    bool idle;           // the idle routine runs while the command's dialogs wait
    Redraw (*run)();
};

// Returns the command of a key, or nullptr when the key is not in the table.
const KeyCommand* find_command(uint16_t key);

// The loop's own commands (key_table.cpp lists them with their keys).
Redraw cursor_down();
Redraw cursor_up();
Redraw cursor_right();
Redraw cursor_left();
Redraw cursor_home();
Redraw cursor_end();
Redraw page_down();
Redraw page_up();

Redraw escape_key();
Redraw quit_key();
Redraw width_key();
// H: the screen height toggle; the loop then follows the new size (the main
// window opened again over it) as after any command.
Redraw height_key();
Redraw lowercase_key();
Redraw black_white_key();
Redraw keys_key();
Redraw help_key();
Redraw mark_key();
Redraw mark_all_key();
Redraw remark_key();
Redraw fresh_key();
Redraw sort_key_command();
Redraw mask_key();
Redraw drive_key();
Redraw back_key();
// Enter, X, E, Ins, keypad 5 and S on a directory: change into it.
Redraw enter_directory();
// Enter and X, E and S: a directory is entered, a file goes to its command.
Redraw execute_entry_key();
Redraw edit_entry_key();
Redraw show_entry_key();
// Ins, Ctrl-S, keypad 5: a directory is entered, a file viewed, the label ignored.
Redraw view_entry_key();
// Whether the current entry is a directory / the volume label / a file.
bool current_is_directory();
bool current_is_label();
bool current_is_file();

}  // namespace koz
