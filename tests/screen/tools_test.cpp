// The file tools on the main screen: the prompts of Alt-S, Alt-J, Alt-A and
// Alt-B on the path line, Split's pick list and number fields, the report
// window at slot 14, and the message window of the conversions.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "config/config_file.h"
#include "config/config_image.h"
#include "screen/file_screen_fixture.h"
#include "state/state.h"

namespace koz::test {
namespace {

namespace key = ui::key;
using Shown = ui::MemoryBackend::Screen;

// 10 000 bytes that differ from their neighbours.
std::string ten_thousand_bytes()
{
    std::string bytes(10000, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 7 + i / 256);
    return bytes;
}

uintmax_t size_of(const Scenario& s, std::string_view name) { return std::filesystem::file_size(s.on('C', name)); }

TEST(tools_screen, split_asks_on_the_path_line_then_in_the_report_window)
{
    Scenario s;
    s.drives.dir.write("C/REPORT.DOC", ten_thousand_bytes());
    s.screen.key(key::alt_s);
    s.screen.snapshot();  // 0: the prompt
    s.screen.key(key::enter);
    s.screen.snapshot();  // 1: the pick list
    s.screen.key(key::enter);
    s.screen.snapshot();  // 2: the number field
    s.screen.keys("3");
    s.screen.key(key::enter);
    s.screen.snapshot();  // 3: the report, waiting for a key
    s.screen.key(key::esc);
    s.screen.snapshot();  // 4: the list read again
    EXPECT_EQ(s.run(), -1);
    const uint8_t input = config.color_input;

    const Shown& prompt = s.shot(0);
    EXPECT_EQ(prompt.text(0, 0, 30), "Segment name prefix:  REPORT  ") << s.dump();
    EXPECT_EQ(prompt.at(0, 22).attr, config.color_files);

    // The report window at slot 14's default corner: rows 1 to 6, columns 1
    // to 71, in the Input colour with its shadow; the pick list from the
    // window's top row + 1 and left column + 15 to its top row + 4.
    const Shown& pick = s.shot(1);
    EXPECT_EQ(pick.at(1, 1).ch, 0xDA);
    EXPECT_EQ(pick.at(6, 71).ch, 0xD9);
    EXPECT_EQ(pick.at(3, 3).attr, input);
    EXPECT_EQ(pick.at(7, 10).attr, 0x08);
    EXPECT_EQ(pick.text(3, 3, 13), "Split file in");
    EXPECT_EQ(pick.at(2, 16).ch, 0xDA);
    EXPECT_EQ(pick.at(5, 42).ch, 0xD9);
    EXPECT_EQ(pick.text(3, 17, 25), "Fixed number of segements");
    EXPECT_EQ(pick.text(4, 17, 25), "Segments of fixed length ");
    EXPECT_EQ(pick.at(3, 17).attr, 0x70);
    EXPECT_EQ(pick.at(4, 17).attr, input);

    // The choice over the colon, the number asked for after its label.
    const Shown& field = s.shot(2);
    EXPECT_EQ(field.text(3, 3, 39), "Split file in Fixed number of segements");
    EXPECT_EQ(field.text(4, 3, 20), "Number of segments :");
    EXPECT_EQ(field.at(4, 24).attr, 0x70);
    EXPECT_EQ(field.at(4, 25).attr, 0x70);
    EXPECT_EQ(field.at(4, 26).attr, input);

    // The report scrolled up to its last lines.
    const Shown& report = s.shot(3);
    EXPECT_EQ(report.text(2, 2, 46), "Creating segment file REPORT.-02:   3334 bytes");
    EXPECT_EQ(report.text(3, 2, 46), "Creating segment file REPORT.-03:   3332 bytes");
    EXPECT_EQ(report.text(4, 2, 26), "Total length:  10000 bytes");
    EXPECT_EQ(report.text(5, 2, 30), std::string(30, ' '));
    EXPECT_EQ(size_of(s, "REPORT.-01"), 3334u);
    EXPECT_EQ(size_of(s, "REPORT.-02"), 3334u);
    EXPECT_EQ(size_of(s, "REPORT.-03"), 3332u);

    const Shown& after = s.shot(4);
    EXPECT_EQ(after.text(0, 0, 3), "C:\\");
    EXPECT_NE(after.at(1, 1).ch, 0xDA);
    EXPECT_EQ(after.text(3, 0, 10), "REPORT  .-");
    // The window's corner went back into slot 14.
    EXPECT_EQ(config.dialog_rows[dialog_slot::report], 1);
    EXPECT_EQ(config.dialog_cols[dialog_slot::report], 1);
}

TEST(tools_screen, segments_of_fixed_length_ask_for_kilobytes_and_refuse_too_few)
{
    Scenario s;
    s.drives.dir.write("C/REPORT.DOC", ten_thousand_bytes());
    s.screen.key(key::alt_s);
    s.screen.key(key::enter);
    s.screen.key(key::down);
    s.screen.key(key::enter);
    s.screen.snapshot();  // 0: the size field
    s.screen.keys("3");
    s.screen.key(key::enter);
    s.screen.snapshot();  // 1: refused
    s.screen.key(key::esc);
    EXPECT_EQ(s.run(), -1);
    EXPECT_EQ(s.shot(0).text(3, 3, 38), "Split file in Segments of fixed length") << s.dump();
    EXPECT_EQ(s.shot(0).text(4, 3, 24), "Size of segments in Kb :");
    for (int c = 27; c < 31; ++c) EXPECT_EQ(s.shot(0).at(4, c).attr, 0x70) << c;
    // The failure at the window cursor, which the form left in its field.
    EXPECT_EQ(s.shot(1).text(4, 3, 50), "Size of segments in Kb :3Segment size too small   ") << s.dump();
    EXPECT_FALSE(s.drives.dir.exists("C/REPORT.-01"));
}

// The report scrolls its own cells: the number the form drew goes up with
// the rest of its row.
TEST(tools_screen, the_typed_number_stays_in_the_report_when_it_scrolls)
{
    Scenario s;
    s.drives.dir.write("C/REPORT.DOC", std::string(512000, 'r'));
    s.screen.key(key::alt_s);
    s.screen.key(key::enter);
    s.screen.key(key::down);
    s.screen.key(key::enter);
    s.screen.keys("4");
    s.screen.key(key::enter);
    s.screen.snapshot();  // 126 segments: refused, after two lines scrolled
    s.screen.key(key::esc);
    EXPECT_EQ(s.run(), -1);
    const Shown& report = s.shot(0);
    EXPECT_EQ(report.text(2, 2, 30), " Size of segments in Kb :4    ") << s.dump();
    EXPECT_EQ(report.at(2, 27).attr, 0x70);  // in the field's colour still
    EXPECT_EQ(report.text(3, 2, 40), "Splitting file REPORT.DOC of size 512000");
    EXPECT_EQ(report.text(4, 2, 18), "Too many segments ");
    EXPECT_EQ(report.text(5, 2, 20), std::string(20, ' '));
}

TEST(tools_screen, esc_or_an_empty_text_gives_the_path_line_back_and_does_nothing)
{
    Scenario s;
    s.drives.dir.write("C/REPORT.DOC", ten_thousand_bytes());
    s.screen.key(key::alt_s);
    s.screen.key(key::esc);
    s.screen.snapshot();  // 0
    s.screen.key(key::alt_s);
    s.screen.key(key::ctrl_end);
    s.screen.key(key::enter);
    s.screen.snapshot();  // 1
    s.screen.key(key::alt_s);
    s.screen.key(key::enter);
    s.screen.key(key::esc);  // the pick list
    s.screen.snapshot();  // 2
    s.screen.key(key::alt_a);
    s.screen.key(key::esc);
    s.screen.snapshot();  // 3
    s.screen.key(key::alt_b);
    s.screen.key(key::ctrl_end);
    s.screen.key(key::enter);
    s.screen.snapshot();  // 4
    EXPECT_EQ(s.run(), -1);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(s.shot(i).text(0, 0, 4), "C:\\ ") << i << s.dump();
        EXPECT_NE(s.shot(i).at(1, 1).ch, 0xDA) << i;
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(s.drives.root('C')), {}), 1);
    EXPECT_EQ(shell.dest_history[0], "");
}

TEST(tools_screen, the_report_window_opens_where_slot_14_says)
{
    Scenario s;
    ConfigImage image;
    set_default_config(image);
    image.dialog_rows[dialog_slot::report] = 10;
    image.dialog_cols[dialog_slot::report] = 4;
    s.write_config(image);
    s.drives.dir.write("C/PART.-01", "one");
    s.screen.key(key::alt_j);
    s.screen.snapshot();  // 0: the prompt
    s.screen.keys("WHOLE");
    s.screen.key(key::enter);
    s.screen.snapshot();  // 1: the report
    s.screen.key(key::enter);
    EXPECT_EQ(s.run(), -1);
    // "Join %s.* to :" with the current name up to its first '.', the
    // field from column 22 with that name.
    EXPECT_EQ(s.shot(0).text(0, 0, 28), "Join PART.* to :      PART  ") << s.dump();
    const Shown& report = s.shot(1);
    EXPECT_EQ(report.at(10, 4).ch, 0xDA);
    EXPECT_EQ(report.at(15, 74).ch, 0xD9);
    // The line end after "Done" on the last row scrolled the report up.
    EXPECT_EQ(report.text(11, 5, 28), "Reading from file PART.-01  ");
    EXPECT_EQ(report.text(12, 5, 28), "Reading from file PART.-02  ");
    EXPECT_EQ(report.text(13, 5, 6), "Done  ");
    EXPECT_EQ(report.text(14, 5, 6), "      ");
    EXPECT_EQ(s.drives.dir.read("C/WHOLE"), "one");
}

TEST(tools_screen, the_join_prompt_names_the_base_as_the_list_shows_it)
{
    Scenario s;
    s.drives.dir.write("C/Żółw日本.-01", "one");
    s.screen.key(key::alt_j);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    // The label shows the host characters; the field keeps the CP437 text it edits.
    EXPECT_EQ(s.shot(0).utf8(0, 0, 22), "Join Żółw日本.* to :  ") << s.dump();
    EXPECT_EQ(s.shot(0).text(0, 22, 7), "?\xA2?w?? ");
}

TEST(tools_screen, a_refused_join_says_so_in_the_report_window)
{
    Scenario s;
    s.drives.dir.write("C/PART.-01", "one");
    s.drives.dir.write("C/PART.-02", "two");
    s.screen.key(key::alt_j);
    s.screen.key(key::ctrl_end);
    s.screen.keys("PART.-02");
    s.screen.key(key::enter);
    s.screen.snapshot();
    s.screen.key(key::enter);
    EXPECT_EQ(s.run(), -1);
    EXPECT_EQ(s.shot(0).text(3, 2, 36), "Output file is segment file PART.-02") << s.dump();
    EXPECT_EQ(s.drives.dir.read("C/PART.-02"), "two");
}

TEST(tools_screen, asciify_offers_the_current_name_and_remembers_the_destination)
{
    Scenario s;
    s.drives.dir.write("C/DATA.BIN", std::string("AZ \x01", 4));
    s.screen.key(key::alt_a);
    s.screen.snapshot();  // 0: the prompt
    s.screen.keys("DATA.HEX");
    s.screen.key(key::enter);
    s.screen.snapshot();  // 1: done, the list read again
    EXPECT_EQ(s.run(), -1);
    EXPECT_EQ(s.shot(0).text(0, 0, 24), "ASCIIFY To : DATA.BIN   ") << s.dump();
    EXPECT_EQ(s.shot(0).at(0, 78).attr, config.color_files);
    EXPECT_EQ(s.drives.dir.read("C/DATA.HEX"), "41Z2001");
    EXPECT_EQ(shell.dest_history[0], "DATA.HEX");
    EXPECT_EQ(s.shot(1).text(0, 0, 4), "C:\\ ");
}

TEST(tools_screen, binify_converts_every_marked_file_and_leaves_them_remembered)
{
    Scenario s;
    s.drives.dir.write("C/ONE.HEX", "4F6E65");
    s.drives.dir.write("C/TWO.HEX", "54776F");
    s.drives.dir.write("C/ZZZ.HEX", "5A");
    s.screen.key(key::space);  // ONE.HEX
    s.screen.key(key::space);  // TWO.HEX
    s.screen.key(key::alt_b);
    s.screen.snapshot();  // 0: the prompt
    s.screen.keys("<F1>.BIN");
    s.screen.key(key::enter);
    s.screen.snapshot();  // 1
    EXPECT_EQ(s.run(), -1);
    EXPECT_EQ(s.shot(0).text(0, 0, 23), "BINIFY To :  ZZZ.HEX   ") << s.dump();
    EXPECT_EQ(s.drives.dir.read("C/ONE.BIN"), "One");
    EXPECT_EQ(s.drives.dir.read("C/TWO.BIN"), "Two");
    EXPECT_FALSE(s.drives.dir.exists("C/ZZZ.BIN"));
    const Shown& after = s.shot(1);
    EXPECT_EQ(after.text(4, 0, 9), "ONE     \xF8");
    EXPECT_EQ(after.text(5, 0, 9), "TWO     \xF8");
}

TEST(tools_screen, what_the_conversions_cannot_do_shows_in_a_message_window)
{
    Scenario s;
    s.drives.dir.write("C/BAD.HEX", "41F!");
    s.screen.key(key::alt_a);
    s.screen.key(key::ctrl_end);
    s.screen.keys("NODIR\\BAD.TXT");
    s.screen.key(key::enter);
    s.screen.snapshot();  // 0: not found
    s.screen.key(key::enter);
    s.screen.snapshot();  // 1: gone
    s.screen.key(key::alt_b);
    s.screen.key(key::ctrl_end);
    s.screen.keys("BAD.BIN");
    s.screen.key(key::enter);
    s.screen.snapshot();  // 2: the input error
    s.screen.key(key::enter);
    s.screen.key(key::alt_a);
    s.screen.key(key::enter);  // onto itself: nothing, no message
    s.screen.snapshot();  // 3
    EXPECT_EQ(s.run(), -1);
    // A window of 6 by 71 in the middle of the screen.
    const Shown& missing = s.shot(0);
    EXPECT_EQ(missing.at(9, 4).ch, 0xDA) << s.dump();
    EXPECT_EQ(missing.text(10, 5, 32), "file NODIR\\BAD.TXT not found    ");
    EXPECT_EQ(missing.at(10, 5).attr, config.color_input);
    // The list flashed the entry meanwhile, and not into the window.
    for (int r = 11; r <= 13; ++r) EXPECT_EQ(missing.text(r, 5, 69), std::string(69, ' ')) << r;
    EXPECT_NE(s.shot(1).at(9, 4).ch, 0xDA);
    EXPECT_EQ(s.shot(2).text(10, 5, 14), "Input error!  ");
    EXPECT_EQ(s.shot(2).text(11, 5, 12), ": No error  ");
    EXPECT_EQ(s.drives.dir.read("C/BAD.BIN"), std::string("A\0", 2));
    EXPECT_NE(s.shot(3).at(9, 4).ch, 0xDA);
    EXPECT_EQ(s.drives.dir.read("C/BAD.HEX"), "41F!");
}

TEST(tools_screen, the_messages_of_every_marked_file_show_together_when_the_command_is_done)
{
    Scenario s;
    s.drives.dir.write("C/A.BIN", "a");
    s.drives.dir.write("C/B.BIN", "b");
    s.drives.dir.write("C/C.BIN", "c");
    s.screen.key(key::space);
    s.screen.key(key::space);
    s.screen.key(key::alt_a);
    s.screen.key(key::ctrl_end);
    s.screen.keys("NODIR\\<F1>.HEX");
    s.screen.key(key::enter);
    s.screen.snapshot();
    s.screen.key(key::enter);
    EXPECT_EQ(s.run(), -1);
    EXPECT_EQ(s.shot(0).text(10, 5, 26), "file NODIR\\A.HEX not found") << s.dump();
    EXPECT_EQ(s.shot(0).text(11, 5, 26), "file NODIR\\B.HEX not found");
    EXPECT_EQ(s.shot(0).text(12, 5, 26), std::string(26, ' '));
}

TEST(tools_screen, esc_stops_the_tools_and_they_say_so)
{
    struct Case {
        const char* name;
        uint16_t command;
        const char* said;
        int row, col;  // where it is said
    };
    const Case cases[] = {
        {"Asciify", key::alt_a, "Asciify stopped", 10, 5},
        {"Binify", key::alt_b, "Binify stopped", 10, 5},
        {"Split", key::alt_s, "Split stopped", 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s;
        s.drives.dir.write("C/A.BIN", ten_thousand_bytes());
        s.drives.dir.write("C/B.BIN", ten_thousand_bytes());
        s.screen.key(key::space);
        s.screen.key(key::space);  // both marked; Split takes the current one
        s.screen.key(c.command);
        s.screen.key(key::ctrl_end);
        s.screen.keys("OUT");
        s.screen.key(key::enter);
        if (c.command == key::alt_s) {
            s.screen.key(key::enter);  // a fixed number
            s.screen.keys("2");
            s.screen.key(key::enter);
        }
        s.screen.polls_read_script = true;
        s.screen.key(key::esc);  // typed while it works
        s.screen.wait_ms(1);
        s.screen.snapshot();
        EXPECT_EQ(s.run(), -1);
        const std::string said = c.said;
        EXPECT_EQ(s.shot(0).text(c.row, c.col, int(said.size())), said) << s.dump();
        EXPECT_FALSE(s.drives.dir.exists("C/OUT"));
        EXPECT_FALSE(s.drives.dir.exists("C/OUT.-01"));
    }
}

}  // namespace
}  // namespace koz::test
