// Form merge: the form file's name and lines, the overlay of form lines on
// data rows (repeating, labels over letters, the offset and the fold), and
// the form index through the movements.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "viewer/form_merge.h"
#include "viewer_fixture.h"

namespace koz::viewer::test {
namespace {

// Follows form merge from the text of a form file to the finished screen row. The file name and
// the splitting into lines are checked as plain functions from string to string. The overlay tests
// go through merged_rows, which puts the form lines straight into form_table, so they do not
// depend on form_lines. The last test drives one ViewerState through a chain of movements; each
// step starts from the form_index the step before it left, so the order of its steps is part of
// the test.
TEST(form_merge, the_form_file_is_the_name_cut_at_its_first_dot_with_frm)
{
    EXPECT_EQ(form_file_name("DATA.TXT"), "DATA.frm");
    EXPECT_EQ(form_file_name("a.b.c"), "a.frm");
    EXPECT_EQ(form_file_name("NOEXT"), "NOEXT.frm");
    // The first dot is the first character here, so nothing is left of the name and the extension
    // stands alone.
    EXPECT_EQ(form_file_name(".bashrc"), ".frm");
}

TEST(form_merge, form_lines_lose_their_line_end_and_long_lines_come_in_pieces)
{
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> lines;
    };
    std::string many;
    // The lines are numbered, so a dropped or shifted line shows up as well as a wrong count.
    for (int i = 0; i < 120; ++i) many += "form " + std::to_string(i + 1) + "\n";
    std::vector<std::string> first_99;
    for (int i = 0; i < 99; ++i) first_99.push_back("form " + std::to_string(i + 1));
    // A long line is split and not cut off: 300 characters give 253 and the remaining 47. Empty
    // text gives no lines at all, while a lone line end gives one empty line.
    const Case cases[] = {
        {"LF", "one\ntwo\n", {"one", "two"}},
        {"CR LF as a DOS text file has them", "one\r\ntwo\r\n", {"one", "two"}},
        {"empty lines", "\n\nx\n", {"", "", "x"}},
        {"the last line without a line end keeps its last character", "one\ntwo", {"one", "two"}},
        {"Ctrl-Z ends the text", "one\n\x1A" "two\n", {"one"}},
        {"a line of 300 comes as 253 and 47", std::string(300, 'x') + "\n",
         {std::string(253, 'x'), std::string(47, 'x')}},
        {"a 120-line form keeps its first 99 lines", many, first_99},
        {"nothing", "", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(form_lines(c.text), c.lines) << c.what;
}

// Rows of the data with form merge on and the form lines given.
std::vector<std::string> merged_rows(const std::string& data, const std::vector<std::string>& form, int count,
                                     const std::function<void(ViewerState&)>& settings = {})
{
    Viewed viewed(data);
    viewed.v.form_table = form;
    viewed.v.form_merge_mode = true;
    // The settings run last, so a test can change what was set above. An empty std::function must
    // be tested first, since calling it throws.
    if (settings) settings(viewed.v);
    return viewed.rows(count);
}

TEST(form_merge, three_form_lines_repeat_over_ten_data_lines)
{
    std::string data;
    for (int i = 1; i <= 10; ++i) data += "data " + std::to_string(i) + "\n";
    data += "after";  // no end-of-file mark on the ten rows
    const std::vector<std::string> rows =
        merged_rows(data, {"          form 1", "          form 2", "          form 3"}, 10);
    for (int r = 0; r < 10; ++r) {
        SCOPED_TRACE(r);
        std::string expected = "data " + std::to_string(r + 1);
        // The form text starts at column 10, behind ten blanks. "data 1" has 6 characters and gets
        // 4 blanks, "data 10" has 7 and gets 3.
        expected.resize(10, ' ');
        EXPECT_EQ(trimmed(rows[size_t(r)]), expected + "form " + std::to_string(r % 3 + 1));
    }
}

TEST(form_merge, labels_show_over_the_data_and_the_data_shows_through_the_blanks)
{
    // Name: covers A to E, its five blanks let F to J through, Age: covers K to N, and beyond the
    // form's end the data goes on from O.
    const std::vector<std::string> rows =
        merged_rows("ABCDEFGHIJKLMNOPQRSTUVWX\nafter", {"Name:     Age:"}, 1);
    EXPECT_EQ(trimmed(rows[0]), "Name:FGHIJAge:OPQRSTUVWX");
}

TEST(form_merge, the_form_starts_at_the_horizontal_offset_and_is_not_folded)
{
    // Without blanks in the form, nothing of the data row can show between its characters.
    const std::string form = "0123456789abcdefghijklmnopqrstuvwxyz";
    // The offset: the form from its column 5 on, over data hidden by the same offset.
    EXPECT_EQ(trimmed(merged_rows("\n", {form}, 1, [](ViewerState& v) { v.horizontal_offset = 5; })[0]),
              form.substr(5));
    // An offset inside the fold: the form from the column before the fold's end.
    EXPECT_EQ(trimmed(merged_rows("\n", {form}, 1, [](ViewerState& v) {
                  v.fold_start = 0;
                  // Offset 3 lies between 0 and 20, so the form starts at column 20 - 1 = 19.
                  v.fold_end = 20;
                  v.horizontal_offset = 3;
              })[0]),
              form.substr(19));
}

TEST(form_merge, the_form_index_follows_the_movements)
{
    std::string data;
    // The text comes to 792 bytes, less than the 1000 bytes a page up jumps back, so the last step
    // reaches offset 0 from wherever it starts.
    for (int i = 1; i <= 100; ++i) data += "data " + std::to_string(i) + "\n";
    Viewed viewed(data);
    ViewerState& v = viewed.v;
    v.form_table = {"1", "2", "3"};
    v.form_merge_mode = true;
    struct Step {
        const char* what;
        std::function<void(ViewerState&)> move;
        int form_index;
    };
    // The index wraps at three form lines: 2 + 24 = 26, and 26 % 3 = 2. From home a page of 24
    // rows is eight whole forms, so the index is 0 again; three steps up make -3, which is also 0,
    // and one more makes -1, which is 2.
    const Step steps[] = {
        {"line down: + 1", [](ViewerState& s) { line_down(s, true); }, 1},
        {"line down again", [](ViewerState& s) { line_down(s, true); }, 2},
        {"page down: the form line after the last of 24 rows", page_down, (2 + 24) % 3},
        {"line up: - 1", [](ViewerState& s) { line_up(s, true); }, 1},
        {"home: 0", to_start, 0},
        {"page down, three lines up: -3, which the display brings back to 0", [](ViewerState& s) {
             page_down(s);
             line_up(s, true);
             line_up(s, true);
             line_up(s, true);
         }, 0},
        {"line up once more: -1 is form line 3", [](ViewerState& s) { line_up(s, true); }, 2},
        {"page up to the start: 0", page_up, 0},
    };
    for (const Step& step : steps) {
        step.move(v);
        EXPECT_EQ(v.form_index, step.form_index) << step.what;
    }
}

}  // namespace
}  // namespace koz::viewer::test
