// Help: reading KOZ.MSG, the help window from the help key, scrolling.
#include "support/temp_drive.h"
#include "toolkit_fixture.h"

namespace koz::ui::test {
namespace {

// Writes a small message file into a temporary folder, opens it, and sets the help key and colours
// before each test. Some tests then read topics as text. Others script keys and checks on the
// display and let the help window consume them, either through the help key inside key_wait or
// through help_show.
class HelpTest : public ToolkitTest {
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        // A line of '@' and a number starts a topic, and the rest of that line is its title. "@x"
        // has no number: it ends topic 7 without starting another, so "lost" belongs to no topic.
        std::string text =
            "; a comment line\n"
            "@1 The file selection screen\n"
            "Press <Enter> to go in.\r\n"
            "Marked files show \xE2\x96\xA0.\n"
            "\n"
            "@7 Line layout\n"
            ";not shown\n"
            "NA13SI9\n"
            "@x not a topic\n"
            "lost\n"
            "@40 Long\n";
        for (int i = 0; i < 40; ++i) text += "line " + std::to_string(i) + "\n";
        path = dir.write("KOZ.MSG", text);
        // A fatal failure in SetUp keeps the test body from running on topics that were not read.
        ASSERT_TRUE(help_open(path));
        help_set_key(key::f3);
        help_set_colors(0x1F, 0x1E, 0x4F, 0x1A, 0x70);
    }
    koz::test::TempDir dir;
    std::string path;
};

TEST_F(HelpTest, topics_are_read_by_number_without_comments_in_cp437)
{
    // CR LF becomes LF, the UTF-8 square becomes the CP437 byte 0xFE, and the blank line before
    // the next topic is dropped.
    EXPECT_EQ(help_topic_text(1), "Press <Enter> to go in.\nMarked files show \xFE.\n");
    EXPECT_EQ(help_topic_text(7), "NA13SI9\n");
    EXPECT_EQ(help_topic_text(2), "");
    EXPECT_FALSE(help_open(dir / "MISSING.MSG"));
    EXPECT_EQ(help_topic_text(7), "NA13SI9\n");  // a failed open keeps what was read
}

TEST_F(HelpTest, the_help_key_shows_the_current_topic_centred_until_esc)
{
    window_open(0, 0, 24, 79, border_none, 0x07, 0x07);
    std::vector<Cell> before = whole_screen();
    help_set_open_hook([] { window_shadow(0x08); });
    help_push_category(1);
    display.key(key::f3);
    display.call([&] {
        const auto& s = display.shown();
        // 2 text lines, the title the widest: 4 rows x 33 columns, centred.
        EXPECT_EQ(s.text(10, 23, 33), "\xDA\xC4\xC4 The file selection screen \xC4\xC4\xBF");
        EXPECT_EQ(s.at(10, 27).attr, 0x4F);
        EXPECT_EQ(s.at(10, 23).attr, 0x1E);
        EXPECT_EQ(s.text(11, 24, 25), " Press <Enter> to go in. ");
        // Column 24 is a blank margin and the text starts at 25, so "<Enter>" takes columns 31 to
        // 37.
        EXPECT_EQ(s.at(11, 31).attr, 0x1A);  // <Enter>
        EXPECT_EQ(s.at(11, 37).attr, 0x1A);
        EXPECT_EQ(s.at(11, 38).attr, 0x1F);
        EXPECT_EQ(s.text(12, 24, 20), " Marked files show \xFE");
        // The window takes rows 10 to 13, so row 14 lies just below it.
        EXPECT_EQ(s.at(14, 30).attr, 0x08);  // the shadow from the open hook
    });
    display.key(key::f3);  // inside help: no second help window
    display.key(key::esc);
    // One Esc has to be enough to leave help. The x then goes to the caller's key_wait, in which
    // the whole help session ran.
    display.keys("x");
    EXPECT_EQ(key_wait(), key::of_char('x'));
    EXPECT_EQ(whole_screen(), before);
}

TEST_F(HelpTest, a_long_topic_fills_the_screen_and_scrolls)
{
    help_set_category(40);
    display.call([&] {
        EXPECT_EQ(display.shown().text(1, 36, 6), "line 0");
        EXPECT_EQ(display.shown().text(23, 36, 7), "line 22");
    });
    // Borders leave 23 rows for 40 lines, so the last possible first line is 40 - 23 = 17, though
    // a full page down would go further.
    display.key(key::pgdn);
    display.call([&] { EXPECT_EQ(display.shown().text(1, 36, 7), "line 17"); });
    display.key(key::down);  // already at the end
    display.call([&] { EXPECT_EQ(display.shown().text(23, 36, 7), "line 39"); });
    display.key(key::home);
    display.call([&] { EXPECT_EQ(display.shown().text(1, 36, 6), "line 0"); });
    display.key(key::mouse_right_release);
    help_show();
    EXPECT_EQ(help_category(), 40);
}

TEST_F(HelpTest, a_category_without_a_topic_says_so)
{
    help_set_category(99);
    bool seen = false;
    display.call([&] {
        for (int r = 0; r < 25; ++r)
            if (display.shown().row_text(r).find("No help for this topic.") != std::string::npos) seen = true;
    });
    display.key(key::esc);
    // Runs the script, so `seen` has its value only after this call.
    help_show();
    EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace koz::ui::test
