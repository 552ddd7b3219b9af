// A resize keeps the list, its marks, the remembered marks and the cursor, and
// lays the page out again for the new size; during a dialog or a prompt it is
// taken at once, and the screen under the dialog follows when it closes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "screen/file_screen_fixture.h"
#include "selection/screen.h"

namespace koz::test {
namespace {

namespace key = ui::key;
using Shown = ui::MemoryBackend::Screen;

// C:\MANY holds ".", ".." and M000.DAT .. M199.DAT of 1 byte each.
void make_many(const Scenario& s)
{
    for (int i = 0; i < 200; ++i) s.drives.dir.write("C/MANY/M" + name_of(i).substr(1) + ".DAT", "x");
}

// The frame of a screen of rows x cols: the lower line, the status row labels,
// the bottom line's junction under the panel separator, the panel's heading
// and the mask at the right of the title row.
void expect_frame(const Shown& shown, int rows, int cols)
{
    ASSERT_EQ(shown.rows, rows);
    ASSERT_EQ(shown.cols, cols);
    EXPECT_EQ(shown.text(rows - 3, 0, 21), std::string(21, '\xC4')) << dump_of(shown);
    EXPECT_EQ(shown.text(rows - 2, 0, 5), "Date ");
    EXPECT_EQ(shown.text(rows - 1, cols - 15, 1), "\xC1");
    EXPECT_EQ(shown.text(2, cols - 14, 14), "Files/Bytes   ");
    EXPECT_EQ(shown.text(0, cols - 4, 3), "*.*");
}

TEST(resize, keeps_the_marks_the_remembered_marks_and_the_cursor)
{
    Scenario s;
    make_many(s);
    s.args = {"C:\\MANY"};
    s.screen.key(key::f10);
    s.screen.key(key::pgdn);
    s.screen.key(key::pgdn);
    s.screen.snapshot();  // 0: before
    s.screen.resize(40, 132);
    s.screen.snapshot();  // 1
    s.screen.resize(24, 80);
    s.screen.snapshot();  // 2
    s.screen.key(key::f10);  // every mark is remembered now
    s.screen.resize(25, 80);
    s.screen.key(key::f5);   // read again: the remembered glyph shows
    s.screen.snapshot();  // 3
    EXPECT_EQ(s.run(), -1);

    const std::vector<Shown>& shots = s.screen.snapshots();
    const std::string bar = bar_text(shots.at(0));
    EXPECT_EQ(bar, "M117    \xFE" "DAT");
    for (size_t k : {1u, 2u}) {
        SCOPED_TRACE(k);
        const Shown& shown = shots.at(k);
        EXPECT_EQ(bar_text(shown), bar) << dump_of(shown);
        EXPECT_EQ(shown.text(11, shown.cols - 14, 14), format_number(200));
        EXPECT_EQ(shown.text(15, shown.cols - 14, 14), "     MultiFile");
    }
    expect_frame(shots.at(1), 40, 132);
    expect_frame(shots.at(2), 24, 80);
    // 132 columns hold five columns of 35 rows: the page ends at the last
    // entry rather than leave slots empty.
    EXPECT_EQ(shots.at(1).text(2, 0, 12), "M025    \xFE" "DAT");
    const Shown& remembered = shots.at(3);
    EXPECT_EQ(bar_text(remembered), "M117    \xF8" "DAT") << dump_of(remembered);
    EXPECT_EQ(remembered.text(11, 66, 14), format_number(0));
}

TEST(resize, during_a_dialog_or_a_prompt_the_screen_follows_when_it_closes)
{
    struct Case {
        const char* name;
        std::vector<uint16_t> open;   // opens the dialog
        std::vector<uint16_t> close;  // closes it
        const char* bar;              // the current entry afterwards
    };
    const Case cases[] = {
        {"sort", {key::f6}, {key::esc}, "M199    .DAT"},
        {"quit", {key::of_char('q')}, {key::of_char('n')}, "M199    .DAT"},
        {"quit by its hot key", {key::alt_q}, {key::of_char('n')}, "M199    .DAT"},
        {"include mask (read again from the start)", {key::of_char('f')}, {key::esc}, "."},
        {"command line", {key::of_char('o')}, {key::esc}, "M199    .DAT"},
        {"help", {key::f1}, {key::esc}, "M199    .DAT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& size : {std::pair{40, 132}, std::pair{24, 80}}) {
            Scenario s;
            make_many(s);
            s.args = {"C:\\MANY"};
            s.screen.key(key::end);
            for (uint16_t k : c.open) s.screen.key(k);
            s.screen.resize(size.first, size.second);
            for (uint16_t k : c.close) s.screen.key(k);
            s.screen.snapshot();
            EXPECT_EQ(s.run(), -1);
            const Shown& shown = s.screen.snapshots().at(0);
            expect_frame(shown, size.first, size.second);
            EXPECT_EQ(bar_text(shown), c.bar);
        }
    }
}

// The screen below a dialog or prompt is laid out at the new size at once,
// while the dialog stays open where it was (it still fits).
TEST(resize, during_a_dialog_or_a_prompt_the_screen_below_follows_at_once)
{
    struct Case {
        const char* name;
        std::vector<uint16_t> open;
        int row, col;
        const char* shows;  // the dialog, still open
    };
    const Case cases[] = {
        {"sort", {key::f6}, 3, 3, "Sort by :"},
        {"quit", {key::of_char('q')}, 3, 3, "Quit KOZ ?"},
        {"include mask", {key::of_char('f')}, 3, 3, "Include :"},
        {"command line", {key::of_char('o'), key::of_char('l'), key::of_char('s')}, 0, 0, "ls   "},
        {"copy's To", {key::of_char('c'), key::of_char('x')}, 0, 0, "To : x   "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s;
        make_many(s);
        s.args = {"C:\\MANY"};
        s.screen.key(key::end);
        for (uint16_t k : c.open) s.screen.key(k);
        s.screen.resize(40, 132);
        s.screen.snapshot();
        EXPECT_EQ(s.run(), -1);
        const Shown& shown = s.screen.snapshots().at(0);
        ASSERT_EQ(shown.cols, 132);
        EXPECT_EQ(shown.text(c.row, c.col, int(std::string(c.shows).size())), c.shows) << dump_of(shown);
        EXPECT_EQ(shown.text(37, 110, 7), std::string(7, '\xC4'));
        EXPECT_EQ(shown.text(39, 117, 1), "\xC1");
        EXPECT_EQ(shown.text(2, 118, 14), "Files/Bytes   ");
        // 132 columns hold five columns of 35 rows; the page ends at the last
        // entry, M025 is its first.
        EXPECT_EQ(shown.text(30, 88, 12), "M193    .DAT");
        EXPECT_EQ(bar_text(shown), "M199    .DAT");
        // A prompt keeps the title row; a dialog leaves it to the path and the mask.
        if (c.row != 0) EXPECT_EQ(shown.text(0, 128, 3), "*.*");
        else EXPECT_EQ(shown.text(0, 128, 3), "   ");
    }
}

}  // namespace
}  // namespace koz::test
