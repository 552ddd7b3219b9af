// From the command line to the main loop, and the ways out.
#pragma once

#include "ui/backend.h"

namespace koz {

// Runs the start-up steps in their order and then the main loop; never
// returns (the program ends in leave_program or fatal_exit).
int program_main(int argc, char** argv, ui::Backend& backend);

// Fills config_path: KOZ.CNF in the XDG configuration folder of koz, else in
// an absolute directory of PATH, never in the current directory; when it is
// nowhere, the XDG folder (made here). Without a home, config_path stays empty
// and the file cannot be created.
void locate_config_file();

// Switches and paths of the command line; ends with set_find_name_from_cwd.
// An unknown switch letter ends the program through fatal_exit(2).
void parse_command_line(int argc, char** argv);

// current_dir anew; find_name := its last component (empty in a root).
void set_find_name_from_cwd();

// Switches to the preferred number of lines where the screen can change.
void apply_screen_height();

// Takes KOZ_CWD_FILE (a name relative to the directory koz started in is
// made absolute now, since the host working directory follows the current
// directory) into cwd_file; unset or empty: none.
void note_cwd_file();

// "Quit KOZ ?": returns only when the user answers No.
void quit_dialog();

// The orderly exit: saves KOZ.CNF, writes the current directory's exact host
// path into cwd_file (atomically, no line end: a shell that started koz can
// follow it there), gives the screen back, runs the exit hook, exit code 0.
[[noreturn]] void leave_program();

}  // namespace koz
