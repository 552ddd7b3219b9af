// The paper tape: 80 rows in the scrollable Results window, 13 shown.
#pragma once

#include <cstdint>
#include <string_view>

#include "calc/calculator_state.h"
#include "ui/toolkit.h"

namespace koz {

inline constexpr int tape_rows = 80;
inline constexpr int tape_shown = 13;
inline constexpr int tape_cols = 13;
inline constexpr uint8_t tape_attr = 0x71;

// The tape keys: Up, Down (plain and grey) and the wheel move the origin by
// one, PgUp and PgDn by a page of 13, Ctrl-PgUp and Ctrl-PgDn to either end;
// never below 0, never past the last 13 rows. Returns false (nothing
// changes) for any other key.
bool scroll_tape(CalculatorState& state, uint16_t key);

// Writes one line at the tape's next row and shows it as the last one. The
// 81st line finds the tape full: it is cleared and the line goes to its
// first row.
void tape_write(CalculatorState& state, ui::WindowHandle results, std::string_view line);

}  // namespace koz
