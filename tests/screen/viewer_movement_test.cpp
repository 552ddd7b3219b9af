// Moving through the viewer with the keys of its table and by resting the
// pointer on an edge: the status line's top offset and the first row after
// each step.
#include <gtest/gtest.h>

#include <string>

#include "screen/viewer_fixture.h"

namespace koz::test {
namespace {

namespace key = ui::key;
using Shown = ui::MemoryBackend::Screen;

std::string status_for(const std::string& name, int64_t size, int64_t top, int horizontal = 0)
{
    return name + " " + std::to_string(size) + ":" + std::to_string(top) + ":+" + std::to_string(horizontal);
}

TEST(viewer_movement, each_key_moves_the_top_offset_as_its_rule_says)
{
    struct Step {
        uint16_t key;
        int64_t top;
        const char* first_row;
        int horizontal = 0;
    };
    const std::string text = numbered_lines(300);
    const int64_t size = int64_t(text.size());
    const Step steps[] = {
        {key::down, offset_of_line(2), "line 2"},
        {key::grey_down, offset_of_line(3), "line 3"},
        {key::pgdn, offset_of_line(27), "line 27"},
        {key::up, offset_of_line(26), "line 26"},
        {key::pgup, 0, "line 1"},  // less than 1000 bytes from the start
        // The last line ends with CR LF: file size - 2 is in the last line.
        {key::end, offset_of_line(299), "line 299"},
        // 1000 back is the start of line 199; the line start before it.
        {key::pgup, offset_of_line(198), "line 198"},
        {key::home, 0, "line 1"},
        {key::keypad_plus, 1, "ine 1"},
        {key::keypad_minus, 0, "line 1"},
        {key::keypad_minus, 0, "line 1"},
        {key::right, 0, "line 1"},           // the offset does not go below 0
        {key::left, 0, "", 10},              // Left shows columns further right
        {key::right, 0, "line 1"},
        {key::wheel_down, offset_of_line(2), "line 2"},
        {key::wheel_up, 0, "line 1"},
    };
    Scenario s;
    put_file(s, "LINES.TXT", text);
    s.screen.key(key::ins);
    for (const Step& step : steps) {
        s.screen.key(step.key);
        s.screen.snapshot();
    }
    EXPECT_EQ(s.run(), -1);
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        const Shown& shown = s.screen.snapshots().at(i);
        EXPECT_EQ(status_of(shown), status_for("LINES.TXT", size, steps[i].top, steps[i].horizontal)) << s.dump();
        EXPECT_EQ(row_of(shown, 0).substr(0, std::string(steps[i].first_row).size()), steps[i].first_row);
    }
}

TEST(viewer_movement, up_and_page_up_do_nothing_on_a_file_of_10_bytes_or_less)
{
    for (const std::string& text : {std::string("0123456\r\n9"), std::string("0123456\r\n9A")}) {
        SCOPED_TRACE(text.size());
        Scenario s;
        put_file(s, "TEN.TXT", text);
        s.screen.key(key::ins);
        s.screen.key(key::down);
        s.screen.key(key::up);
        s.screen.snapshot();
        s.screen.key(key::pgup);
        s.screen.snapshot();
        EXPECT_EQ(s.run(), -1);
        const int64_t expected = text.size() <= 10 ? 9 : 0;
        EXPECT_EQ(status_of(s.screen.snapshots().at(0)), status_for("TEN.TXT", int64_t(text.size()), expected));
        EXPECT_EQ(status_of(s.screen.snapshots().at(1)), status_for("TEN.TXT", int64_t(text.size()), expected));
    }
}

TEST(viewer_movement, line_down_past_the_end_reads_again_from_the_start)
{
    Scenario s;
    put_file(s, "TWO.TXT", "one\ntwo\n");
    s.screen.key(key::ins);
    s.screen.key(key::down);
    s.screen.key(key::down);
    s.screen.snapshot();
    s.screen.key(key::down);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    EXPECT_EQ(status_of(s.screen.snapshots().at(0)), "TWO.TXT 8:8:+0");
    EXPECT_EQ(row_of(s.screen.snapshots().at(0), 0), eof_mark);
    // The step consumes the first line again: the view shows the second.
    EXPECT_EQ(status_of(s.screen.snapshots().at(1)), "TWO.TXT 8:4:+0");
    EXPECT_EQ(row_of(s.screen.snapshots().at(1), 0), "two" + eof_mark);
}

TEST(viewer_movement, a_pointer_resting_on_an_edge_keeps_scrolling)
{
    struct Edge {
        const char* name;
        int row, col;
        int64_t top_moves;  // lines: + down, - up
        int horizontal_moves;
    };
    const Edge edges[] = {
        {"the top row", 0, 10, -1, 0},
        {"the second row", 1, 40, -1, 0},
        {"the status line", 24, 10, +1, 0},
        {"the left edge", 10, 1, 0, -1},
        {"the right edge", 10, 79, 0, +1},
        {"row 0, column 0 counts as no mouse", 0, 0, 0, 0},
        {"inside the window nothing moves", 10, 40, 0, 0},
    };
    for (const Edge& edge : edges) {
        SCOPED_TRACE(edge.name);
        Scenario s;
        put_file(s, "LINES.TXT", numbered_lines(200));
        s.screen.key(key::ins);
        for (int i = 0; i < 50; ++i) s.screen.key(key::down);  // line 51 at the top
        s.screen.key(key::left);                               // horizontal offset 10
        s.screen.move_to(edge.row, edge.col);
        s.screen.wait_ms(500);
        s.screen.snapshot();
        s.screen.move_to(10, 40);  // away from the edges: the view stays
        s.screen.wait_ms(500);
        s.screen.snapshot();
        EXPECT_EQ(s.run(), -1);
        const Shown& shown = s.screen.snapshots().at(0);
        const std::string status = status_of(shown);
        const size_t colon = status.find(':'), plus = status.find(":+");
        const int64_t top = std::stoll(status.substr(colon + 1, plus - colon - 1));
        const int horizontal = std::stoi(status.substr(plus + 2));
        // About one step each call of the idle handler (20 a second).
        const int64_t line = offset_of_line(51);
        if (edge.top_moves < 0) EXPECT_LE(top, offset_of_line(48)) << status;
        else if (edge.top_moves > 0) EXPECT_GE(top, offset_of_line(54)) << status;
        else EXPECT_EQ(top, line) << status;
        if (edge.horizontal_moves < 0) EXPECT_LE(horizontal, 7) << status;
        else if (edge.horizontal_moves > 0) EXPECT_GE(horizontal, 13) << status;
        else EXPECT_EQ(horizontal, 10) << status;
        EXPECT_EQ(status_of(s.screen.snapshots().at(1)), status);
    }
}

}  // namespace
}  // namespace koz::test
