// The line builder over a table of byte strings and settings: line ends,
// tabs, wrap, the fold and the horizontal offset, fixed and hexadecimal
// rows, record lengths, the filter's page-break row, the end-of-file mark.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "viewer_fixture.h"

namespace koz::viewer::test {
namespace {

// Runs the line builder over a table and compares whole screen rows byte for byte. Each Case
// carries the file's bytes, the Settings and the rows expected; the parameterized test copies the
// settings into a fresh ViewerState, asks for as many rows as the case lists and compares them
// after padding. The single tests below the table look at what rows alone do not show: the
// hexadecimal digits, the byte count of a line, the number of block reads and the read error. The
// constants must stay above the table, because globals of one source file are initialized from top
// to bottom.
const std::string eof = "\xAE";
// These marks are strings and not chars, so that "AB" + eof joins them; adding a char to a literal
// would move a pointer.
const std::string fold = "\xDE";
const std::string dot = "\xFA";

// The table names only the fields a case changes, and the rest keep these defaults. Designated
// initializers must follow the order of declaration, so moving a field here can stop the table
// from compiling.
struct Settings {
    bool fixed = false;
    bool hex = false;
    int record_length = 0;
    bool wrap = false;
    EndOfLine end_of_line = EndOfLine::cr_or_lf;
    bool filter = false;
    bool tab_display = false;
    // Equal ends mean no fold: a case that leaves them at 40 shows no marker column.
    int fold_start = 40, fold_end = 40;
    int horizontal_offset = 0;
    int width = 80;
};

struct Case {
    const char* what;
    std::string bytes;
    Settings settings;
    std::vector<std::string> rows;  // each padded with blanks (dots in tab-display mode) to the width
};

std::string repeat(const std::string& part, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i) all += part;
    return all;
}

// The character at column c is the digit c % 10, so a row that starts or resumes at a wrong column
// usually shows it.
const std::string digits100 = repeat("0123456789", 10);

// Literals such as "A\x0C" "B" are split because B would otherwise be read as a further
// hexadecimal digit. Bytes that contain a NUL need their count, or the string would end there.
// With the fold from 40 to 50, 40 characters, one marker and 39 characters from column 50 on fill
// the 80 columns; with offset 35 only 5 characters remain before the marker. With record length 8,
// abc, the CR LF pair and defg count as 3 + 1 + 4, though they take 9 bytes.
const Case cases[] = {
    {"DOS lines show one row each; the last ends with the end-of-file mark", "AB\r\nCD\r\n", {},
     {"AB", "CD" + eof, eof}},
    {"a lone CR, a lone LF and an LF-CR pair each end a line", "A\rB\nC\n\rD", {}, {"A", "B", "C", "D" + eof}},
    {"with LF only a CR shows as its glyph", "A\rB\nC", {.end_of_line = EndOfLine::lf}, {"A\rB", "C" + eof}},
    {"with CR only an LF shows as its glyph", "A\nB\rC", {.end_of_line = EndOfLine::cr}, {"A\nB", "C" + eof}},
    {"a CR-LF pair is two lines when the setting is LF only", "A\r\nB", {.end_of_line = EndOfLine::lf},
     {"A\r", "B" + eof}},
    {"a tab at column 5 covers columns 5 to 7", "12345\tX", {}, {"12345   X" + eof}},
    {"a tab at column 8 covers columns 8 to 15", "12345678\tX", {}, {"12345678        X" + eof}},
    {"tab display: tab blocks, every line ends with the mark, dots after it", "A\tB\nC", {.tab_display = true},
     {padded("A\xB0\xB0\xB0\xB0\xB0\xB0\xB0" "B" + eof, 80, '\xFA'), padded("C" + eof, 80, '\xFA')}},
    {"NUL, ESC, BEL and BS show as dots, other control bytes as glyphs", std::string("\x00\x1B\x07\x08\x01\x1F", 6),
     {}, {dot + dot + dot + dot + "\x01\x1F" + eof}},
    {"wrap: a 200-character line takes rows of 79, 79 and 42", std::string(200, 'x') + "\n", {.wrap = true},
     {std::string(79, 'x'), std::string(79, 'x'), std::string(42, 'x') + eof}},
    {"without wrap the rest of a long line is not shown", std::string(100, 'x') + "\nY", {},
     {std::string(80, 'x'), "Y" + eof}},
    {"a fold from 40 to 50 is one marker column; column 50 shows at 41", digits100,
     {.fold_start = 40, .fold_end = 50}, {digits100.substr(0, 40) + fold + digits100.substr(50, 39)}},
    {"the horizontal offset hides the first columns", digits100 + "\n", {.horizontal_offset = 10},
     {digits100.substr(10, 80)}},
    {"fold columns count from the start of the line, whatever the offset", digits100,
     {.fold_start = 40, .fold_end = 50, .horizontal_offset = 35},
     {digits100.substr(35, 5) + fold + digits100.substr(50) + eof}},
    {"the end-of-file mark is hidden by the horizontal offset too", "AB", {.horizontal_offset = 5}, {"", ""}},
    {"an empty file shows the end-of-file mark on every row", "", {}, {eof, eof}},
    {"fixed mode: W bytes a row, line ends and tabs as dots", "AB\r\n\tC" + std::string(80, 'z'), {.fixed = true},
     {"AB" + dot + dot + dot + "C" + std::string(74, 'z'), std::string(6, 'z'), ""}},
    {"hexadecimal: 0x41 shows A, 0x0D a dot, two columns a byte", "A\r", {.fixed = true, .hex = true},
     {"A " + dot + " "}},
    {"hexadecimal: 40 bytes a row on 80 columns", std::string(41, 'q'), {.fixed = true, .hex = true},
     {repeat("q ", 40), "q "}},
    {"hexadecimal on an odd width holds W / 2 bytes and stays in the row", std::string(41, 'q'),
     {.fixed = true, .hex = true, .width = 81}, {padded(repeat("q ", 40), 81), padded("q ", 81)}},
    {"a record length of 8 shows every 8 bytes as a row, line ends included", "ab\ncd\tef\ngh",
     {.record_length = 8, .end_of_line = EndOfLine::lf}, {"ab\ncd\tef", "\ngh"}},
    {"with a record length a CR-LF pair counts as one byte", "abc\r\ndefgXY", {.record_length = 8},
     {"abc\rdefg", "XY"}},
    {"the filter ends a line at a form feed and shows the page-break row", "A\x0C" "B", {.filter = true},
     {"A", std::string(80, '~'), "B" + eof}},
    {"without the filter a form feed is a glyph", "A\x0C" "B", {}, {"A\x0C" "B" + eof}},
    {"in tab-display mode the filter shows no page-break row", "A\x0C" "B", {.filter = true, .tab_display = true},
     {padded("A\xAE", 80, '\xFA'), padded("B" + eof, 80, '\xFA')}},
    {"a narrow screen still gives rows of its width", "abcdef", {.fixed = true, .width = 4}, {"abcd", "ef  "}},
};

// GoogleTest finds this function through the namespace of Case, so it must stay beside it. Without
// it a failure would print the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class LineBuilder : public testing::TestWithParam<Case> {};

TEST_P(LineBuilder, builds_the_rows_of_its_case)
{
    const Case& c = GetParam();
    const Settings& s = c.settings;
    Viewed viewed(c.bytes, s.width);
    ViewerState& v = viewed.v;
    v.fixed_mode = s.fixed;
    v.hex_mode = s.hex;
    v.record_length = s.record_length;
    v.wrap = s.wrap;
    v.end_of_line = s.end_of_line;
    v.unprintables_filter = s.filter;
    if (s.tab_display) {
        v.tab_character = 0xB0;
        // This is the same byte as eof, which is why the expected rows of tab-display mode use eof
        // for the end of a line too.
        v.line_end_character = 0xAE;
    }
    v.fold_start = s.fold_start;
    v.fold_end = s.fold_end;
    v.horizontal_offset = s.horizontal_offset;
    // Rows beyond those the case lists are not built or checked, so a case that cares about what
    // follows must list it, if only as an empty string.
    const std::vector<std::string> rows = viewed.rows(int(c.rows.size()));
    for (size_t i = 0; i < c.rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        // The length is checked by itself, so a row of the wrong width is told apart from one with
        // wrong characters.
        EXPECT_EQ(rows[i].size(), size_t(s.width));
        EXPECT_EQ(rows[i], padded(c.rows[i], s.width)) << c.what;
    }
}

// The case's sentence as the test's name.
std::string name_of(const testing::TestParamInfo<Case>& info) { return case_name(info.param.what); }

INSTANTIATE_TEST_SUITE_P(cases, LineBuilder, testing::ValuesIn(cases), name_of);

TEST(line_builder, hexadecimal_rows_show_the_digits_above_the_bytes)
{
    Viewed viewed(std::string("A\r\x00\xFF", 4), 80);
    viewed.v.fixed_mode = viewed.v.hex_mode = true;
    // The returned row is not needed; the call is made to fill v.row, which the checks read.
    viewed.rows(1);
    // Byte i has its two digits at columns 2i and 2i + 1 and its character at column 2i below
    // them: 0xFF, byte 3, has digits at 6 and 7.
    EXPECT_EQ(viewed.v.row.hex, padded("410D00FF"));
    // Positions beyond the last byte of the file are blank.
    EXPECT_EQ(viewed.v.row.image, padded("A " + dot + " " + dot + " \xFF "));
}

TEST(line_builder, a_line_of_1500_characters_and_its_terminator_counts_more_than_1500_bytes)
{
    Viewed viewed(std::string(1500, 'x') + "\r\nnext", 80);
    viewed.rows(1);
    // The CR LF pair adds one to the count, not two: 1500 + 1 here, and 1499 + 1 for the shorter
    // line.
    EXPECT_EQ(viewed.v.row.line_bytes, 1501);
    Viewed shorter(std::string(1499, 'x') + "\r\nnext", 80);
    shorter.rows(1);
    EXPECT_EQ(shorter.v.row.line_bytes, 1500);
}

TEST(line_builder, a_cr_lf_pair_across_a_block_boundary_ends_one_line)
{
    // The block's last byte is only a look-ahead: CR at 4094, LF at 4095.
    const std::string bytes = std::string(4094, 'a') + "\r\nB";
    Viewed viewed(bytes, 80);
    // The limit is raised above the 4094 characters of the first line, so that the line reaches
    // its own end at the block boundary.
    viewed.v.max_line_length = 5000;
    const std::vector<std::string> rows = viewed.rows(2);
    EXPECT_EQ(rows[1], padded("B" + eof));
    // B is at 4096, just past the first block of bytes 0 to 4095, so the two rows take two reads.
    EXPECT_EQ(viewed.v.block_reads, 2);
    // CR as the block's very last byte is read again as the next block's first.
    Viewed later(std::string(4095, 'a') + "\r\nB", 80);
    later.v.max_line_length = 5000;
    EXPECT_EQ(later.rows(2)[1], padded("B" + eof));
}

TEST(line_builder, a_read_that_yields_nothing_is_a_read_error)
{
    // The file shrank after its size was taken.
    Viewed viewed("abc", 80);
    // Only the recorded size changes; the source still holds three bytes, so a read beyond them
    // returns nothing although the size promises more.
    viewed.v.file_size = 10000;
    viewed.rows(1);
    EXPECT_TRUE(viewed.v.read_error);
}

}  // namespace
}  // namespace koz::viewer::test
