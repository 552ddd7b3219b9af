// The macro dialog (Y) and the command line (O) on the main screen.
#include <gtest/gtest.h>

#include <string>

#include "config/config_file.h"
#include "screen/file_screen_fixture.h"
#include "screen/harness.h"

namespace koz::test {
namespace {

namespace key = ui::key;
using Shown = ui::MemoryBackend::Screen;

TEST(exec_prompts, y_shows_the_prompt_and_the_four_columns_of_macros)
{
    Scenario s;
    s.drives.dir.write("C/DATA.ZIP", "x");
    s.screen.keys("y");
    s.screen.snapshot();
    s.screen.keys("un");
    s.screen.snapshot();
    s.screen.key(key::esc);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);

    const Shown& open = s.shot(0);
    EXPECT_EQ(open.text(3, 3, 59), "Enter the name of your macro NOW, or press <escape> .......") << s.dump();
    // Window at row 1, column 1: 17 rows by 69 columns, single border.
    EXPECT_EQ(open.at(1, 1).ch, 0xDA);
    EXPECT_EQ(open.at(17, 69).ch, 0xD9);
    // Macro i at row 3 + i mod 11, column 1 + 16 (i div 11) inside the border.
    EXPECT_EQ(open.text(5, 3, 14), "UNZ pkunzip <\xB3");
    EXPECT_EQ(open.text(6, 3, 14), "E arj e <F2> \xB3");
    EXPECT_EQ(open.text(8, 3, 14), "M mem /progra\xB3");
    EXPECT_EQ(open.text(5, 19, 14), "? rem leeg   \xB3");
    EXPECT_EQ(open.text(15, 51, 14), "? rem leeg    ");
    // Input colour inside, the shadow in attribute 8.
    EXPECT_EQ(open.at(5, 3).attr, 0x1F);
    EXPECT_EQ(open.at(5, 70).attr, 0x08);
    EXPECT_EQ(open.at(18, 10).attr, 0x08);

    // The typed name over the dots, upper case.
    EXPECT_EQ(s.shot(1).text(3, 55, 7), "UN.....");
    // Esc: the dialog is gone.
    EXPECT_NE(s.shot(2).text(3, 3, 20), "Enter the name of yo");
    EXPECT_NE(s.shot(2).at(1, 1).ch, 0xDA);
}

// A macro row with a blank name runs on any key that types nothing; a new
// screen size is no key: the dialog is moved to fit, the screen below it is
// laid out at the new size, and nothing runs.
TEST(exec_prompts, a_resize_at_the_macro_prompt_runs_nothing_and_keeps_the_dialog_open)
{
    Scenario s;
    ConfigImage image;
    set_default_config(image);
    image.user_macros[0].set(" echo ran > RAN.LOG");
    image.dialog_rows[dialog_slot::user_macro] = 8;  // rows 8 to 24 of a 25-row screen
    image.dialog_cols[dialog_slot::user_macro] = 1;
    s.write_config(image);
    s.screen.keys("y");
    s.screen.resize(24, 100);
    s.screen.snapshot();
    s.screen.keys("un");
    s.screen.snapshot();
    s.screen.key(key::esc);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);

    EXPECT_FALSE(s.drives.dir.exists("C/RAN.LOG"));
    const Shown& resized = s.shot(0);
    // One row up, so that the bottom border is on the last row.
    EXPECT_EQ(resized.at(7, 1).ch, 0xDA) << dump_of(resized);
    EXPECT_EQ(resized.at(23, 69).ch, 0xD9);
    EXPECT_EQ(resized.text(9, 3, 20), "Enter the name of yo");
    // The main screen at 100 columns beside it.
    EXPECT_EQ(resized.text(2, 86, 14), "Files/Bytes   ");
    EXPECT_EQ(resized.text(23, 85, 1), "\xC1");
    EXPECT_EQ(s.shot(1).text(9, 55, 7), "UN.....");
    EXPECT_EQ(s.shot(2).text(2, 86, 14), "Files/Bytes   ");
    EXPECT_NE(s.shot(2).at(7, 1).ch, 0xDA);
}

TEST(exec_prompts, o_types_placeholders_on_the_function_keys)
{
    Scenario s;
    s.drives.dir.write("C/A.TXT", "x");
    s.screen.keys("o");
    s.screen.snapshot();
    s.screen.keys("cat ");
    for (uint16_t k : {key::f1, key::f2, key::f7, key::f8, key::f9}) s.screen.key(k);
    s.screen.snapshot();
    s.screen.key(key::esc);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);

    // An empty field of 79 characters from column 0 on the title row.
    EXPECT_EQ(s.shot(0).row_text(0).substr(0, 79), std::string(79, ' ')) << s.dump();
    EXPECT_EQ(s.shot(1).text(0, 0, 25), "cat <F1><F2><F7><F8><F9> ");
    // Esc puts the title row back.
    EXPECT_EQ(s.shot(2).text(0, 0, 3), "C:\\");
}

TEST(exec_prompts, o_pages_through_the_lines_typed_before)
{
    Scenario s;
    s.drives.dir.write("C/A.TXT", "x");
    for (const char* line : {"first line", "second line"}) {
        s.screen.keys("o");
        s.screen.keys(line);
        s.screen.key(key::esc);
    }
    s.screen.keys("o");
    s.screen.snapshot();  // 0: the newest line
    s.screen.key(key::up);
    s.screen.snapshot();  // 1: one older
    s.screen.key(key::up);
    s.screen.snapshot();  // 2: an empty slot
    s.screen.key(key::down);
    s.screen.snapshot();  // 3: back one newer
    s.screen.key(key::down);
    s.screen.key(key::down);
    s.screen.snapshot();  // 4: never past the newest
    for (int i = 0; i < 40; ++i) s.screen.key(key::up);
    s.screen.snapshot();  // 5: from the oldest slot round to the newest
    s.screen.key(key::esc);
    EXPECT_EQ(s.run(), -1);

    EXPECT_EQ(s.shot(0).text(0, 0, 12), "second line ") << s.dump();
    EXPECT_EQ(s.shot(1).text(0, 0, 12), "first line  ");
    EXPECT_EQ(s.shot(2).text(0, 0, 12), std::string(12, ' '));
    EXPECT_EQ(s.shot(3).text(0, 0, 12), "first line  ");
    EXPECT_EQ(s.shot(4).text(0, 0, 12), "second line ");
    EXPECT_EQ(s.shot(5).text(0, 0, 12), "second line ");
}

}  // namespace
}  // namespace koz::test
