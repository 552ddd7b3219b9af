// The real terminal through ncursesw: CP437 glyphs, 16 colours, SGR mouse with
// motion, only changed cells sent, and the terminal restored on every way out.
#pragma once

#include <memory>

#include "ui/backend.h"

namespace koz::ui {

// Returns the backend of the process's terminal (stdin/stdout). Creating it
// touches nothing; start() takes the terminal.
std::unique_ptr<Backend> make_terminal_backend();

// Restores the terminal from a signal handler or an exit path (async-signal
// safe: writes a precomputed reset string and the saved tty modes).
void terminal_emergency_restore();

}  // namespace koz::ui
