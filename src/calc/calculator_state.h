// The calculator's state: an adding machine's accumulator and operands, the
// display and the paper tape's position.
#pragma once

#include <cstdint>
#include <string>

namespace koz {

// Button characters, as typed ('C' also as 'c'); 'E' marks an error, 0 none.
inline constexpr char no_operator = 0;
inline constexpr char error_mark = 'E';

// A keypad position: row 0..3, column 0..4.
struct ButtonPosition {
    int row = 0;
    int col = 0;
};

struct CalculatorState {
    double accumulator = 0;            // running result, 64-bit between operations
    float entry = 0;                   // operand read from the display at an operator key
    float percent_base = 0;            // the entry at the last % key
    float percent_value = 0;           // percent base x entry / 100
    char pending_operator = no_operator;
    char operator_before_percent = no_operator;
    bool operation_pending = false;    // off: the next operator takes the entry as first operand
    bool repaint_display = false;      // the display row shows the display buffer before each key
    std::string display;               // the text of the display field (11 characters)
    ButtonPosition highlighted;        // the button last drawn highlighted
    int tape_count = 0;                // tape row the next line goes to
    int tape_origin = 0;               // first tape row shown
};

// The state of the J command. The percent fields, the repaint flag and the
// highlighted button keep their values from one opening to the next.
extern CalculatorState calculator;

// What every opening starts from: accumulator, entry, operation pending,
// pending operator, display and tape fresh; the rest kept.
void start_calculation(CalculatorState& state);

}  // namespace koz
