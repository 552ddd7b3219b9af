// The pocket calculator of the J command: a keypad with a one-line display
// beside a paper tape.
#pragma once

#include <cstdint>

#include "selection/helpers.h"

namespace koz {

// Opens the Results and Calculator windows, runs until Esc, closes them.
// When a window cannot be opened the program ends with exit code 0 after a
// beep.
void run_calculator();
// The J command as the key table runs it: the text cursor is shown while the
// calculator runs; the list is left as it was.
Redraw calc_key();

// The key reader of the calculator's form, one call per key: repaints the
// display when an operator showed a result, turns clicks into the buttons'
// keys, carries out operator keys (returning Enter so the form stays in its
// field, or 'E' for a refused entry) and the tape keys; digits and editing
// keys go to the field unchanged; any other key beeps and becomes Enter.
uint16_t calculator_key_function();

}  // namespace koz
