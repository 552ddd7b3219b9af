// The operator keys of the calculator: strictly left to right, each one
// completing the previous operator with the number typed before it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/calculator_state.h"

namespace koz {

// Beyond these a value is an error.
inline constexpr double largest_value = 9999999.99;

// What an operator key did besides changing the state.
struct OperatorOutcome {
    std::vector<std::string> tape;          // lines for the tape, in order
    bool entry_refused = false;             // the entry was too large: the form is to get 'E'
    std::optional<std::string> field_text;  // the field's new text ('=' and C)
};

// One operator key k ('+', '-', '*', '/', '%', '(', ')', 'C' or 'c', '=') with
// the field's text, whose leading number (blanks skipped) is the entry; a
// text without one leaves the entry as it was. An entry beyond the limits is
// refused: an 'E' line and nothing else changes. Division by zero gives an
// 'E' result line with the accumulator kept, a result beyond the limits an
// 'E' line with the accumulator 0; either way the next operator starts anew.
OperatorOutcome press_operator(CalculatorState& state, char k, std::string_view field_text);

// A number as the display shows it: right-aligned in 11 characters, 2
// decimals, the decimal separator '.'.
std::string display_text(double value);

// The tape's lines: "%10.2lf %c", "%10.2lf  ", ten '-' and " * CLEAR *".
std::string tape_number(double value, char mark);
inline const std::string tape_rule(10, '-');
inline constexpr const char* tape_clear = " * CLEAR *";

}  // namespace koz
