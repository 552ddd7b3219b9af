// The information screen (I): its window at slot 0, the lines this host
// fills in under a few environments and settings, and the keys that close it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>

#include "config/config_file.h"
#include "screen/harness.h"

namespace koz::test {
namespace {

namespace key = ui::key;
using Shown = ui::MemoryBackend::Screen;

// A line of the window at its default place (1, 6): left column from screen
// column 8, right column from 23; inner row r is screen row 2 + r.
std::string left(const Shown& shown, int r) { return shown.text(2 + r, 8, 12); }
std::string right(const Shown& shown, int r) { return shown.text(2 + r, 23, 12); }

TEST(info_screen, i_shows_the_host_in_the_window_of_slot_0)
{
    Scenario s(24, 80);
    s.screen.keys("i");
    s.screen.snapshot();
    s.screen.key(key::esc);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);

    const Shown& open = s.shot(0);
    // 16 rows by 31 columns from row 1, column 6, single border, Input colour.
    EXPECT_EQ(open.at(1, 6).ch, 0xDA) << s.dump();
    EXPECT_EQ(open.at(16, 36).ch, 0xD9);
    EXPECT_EQ(open.at(5, 20).attr, 0x1F);
    EXPECT_EQ(open.at(5, 8).attr, 0x1F);
    EXPECT_NE(open.at(5, 37).attr, 0x08);  // no shadow
    const char* lines[] = {"  KOZ v 5.42", "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4", "  MS-DOS N/A",
                           "  DR-DOS N/A", "  OS/2   N/A", "  PC-MOS N/A", "  MS-Windows", "  DesqV  N/A",
                           "  Mouse  N/A"};
    for (int r = 0; r < 9; ++r) EXPECT_EQ(left(open, r), lines[r]) << r;
    // The host's memory, in K, M or G within the four places.
    EXPECT_TRUE(std::regex_match(right(open, 0), std::regex("\xFB MEM  [ 0-9]{3}[0-9][KMGT]"))) << right(open, 0);
    EXPECT_TRUE(std::regex_match(right(open, 1), std::regex("  free [ 0-9]{3}[0-9][KMGT]"))) << right(open, 1);
    EXPECT_EQ(right(open, 2), "\xFB Swap   YES");
    EXPECT_EQ(right(open, 3), "\xFB UMB   ???K");
    EXPECT_EQ(right(open, 12), "  EMS     0K");
    EXPECT_NE(s.shot(1).at(1, 6).ch, 0xDA);
}

TEST(info_screen, windir_gives_the_ms_windows_check)
{
    Scenario s(24, 80);
    setenv("windir", "C:\\WINDOWS", 1);
    s.screen.keys("i");
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    EXPECT_EQ(left(s.shot(0), 6), "\xFB MS-Windows") << s.dump();
    EXPECT_EQ(left(s.shot(0), 7), "  DesqV  N/A");
}

TEST(info_screen, the_mouse_line_shows_the_pointer_type_and_the_swap_line_the_swap_mode)
{
    const struct {
        int pointer_type, swap_mode;
        const char* mouse;
        const char* swap;
    } cases[] = {{1, 1, "\xFB Mouse  GRA", "\xFB Swap   YES"},
                 {0, 0, "\xFB Mouse  BLK", "  Swap    NO"},
                 {2, 1, "\xFB Mouse  BLK", "\xFB Swap   YES"}};
    for (const auto& c : cases) {
        Scenario s(24, 80);
        ConfigImage image;
        set_default_config(image);
        image.pointer_type = int16_t(c.pointer_type);
        image.swap_mode = int16_t(c.swap_mode);
        s.write_config(image);
        s.screen.move_to(22, 70);  // the terminal reports the mouse
        s.screen.keys("i");
        s.screen.snapshot();
        EXPECT_EQ(s.run(), -1);
        EXPECT_EQ(left(s.shot(0), 8), c.mouse) << c.pointer_type << "\n" << s.dump();
        EXPECT_EQ(right(s.shot(0), 2), c.swap) << c.swap_mode;
    }
}

TEST(info_screen, only_esc_and_the_right_button_close_it)
{
    Scenario s(24, 80);
    s.screen.keys("i");
    s.screen.key(key::enter);
    s.screen.keys("xq");
    s.screen.click(8, 20);
    s.screen.snapshot();  // 0: still open
    s.screen.right_click(8, 20);
    s.screen.snapshot();  // 1: closed
    s.screen.keys("i");
    s.screen.key(key::esc);
    s.screen.snapshot();  // 2: closed by Esc
    EXPECT_EQ(s.run(), -1);
    EXPECT_EQ(left(s.shot(0), 0), "  KOZ v 5.42") << s.dump();
    EXPECT_NE(left(s.shot(1), 0), "  KOZ v 5.42");
    EXPECT_NE(left(s.shot(2), 0), "  KOZ v 5.42");
    // Nothing went to the file screen: no quit dialog, no directory left.
    EXPECT_EQ(s.shot(2).text(0, 0, 3), "C:\\");
}

TEST(info_screen, a_dragged_window_opens_where_it_was_left)
{
    Scenario s(24, 80);
    s.screen.keys("i");
    s.screen.mouse(key::mouse_left_press, 1, 10);
    s.screen.move_to(4, 30);
    s.screen.mouse(key::mouse_left_release, 4, 30);
    s.screen.key(key::esc);
    s.screen.keys("i");
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    EXPECT_EQ(s.shot(0).at(4, 26).ch, 0xDA) << s.dump();
    EXPECT_EQ(s.shot(0).text(5, 28, 12), "  KOZ v 5.42");
}

}  // namespace
}  // namespace koz::test
