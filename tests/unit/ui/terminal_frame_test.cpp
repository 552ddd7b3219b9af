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
    EXPECT_EQ(write(screen, {}, true), "<0,0>{0}{f15}{b4}ab{f7}{b0}  <1,0>  {f10}cd{hide}");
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

TEST_F(FrameWriterTest, after_the_last_column_the_next_cell_is_addressed_however_the_terminal_wraps)
{
    Screen screen(2, 3);
    struct Case {
        const char* name;
        bool auto_margins, newline_glitch;
        std::string expected;
    };
    const Case cases[] = {
        {"wraps with the next character", true, true, "<0,0>{0}{f7}{b0}   <1,0>   {hide}"},
        {"stays on the last column", false, false, "<0,0>{0}{f7}{b0}   <1,0>   {hide}"},
        // Wrapping at once, the last cell would scroll the screen: left out.
        {"wraps at once", true, false, "<0,0>{0}{f7}{b0}   <1,0>  {hide}"},
    };
    for (const Case& c : cases) {
        TerminalCaps caps = readable_caps();
        caps.auto_margins = c.auto_margins;
        caps.newline_glitch = c.newline_glitch;
        writer.set_caps(caps);
        EXPECT_EQ(write(screen, {}, true), c.expected) << c.name;
    }
    // With a way to insert a cell the last one is written beside it and
    // pushed into place.
    TerminalCaps caps = readable_caps();
    caps.newline_glitch = false;
    caps.insert_char = "{ins}";
    writer.set_caps(caps);
    screen.text(1, 1, "yz", 0x07);
    EXPECT_EQ(write(screen, {}, true), "<0,0>{0}{f7}{b0}   <1,0> y<1,1>z<1,1>{ins}y{hide}");
    // A cell written in the last column, then the first of the next row:
    // addressed, never reached by a line feed that trusts the wrap.
    writer.set_caps(readable_caps());
    write(screen, {}, true);
    screen.text(0, 2, "a", 0x07);
    EXPECT_EQ(write(screen, {{0, 2, 1}, {1, 0, 1}}, false), "<0,2>a<1,0> ");
}

// Host characters: a terminal whose locale shows Cyrillic in one column and
// CJK in two (as wcwidth says), nothing for controls and combining marks.
int test_width(char32_t ch)
{
    if (ch < 0x20 || (ch >= 0x7F && ch < 0xA0)) return -1;
    if (ch == 0x0301) return 0;
    if (ch >= 0x4E00 && ch <= 0x9FFF) return 2;
    return 1;
}

class HostGlyphTest : public FrameWriterTest {
protected:
    void SetUp() override
    {
        FrameWriterTest::SetUp();
        Glyphs glyphs;
        glyphs.setup(Charset{}, {}, test_width);
        writer.set_glyphs(glyphs);
    }
    static void host(Screen& screen, int row, int col, char32_t ch, bool wide = false)
    {
        Cell* cell = &screen.cells[size_t(row) * screen.cols + col];
        cell[0].ch = '?';
        cell[0].glyph = ch;
        if (wide) cell[1] = {'?', cell[0].attr, Cell::wide_tail};
    }
};

TEST_F(HostGlyphTest, a_cell_shows_its_host_character_in_the_columns_the_toolkit_gave_it_or_question_marks)
{
    Screen screen(1, 12);
    host(screen, 0, 0, U'Ж');
    host(screen, 0, 1, U'中', true);
    host(screen, 0, 3, U'中');          // given one column: the terminal needs two
    host(screen, 0, 4, U'ж', true);     // given two: the terminal shows it in one
    host(screen, 0, 6, 0x1B);           // never a control to the terminal
    host(screen, 0, 7, 0x0301);         // a combining mark takes no column of its own
    host(screen, 0, 8, 0x110000);       // no character at all
    screen.cells[9] = {'?', 0x07, Cell::wide_tail};  // a second half without its first
    EXPECT_EQ(write(screen, {{0, 0, 10}}, false), "<0,0>{0}{f7}{b0}\xD0\x96\xE4\xB8\xAD???????{hide}");
    // The cursor knows the wide character took two columns.
    EXPECT_EQ(write(screen, {}, false, {true, 0, 3}), "<0,3>{show}");
}

TEST_F(HostGlyphTest, a_run_that_cuts_a_wide_character_in_half_writes_it_whole)
{
    Screen screen(1, 10);
    write(screen, {}, true);
    host(screen, 0, 2, U'中', true);
    host(screen, 0, 6, U'文', true);
    EXPECT_EQ(write(screen, {{0, 3, 1}}, false), "<0,2>\xE4\xB8\xAD");           // starts on its second half
    EXPECT_EQ(write(screen, {{0, 5, 2}}, false), "  \xE6\x96\x87");  // ends on the first half; a blank rewritten to get there
    // The last two columns: written, and what follows is addressed afresh.
    host(screen, 0, 8, U'中', true);
    EXPECT_EQ(write(screen, {{0, 8, 2}}, false, {true, 0, 0}), "\xE4\xB8\xAD<0,0>{show}");
    // The bottom-right cells of a terminal that scrolls on its last cell stay.
    TerminalCaps caps = readable_caps();
    caps.newline_glitch = false;
    writer.set_caps(caps);
    EXPECT_EQ(write(screen, {{0, 8, 2}}, false), "{hide}");
}

TEST_F(HostGlyphTest, host_characters_are_not_written_again_to_move_along_the_row)
{
    Screen screen(1, 10);
    host(screen, 0, 1, U'Ж');
    write(screen, {}, true);
    screen.text(0, 0, "a", 0x07);
    screen.text(0, 2, "b", 0x07);
    EXPECT_EQ(write(screen, {{0, 0, 1}, {0, 2, 1}}, false), "<0,0>a<+1>b");
}

// An 8-bit terminal: ISO 8859-1 (no box characters) with a VT100's line
// drawing, and KOI8-R (its own box characters).
Charset latin1()
{
    Charset charset;
    charset.utf8 = false;
    for (int b = 0xA0; b < 0x100; ++b) charset.high_half[size_t(b - 0x80)] = char32_t(b);
    return charset;
}

TEST_F(FrameWriterTest, an_eight_bit_terminal_gets_its_own_bytes_line_drawing_and_the_nearest_ascii)
{
    TerminalCaps caps = readable_caps();
    caps.acs_on = "{acs}";
    caps.acs_off = "{/acs}";
    caps.attributes_off = "{0}{/acs}";
    writer.set_caps(caps);
    Glyphs glyphs;
    glyphs.setup(latin1(), "qqxxllkkmmjjaa", test_width);
    writer.set_glyphs(glyphs);
    Screen screen(1, 11);
    // é, ─, ═ (as the single line), │, ▒, ■ (no block in this acsc), ü, ☺, ä, α, °
    const char cp437[] = "\x82\xC4\xCD\xB3\xB1\xFE\x81\x01\x84\xE0\xF8";
    screen.text(0, 0, std::string(cp437, 11), 0x07);
    EXPECT_EQ(write(screen, {}, true), "<0,0>{0}{/acs}{f7}{b0}\xE9{acs}qqxa{/acs}#\xFCo\xE4" "a\xB0{hide}");
    // A host character: its byte where the set has it, else '?'.
    Cell* cells = screen.cells.data();
    cells[0].glyph = U'ß';
    cells[1].glyph = U'Ж';
    EXPECT_EQ(write(screen, {{0, 0, 2}}, false), "<0,0>\xDF?");
}

TEST_F(FrameWriterTest, the_alternate_character_set_is_set_only_where_it_changes_and_sgr0_is_known_to_end_it)
{
    TerminalCaps caps = readable_caps();
    caps.acs_on = "{acs}";
    caps.acs_off = "{/acs}";
    writer.set_caps(caps);
    Glyphs glyphs;
    glyphs.setup(latin1(), "qqxx", test_width);
    writer.set_glyphs(glyphs);
    Screen screen(1, 6);
    screen.text(0, 0, "\xC4\xC4", 0x07);
    screen.text(0, 2, "\xC4", 0x1F);  // another colour: sgr0 does not end the set here
    screen.text(0, 3, "ab", 0x07);
    EXPECT_EQ(write(screen, {}, true), "<0,0>{0}{f7}{b0}{acs}qq{f15}{b4}q{f7}{b0}{/acs}ab {hide}");
    // Nothing of the set is known after a forget: said again.
    writer.forget();
    EXPECT_EQ(write(screen, {{0, 3, 1}}, false), "<0,3>{0}{f7}{b0}{/acs}a{hide}");
}

TEST_F(FrameWriterTest, a_koi8_terminal_draws_boxes_with_its_own_characters)
{
    Charset koi8r;
    koi8r.utf8 = false;
    koi8r.high_half[0x80 - 0x80] = 0x2500;  // ─
    koi8r.high_half[0x81 - 0x80] = 0x2502;  // │
    koi8r.high_half[0xA0 - 0x80] = 0x2550;  // ═
    Glyphs glyphs;
    glyphs.setup(koi8r, "qqxx", test_width);
    EXPECT_FALSE(glyphs.uses_acs() && glyphs.of_byte(0xC4).acs);
    EXPECT_EQ(glyphs.of_byte(0xC4).text, "\x80");
    EXPECT_EQ(glyphs.of_byte(0xB3).text, "\x81");
    EXPECT_EQ(glyphs.of_byte(0xCD).text, "\xA0");
    EXPECT_TRUE(glyphs.of_byte(0xBA).acs);  // ║: this set lacks it, the line drawing has │
    // Every glyph goes out as one byte (one column), never a control.
    for (int b = 0; b < 256; ++b) {
        const std::string& text = glyphs.of_byte(uint8_t(b)).text;
        ASSERT_EQ(text.size(), 1u) << b;
        EXPECT_TRUE(uint8_t(text[0]) >= 0x20 && text[0] != 0x7F) << b;
    }
}

}  // namespace
}  // namespace koz::ui::terminal_detail
