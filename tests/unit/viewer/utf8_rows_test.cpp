// The line builder in UTF-8 text mode, as the rows reach the screen: valid
// sequences one character in one cell (two for wide ones), other bytes their
// CP437 glyphs, a sequence across the 4 096-byte block, tabs, wrap, the
// offset and the fold counted in cells, a character cut in half shown as '?'.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ui/memory/memory_backend.h"
#include "ui/toolkit.h"
#include "viewer/viewer.h"
#include "viewer_fixture.h"

namespace koz::viewer::test {
namespace {

struct Settings {
    bool utf8 = true;
    bool fixed = false;
    bool wrap = false;
    bool filter = false;
    int record_length = 0;
    int fold_start = 40, fold_end = 40;
    int horizontal_offset = 0;
    int width = 80;
    int max_line_length = 1500;
};

struct Case {
    const char* what;
    std::string bytes;
    Settings settings;
    std::vector<std::string> rows;  // as drawn, in UTF-8, trailing blanks left out
};

const std::string a4093 = std::string(4093, 'a');

const Case cases[] = {
    {"each valid sequence is one character in one cell", "Zażółć gęślą\nЖук", {}, {"Zażółć gęślą", "Жук«"}},
    {"a byte that is no part of a valid sequence shows its CP437 glyph", "a\xA9" "b\xC3(c\xF0\x9F\x98", {},
     {"a⌐b├(c≡ƒÿ«"}},
    {"overlong forms and surrogates are not valid", "\xC0\xAF\xED\xA0\x80", {}, {"└»φáÇ«"}},
    {"a wide character takes two cells", "日本語x", {}, {"日本語x«"}},
    {"a sequence that goes on past the 4 096-byte block", a4093 + "\n日本", {.max_line_length = 5000},
     {std::string(80, 'a'), "日本«"}},
    {"a sequence that starts at the block's last byte", a4093 + "a\n日本", {.max_line_length = 5000},
     {std::string(80, 'a'), "日本«"}},
    {"a tab after a wide character goes on to the next multiple of 8 cells", "日\tx\n日本語日本\ty", {},
     {"日      x", "日本語日本      y«"}},
    {"wrap: a wide character that does not fit starts the next row", "abcdefgh日本", {.wrap = true, .width = 10},
     {"abcdefgh", "日本«"}},
    {"the horizontal offset counts cells and cuts a wide character in half", "日本x", {.horizontal_offset = 1},
     {"?本x«"}},
    {"the fold counts cells: what it cuts of a wide character shows ?", "日本語", {.fold_start = 1, .fold_end = 3},
     {"?▐?語«"}},
    {"a wide character the row's end cuts shows ?", "abcd日", {.width = 5}, {"abcd?"}},
    {"a character with no width of its own is the middle dot", "e\xCC\x81x\xE2\x80\x8By", {}, {"e·x·y«"}},
    {"the filter keeps characters and turns control bytes to dots", "ż\x01\x7F" "a", {.filter = true}, {"ż..a."}},
    {"a sequence the record would cut is bytes", "ab日cd", {.record_length = 4}, {"abµù", "Ñcd"}},
    {"fixed mode shows bytes", "日", {.fixed = true}, {"µùÑ"}},
    {"off, the mode shows bytes in variable mode too", "日\n", {.utf8 = false}, {"µùÑ«"}},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class Utf8Rows : public testing::TestWithParam<Case> {};

TEST_P(Utf8Rows, draws_the_rows_of_its_case)
{
    const Case& c = GetParam();
    const Settings& s = c.settings;
    const int screen_rows = 4;
    ui::MemoryBackend display(screen_rows, s.width);
    ASSERT_TRUE(ui::init(display));
    ASSERT_NE(open_viewer_window(), 0);
    Viewed viewed(c.bytes, s.width, screen_rows);
    ViewerState& v = viewed.v;
    v.window = ui::window_active();
    v.utf8_mode = s.utf8;
    v.fixed_mode = s.fixed;
    v.wrap = s.wrap;
    v.unprintables_filter = s.filter;
    v.record_length = s.record_length;
    v.fold_start = s.fold_start;
    v.fold_end = s.fold_end;
    v.horizontal_offset = s.horizontal_offset;
    v.max_line_length = s.max_line_length;
    redisplay(v);
    ui::flush(true);
    for (size_t i = 0; i < c.rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(v.row.image.size(), size_t(s.width));
        std::string row = display.shown().row_utf8(int(i));
        while (!row.empty() && row.back() == ' ') row.pop_back();
        EXPECT_EQ(row, c.rows[i]) << c.what;
    }
    ui::shutdown();
}

// The case's sentence as the test's name.
std::string name_of(const testing::TestParamInfo<Case>& info) { return case_name(info.param.what); }

INSTANTIATE_TEST_SUITE_P(cases, Utf8Rows, testing::ValuesIn(cases), name_of);

TEST(utf8_rows, line_bytes_offsets_and_the_stream_stay_bytes)
{
    // Two-byte characters: the line byte count, the end of the line and the
    // next row's start are byte positions.
    Viewed viewed("żółw\nx", 80);
    viewed.v.utf8_mode = true;
    viewed.rows(1);
    EXPECT_EQ(viewed.v.row.line_bytes, 8);  // three two-byte characters, w and the LF
    EXPECT_EQ(viewed.v.stream_position, 8);
    // Across the block: the character's bytes are taken once, through the refill.
    Viewed across(a4093 + "\n日本", 80);
    across.v.utf8_mode = true;
    across.v.max_line_length = 5000;
    across.rows(2);
    EXPECT_EQ(across.v.stream_position, int64_t(a4093.size() + 1 + 6));
}

}  // namespace
}  // namespace koz::viewer::test
