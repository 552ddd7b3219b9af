// The movements over the top offset: the previous line start, line down past
// the end, page up's 1000-byte jump, the end in fixed mode, the form index.
#include <gtest/gtest.h>

#include <string>

#include "viewer_fixture.h"

namespace koz::viewer::test {
namespace {

struct LineStart {
    const char* bytes;
    int64_t top;
    int64_t expected;
};

TEST(movement, the_previous_line_start_is_found_for_every_line_end)
{
    const LineStart cases[] = {
        {"L1\nL2\nxyz\n", 6, 3},      // from a line start to the one before
        {"AB\r\nCD\r\nEF", 8, 4},     // CR LF is one line end
        {"AB\r\nCD\r\nEF", 4, 0},
        {"A\n\rB", 3, 0},             // so is LF CR
        {"AB\nCDEF", 5, 0},           // from inside a line: the line before it
        {"AB\rCD\rEF", 6, 3},         // lone CRs
        {"L1\nL2\nxyz\n", 1, 0},      // 1 or less: the start
        {"L1\nL2\nxyz\n", 99, 6},     // past the end: from the last byte
        {"\n\n\n\n", 3, 2},           // empty lines
    };
    for (const LineStart& c : cases) {
        SCOPED_TRACE(std::string(c.bytes) + " from " + std::to_string(c.top));
        Viewed viewed(c.bytes);
        viewed.v.top_offset = c.top;
        previous_line_start(viewed.v);
        EXPECT_EQ(viewed.v.top_offset, c.expected);
        EXPECT_FALSE(viewed.v.read_error);
    }
}

TEST(movement, line_down_past_the_end_starts_again_from_offset_0)
{
    // Fixed mode: the view shows the file from offset 0.
    Viewed fixed("0123456789", 4);
    fixed.v.fixed_mode = true;
    fixed.v.top_offset = 8;
    line_down(fixed.v, false);
    EXPECT_EQ(fixed.v.top_offset, 0);
    // Variable mode: the step consumes the first line, so the view shows the second.
    Viewed variable("one\ntwo\n");
    variable.v.top_offset = 8;
    line_down(variable.v, false);
    EXPECT_EQ(variable.v.top_offset, 4);
}

TEST(movement, line_steps_of_fixed_mode_and_record_lengths)
{
    Viewed viewed(std::string(1000, 'x'), 80);
    viewed.v.record_length = 80;
    viewed.v.top_offset = 200;
    line_up(viewed.v, false);
    EXPECT_EQ(viewed.v.top_offset, 120);
    line_up(viewed.v, false);
    line_up(viewed.v, false);
    EXPECT_EQ(viewed.v.top_offset, 0);  // not below 0
    viewed.v.record_length = 0;
    viewed.v.fixed_mode = viewed.v.hex_mode = true;
    viewed.v.top_offset = 100;
    line_down(viewed.v, false);
    EXPECT_EQ(viewed.v.top_offset, 140);  // W / 2 bytes in hexadecimal mode
}

TEST(movement, page_up_jumps_back_1000_bytes_and_then_to_a_line_start)
{
    // Lines of 99 characters and a LF.
    std::string lines;
    for (int i = 0; i < 100; ++i) lines += std::string(99, char('a' + i % 26)) + "\n";
    Viewed viewed(lines);
    viewed.v.top_offset = 5000;
    page_up(viewed.v);
    EXPECT_EQ(viewed.v.top_offset, 3900);
    viewed.v.top_offset = 1000;
    page_up(viewed.v);
    EXPECT_EQ(viewed.v.top_offset, 0);
}

TEST(movement, page_up_in_fixed_mode_and_with_a_record_length_goes_back_one_screen)
{
    Viewed viewed(std::string(100000, 'x'), 80, 25);
    viewed.v.fixed_mode = true;
    viewed.v.top_offset = 50000;
    page_up(viewed.v);
    EXPECT_EQ(viewed.v.top_offset, 50000 - 80 * 24);
    viewed.v.hex_mode = true;
    page_up(viewed.v);
    EXPECT_EQ(viewed.v.top_offset, 50000 - 80 * 24 - 40 * 8);
    viewed.v.fixed_mode = viewed.v.hex_mode = false;
    viewed.v.record_length = 10;
    viewed.v.form_index = 30;
    viewed.v.top_offset = 1000;
    page_up(viewed.v);
    EXPECT_EQ(viewed.v.top_offset, 1000 - 240);
    EXPECT_EQ(viewed.v.form_index, 30 - 24);
    viewed.v.top_offset = 100;
    page_up(viewed.v);
    EXPECT_EQ(viewed.v.top_offset, 0);
    EXPECT_EQ(viewed.v.form_index, 0);
}

TEST(movement, the_end_in_fixed_mode_is_2_and_two_rows_before_the_end)
{
    Viewed viewed(std::string(10000, 'x'), 80);
    viewed.v.fixed_mode = true;
    to_end(viewed.v);
    EXPECT_EQ(viewed.v.top_offset, 10000 - 2 - 2 * 80);
}

TEST(movement, the_end_in_variable_mode_shows_the_last_lines)
{
    Viewed viewed("L1\nL2\nL3\nxyz\n");
    to_end(viewed.v);
    EXPECT_EQ(viewed.v.top_offset, 3);  // L2, L3, xyz
}

TEST(movement, a_line_start_is_not_looked_for_beyond_a_long_stretch)
{
    // A line longer than the stretch looked back over: the step stops there.
    std::string bytes = "head\n" + std::string(size_t(longest_line_looked_for) + 100, 'x') + "\ntail";
    Viewed viewed(bytes);
    const int64_t from = int64_t(bytes.size()) - 4;
    viewed.v.top_offset = from;
    previous_line_start(viewed.v);
    EXPECT_EQ(viewed.v.top_offset, from - longest_line_looked_for);
}

TEST(movement, the_horizontal_offset_never_goes_below_0)
{
    Viewed viewed("abc");
    viewed.v.horizontal_offset = 5;
    horizontal_offset_down(viewed.v, 10);
    EXPECT_EQ(viewed.v.horizontal_offset, 0);
    horizontal_offset_up(viewed.v, 1);
    EXPECT_EQ(viewed.v.horizontal_offset, 1);
}

}  // namespace
}  // namespace koz::viewer::test
