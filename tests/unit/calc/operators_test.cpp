// The operator keys as an adding machine: key sequences and the tape and
// display they give. Digits go into a field that the first digit after an
// operator types over, as the calculator's form does.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "calc/operators.h"

namespace koz {
namespace {

struct Pressed {
    std::vector<std::string> tape;
    CalculatorState state;
};

Pressed press(std::string_view keys)
{
    Pressed run;
    start_calculation(run.state);
    std::string field;
    bool typed_over = true;
    for (char ch : keys) {
        if ((ch >= '0' && ch <= '9') || ch == '.') {
            if (typed_over) field.clear();
            typed_over = false;
            field += ch;
            continue;
        }
        OperatorOutcome out = press_operator(run.state, ch, field);
        run.tape.insert(run.tape.end(), out.tape.begin(), out.tape.end());
        if (out.field_text) field = *out.field_text;
        if (!out.entry_refused) typed_over = true;  // Enter: the form enters the field again
    }
    return run;
}

struct Case {
    const char* keys;
    std::vector<std::string> tape;
    const char* display;
};

class OperatorKeys : public testing::TestWithParam<Case> {};

TEST_P(OperatorKeys, give_the_tape_and_display_of_an_adding_machine)
{
    const Case& c = GetParam();
    const Pressed run = press(c.keys);
    EXPECT_EQ(run.tape, c.tape) << c.keys;
    EXPECT_EQ(run.state.display, c.display) << c.keys;
}

INSTANTIATE_TEST_SUITE_P(
    calculator, OperatorKeys,
    testing::Values(
        Case{"12.5+3=", {"     12.50 +", "      3.00  ", "----------", "     15.50 ="}, "      15.50"},
        // 10 % of 200 added to 200.
        Case{"200+10%200=",
             {"    200.00 +", "     10.00 %", "    200.00  ", "     20.00 S", "----------", "    220.00 ="},
             "     220.00"},
        // % as the first key: the percentage alone.
        Case{"10%200=", {"     10.00 %", "    200.00  ", "     20.00 S", "----------", "     20.00 ="}, "      20.00"},
        // Division by zero keeps the accumulator; the next operator starts anew.
        Case{"7/0=", {"      7.00 /", "      0.00 E", "----------", "      7.00 E"}, "       7.00"},
        Case{"7/0=5+2=",
             {"      7.00 /", "      0.00 E", "----------", "      7.00 E", "      5.00 +", "      2.00  ", "----------",
              "      7.00 ="},
             "       7.00"},
        // No precedence: (2 + 3) * 4.
        Case{"2+3*4=", {"      2.00 +", "      3.00 *", "      4.00  ", "----------", "     20.00 ="}, "      20.00"},
        // Brackets only mark the tape: the numbers typed after them are not used.
        Case{"2+3(4)5=",
             {"      2.00 +", "      3.00 (", "      4.00 )", "      5.00  ", "----------", "      2.00 ="},
             "       2.00"},
        // C while an operation is pending clears it; what follows starts anew.
        Case{"5+3C", {"      5.00 +", " * CLEAR *"}, "       0.00"},
        Case{"5+3c4=", {"      5.00 +", " * CLEAR *", "      4.00  ", "----------", "      4.00 ="}, "       4.00"},
        // C with nothing pending only marks the tape.
        Case{"C", {" * CLEAR *"}, "       0.00"},
        // An entry beyond the limits is refused; the accumulator stays.
        Case{"5+12345678+", {"      5.00 +", "      0.00 E"}, "       5.00"},
        // A result beyond the limits: the accumulator becomes 0.
        Case{"9999999+9999999+", {"9999999.00 +", "9999999.00 E", "----------", "      0.00 E"}, "       0.00"},
        // Entries are 32-bit: 1234567.89 is 1234567.875.
        Case{"1234567.89+", {"1234567.88 +"}, " 1234567.88"},
        // Results are shown at 32 bits, the accumulator keeps 64.
        Case{"8000000+0.3-", {"8000000.00 +", "      0.30 -"}, " 8000000.50"},
        Case{"8000000+0.3-8000000=",
             {"8000000.00 +", "      0.30 -", "8000000.00  ", "----------", "      0.30 ="},
             "       0.30"},
        // Just inside the limits, shown at 32 bits: wider than the field.
        Case{"0-9999999-0.6=",
             {"      0.00 -", "9999999.00 -", "      0.60  ", "----------", "-10000000.00 ="},
             "-10000000.00"}));

TEST(calculator, equals_leaves_the_result_in_the_field_for_the_next_calculation)
{
    CalculatorState s;
    start_calculation(s);
    press_operator(s, '+', "12.5");
    const OperatorOutcome out = press_operator(s, '=', "3       .");
    ASSERT_TRUE(out.field_text.has_value());
    EXPECT_EQ(*out.field_text, "      15.50");
    // The operator after it takes 15.50 from the field.
    EXPECT_EQ(press_operator(s, '*', *out.field_text).tape, std::vector<std::string>{"     15.50 *"});
    EXPECT_DOUBLE_EQ(s.accumulator, 15.5);
}

TEST(calculator, a_field_without_a_number_keeps_the_entry)
{
    CalculatorState s;
    start_calculation(s);
    press_operator(s, '+', "4");
    // After '=' the entry stays what it was; the field's "." holds no number.
    press_operator(s, '=', "2");
    EXPECT_EQ(press_operator(s, '+', "        .").tape, std::vector<std::string>{"      2.00 +"});
}

TEST(calculator, percent_fields_are_kept_from_one_opening_to_the_next)
{
    CalculatorState s;
    start_calculation(s);
    press_operator(s, '+', "200");
    press_operator(s, '%', "10");
    start_calculation(s);
    EXPECT_FLOAT_EQ(s.percent_base, 10);
    EXPECT_EQ(s.operator_before_percent, '+');
    EXPECT_DOUBLE_EQ(s.accumulator, 0);
    EXPECT_FALSE(s.operation_pending);
    EXPECT_EQ(s.pending_operator, no_operator);
}

}  // namespace
}  // namespace koz
