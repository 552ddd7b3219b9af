// U in the viewer: UTF-8 text in variable mode, shown on the status line;
// fixed and hexadecimal rows stay bytes; search, offsets and the log stay
// bytes; off at every opening; its line in the help.
#include <gtest/gtest.h>

#include <string>

#include "screen/viewer_fixture.h"
#include "ui/toolkit.h"

namespace koz::test {
namespace {

namespace key = ui::key;
using Shown = ui::MemoryBackend::Screen;

const std::string text = "Zażółć gęślą 日本\r\nnext line\r\n";

// A row as drawn, in UTF-8, without its trailing blanks.
std::string drawn(const Shown& shown, int row) { return trimmed(shown.row_utf8(row)); }

TEST(viewer_utf8, u_toggles_utf8_text_in_variable_mode_and_the_status_line_says_so)
{
    Scenario s;
    put_file(s, "PL.TXT", text);
    s.screen.key(key::ins);
    s.screen.snapshot();  // 0: bytes
    s.screen.keys("u");
    s.screen.snapshot();  // 1: characters
    s.screen.keys("v");
    s.screen.snapshot();  // 2: fixed rows are bytes, the mode not shown
    s.screen.keys("u");
    s.screen.snapshot();  // 3: U does nothing in fixed mode
    s.screen.keys("v");
    s.screen.snapshot();  // 4: variable again: still on
    s.screen.keys("U");
    s.screen.snapshot();  // 5: off
    EXPECT_EQ(s.run(), -1);

    const std::string bytes_row = drawn(s.shot(0), 0);
    EXPECT_EQ(bytes_row.find("日"), std::string::npos);
    EXPECT_NE(bytes_row.find("Za┼╝"), std::string::npos) << bytes_row;  // ż as its two bytes' glyphs
    EXPECT_EQ(s.shot(0).utf8(24, 66, 14), "      F1=Help ");

    EXPECT_EQ(drawn(s.shot(1), 0), "Zażółć gęślą 日本");
    EXPECT_EQ(drawn(s.shot(1), 1), "next line«");
    EXPECT_EQ(s.shot(1).utf8(24, 66, 14), "UTF-8 F1=Help ");
    // The offsets are bytes: the status line counts the file's bytes.
    EXPECT_EQ(s.shot(1).text(24, 0, 14), "PL.TXT " + std::to_string(text.size()) + ":0:+0");

    EXPECT_EQ(drawn(s.shot(2), 0).find("日"), std::string::npos);
    EXPECT_EQ(s.shot(2).utf8(24, 66, 14), "      F1=Help ");
    EXPECT_EQ(s.shot(3).row_utf8(0), s.shot(2).row_utf8(0));
    EXPECT_EQ(drawn(s.shot(4), 0), "Zażółć gęślą 日本");
    EXPECT_EQ(s.shot(4).utf8(24, 66, 14), "UTF-8 F1=Help ");
    EXPECT_EQ(s.shot(5).row_utf8(0), s.shot(0).row_utf8(0));
}

TEST(viewer_utf8, the_mode_is_off_at_every_opening)
{
    Scenario s;
    put_file(s, "PL.TXT", text);
    s.screen.key(key::ins);
    s.screen.keys("u");
    s.screen.key(key::esc);
    s.screen.key(key::ins);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    EXPECT_EQ(drawn(s.shot(0), 0).find("日"), std::string::npos);
    EXPECT_EQ(s.shot(0).utf8(24, 66, 6), "      ");
}

TEST(viewer_utf8, a_search_finds_bytes_and_highlights_the_match_among_characters)
{
    Scenario s;
    put_file(s, "PL.TXT", "żółw i wąż\r\n" + std::string("dalej\r\n"));
    s.screen.key(key::ins);
    s.screen.keys("u");
    s.screen.keys("z");
    s.screen.keys("I W");
    s.screen.key(key::enter);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    const Shown& found = s.shot(0);
    EXPECT_EQ(drawn(found, 0), "żółw i wąż");
    // "i w" starts at byte 8 (the status shows it + 1) and at cell 5.
    EXPECT_EQ(found.text(24, 0, 13), "PL.TXT 24:9:+");
    for (int c = 0; c < 10; ++c) EXPECT_EQ(found.at(0, c).attr, c >= 5 && c < 8 ? match_attr : 0x07) << c;
    EXPECT_EQ(found.utf8(0, 8, 2), "ąż");
}

TEST(viewer_utf8, the_edit_keeps_the_lines_bytes_a_character_beyond_ascii_is_refused_in_utf8_text)
{
    struct Case {
        bool utf8;
        std::string written;  // the file afterwards
        int bells;
    };
    const std::string before = "Zebra żółw\r\nx";
    const Case cases[] = {
        {true, "Qebra żółw\r\nx", 1},               // é refused, Q typed over Z
        {false, "\x82Qbra żółw\r\nx", 0},           // as bytes: é is the byte 0x82
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        Scenario s;
        put_file(s, "PL.TXT", before);
        s.screen.key(key::ins);
        if (c.utf8) s.screen.keys("u");
        s.screen.key(key::alt_f3);
        s.screen.key(key::of_char(0x82));  // é
        s.screen.keys("Q");
        s.screen.key(key::enter);
        s.screen.key(key::enter);
        s.screen.snapshot();
        EXPECT_EQ(s.run(), -1);
        EXPECT_EQ(s.drives.dir.read("C/PL.TXT"), c.written);
        EXPECT_EQ(s.screen.bells, c.bells);
        if (c.utf8) {
            EXPECT_EQ(drawn(s.shot(0), 0), "Qebra żółw") << s.dump();
        }
    }
}

TEST(viewer_utf8, the_help_of_the_viewer_names_u)
{
    Scenario s;
    put_file(s, "PL.TXT", text);
    std::string topic;
    s.screen.key(key::ins);
    s.screen.call([&] { topic = ui::help_topic_text(30); });
    EXPECT_EQ(s.run(), -1);
    EXPECT_NE(topic.find("<U> UTF-8 text"), std::string::npos) << topic;
}

}  // namespace
}  // namespace koz::test
