// Running command texts through the command interpreter.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "exec/macros.h"

namespace koz {

// How a command text runs.
struct RunOptions {
    bool clear_screen = false;  // the main window is cleared before the commands
    bool pause = false;         // "** Press any key **" after the last command
    bool swap = false;          // swapping out is allowed (it decides nothing more on this host)
};

// A command text taken apart as run_command runs it.
struct CommandPlan {
    std::vector<std::string> segments;  // the commands between the carets, in order
    bool pause = false;                 // "** Press any key **" after the last one
    bool swap = false;                  // the swap request after "/-" and "/+"
};

// Takes a command text apart before anything is substituted: blanks at both
// ends and a leading "/-" (no swap), then "/+" (swap) and blanks are taken off;
// a caret separates commands where ShellReader::caret_separates ('~' does not:
// it is the home directory here; a caret inside quotes or a substitution, or
// after a backslash, belongs to its command; one in a comment separates); a
// caret at the very end drops the pause. pause and swap start as the options
// give them; swap is cleared first when swap_mode is 0. An empty text gives
// one empty segment. The segments are the text's own characters (CP437).
CommandPlan plan_command(std::string_view text, const RunOptions& options, int swap_mode);

// Runs a command text: cut by plan_command, each command written as shell
// text by write_commands (placeholders and an appended name as names says;
// without names the text runs as it stands), the main window cleared first
// when clear_screen is set, every command handed in turn to the interpreter
// in the current directory with the terminal given to it, then, when pause is
// set, "** Press any key **" written below the commands' output and one key
// read before the screen comes back. Blank commands run nothing. panel_page
// shows the letter keys meanwhile and is restored, as is the mouse position;
// the clock is drawn afresh. Failures of the child are not reported. swap
// decides nothing more on this host: no memory needs freeing. A refused
// expansion (show_expansion_refused) runs nothing and leaves the screen as it
// was.
void run_command(std::string_view text, const RunOptions& options, const CommandNames& names = {});

// The interactive shell of the cOmmd prompt's empty line: "Type EXIT to
// return...." above it, the terminal given to the interpreter until it ends;
// then type-ahead is dropped and the frame and title row are drawn again.
void run_interactive_shell_screen();

}  // namespace koz
