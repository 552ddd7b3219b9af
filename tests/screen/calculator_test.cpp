// The calculator (J) on an 80 x 24 screen: its two windows, typing and
// clicking, the tape and its keys, refused keys and closing.
#include <gtest/gtest.h>

#include <string>

#include "screen/harness.h"

namespace koz::test {
namespace {

namespace key = ui::key;
using Shown = ui::MemoryBackend::Screen;

// Screen places of the tape's first shown row, the display field and a button.
constexpr int tape_row = 6, tape_col = 27;
// First cell of the 11 that display() reads, columns 43 to 53. An untouched display also has its
// cursor here.
constexpr int display_row = 7, display_col = 43;
// Buttons stand two rows and three columns apart, counted from 0. The "=" is row 3, column 4 of
// the grid, so 10 + 6 = 16 and 43 + 12 = 55 on the screen.
int button_row(int r) { return 10 + 2 * r; }
int button_col(int c) { return 43 + 3 * c; }

// shown_row counts from the top of the window, 0 to 12, not from the start of the tape, so the
// same line has another index after scrolling. The 12 cells are the number, right-aligned in ten,
// a space and the operator.
std::string tape(const Shown& shown, int shown_row) { return shown.text(tape_row + shown_row, tape_col, 12); }
// The decimal point falls on the ninth of these cells for typed numbers and results alike, so
// spaces at both ends count in a comparison.
std::string display(const Shown& shown) { return shown.text(display_row, display_col, 11); }

TEST(calculator, j_opens_the_tape_beside_the_calculator)
{
    Scenario s(24, 80);
    s.screen.keys("j");
    s.screen.snapshot();
    s.screen.key(key::esc);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);

    const Shown& open = s.shot(0);
    // The literal is split before "Calculator" because C and a are hex digits and would be taken
    // into the \xCD escape. "Results" needs no split, as R is not one.
    const char* rows[] = {
        "\xC9\xCD\xCDResults\xCD\xCD\xCD\xBB\xC9\xCD\xCD\xCD""Calculator\xCD\xCD\xCD\xCD\xBB",
        "\xBA            \xBA\xBA\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB\xBA",
        "\xBA            \xBA\xBA\xBA         .     \xBA\xBA",
        "\xBA            \xBA\xBA\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC\xBA",
        "\xBA            \xBA\xBA\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB\xBA",
        "\xBA            \xBA\xBA\xBA 1  2  3  4  5 \xBA\xBA",
        "\xBA            \xBA\xBA\xBA               \xBA\xBA",
        "\xBA            \xBA\xBA\xBA 6  7  8  9  0 \xBA\xBA",
        "\xBA            \xBA\xBA\xBA               \xBA\xBA",
        "\xBA            \xBA\xBA\xBA +  -  *  /  % \xBA\xBA",
        "\xBA            \xBA\xBA\xBA               \xBA\xBA",
        "\xBA            \xBA\xBA\xBA (  )  .  C  = \xBA\xBA",
        "\xBA            \xBA\xBA\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC\xBA",
        "\xBA            \xBA\xBA                 \xBA",
        "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC",
    };
    // The tape window takes columns 26 to 39 and the Calculator 40 to 58, together 33 cells. Rows
    // 5 and 19 are the borders, which leaves 13 rows for the tape.
    for (int r = 0; r < 15; ++r) EXPECT_EQ(open.text(5 + r, 26, 33), rows[r]) << "row " << 5 + r << "\n" << s.dump();
    EXPECT_EQ(open.at(6, 30).attr, 0x71);
    EXPECT_EQ(open.at(button_row(0), button_col(0)).attr, 0x1F);
    EXPECT_EQ(open.at(button_row(3), button_col(4)).attr, 0x1F);
    // Shadows in attribute 7: right of the Calculator and below both.
    EXPECT_EQ(open.at(10, 59).attr, 0x07);
    // Row 20 is the first below the bottom borders: column 30 lies under the tape, column 50 under
    // the Calculator.
    EXPECT_EQ(open.at(20, 30).attr, 0x07);
    EXPECT_EQ(open.at(20, 50).attr, 0x07);
    EXPECT_TRUE(open.cursor.visible);
    EXPECT_EQ(open.cursor.row, display_row);
    EXPECT_EQ(open.cursor.col, display_col);

    // Esc: the file screen as it was, the cursor hidden again.
    const Shown& closed = s.shot(1);
    // This cell held the top left corner of the tape window.
    EXPECT_NE(closed.at(5, 26).ch, 0xC9);
    EXPECT_EQ(closed.text(4, 21, 1), "\xB3");
    EXPECT_FALSE(closed.cursor.visible);
}

TEST(calculator, typed_sums_go_on_the_tape_and_the_result_into_the_display)
{
    Scenario s(24, 80);
    // The j opens the calculator and the rest is typed into it. Shots are numbered from 0 in the
    // order of the snapshot calls.
    s.screen.keys("j12.5");
    s.screen.snapshot();
    s.screen.keys("+3=");
    s.screen.snapshot();
    // No number is typed before the *, so the 15.50 on the next tape line can only come from the
    // result.
    s.screen.keys("*2");
    s.screen.key(key::keypad_plus);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);

    // While typing, the number stands as entered, with the last cell blank. Results have two
    // decimals and fill it.
    EXPECT_EQ(display(s.shot(0)), "      12.5 ") << s.dump();
    const Shown& sum = s.shot(1);
    EXPECT_EQ(tape(sum, 0), "     12.50 +");
    EXPECT_EQ(tape(sum, 1), "      3.00  ");
    EXPECT_EQ(tape(sum, 2), "----------  ");
    EXPECT_EQ(tape(sum, 3), "     15.50 =");
    EXPECT_EQ(display(sum), "      15.50");
    // The last button pressed is highlighted, the one before it not.
    EXPECT_EQ(sum.at(button_row(3), button_col(4)).attr, 0x4F);
    EXPECT_EQ(sum.at(button_row(2), button_col(0)).attr, 0x1F);
    // The result goes on into the next calculation.
    const Shown& more = s.shot(2);
    EXPECT_EQ(tape(more, 4), "     15.50 *");
    EXPECT_EQ(tape(more, 5), "      2.00 +");
    EXPECT_EQ(display(more), "      31.00");
}

TEST(calculator, clicked_buttons_act_like_typed_ones)
{
    Scenario s(24, 80);
    s.screen.keys("j");
    s.screen.click(button_row(1), button_col(1));  // 7
    s.screen.click(button_row(2), button_col(0));  // +
    s.screen.click(button_row(0), button_col(1));  // 2
    s.screen.click(button_row(3), button_col(4));  // =
    s.screen.snapshot();
    s.screen.keys("12");
    // Row 11 lies between the button rows 10 and 12, so the click meets no button.
    s.screen.click(button_row(0) + 1, button_col(2));  // beside the buttons: Home
    // The first sum took four tape lines, its rule included, so this number lands on shown row 4.
    s.screen.keys("3+");
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);

    const Shown& sum = s.shot(0);
    EXPECT_EQ(tape(sum, 0), "      7.00 +") << s.dump();
    EXPECT_EQ(tape(sum, 1), "      2.00  ");
    EXPECT_EQ(tape(sum, 3), "      9.00 =");
    EXPECT_EQ(display(sum), "       9.00");
    // The count covers the whole run, so the click beside the buttons must not beep either.
    EXPECT_EQ(s.screen.bells, 0);
    // Home put the cursor before 12, so 3 went in front of it.
    EXPECT_EQ(tape(s.shot(1), 4), "    312.00 +");
}

TEST(calculator, the_81st_tape_line_clears_the_tape_and_goes_to_its_first_row)
{
    Scenario s(24, 80);
    s.screen.keys("j");
    // Each "1+" adds one tape line, with the number typed and not the running total.
    for (int i = 0; i < 80; ++i) s.screen.keys("1+");
    s.screen.snapshot();
    s.screen.keys("5+");
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);

    // Full: the last 13 of 80 lines, the 80th at the bottom.
    EXPECT_EQ(tape(s.shot(0), 12), "      1.00 +") << s.dump();
    const Shown& cleared = s.shot(1);
    EXPECT_EQ(tape(cleared, 0), "      5.00 +");
    // The twelve rows below must be blank: the old lines are gone, not scrolled up.
    for (int r = 1; r < 13; ++r) EXPECT_EQ(tape(cleared, r), std::string(12, ' ')) << r;
}

TEST(calculator, the_tape_keys_scroll_it_and_pgdn_stops_at_the_last_13_lines)
{
    Scenario s(24, 80);
    s.screen.keys("j");
    // Line i of the tape holds the number i, so the first shown row tells how far it is scrolled.
    for (int i = 1; i <= 20; ++i) s.screen.keys(std::to_string(i) + "+");
    s.screen.snapshot();  // 0: the last line at the bottom
    s.screen.key(key::ctrl_pgup);
    s.screen.snapshot();  // 1: the first 13
    // Row 10, column 30 is inside the tape window.
    s.screen.mouse(key::wheel_down, 10, 30);
    s.screen.snapshot();  // 2: one further
    s.screen.key(key::pgdn);
    s.screen.snapshot();  // 3: the last 13
    s.screen.key(key::pgdn);
    s.screen.key(key::down);
    s.screen.snapshot();  // 4: no further
    s.screen.key(key::up);
    s.screen.snapshot();  // 5: one back
    EXPECT_EQ(s.run(), -1);

    EXPECT_EQ(tape(s.shot(0), 12), "     20.00 +") << s.dump();
    EXPECT_EQ(tape(s.shot(1), 0), "      1.00 +");
    EXPECT_EQ(tape(s.shot(2), 0), "      2.00 +");
    // Shot 4 must equal shot 3: PgDn and Down at the end move nothing.
    for (size_t i : {3u, 4u}) {
        EXPECT_EQ(tape(s.shot(i), 0), "      8.00 +") << i;
        EXPECT_EQ(tape(s.shot(i), 12), "     20.00 +") << i;
    }
    EXPECT_EQ(tape(s.shot(5), 0), "      7.00 +");
    // Scroll keys pressed at the end of the tape are not refused, so they stay silent.
    EXPECT_EQ(s.screen.bells, 0);
}

TEST(calculator, keys_that_are_not_buttons_editing_or_tape_keys_beep)
{
    Scenario s(24, 80);
    // The 5 is a button and silent. The three beeps come from x, F2 and the right click.
    s.screen.keys("j5x");
    s.screen.key(key::f2);
    s.screen.right_click(12, 50);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    EXPECT_EQ(s.screen.bells, 3);
    // Still open: the right button does not close it.
    EXPECT_EQ(s.shot(0).text(5, 44, 10), "Calculator") << s.dump();
}

TEST(calculator, every_opening_starts_a_fresh_tape)
{
    Scenario s(24, 80);
    s.screen.keys("j5+");
    s.screen.key(key::esc);
    s.screen.keys("j");
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    // A tape kept from the first opening would show "5.00 +" in this row.
    EXPECT_EQ(tape(s.shot(0), 0), std::string(12, ' ')) << s.dump();
    EXPECT_EQ(display(s.shot(0)), "           ");
}

TEST(calculator, a_dragged_calculator_takes_clicks_where_it_is_now)
{
    Scenario s(24, 80);
    s.screen.keys("j");
    // Its top border is the handle: 2 rows up, 15 columns right.
    s.screen.mouse(key::mouse_left_press, 5, 45);
    s.screen.move_to(3, 60);
    s.screen.mouse(key::mouse_left_release, 3, 60);
    // The 7 was at row 12, column 46 and is now at row 10, column 61, which is outside the
    // window's old place.
    s.screen.click(button_row(1) - 2, button_col(1) + 15);  // 7
    s.screen.keys("+");
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    EXPECT_EQ(s.shot(0).text(3, 59, 10), "Calculator") << s.dump();
    // Only the Calculator was dragged, so the tape is read at its usual place.
    EXPECT_EQ(tape(s.shot(0), 0), "      7.00 +");
}

}  // namespace
}  // namespace koz::test
