// The Y command: named user macros, chosen by typing the name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "selection/helpers.h"

namespace koz {

// Returns a macro row's name: its first 8 characters, cut at the first blank
// (a row beginning with a blank has the empty name).
std::string macro_name(std::string_view row);

// Returns the first row of user_macros whose name equals the typed name
// without regard to case, or -1 when none does.
int match_user_macro(std::string_view typed);

// One key at the macro prompt: a digit of the main keyboard row appends that
// digit, a letter appends it in upper case, Esc (or the right button) makes
// the name 9 characters long, which ends the dialog; other keys append
// nothing.
void macro_name_key(std::string& typed, uint16_t key);

// The macro dialog (window at dialog slot 12, 17 x 69): shows the 44 macros,
// reads the name key by key and runs the first macro whose name matches as
// soon as it matches (the rest of the row behind the typed name, expanded,
// with the screen cleared, a pause and swapping allowed). Esc or a ninth
// character closes it without running anything. Ends the program through
// fatal_exit(1) when the window cannot be opened. Returns reread.
Redraw user_macro_dialog();

}  // namespace koz
