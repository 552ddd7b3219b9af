// The commands of the main loop that change the view: W (width), L (lower
// case), B (black and white), K and Alt-K (the panel pages), the Alt key
// itself, and Esc (parent directory, quit dialog in a root).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/file_screen_fixture.h"
#include "selection/screen.h"
#include "ui/monochrome.h"

namespace koz::test {
namespace {

namespace key = ui::key;
using Shown = ui::MemoryBackend::Screen;

// C:\WORK: ".", "..", SUB, ALPHA.TXT, Mixed.Txt (indices 0..4).
void make_work_directory(const Scenario& s)
{
    use_utc();
    s.drives.dir.mkdir("C/WORK/SUB");
    make_file(s, "C/WORK/ALPHA.TXT", 1234, 1993, 12, 31, 17, 35, 18);
    make_file(s, "C/WORK/Mixed.Txt", 20, 1994, 1, 1, 0, 0, 0);
}

const std::string dots5 = "\xFA\xFA\xFA\xFA\xFA";

TEST(view_keys, width_cycles_22_66_layout_13_and_back_to_22)
{
    struct Step {
        int width;
        std::string alpha_row;  // the row of ALPHA.TXT from column 0
        int line_col;           // the vertical line after the first column
        const char* label;      // status row label at column 49
        std::string value;      // status row value at column 54
    };
    const Step steps[] = {
        {22, "ALPHA   .TXT    1.234\xB3", 21, "Type", "DATA   "},
        {66, "ALPHA   .TXT    1.234  31-12-1993  17:35:18  " + dots5 + "A  DATA        \xB3", 65, "Type", "DATA   "},
        {33, "ALPHA.TXT        1k 931231 17:35\xB3", 32, "Size", "    1.234"},
        {13, "ALPHA   .TXT\xB3", 12, "Size", "    1.234"},
        {22, "ALPHA   .TXT    1.234\xB3", 21, "Type", "DATA   "},
    };
    Scenario s;
    make_work_directory(s);
    s.args = {"C:\\WORK"};
    for (int i = 0; i < 3; ++i) s.screen.key(key::down);
    s.screen.snapshot();
    for (int i = 1; i < 5; ++i) {
        s.screen.keys("w");
        s.screen.snapshot();
    }
    EXPECT_EQ(s.run(), -1);
    for (size_t i = 0; i < 5; ++i) {
        const Step& step = steps[i];
        SCOPED_TRACE(step.width);
        const Shown& shown = s.screen.snapshots().at(i);
        EXPECT_EQ(shown.text(5, 0, int(step.alpha_row.size())), step.alpha_row) << s.dump();
        EXPECT_EQ(shown.text(3, step.line_col, 1), "\xB3");
        EXPECT_EQ(shown.text(23, 49, 4), step.label);
        EXPECT_EQ(shown.text(23, 54, int(step.value.size())), step.value);
        // The cursor stays on the same entry through every change.
        EXPECT_EQ(bar_position(shown), (Position{5, 0}));
    }
    // In 13 a directory carries 0xAF at position 11.
    EXPECT_EQ(s.screen.snapshots().at(3).text(4, 0, 12), "SUB        \xAF");
    // Layout and 13 show two and five columns: the second column starts after the first line.
    EXPECT_EQ(s.screen.snapshots().at(2).text(2, 32, 2), "\xB3 ");
    EXPECT_EQ(s.screen.snapshots().at(2).text(2, 65, 1), "\xB3");
}

TEST(view_keys, width_on_40_columns_falls_back_to_13_above_26)
{
    Scenario s(25, 40);
    make_work_directory(s);
    s.args = {"C:\\WORK"};
    s.screen.snapshot();
    for (int i = 0; i < 4; ++i) {
        s.screen.keys("w");
        s.screen.snapshot();
    }
    EXPECT_EQ(s.run(), -1);
    // 22 -> (66 too wide) 13 -> 22 -> 13 -> 22.
    const int widths[] = {22, 13, 22, 13, 22};
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const Shown& shown = s.screen.snapshots().at(i);
        const int w = widths[i];
        // (In one column of 22 the details cover the line next to the entries.)
        EXPECT_EQ(shown.text(10, w - 1, 1), "\xB3") << s.dump();
        EXPECT_EQ(shown.text(3, 0, w == 13 ? 12 : 21), w == 13 ? "..         \xAF" : "..              <DIR>");
        // On 40 columns the status row has Date and Time only, cut at the list's edge.
        EXPECT_EQ(shown.text(23, 0, 4), "Date");
        EXPECT_EQ(shown.text(23, 18, 5), "Time ");
        EXPECT_EQ(shown.text(23, 25, 1), "\xB3");
    }
}

TEST(view_keys, lowercase_toggles_the_shown_names_and_keeps_the_marks)
{
    Scenario s;
    make_work_directory(s);
    s.args = {"C:\\WORK"};
    for (int i = 0; i < 3; ++i) s.screen.key(key::down);
    s.screen.key(key::space);  // marks ALPHA.TXT, the cursor steps onto Mixed.Txt
    s.screen.keys("l");
    s.screen.snapshot();
    s.screen.keys("L");
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    const Shown& lower = s.screen.snapshots().at(0);
    EXPECT_EQ(lower.text(4, 0, 21), "sub             <dir>") << s.dump();
    EXPECT_EQ(lower.text(5, 0, 21), "alpha   \xFEtxt    1.234");
    EXPECT_EQ(lower.text(6, 0, 21), "mixed   .txt       20");
    EXPECT_EQ(lower.text(0, 0, 8), "C:\\WORK ");
    const Shown& upper = s.screen.snapshots().at(1);
    EXPECT_EQ(upper.text(4, 0, 21), "SUB             <DIR>");
    EXPECT_EQ(upper.text(5, 0, 21), "ALPHA   \xFETXT    1.234");
    // Off again, a name shows as the host spells it.
    EXPECT_EQ(upper.text(6, 0, 21), "Mixed   .Txt       20");
    for (const Shown* shown : {&lower, &upper}) {
        EXPECT_EQ(bar_position(*shown), (Position{6, 0}));
        EXPECT_EQ(shown->text(11, 66, 14), format_number(1));
        EXPECT_EQ(shown->text(12, 66, 14), format_number(1234));
        EXPECT_EQ(shown->text(15, 66, 14), "     MultiFile");
    }
}

TEST(view_keys, black_and_white_toggles_the_monochrome_mapping)
{
    Scenario s;
    make_work_directory(s);
    s.args = {"C:\\WORK"};
    s.screen.snapshot();
    s.screen.keys("b");
    s.screen.snapshot();
    s.screen.keys("B");
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    const auto& shots = s.screen.snapshots();
    EXPECT_FALSE(shots.at(0).monochrome);
    EXPECT_TRUE(shots.at(1).monochrome);
    EXPECT_FALSE(shots.at(2).monochrome);
    // The screen is drawn again in full, the cursor where it was.
    for (const Shown& shown : shots) {
        EXPECT_EQ(shown.text(5, 0, 12), "ALPHA   .TXT");
        EXPECT_EQ(shown.text(2, 66, 11), "Files/Bytes");
        EXPECT_EQ(shown.text(0, 0, 7), "C:\\WORK");
        // In monochrome the bar is reverse video, set off from the list.
        EXPECT_EQ(bar_position(shown, shown.monochrome ? ui::mono_reverse : 0x5F), (Position{2, 0}));
    }
}

TEST(view_keys, k_and_alt_k_step_through_the_panel_pages)
{
    // What each page shows at row 2 of the panel.
    const std::string status = "Files/Bytes   ", letters = "Attr   B/W    ", alt = "Asciify Binify";
    struct Case {
        const char* name;
        std::vector<uint16_t> keys;
        std::string row2;
    };
    const uint16_t k = key::of_char('k'), K = key::of_char('K'), alt_k = key::alt_k;
    const Case cases[] = {
        {"start", {}, status},
        {"K", {k}, letters},
        {"K K", {k, K}, status},
        {"K K K", {k, k, k}, letters},
        {"Alt-K", {alt_k}, alt},
        {"Alt-K Alt-K", {alt_k, alt_k}, letters},
        {"Alt-K Alt-K Alt-K", {alt_k, alt_k, alt_k}, alt},
        {"K Alt-K", {k, alt_k}, alt},
        // Alt-K leaves the latch set: the next K goes from 6 to 5, the one after to 4.
        {"Alt-K K", {alt_k, k}, letters},
        {"Alt-K K K", {alt_k, k, k}, status},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s;
        s.screen.alt_reported = false;  // a terminal cannot see the Alt key
        make_work_directory(s);
        s.args = {"C:\\WORK"};
        for (uint16_t code : c.keys) s.screen.key(code);
        s.screen.snapshot();
        EXPECT_EQ(s.run(), -1);
        const Shown& shown = s.screen.snapshots().at(0);
        EXPECT_EQ(shown.text(2, 66, 14), c.row2) << s.dump();
        EXPECT_EQ(shown.text(5, 0, 12), "ALPHA   .TXT");
    }
}

TEST(view_keys, holding_alt_shows_the_alt_legend_and_releasing_it_the_letters)
{
    Scenario s;
    make_work_directory(s);
    s.args = {"C:\\WORK"};
    s.screen.call([&] { s.screen.alt = true; });
    s.screen.wait_ms(200);
    s.screen.snapshot();
    s.screen.call([&] { s.screen.alt = false; });
    s.screen.wait_ms(200);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    EXPECT_EQ(s.screen.snapshots().at(0).text(2, 66, 14), "Asciify Binify") << s.dump();
    EXPECT_EQ(s.screen.snapshots().at(1).text(2, 66, 14), "Attr   B/W    ");
}

TEST(view_keys, esc_goes_to_the_parent_onto_the_directory_left_and_quits_in_a_root)
{
    Scenario s;
    make_work_directory(s);
    s.drives.dir.mkdir("C/AAA");
    s.drives.dir.mkdir("C/WORK/SUB/DEEP");
    s.args = {"C:\\WORK\\SUB"};
    s.screen.key(key::esc);
    s.screen.snapshot();
    s.screen.key(key::esc);
    s.screen.snapshot();
    s.screen.key(key::esc);
    s.screen.snapshot();
    s.screen.keys("Y");
    EXPECT_EQ(s.run(), 0);
    const auto& shots = s.screen.snapshots();
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(shots[0].text(0, 0, 8), "C:\\WORK ") << s.dump();
    EXPECT_EQ(bar_text(shots[0], 21), "SUB             <DIR>");
    EXPECT_EQ(shots[1].text(0, 0, 4), "C:\\ ");
    EXPECT_EQ(bar_text(shots[1], 4), "WORK");
    EXPECT_EQ(bar_position(shots[1]), (Position{3, 0}));  // AAA comes first
    EXPECT_EQ(shots[2].text(3, 3, 10), "Quit KOZ ?");
}

TEST(view_keys, enter_on_dotdot_lands_on_the_directory_left)
{
    Scenario s;
    make_work_directory(s);
    s.args = {"C:\\WORK\\SUB"};
    s.screen.key(key::down);  // ".."
    s.screen.key(key::enter);
    s.screen.snapshot();
    s.screen.key(key::enter);  // into SUB again
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    EXPECT_EQ(s.screen.snapshots().at(0).text(0, 0, 8), "C:\\WORK ") << s.dump();
    EXPECT_EQ(bar_text(s.screen.snapshots().at(0), 3), "SUB");
    EXPECT_EQ(s.screen.snapshots().at(1).text(0, 0, 12), "C:\\WORK\\SUB ");
    EXPECT_EQ(bar_position(s.screen.snapshots().at(1)), (Position{2, 0}));
}

}  // namespace
}  // namespace koz::test
