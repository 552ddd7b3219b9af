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

// A function that every way out ending the program runs first, before the
// terminal is given back: a signal that ends it, a crash, an exit from deep
// code. It may run in a signal handler, so it must be async-signal-safe.
// nullptr: none.
void set_before_leaving(void (*cleanup)());

}  // namespace koz::ui
