// The cOmmd prompt (O) and its history.
#pragma once

#include <string>

#include "selection/helpers.h"

namespace koz {

// Adds a line to command_history: an empty text is not stored; a text found
// in slots 39..1 swaps places with slot 0; a text equal to slot 0 is not
// stored again; otherwise the others move one down (slot 39 is lost) and the
// text becomes slot 0.
void add_command_history(const std::string& text);

// The command_history of the title-row prompt.
PromptHistory command_history_prompt();

// The O command: a command line of 79 characters on the title row with the
// history from its newest line. An empty line opens the interactive shell; a
// text runs once for every marked entry (or the current one), expanded for
// it, with the screen cleared, a pause and swapping allowed; with no entry to
// mark it runs once, its placeholders naming the first entry. Returns reread,
// or none on Esc.
Redraw command_prompt();

}  // namespace koz
