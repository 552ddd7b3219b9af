// Host characters in the toolkit's cells: their widths, texts cut in
// columns, and two-column characters kept whole or shown as '?' when cut.
#include <clocale>
#include <cwchar>

#include "toolkit_fixture.h"
#include "ui/glyph_text.h"

namespace koz::ui::test {
namespace {

using GlyphsTest = ToolkitTest;

// What the terminals here draw: the C library's widths in C.UTF-8. A
// character it cannot print (-1: controls, unassigned code points) may be
// drawn in one column or not at all, never in two: the terminal backend
// shows those as '?' itself.
TEST(GlyphColumns, every_character_takes_the_columns_wcwidth_gives_it_in_c_utf8)
{
    ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
    int differ = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) {
            EXPECT_EQ(glyph_columns(c), 0);
            continue;
        }
        const int expected = ::wcwidth(wchar_t(c));
        const int mine = glyph_columns(c);
        const bool agrees = expected < 0 ? mine <= 1 : mine == expected;
        if (!agrees && ++differ <= 10) ADD_FAILURE() << std::hex << "U+" << uint32_t(c) << ": " << mine << " columns, wcwidth " << expected;
    }
    EXPECT_EQ(differ, 0);
    std::setlocale(LC_ALL, "C");
}

TEST(GlyphColumns, the_characters_of_names_here)
{
    struct Case {
        char32_t ch;
        int columns;
    };
    const Case cases[] = {
        {U'A', 1},     {U'ж', 1},      {U'ł', 1},      {U'ą', 1},       {U'é', 1},
        {U'日', 2},    {U'한', 2},     {U'ｶ', 1},      {U'Ａ', 2},      {0x1F600, 2},  // 😀
        {0x0301, 0},   {0x200B, 0},    {0x202E, 0},    {0xFEFF, 0},     {0x07, 0},
        {0x85, 0},     {0x2028, 0},    {0xD800, 0},    {0x110000, 0},   {0x20000, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(glyph_columns(c.ch), c.columns) << std::hex << uint32_t(c.ch);
}

// "日本x": three characters, five columns.
GlyphText japanese_x() { return GlyphText("??x", U"日本\0"); }

TEST(GlyphTextTest, texts_are_measured_cut_padded_and_kept_at_their_end_in_columns)
{
    EXPECT_EQ(japanese_x().columns(), 5);
    EXPECT_EQ(GlyphText("plain").columns(), 5);

    struct Case {
        int columns;
        std::string text;
        std::u32string glyphs;
    };
    const Case fits[] = {
        {7, "??x  ", std::u32string(U"日本\0\0\0", 5)},
        {5, "??x", std::u32string(U"日本\0", 3)},
        {4, "??", U"日本"},
        {3, "??", std::u32string(U"日\0", 2)},  // 本 halved: its first column is '?'
        {1, "?", std::u32string(1, 0)},
        {0, "", U""},
    };
    auto check = [](const Case& c, void (GlyphText::*cut)(int)) {
        GlyphText t = japanese_x();
        (t.*cut)(c.columns);
        EXPECT_EQ(t.text, c.text) << c.columns;
        EXPECT_EQ(t.glyphs, c.glyphs) << c.columns;
        EXPECT_EQ(t.columns(), c.columns);
    };
    for (const Case& c : fits) check(c, &GlyphText::fit);
    const Case lasts[] = {
        {5, "??x", std::u32string(U"日本\0", 3)},
        {4, "??x", std::u32string(U"\0本\0", 3)},  // 日 halved at the start
        {3, "?x", std::u32string(U"本\0", 2)},
        {1, "x", std::u32string(1, 0)},
    };
    for (const Case& c : lasts) check(c, &GlyphText::keep_last);

    GlyphText plain("abc");
    plain.fit(5);
    EXPECT_EQ(plain.text, "abc  ");
    EXPECT_TRUE(plain.glyphs.empty());
    plain.append("?", U"ж");
    plain.append(2, '-');
    EXPECT_EQ(plain.text, "abc  ?--");
    EXPECT_EQ(plain.glyphs, std::u32string(U"\0\0\0\0\0ж\0\0", 8));
}

TEST_F(GlyphsTest, host_characters_are_drawn_beside_their_stand_ins_and_wide_ones_take_two_cells)
{
    window_open(0, 0, 24, 79, border_none, 0x07, 0x07);
    print_at(2, 3, 0x1E, "a??b?", std::u32string(U"\0日ж\0\u0301", 5));
    flush(true);
    const auto& shown = display.shown();
    EXPECT_EQ(shown.utf8(2, 3, 6), "a日жb?");  // the lone combining mark cannot stand alone
    EXPECT_EQ(shown.at(2, 4), (Cell{'?', 0x1E, U'日'}));
    EXPECT_EQ(shown.at(2, 5), (Cell{'?', 0x1E, Cell::wide_tail}));
    EXPECT_EQ(shown.at(2, 6), (Cell{'?', 0x1E, U'ж'}));
    EXPECT_EQ(shown.at(2, 8), (Cell{'?', 0x1E}));
    EXPECT_EQ(shown.text(2, 3, 6), "a???b?");  // the CP437 bytes the logic reads

    // A wide character whose second half would leave the window shows '?'.
    print_at(3, 78, 0x07, "x?", std::u32string_view(U"\0日", 2));
    flush(true);
    EXPECT_EQ(shown.utf8(3, 77, 3), " x?");
    EXPECT_EQ(shown.at(3, 79).glyph, 0u);
}

TEST_F(GlyphsTest, a_pair_overwritten_in_half_or_cut_by_a_window_shows_what_is_left_as_a_question_mark)
{
    window_open(0, 0, 24, 79, border_none, 0x07, 0x07);
    print_at(1, 10, 0x07, "???", U"日本語");  // columns 10 to 15
    print_at(1, 11, 0x07, "x");               // the second half of 日
    print_at(1, 14, 0x07, "y");               // the first half of 語
    flush(true);
    EXPECT_EQ(display.shown().utf8(1, 10, 6), "?x本y?");

    print_at(2, 10, 0x07, "???", U"日本語");
    // A window whose left edge falls on 本's second half, and one whose
    // right edge falls on 語's first half.
    const WindowHandle over = window_open(2, 13, 2, 14, border_none, 0x70, 0x70);
    flush(true);
    EXPECT_EQ(display.shown().utf8(2, 10, 6), "日?  ?");
    window_close(over);
    flush(true);
    EXPECT_EQ(display.shown().utf8(2, 10, 6), "日本語");  // whole again once it is gone
    for (int c = 10; c < 16; ++c) EXPECT_EQ(display.shown().at(2, c), screen_cell(2, c));
}

TEST_F(GlyphsTest, a_scrolled_view_that_cuts_a_pair_shows_question_marks_at_its_edges)
{
    const WindowHandle w = window_open_virtual(1, 20, 5, 10, 5, 13, border_none, 0x07, 0x07);  // 4 columns shown
    print_at(0, 0, 0x07, "????", U"日本語字");
    flush(true);
    EXPECT_EQ(display.shown().utf8(5, 10, 4), "日本");
    window_view_from(w, 0, 1);
    flush(true);
    EXPECT_EQ(display.shown().utf8(5, 10, 4), "?本?");
}

TEST_F(GlyphsTest, monochrome_keeps_the_host_characters)
{
    window_open(0, 0, 24, 79, border_none, 0x17, 0x17);
    print_at(0, 0, 0x1E, "??", U"жł");
    set_monochrome(true);
    flush(true);
    EXPECT_TRUE(display.shown().monochrome);
    EXPECT_EQ(display.shown().utf8(0, 0, 2), "жł");
}

TEST_F(GlyphsTest, only_the_cells_that_changed_are_sent_also_around_a_cut_pair)
{
    window_open(0, 0, 24, 79, border_none, 0x07, 0x07);
    print_at(4, 20, 0x07, "??", U"日本");
    flush(true);
    print_at(4, 22, 0x07, "z");  // 本's first half: its second shows '?'
    flush(true);
    EXPECT_EQ(display.changed_cells(), 2);
    EXPECT_EQ(display.shown().utf8(4, 20, 4), "日z?");
}

}  // namespace
}  // namespace koz::ui::test
