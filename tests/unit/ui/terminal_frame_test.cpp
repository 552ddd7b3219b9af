// Writing frames for a terminal: only the runs the toolkit reports, reached
// by the cheapest move, colours set only where they change, one cursor
// command. Capabilities are spelled out so the bytes can be read.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ui/terminal/terminal_frame.h"

namespace koz::ui::terminal_detail {
namespace {

std::string expand(const std::string& cap, int p1, int p2)
{
    char out[64];
    std::snprintf(out, sizeof out, cap.c_str(), p1, p2);
    return out;
}

TerminalCaps readable_caps()
{
    TerminalCaps caps;
    caps.cursor_address = "<%d,%d>";
    caps.column_forward = "<+%d>";
    caps.foreground = "{f%d}";
    caps.background = "{b%d}";
    caps.attributes_off = "{0}";
    caps.bold = "{B}";
    caps.reverse = "{R}";
    caps.cursor_invisible = "{hide}";
    caps.cursor_visible = "{show}";
    caps.expand = expand;
    return caps;
}

struct Screen {
    int rows, cols;
    std::vector<Cell> cells;
    Screen(int rows, int cols, uint8_t attr = 0x07) : rows(rows), cols(cols), cells(size_t(rows) * cols, {' ', attr}) {}
    void text(int row, int col, const std::string& s, uint8_t attr)
    {
        for (size_t i = 0; i < s.size(); ++i) cells[size_t(row) * cols + col + i] = {uint8_t(s[i]), attr};
    }
};

class FrameWriterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        palette.setup(16);
        writer.set_caps(readable_caps());
    }
    std::string write(const Screen& screen, std::vector<ui::Run> runs, bool all, CursorState cursor = {})
    {
        Frame frame;
        frame.cells = screen.cells.data();
        frame.rows = screen.rows;
        frame.cols = screen.cols;
        frame.changed = runs;
        frame.all = all;
        frame.cursor = cursor;
        std::string out;
        writer.write(frame, screen.rows, screen.cols, palette, all, out);
        return out;
    }
    Palette palette;
    FrameWriter writer;
};

// DOS 0x07 is ANSI 7 on 0, 0x1F is 15 on 4 (blue), 0x0A is 10 on 0.
TEST_F(FrameWriterTest, a_whole_frame_writes_every_cell_once_with_colours_only_where_they_change)
{
    Screen screen(2, 4);
    screen.text(0, 0, "ab", 0x1F);
    screen.text(1, 2, "cd", 0x0A);
    EXPECT_EQ(write(screen, {}, true), "<0,0>{0}{f15}{b4}ab{f7}{b0}  \r\n  {f10}cd{hide}");
    // Nothing changed: not a byte, the cursor already hidden.
    EXPECT_EQ(write(screen, {}, false), "");
}

TEST_F(FrameWriterTest, only_the_reported_runs_are_written_and_gaps_take_the_cheapest_way)
{
    Screen screen(3, 40);
    write(screen, {}, true);
    struct Case {
        const char* name;
        std::vector<ui::Run> runs;
        std::string expected;
    };
    screen.text(1, 0, "x", 0x07);
    screen.text(1, 3, "y", 0x07);
    screen.text(1, 30, "z", 0x07);
    screen.text(2, 5, "w", 0x07);
    const Case cases[] = {
        // Two unchanged blanks in the same look are cheaper written again
        // than skipped; 26 are skipped with a move along the row.
        {"same row", {{1, 0, 1}, {1, 3, 1}, {1, 30, 1}}, "<1,0>x  y<+26>z"},
        {"next row", {{1, 30, 1}, {2, 5, 1}}, "<1,30>z<2,5>w"},
    };
    for (const Case& c : cases) EXPECT_EQ(write(screen, c.runs, false), c.expected) << c.name;
}

TEST_F(FrameWriterTest, a_blank_keeps_the_foreground_it_finds_and_attributes_go_off_all_at_once)
{
    Screen screen(1, 8);
    screen.text(0, 0, "a", 0x0E);   // yellow on black
    screen.text(0, 1, "  ", 0x07);  // blanks on black: any foreground will do
    screen.text(0, 3, "b", 0x0E);
    screen.text(0, 4, " ", 0x70);   // black on grey: another background
    EXPECT_EQ(write(screen, {}, true), "<0,0>{0}{f11}{b0}a  b{f0}{b7} {f7}{b0}   {hide}");

    palette.setup(8);  // bright foregrounds are bold, which only sgr0 takes off
    writer.forget();
    EXPECT_EQ(write(screen, {}, true), "<0,0>{0}{B}{f3}{b0}a  b{0}{f0}{b7} {f7}{b0}   {hide}");
}

TEST_F(FrameWriterTest, blanks_to_the_end_of_a_row_are_cleared_in_one_step_where_the_terminal_paints_them)
{
    struct Case {
        const char* name;
        bool back_color_erase;
        uint8_t tail_attr;
        int tail_from;  // the blanks start here; the row is 20 wide
        std::string expected;
    };
    const Case cases[] = {
        {"a long tail in the current background", true, 0x17, 2, "<0,0>{0}{f7}{b4}ab{el}"},
        {"another background for the tail", true, 0x70, 2, "<0,0>{0}{f7}{b4}ab{f0}{b7}{el}"},
        {"a background the terminal does not clear in", false, 0x17, 2,
         "<0,0>{0}{f7}{b4}ab                  "},
        {"a tail as short as the clearing", true, 0x17, 16, "<0,0>{0}{f7}{b4}abcdefghijklmnop    "},
    };
    for (const Case& c : cases) {
        TerminalCaps caps = readable_caps();
        caps.clear_to_end = "{el}";
        caps.back_color_erase = c.back_color_erase;
        writer.set_caps(caps);
        Screen screen(1, 20, c.tail_attr);
        screen.text(0, 0, std::string("abcdefghijklmnopqrst").substr(0, size_t(c.tail_from)), 0x17);
        EXPECT_EQ(write(screen, {{0, 0, 20}}, false), c.expected + "{hide}") << c.name;
    }
}

TEST_F(FrameWriterTest, a_cleared_row_leaves_the_cursor_where_the_blanks_begin)
{
    TerminalCaps caps = readable_caps();
    caps.clear_to_end = "{el}";
    caps.back_color_erase = true;
    writer.set_caps(caps);
    Screen screen(2, 20);
    screen.text(0, 0, "ab", 0x07);
    screen.text(1, 0, "c", 0x07);
    // After the clear the next row is reached with \r\n, as from column 2.
    EXPECT_EQ(write(screen, {}, true), "<0,0>{0}{f7}{b0}ab{el}\r\nc{el}{hide}");

    // A line grown shorter: its changed run ends in blanks that the row's
    // unchanged blanks go on from; one clear takes both.
    screen.text(0, 0, "abcdefghij", 0x07);
    write(screen, {}, true);
    screen.text(0, 2, "        ", 0x07);
    EXPECT_EQ(write(screen, {{0, 2, 8}}, false), "<0,2>{el}");
    screen.text(0, 2, "cd  ", 0x07);  // too few blanks in the run to be worth it
    EXPECT_EQ(write(screen, {{0, 2, 4}}, false), "cd  ");  // the cursor stayed at 0,2
}

TEST_F(FrameWriterTest, colour_and_attribute_sequences_of_the_ansi_kind_go_out_as_one)
{
    TerminalCaps caps = readable_caps();
    caps.foreground = "\033[3%dm";
    caps.background = "\033[4%dm";
    caps.bold = "\033[1m";
    caps.attributes_off = "\033(B\033[m";  // not plain SGR: kept apart
    writer.set_caps(caps);
    palette.setup(8);
    Screen screen(1, 2);
    screen.text(0, 0, "ab", 0x1F);
    EXPECT_EQ(write(screen, {}, true), "<0,0>\033(B\033[m\033[1;37;44mab{hide}");
}

TEST_F(FrameWriterTest, the_cursor_is_placed_and_shown_once)
{
    Screen screen(2, 10);
    write(screen, {}, true);
    EXPECT_EQ(write(screen, {}, false, {true, 1, 4}), "<1,4>{show}");
    EXPECT_EQ(write(screen, {}, false, {true, 1, 4}), "");
    screen.text(1, 4, "q", 0x07);
    // The glyph moves the cursor on; it is put back where it belongs.
    EXPECT_EQ(write(screen, {{1, 4, 1}}, false, {true, 1, 4}), "q<1,4>");
    EXPECT_EQ(write(screen, {}, false, {false, 1, 4}), "{hide}");
}

TEST_F(FrameWriterTest, the_last_column_is_left_by_address_or_a_line_feed_as_the_terminal_wraps)
{
    Screen screen(2, 3);
    struct Case {
        const char* name;
        bool auto_margins, newline_glitch;
        std::string expected;
    };
    const Case cases[] = {
        {"wraps with the next character", true, true, "<0,0>{0}{f7}{b0}   \r\n   {hide}"},
        {"stays on the last column", false, false, "<0,0>{0}{f7}{b0}   \r\n   {hide}"},
        // Wrapping at once, the last cell would scroll the screen: left out.
        {"wraps at once", true, false, "<0,0>{0}{f7}{b0}     {hide}"},
    };
    for (const Case& c : cases) {
        TerminalCaps caps = readable_caps();
        caps.auto_margins = c.auto_margins;
        caps.newline_glitch = c.newline_glitch;
        writer.set_caps(caps);
        EXPECT_EQ(write(screen, {}, true), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace koz::ui::terminal_detail
