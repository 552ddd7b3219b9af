// The operator rules of the adding machine. There is no precedence and no
// grouping: '(' and ')' only mark the tape.
#include "calc/operators.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace koz {
namespace {

constexpr float percent_divisor = 100.0f;

char upper(char ch) { return ch >= 'a' && ch <= 'z' ? char(ch - 'a' + 'A') : ch; }

bool beyond_limits(double value) { return std::fabs(value) > largest_value; }

// The number the text begins with, leading blanks skipped.
std::optional<float> leading_number(std::string_view text)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (error != std::errc() || end == text.data()) return std::nullopt;
    return value;
}

// Applies an operator to the accumulator with an operand; sets k to 'E' on a
// division by zero (the accumulator is kept). Returns false for an operator
// that does not apply to the accumulator.
bool apply(char op, double& accumulator, float operand, char& k)
{
    switch (op) {
    case '+': accumulator += operand; return true;
    case '-': accumulator -= operand; return true;
    case '*': accumulator *= operand; return true;
    case '/':
        if (operand == 0) k = error_mark;
        else accumulator /= operand;
        return true;
    default: return false;
    }
}

// '+', '-', '*', '/' or '=' completes the pending operator.
void complete_pending(CalculatorState& s, char& k)
{
    const char pending = upper(s.pending_operator);
    if (pending != '%') {
        apply(pending, s.accumulator, s.entry, k);
        return;
    }
    // The percentage of the entry takes the place of the entry in the
    // operator that was pending when % was pressed.
    s.percent_value = s.percent_base * s.entry / percent_divisor;
    const char before = upper(s.operator_before_percent);
    if (apply(before, s.accumulator, s.percent_value, k)) return;
    if (before == '%') s.percent_value = s.percent_base * s.percent_value / percent_divisor;
    else s.accumulator = s.percent_value;
}

}  // namespace

std::string display_text(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%11.2f", value);
    return text;
}

std::string tape_number(double value, char mark)
{
    char text[32];
    std::snprintf(text, sizeof text, "%10.2f %c", value, mark);
    return text;
}

OperatorOutcome press_operator(CalculatorState& s, char k, std::string_view field_text)
{
    OperatorOutcome out;
    if (const std::optional<float> typed = leading_number(field_text)) s.entry = *typed;
    if (beyond_limits(s.entry)) {
        s.entry = 0;
        out.tape.push_back(tape_number(0, error_mark));
        out.entry_refused = true;
        return out;
    }
    if (upper(k) == '%') s.percent_base = s.entry;

    if (!s.operation_pending) {
        if (upper(k) == 'C') {
            out.tape.push_back(tape_clear);
        } else {
            if (upper(k) != '%') s.accumulator = s.entry;
            s.operation_pending = true;
        }
    } else {
        switch (upper(k)) {
        case '+': case '-': case '*': case '/': case '=':
            complete_pending(s, k);
            break;
        case '%':
            s.percent_base = s.entry;
            s.operator_before_percent = s.pending_operator;
            break;
        case 'C':
            s.operation_pending = false;
            s.accumulator = 0;
            s.entry = 0;
            out.field_text = display_text(0);
            out.tape.push_back(tape_clear);
            break;
        default:  // '(' and ')'
            break;
        }
    }

    if (beyond_limits(s.accumulator)) {
        s.accumulator = 0;
        k = error_mark;
    }
    const float result = float(s.accumulator);  // results are shown at 32 bits
    const char mark = upper(k);
    if (mark != 'C' && mark != '=') out.tape.push_back(tape_number(s.entry, mark));
    if (s.pending_operator == '%') {
        if (k == '=') out.tape.push_back(tape_number(s.entry, ' '));
        out.tape.push_back(tape_number(s.percent_value, 'S'));
    }
    if (k == '=' || k == error_mark) {
        if (s.pending_operator != '%' && k != error_mark) out.tape.push_back(tape_number(s.entry, ' '));
        out.tape.push_back(tape_rule);
        out.tape.push_back(tape_number(result, k));
        s.operation_pending = false;
    }

    s.pending_operator = k;
    s.display = display_text(result);
    s.repaint_display = true;
    if (k == '=') out.field_text = s.display;
    else s.entry = 0;
    return out;
}

}  // namespace koz
