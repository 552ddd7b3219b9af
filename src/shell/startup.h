// From the command line to the main loop, and the search for KOZ.CNF.
#pragma once

#include "ui/backend.h"

namespace koz {

// Runs the start-up steps in their order and then the main loop; never
// returns (the program ends in leave_program or fatal_exit).
int program_main(int argc, char** argv, ui::Backend& backend);

// Fills config_path: KOZ.CNF in the current directory, else in the XDG
// configuration folder of koz, else in a directory of PATH; when it is
// nowhere, the XDG folder (made here) or, without a home, the current directory.
void locate_config_file();

}  // namespace koz
