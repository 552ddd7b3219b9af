// Marking on the file selection screen: Space (and F8), F10, and F4 after a
// command that processed the marked entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/file_screen_fixture.h"
#include "selection/screen.h"

namespace koz::test {
namespace {

namespace key = ui::key;
using Shown = ui::MemoryBackend::Screen;

// C:\MARK, sorted by extension: 0 ".", 1 "..", 2 SUB, 3 NOEXT, 4 F1.TXT,
// 5 F2.TXT, 6 F3.TXT, 7 F4.TXT on rows 2..9.
void make_mark_directory(const Scenario& s)
{
    use_utc();
    s.drives.dir.mkdir("C/MARK/SUB");
    make_file(s, "C/MARK/NOEXT", 50);
    // The sizes 100, 200, 300 and 400 (and 50 for NOEXT) let the panel's count and byte total tell
    // which files are marked: two files with 300 bytes can only be F1 and F2, two with 400 only F1
    // and F3.
    for (int i = 1; i <= 4; ++i) make_file(s, "C/MARK/F" + std::to_string(i) + ".TXT", size_t(100 * i));
}

// The glyph drawn between name and extension: 0xFE for a marked file, 0xF8 for one the last
// command processed. Each is a single byte, so it takes exactly one screen column.
const std::string fe = "\xFE", f8 = "\xF8";

// Builds the 21 columns expected for file Fi: 2 for the name, 6 blanks, 1 for the mark, 3 for TXT,
// 6 blanks and 3 for the size. The mark stands where an unmarked file shows its dot, so passing
// "." gives the unmarked row. The width only comes out right for one-digit i and three-digit
// sizes.
std::string file_row(int i, const std::string& mark)
{
    return "F" + std::to_string(i) + "      " + mark + "TXT      " + std::to_string(100 * i);
}

// What the status panel should show: the number of marked files, their total size, and whether the
// screen is in MultiFile mode.
struct Panel {
    int count;
    int64_t bytes;
    bool multi;
};

// Compares the last 14 of 80 columns on the panel's rows, padding included, so a longer number
// left behind by an earlier drawing fails the test too. The columns are fixed, which ties this
// helper to an 80-column screen.
void expect_panel(const Shown& shown, const Panel& p)
{
    EXPECT_EQ(shown.text(11, 66, 14), format_number(p.count));
    EXPECT_EQ(shown.text(12, 66, 14), format_number(p.bytes));
    EXPECT_EQ(shown.text(15, 66, 14), p.multi ? "     MultiFile" : "    SingleFile");
}

// Puts n Downs before the keys in then. The cursor starts on entry 0 in row 2, so downs(4) ends on
// entry 4, F1, in row 6.
std::vector<uint16_t> downs(int n, std::vector<uint16_t> then = {})
{
    std::vector<uint16_t> keys(size_t(n), key::down);
    keys.insert(keys.end(), then.begin(), then.end());
    return keys;
}

TEST(marking, space_toggles_the_mark_counts_it_and_steps_down)
{
    struct Case {
        const char* name;
        std::vector<uint16_t> keys;
        int row;          // the row to look at
        std::string text; // its first 21 characters
        Panel panel;
        int bar_row;
    };
    // Marking steps the cursor down, so the bar is expected one row below the file looked at. To
    // unmark, Up has to return first: Space on F1 moves to F2, Up goes back, and the second Space
    // clears F1 and ends on row 7 again. A directory takes no mark but is still stepped over, from
    // row 4 to 5. End reaches entry 7 in row 9, where no step is left.
    const Case cases[] = {
        {"Space marks a file", downs(4, {key::space}), 6, file_row(1, fe), {1, 100, true}, 7},
        {"F8 marks as Space does", downs(5, {key::f8}), 7, file_row(2, fe), {1, 200, true}, 8},
        {"two files", downs(4, {key::space, key::space}), 7, file_row(2, fe), {2, 300, true}, 8},
        {"Space again unmarks", downs(4, {key::space, key::up, key::space}), 6, file_row(1, "."), {0, 0, false}, 7},
        {"a name without extension", downs(3, {key::space}), 5, "NOEXT   " + fe + std::string(10, ' ') + "50", {1, 50, true}, 6},
        {"unmarked again shows a blank", downs(3, {key::space, key::up, key::space}), 5,
         "NOEXT" + std::string(14, ' ') + "50", {0, 0, false}, 6},
        {"a directory is left alone", downs(2, {key::space}), 4, "SUB             <DIR>", {0, 0, false}, 5},
        {"the last entry: the cursor stays", {key::end, key::space}, 9, file_row(4, fe), {1, 400, true}, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s;
        make_mark_directory(s);
        s.args = {"C:\\MARK"};
        for (uint16_t k : c.keys) s.screen.key(k);
        // The snapshot is queued like a key, so it shows the screen once all keys before it have
        // been handled. Nothing happens until run() plays the script.
        s.screen.snapshot();
        // The script ends without quitting the program, and run() reports that as -1.
        EXPECT_EQ(s.run(), -1);
        const Shown& shown = s.screen.snapshots().at(0);
        EXPECT_EQ(shown.text(c.row, 0, 21), c.text) << s.dump();
        expect_panel(shown, c.panel);
        EXPECT_EQ(bar_position(shown), (Position{c.bar_row, 0}));
    }
}

TEST(marking, f10_turns_every_file_mark_over_and_leaves_directories)
{
    Scenario s;
    make_mark_directory(s);
    s.args = {"C:\\MARK"};
    // The second Space leaves the bar on F3 in row 8, which is the position checked after F10.
    for (uint16_t k : downs(4, {key::space, key::space})) s.screen.key(k);  // F1 and F2
    s.screen.key(key::f10);
    s.screen.snapshot();
    s.screen.key(key::f10);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    const Shown& inverted = s.screen.snapshots().at(0);
    EXPECT_EQ(inverted.text(4, 0, 21), "SUB             <DIR>") << s.dump();
    EXPECT_EQ(inverted.text(5, 0, 21), "NOEXT   " + fe + std::string(10, ' ') + "50");
    EXPECT_EQ(inverted.text(6, 0, 21), file_row(1, "."));
    EXPECT_EQ(inverted.text(7, 0, 21), file_row(2, "."));
    EXPECT_EQ(inverted.text(8, 0, 21), file_row(3, fe));
    EXPECT_EQ(inverted.text(9, 0, 21), file_row(4, fe));
    // NOEXT, F3 and F4 are now marked: 50 + 300 + 400 = 750 bytes.
    expect_panel(inverted, {3, 750, true});
    // The cursor stays where it was (F3).
    EXPECT_EQ(bar_position(inverted), (Position{8, 0}));
    const Shown& back = s.screen.snapshots().at(1);
    EXPECT_EQ(back.text(5, 0, 21), "NOEXT" + std::string(14, ' ') + "50");
    EXPECT_EQ(back.text(6, 0, 21), file_row(1, fe));
    EXPECT_EQ(back.text(7, 0, 21), file_row(2, fe));
    EXPECT_EQ(back.text(8, 0, 21), file_row(3, "."));
    expect_panel(back, {2, 300, true});
}

TEST(marking, f10_with_nothing_marked_then_again_leaves_single_file_mode)
{
    Scenario s;
    make_mark_directory(s);
    s.args = {"C:\\MARK"};
    s.screen.key(key::f10);
    s.screen.snapshot();
    s.screen.key(key::f10);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    // All five files are marked, 50 + 100 + 200 + 300 + 400 = 1050 bytes; the directories add
    // nothing to the count.
    expect_panel(s.screen.snapshots().at(0), {5, 1050, true});
    EXPECT_EQ(s.screen.snapshots().at(0).text(2, 0, 21), ".               <DIR>");
    expect_panel(s.screen.snapshots().at(1), {0, 0, false});
}

// The cOmmd line runs once for each marked entry and unmarks it: the entries
// the user had marked come back with 0xF8 after the re-read, and F4 marks
// exactly those again.
TEST(marking, f4_marks_again_what_the_last_command_processed)
{
    Scenario s;
    make_mark_directory(s);
    s.args = {"C:\\MARK"};
    // Space on F1 already steps to F2, so a single Down is enough to reach F3.
    for (uint16_t k : downs(4, {key::space, key::down, key::space})) s.screen.key(k);  // F1 and F3
    s.screen.keys("o");
    s.screen.keys("true");
    s.screen.key(key::enter);
    for (int i = 0; i < 2; ++i) s.screen.key(key::f12);  // "** Press any key **" after each command
    s.screen.snapshot();
    s.screen.key(key::f4);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    const Shown& after = s.screen.snapshots().at(0);
    EXPECT_EQ(after.text(6, 0, 21), file_row(1, f8)) << s.dump();
    EXPECT_EQ(after.text(7, 0, 21), file_row(2, "."));
    EXPECT_EQ(after.text(8, 0, 21), file_row(3, f8));
    EXPECT_EQ(after.text(9, 0, 21), file_row(4, "."));
    // The 0xF8 entries are remembered but not marked: they count for nothing on the panel and the
    // mode is SingleFile again.
    expect_panel(after, {0, 0, false});
    const Shown& remarked = s.screen.snapshots().at(1);
    EXPECT_EQ(remarked.text(6, 0, 21), file_row(1, fe));
    EXPECT_EQ(remarked.text(7, 0, 21), file_row(2, "."));
    EXPECT_EQ(remarked.text(8, 0, 21), file_row(3, fe));
    EXPECT_EQ(remarked.text(9, 0, 21), file_row(4, "."));
    expect_panel(remarked, {2, 400, true});
    // The cursor was not moved by F4.
    EXPECT_EQ(bar_position(remarked), bar_position(after));
}

TEST(marking, a_command_on_the_current_entry_alone_leaves_no_trace)
{
    Scenario s;
    make_mark_directory(s);
    s.args = {"C:\\MARK"};
    // With no marks the command works on the entry under the bar, here entry 5, so it runs once
    // and one F12 is enough below.
    for (uint16_t k : downs(5)) s.screen.key(k);  // F2, nothing marked
    s.screen.keys("o");
    s.screen.keys("true");
    s.screen.key(key::enter);
    s.screen.key(key::f12);
    s.screen.snapshot();
    s.screen.key(key::f4);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    // Both snapshots must look alike: no 0xF8 after the command, and so nothing for F4 to mark.
    for (const Shown& shown : s.screen.snapshots()) {
        for (int i = 1; i <= 4; ++i) EXPECT_EQ(shown.text(5 + i, 0, 21), file_row(i, ".")) << s.dump();
        expect_panel(shown, {0, 0, false});
    }
}

}  // namespace
}  // namespace koz::test
