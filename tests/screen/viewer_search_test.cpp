// Search (Z) and get next (O) on the screen: the view goes to the line that
// holds the match, shown in attribute 0x0E, the status line shows the match
// + 1, O finds overlapping occurrences, a failed search shows the start, and
// Esc stops a search where the view was.
#include <gtest/gtest.h>

#include <string>

#include "screen/viewer_fixture.h"

namespace koz::test {
namespace {

namespace key = ui::key;
using Shown = ui::MemoryBackend::Screen;

TEST(viewer_search, z_finds_the_text_in_any_case_shows_its_line_and_highlights_it)
{
    Scenario s;
    const std::string text = numbered_lines(40) + "the Needle is here\r\n" + numbered_lines(40);
    put_file(s, "HAY.TXT", text);
    s.screen.key(key::ins);
    s.screen.key(key::left);  // horizontal offset 10: the search shows from column 0 again
    s.screen.keys("z");
    s.screen.snapshot();
    s.screen.keys("needle");
    s.screen.key(key::enter);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    const Shown& prompt = s.screen.snapshots().at(0);
    EXPECT_EQ(row_of(prompt, 24), "Search for  :") << s.dump();
    EXPECT_EQ(prompt.at(24, 20).attr, status_attr);
    const Shown& found = s.screen.snapshots().at(1);
    const int64_t match = offset_of_line(41) + 4;
    EXPECT_EQ(status_of(found), "HAY.TXT " + std::to_string(text.size()) + ":" + std::to_string(match + 1) + ":+0");
    EXPECT_EQ(row_of(found, 0), "the Needle is here");  // from the start of its line, offset 0
    for (int c = 0; c < 18; ++c) EXPECT_EQ(found.at(0, c).attr, c >= 4 && c < 10 ? match_attr : 0x07) << c;
    EXPECT_EQ(s.screen.bells, 1);
}

TEST(viewer_search, o_finds_the_next_occurrence_after_the_first_byte_of_the_last)
{
    Scenario s;
    put_file(s, "AAA.TXT", "xaaaa\nb\n");
    s.screen.key(key::ins);
    s.screen.keys("z");
    s.screen.keys("AA");
    s.screen.key(key::enter);
    s.screen.snapshot();
    for (int i = 0; i < 3; ++i) {
        s.screen.keys("o");
        s.screen.snapshot();
    }
    EXPECT_EQ(s.run(), -1);
    const auto& shots = s.screen.snapshots();
    EXPECT_EQ(status_of(shots[0]), "AAA.TXT 8:2:+0") << s.dump();
    EXPECT_EQ(status_of(shots[1]), "AAA.TXT 8:3:+0");  // overlapping: at 2
    EXPECT_EQ(status_of(shots[2]), "AAA.TXT 8:4:+0");
    // Not found any more: the start of the file, and 1 for the next search.
    EXPECT_EQ(status_of(shots[3]), "AAA.TXT 8:1:+0");
    EXPECT_EQ(row_of(shots[3], 0), "xaaaa");
    EXPECT_EQ(shots[3].at(0, 1).attr, 0x07);
    // The highlight is the row's first occurrence of the text.
    EXPECT_EQ(shots[2].at(0, 1).attr, match_attr);
    EXPECT_EQ(shots[2].at(0, 3).attr, 0x07);
}

TEST(viewer_search, in_hexadecimal_mode_the_match_is_highlighted_in_the_bytes_not_in_the_digits)
{
    Scenario s;
    put_file(s, "HEX.DAT", "A\x0A");
    s.screen.key(key::ins);
    s.screen.keys("h");
    s.screen.keys("z");
    s.screen.keys("a");
    s.screen.key(key::enter);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    const Shown& shown = s.screen.snapshots().at(0);
    EXPECT_EQ(row_of(shown, 1), "410A") << s.dump();
    EXPECT_EQ(shown.at(1, 3).attr, 0x07);
    EXPECT_EQ(shown.at(2, 0).attr, match_attr);
}

// The view on line 2 of a long file and a search started for a text it
// lacks: what the script gives next comes while the search runs.
void start_a_search_in_vain(Scenario& s)
{
    s.screen.polls_read_script = true;
    put_file(s, "LINES.TXT", numbered_lines(100));
    s.screen.key(key::ins);
    s.screen.key(key::down);
    s.screen.keys("z");
    s.screen.keys("absent");
    s.screen.key(key::enter);
}

TEST(viewer_search, esc_stops_a_search_and_the_view_stays_where_it_was)
{
    Scenario s;
    start_a_search_in_vain(s);
    s.screen.key(key::esc);
    s.screen.snapshot();
    s.screen.key(key::down);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    EXPECT_EQ(status_of(s.screen.snapshots().at(0)), "LINES.TXT 892:8:+0") << s.dump();
    EXPECT_EQ(row_of(s.screen.snapshots().at(0), 0), "line 2");
    // Esc stopped the search only: the viewer goes on.
    EXPECT_EQ(status_of(s.screen.snapshots().at(1)), "LINES.TXT 892:16:+0");
}

TEST(viewer_search, the_right_button_stops_a_search_as_esc_does_and_does_not_leave_the_viewer)
{
    Scenario s;
    start_a_search_in_vain(s);
    s.screen.right_click(5, 5);
    s.screen.wait_ms(1);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    EXPECT_EQ(status_of(s.screen.snapshots().at(0)), "LINES.TXT 892:8:+0") << s.dump();
    EXPECT_EQ(row_of(s.screen.snapshots().at(0), 0), "line 2");
}

}  // namespace
}  // namespace koz::test
