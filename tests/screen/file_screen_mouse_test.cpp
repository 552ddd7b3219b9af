// The mouse on the file selection screen: clicks on the title row, below the
// list, on the list, on the status panel and the legend, double-clicks, the
// right button and the wheel.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "screen/file_screen_fixture.h"

namespace koz::test {
namespace {

namespace key = ui::key;
using Shown = ui::MemoryBackend::Screen;

// The root of C holds N000.DAT .. N(count-1).DAT: a list index is the number in the name.
void make_many(const Scenario& s, int count)
{
    for (int i = 0; i < count; ++i) s.drives.dir.write("C/" + name_of(i) + ".DAT", "x");
}

// Reads the list index off the four characters under the bar, so "N023" gives 23. Any text not of
// that form, such as a directory name, gives -1, which matches no expected index.
int cursor_index(const Shown& shown)
{
    const std::string text = bar_text(shown, 4);
    return text.size() == 4 && text[0] == 'N' ? std::stoi(text.substr(1)) : -1;
}

// Row 2, column 0 is the first slot of the list, so the name there tells which entry the page
// starts with.
int top_index(const Shown& shown)
{
    const std::string text = shown.text(2, 0, 4);
    return text[0] == 'N' ? std::stoi(text.substr(1)) : -1;
}

// Width 22: three columns of 20, pages of 60; 250 entries.
TEST(mouse, clicks_page_up_page_down_and_move_the_cursor)
{
    struct Case {
        const char* name;
        std::function<void(ui::MemoryBackend&)> script;
        int cursor, top;
        const char* panel_row2;  // what the panel shows afterwards
    };
    // The heading in row 2 of the panel tells which of its two faces is up: the status or the
    // legend of letter commands.
    const char* status = "Files/Bytes   ";
    const char* letters = "Attr   B/W    ";
    // A click above or below the list turns a whole page wherever the cursor stands, while the
    // PgUp and PgDn keys first go to the edge of the page. Two PgDn give cursor 119 and top 60;
    // the title row then leads straight to 0 and 0. After one more Down the top is 61, and the
    // click gives 61 - 60 = 1. A click in the list counts 20 entries per column of 22: row 5,
    // column 25 is 1 * 20 + 3 = 23, and row 21, column 50 on the page from 60 is 60 + 2 * 20 + 19
    // = 119.
    const Case cases[] = {
        {"the title row pages up",
         [](ui::MemoryBackend& b) { b.key(key::pgdn); b.key(key::pgdn); b.click(0, 30); }, 0, 0, status},
        {"the top line pages up from inside the page",
         [](ui::MemoryBackend& b) { b.key(key::pgdn); b.key(key::pgdn); b.key(key::down); b.click(1, 5); }, 1, 1,
         status},
        {"below the list pages down",
         [](ui::MemoryBackend& b) { b.click(23, 10); }, 119, 60, status},
        {"the bottom line pages down from a later page",
         [](ui::MemoryBackend& b) { b.key(key::pgdn); b.key(key::pgdn); b.click(24, 64); }, 179, 120, status},
        {"a list entry becomes the cursor and the letter legend shows",
         [](ui::MemoryBackend& b) { b.click(5, 25); }, 23, 0, letters},
        {"a click on the first column", [](ui::MemoryBackend& b) { b.click(2, 0); }, 0, 0, letters},
        {"on a later page",
         [](ui::MemoryBackend& b) { b.key(key::pgdn); b.key(key::pgdn); b.click(21, 50); }, 119, 60, letters},
        {"the wheel moves the cursor",
         [](ui::MemoryBackend& b) {
             // Three notches down and one up give entry 2. The pointer rests on entry 3, so the
             // result also shows that the wheel moves the cursor from where it is and does not
             // pick the entry under the pointer.
             b.mouse(key::wheel_down, 5, 5);
             b.mouse(key::wheel_down, 5, 5);
             b.mouse(key::wheel_down, 5, 5);
             b.mouse(key::wheel_up, 5, 5);
         },
         2, 0, status},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s;
        make_many(s, 250);
        // This only fills the backend's queue; the events are handled in run().
        c.script(s.screen);
        s.screen.snapshot();
        EXPECT_EQ(s.run(), -1);
        const Shown& shown = s.screen.snapshots().at(0);
        EXPECT_EQ(cursor_index(shown), c.cursor) << s.dump();
        EXPECT_EQ(top_index(shown), c.top);
        EXPECT_EQ(shown.text(2, 66, 14), c.panel_row2);
    }
}

TEST(mouse, a_click_outside_the_columns_of_the_page_keeps_the_cursor_on_the_page)
{
    // 100 columns and width 22: three columns (0..65) and blank list area up to
    // column 84; width 13 on 80 columns: the separator at column 65.
    struct Case {
        int cols;
        const char* width_keys;
        int row, col;
    };
    // Plain slot arithmetic would give an entry just off the page: column 80 / 22 = 3 makes 3 * 20
    // + 3 = 63 on a page of 60, column 66 makes 60, and column 65 / 13 = 5 makes 5 * 20 + 3 = 103
    // on a page of 100. With 400 files those entries exist, so the click has to be turned down by
    // the bounds of the page and not by the length of the list.
    const Case cases[] = {{100, "", 5, 80}, {100, "", 2, 66}, {80, "www", 5, 65}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.col);
        Scenario s(25, c.cols);
        make_many(s, 400);
        s.screen.keys(c.width_keys);
        // Moves off entry 0, so that a cursor that was kept can be told from one that was reset.
        s.screen.key(key::down);
        s.screen.click(c.row, c.col);
        s.screen.snapshot();
        // One more Down must give 2 with the top still at 0; a cursor that had secretly gone off
        // the page would show here.
        s.screen.key(key::down);
        s.screen.snapshot();
        EXPECT_EQ(s.run(), -1);
        EXPECT_EQ(cursor_index(s.screen.snapshots().at(0)), 1) << s.dump();
        EXPECT_EQ(cursor_index(s.screen.snapshots().at(1)), 2);
        EXPECT_EQ(top_index(s.screen.snapshots().at(1)), 0);
    }
}

TEST(mouse, a_click_past_the_last_entry_keeps_the_cursor)
{
    Scenario s;
    make_many(s, 5);
    s.screen.key(key::down);
    // Row 15 in the first column is slot 13, inside the page but past the five entries.
    s.screen.click(15, 3);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    EXPECT_EQ(cursor_index(s.screen.snapshots().at(0)), 1) << s.dump();
}

// The list slots (row, column of the page) that show any cell in the Pointer
// colour, for width 22 on 80 columns: every list cell is looked at.
std::vector<Position> slots_with_bar(const Shown& shown)
{
    std::vector<Position> slots;
    // The list runs from row 2 to the row above the lower line, on 25 rows 2 to 21.
    for (int r = 2; r < shown.rows - 3; ++r) {
        for (int column = 0; column < 3; ++column) {
            bool bar = false;
            // Looks at all 22 cells of the slot, because a bar only partly erased must count as
            // well.
            for (int c = column * 22; c < column * 22 + 22; ++c) bar = bar || shown.at(r, c).attr == 0x5F;
            // Records the slot's left edge, the same form as the positions expected in the cases.
            if (bar) slots.push_back({r, column * 22});
        }
    }
    return slots;
}

// A click on the title row or below the list pages through PgUp or PgDn;
// the bar of the entry clicked before must go, in a one-page folder and on
// the last page of a longer one, and stay gone through Down and Up.
TEST(mouse, after_a_page_click_exactly_one_entry_shows_the_bar)
{
    struct Case {
        const char* name;
        int files;  // in C:\DIR, besides . and ..
        std::function<void(ui::MemoryBackend&)> script;
        Position bar;
        const char* name_under_bar;
    };
    // "." and ".." come first, so Nnnn is entry nnn + 2. With 10 files the last entry is 11, in
    // row 2 + 11 = 13. With 100 files it is entry 101; the last full page starts at 42, which
    // makes it slot 59: row 2 + 19 = 21, third column, 44.
    const Case cases[] = {
        {"title row, 102 entries", 100, [](ui::MemoryBackend& b) { b.click(5, 30); b.click(0, 30); }, {2, 0}, "."},
        {"top line, 102 entries", 100, [](ui::MemoryBackend& b) { b.click(9, 50); b.click(1, 5); }, {2, 0}, "."},
        {"below the list, one page", 10, [](ui::MemoryBackend& b) { b.click(4, 3); b.click(23, 10); }, {13, 0},
         "N009"},
        {"title row, one page", 10, [](ui::MemoryBackend& b) { b.click(6, 3); b.click(0, 3); }, {2, 0}, "."},
        {"below the list, last page", 100,
         [](ui::MemoryBackend& b) { b.key(key::end); b.click(10, 30); b.click(22, 30); }, {21, 44}, "N099"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s;
        s.drives.dir.mkdir("C/DIR");
        for (int i = 0; i < c.files; ++i) s.drives.dir.write("C/DIR/" + name_of(i) + ".DAT", "x");
        s.args = {"C:\\DIR"};
        c.script(s.screen);
        s.screen.snapshot();
        // Down and Up redraw the bar around the cursor, which would bring out a second bar left
        // over from the click. On the last entry Down has no effect and Up moves away, so
        // afterwards only the number of bars is checked, not the place.
        s.screen.key(key::down);
        s.screen.key(key::up);
        s.screen.snapshot();
        EXPECT_EQ(s.run(), -1);
        const Shown& clicked = s.screen.snapshots().at(0);
        // Comparing the whole list of slots checks both the place of the bar and that there is no
        // other.
        EXPECT_EQ(slots_with_bar(clicked), std::vector<Position>{c.bar}) << dump_of(clicked);
        EXPECT_EQ(bar_text(clicked, 4), c.name_under_bar);
        const Shown& moved = s.screen.snapshots().at(1);
        EXPECT_EQ(slots_with_bar(moved).size(), 1u) << dump_of(moved);
    }
}

TEST(mouse, double_click_on_a_directory_enters_it)
{
    Scenario s;
    // AAA takes row 2 and puts BBB in row 3. Its different content would give away a double-click
    // that entered the wrong directory.
    s.drives.dir.mkdir("C/AAA/INNER");
    s.drives.dir.mkdir("C/BBB");
    s.drives.dir.write("C/BBB/IN_B.TXT", "b");
    s.screen.double_click(3, 4);  // BBB
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    const Shown& shown = s.screen.snapshots().at(0);
    EXPECT_EQ(shown.text(0, 0, 7), "C:\\BBB ") << s.dump();
    // "." and ".." fill rows 2 and 3, so the file comes in row 4.
    EXPECT_EQ(shown.text(4, 0, 12), "IN_B    .TXT");
    EXPECT_EQ(bar_position(shown), (Position{2, 0}));
}

// Keys typed while the button of a double-click is still down are kept:
// they run after the click, in order.
TEST(mouse, keys_typed_before_a_double_click_is_let_go_follow_it)
{
    Scenario s;
    s.drives.dir.mkdir("C/AAA");
    s.drives.dir.mkdir("C/BBB");
    for (const char* name : {"C/BBB/B1.TXT", "C/BBB/B2.TXT", "C/BBB/B3.TXT"}) s.drives.dir.write(name, "b");
    s.screen.click(3, 4);  // BBB
    // The second press makes the double-click, but its release is held back until the Downs have
    // been queued, so they arrive in the middle of it.
    s.screen.mouse(key::mouse_left_press, 3, 4);
    s.screen.key(key::down);
    s.screen.key(key::down);
    s.screen.key(key::down);
    s.screen.mouse(key::mouse_left_release, 3, 4);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    const Shown& shown = s.screen.snapshots().at(0);
    EXPECT_EQ(shown.text(0, 0, 7), "C:\\BBB ") << s.dump();
    // Three Downs from "." pass ".." and B1 and stop on B2. Had they run before the directory was
    // entered, they would have moved the cursor in the root instead.
    EXPECT_EQ(bar_text(shown), "B2      .TXT");
}

TEST(mouse, the_panel_and_the_legend_turn_clicks_into_keys)
{
    struct Case {
        const char* name;
        std::function<void(ui::MemoryBackend&)> script;
        std::function<void(const Shown&)> check;
    };
    // Most scripts first click the status panel to bring up the letter legend, and the next click
    // then falls on the legend. Row 7 holds two commands, so the column decides: 67 is Keys and 76
    // is tgLcase. Each check looks for the visible effect of the key, such as lower-case names or
    // the title of a dialog.
    const Case cases[] = {
        {"the status panel opens the letter legend", [](ui::MemoryBackend& b) { b.click(10, 70); },
         [](const Shown& s) { EXPECT_EQ(s.text(2, 66, 14), "Attr   B/W    "); }},
        {"Keys on the legend goes back to the status panel",
         [](ui::MemoryBackend& b) { b.click(10, 70); b.click(7, 67); },
         [](const Shown& s) { EXPECT_EQ(s.text(2, 66, 14), "Files/Bytes   "); }},
        {"Width changes the width",
         [](ui::MemoryBackend& b) { b.click(10, 70); b.click(13, 68); },
         [](const Shown& s) { EXPECT_EQ(s.text(2, 21, 2), "  ") << "one column with details"; }},
        {"tgLcase on the right half",
         [](ui::MemoryBackend& b) { b.click(10, 70); b.click(7, 76); },
         [](const Shown& s) { EXPECT_EQ(s.text(3, 0, 4), "bbb "); }},
        {"6Sort opens the sort dialog",
         [](ui::MemoryBackend& b) { b.click(10, 70); b.click(18, 75); },
         [](const Shown& s) { EXPECT_EQ(s.text(3, 3, 9), "Sort by :"); }},
        {"7Drive opens the drive list",
         [](ui::MemoryBackend& b) { b.click(10, 70); b.click(19, 67); },
         [](const Shown& s) { EXPECT_EQ(s.text(1, 2, 17), "[ Select drive: ]"); }},
        {"a blank legend row does nothing",
         [](ui::MemoryBackend& b) { b.click(10, 70); b.click(15, 67); },
         [](const Shown& s) { EXPECT_EQ(s.text(2, 66, 14), "Attr   B/W    "); }},
        {"the Alt legend has no command for a plain letter",
         [](ui::MemoryBackend& b) { b.key(key::alt_k); b.click(13, 67); },
         [](const Shown& s) {
             EXPECT_EQ(s.text(2, 66, 14), "Asciify Binify");
             // The column separator is still at column 21, so the width did not change, although
             // row 13 is where the letter legend has Width.
             EXPECT_EQ(s.text(2, 21, 1), "\xB3");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s;
        s.screen.alt_reported = false;
        s.drives.dir.mkdir("C/AAA");
        s.drives.dir.mkdir("C/BBB");
        c.script(s.screen);
        s.screen.snapshot();
        EXPECT_EQ(s.run(), -1);
        c.check(s.screen.snapshots().at(0));
        // The checks see only the snapshot, so the dump of the scenario is added here.
        if (HasFailure()) ADD_FAILURE() << s.dump();
    }
}

TEST(mouse, the_right_button_acts_as_esc)
{
    Scenario s;
    // AAA sorts before WORK, so a bar on WORK in the root shows that the directory just left was
    // found again and not merely the first entry taken.
    s.drives.dir.mkdir("C/AAA");
    s.drives.dir.mkdir("C/WORK/SUB");
    s.args = {"C:\\WORK\\SUB"};
    // The first two clicks each go up one directory, to C:\WORK and then to C:\. In the root there
    // is no parent left, so the third asks whether to quit.
    for (int i = 0; i < 3; ++i) {
        s.screen.right_click(10, 10);
        s.screen.snapshot();
    }
    s.screen.right_click(10, 10);  // in the quit dialog: quits
    // The program ended by itself, hence 0 and not the -1 of a script that runs out.
    EXPECT_EQ(s.run(), 0);
    const auto& shots = s.screen.snapshots();
    // Stops the test if a snapshot is missing, since the lines below index up to shots[2].
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(shots[0].text(0, 0, 8), "C:\\WORK ") << s.dump();
    EXPECT_EQ(bar_text(shots[0], 3), "SUB");
    EXPECT_EQ(shots[1].text(0, 0, 4), "C:\\ ");
    EXPECT_EQ(bar_text(shots[1], 4), "WORK");
    EXPECT_EQ(shots[2].text(3, 3, 10), "Quit KOZ ?");
}

}  // namespace
}  // namespace koz::test
