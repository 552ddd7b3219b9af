// Start-up, the command line and the quit dialog, on the memory backend.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <filesystem>

#include "screen/harness.h"

namespace koz::test {
namespace {

namespace key = ui::key;

// The program writes this file during run(), so a caller reads it afterwards.
std::string config_file(const Scenario& s) { return s.drives.dir.read("home/.config/koz/KOZ.CNF"); }

// Reads a signed 16-bit value, low byte first: 16 00 (hex) gives 22, FF FF gives -1. The uint8_t
// casts keep a byte above 7F from spreading its sign into the other half. The caller must make
// sure that offset + 1 lies within the string, which is why the tests assert the size first.
int le16(const std::string& bytes, size_t offset)
{
    return int16_t(uint8_t(bytes[offset]) | uint8_t(bytes[offset + 1]) << 8);
}

TEST(startup, shows_the_main_screen_of_the_start_directory_and_quits_with_yes)
{
    Scenario s;
    s.drives.dir.write("C/README.TXT", "hello");
    s.screen.snapshot();
    s.screen.keys("q");
    s.screen.snapshot();
    s.screen.keys("Y");
    EXPECT_EQ(s.run(), 0);
    ASSERT_EQ(s.screen.snapshots().size(), 2u);
    const auto& first = s.screen.snapshots()[0];
    EXPECT_EQ(first.text(0, 0, 3), "C:\\") << s.dump();
    EXPECT_EQ(first.text(0, 76, 3), "*.*");
    EXPECT_NE(first.row_text(2).find("README"), std::string::npos);
    EXPECT_EQ(s.screen.snapshots()[1].text(3, 3, 10), "Quit KOZ ?");
    // KOZ.CNF was created at start and written back at the end.
    EXPECT_EQ(config_file(s).size(), 11774u);
    EXPECT_FALSE(s.screen.started());
}

// Each answer gets a Scenario of its own, since one that ends the program leaves nothing to go on
// with. Code 0 means the program quit; -1 means the input ran out while it was still running.
TEST(startup, quit_dialog_ends_on_yes_esc_and_the_right_button_and_stays_on_no)
{
    struct Case {
        const char* name;
        std::function<void(ui::MemoryBackend&)> answer;
        bool ends;
    };
    // Enter alone counts as No, so the Yes case has to move left first.
    const Case cases[] = {
        {"Y", [](ui::MemoryBackend& b) { b.keys("Y"); }, true},
        {"Enter on Yes", [](ui::MemoryBackend& b) { b.key(key::left); b.key(key::enter); }, true},
        {"Esc", [](ui::MemoryBackend& b) { b.key(key::esc); }, true},
        {"right button", [](ui::MemoryBackend& b) { b.right_click(10, 10); }, true},
        {"N", [](ui::MemoryBackend& b) { b.keys("n"); }, false},
        {"Enter on No", [](ui::MemoryBackend& b) { b.key(key::enter); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s;
        s.screen.key(key::alt_q);
        c.answer(s.screen);
        s.screen.snapshot();
        const int code = s.run();
        if (c.ends) {
            EXPECT_EQ(code, 0);
        } else {
            EXPECT_EQ(code, -1);
            ASSERT_FALSE(s.screen.snapshots().empty());
            // Ten blanks where the question stood: the dialog is gone and the file screen is drawn
            // again.
            EXPECT_EQ(s.screen.snapshots().back().text(3, 3, 10), "          ") << s.dump();
        }
    }
}

// The Scenario starts in C:\, which is a root, so no change of directory is needed before Esc.
TEST(startup, esc_in_a_root_opens_the_quit_dialog)
{
    Scenario s;
    s.screen.key(key::esc);
    s.screen.snapshot();
    s.screen.keys("Y");
    EXPECT_EQ(s.run(), 0);
    EXPECT_EQ(s.screen.snapshots().at(0).text(3, 3, 10), "Quit KOZ ?");
}

// The border is grabbed at row 1, column 10 and let go at row 5, column 20, a move of 4 rows and
// 10 columns. The question therefore goes from (3, 3) to (7, 13).
TEST(startup, quit_dialog_dragged_by_its_border_reopens_where_it_was_left)
{
    Scenario s;
    s.screen.keys("q");
    s.screen.mouse(key::mouse_left_press, 1, 10);
    s.screen.move_to(5, 20);
    s.screen.mouse(key::mouse_left_release, 5, 20);
    s.screen.snapshot();
    s.screen.keys("Y");
    EXPECT_EQ(s.run(), 0);
    EXPECT_EQ(s.screen.snapshots().at(0).text(7, 13, 10), "Quit KOZ ?") << s.dump();
    const std::string cnf = config_file(s);
    ASSERT_EQ(cnf.size(), 11774u);
    // Rows and columns are kept in two tables of 16-bit values, and this dialog uses entry 10 of
    // both. Its corner moved from (1, 1) to (5, 11).
    EXPECT_EQ(le16(cnf, 8332 + 2 * 10), 5);
    EXPECT_EQ(le16(cnf, 8382 + 2 * 10), 11);
}

TEST(startup, configuration_is_loaded_before_the_screen_and_its_failure_ends_with_4)
{
    Scenario s;
    // The configuration folder cannot be made: a file stands where it would go.
    s.drives.dir.write("home/.config", "not a folder");
    EXPECT_EQ(s.run(), 4);
    EXPECT_EQ(s.out, "\nconffile not o.k. !?!\n");
    // Nothing was ever presented, which shows that the failure came before any drawing.
    EXPECT_EQ(s.screen.presents(), 0);
}

// The name TOOLS is nested three deep so that the start directory, C:\TOOLS\TOOLS, holds an entry
// with its own name. The other files give the bar somewhere else to be.
TEST(startup, cursor_starts_on_the_entry_named_like_the_start_directory)
{
    Scenario s;
    s.drives.dir.mkdir("C/TOOLS/TOOLS/TOOLS");
    for (const char* name : {"A.TXT", "B.TXT", "Z.TXT"}) s.drives.dir.write(std::string("C/TOOLS/TOOLS/") + name, "x");
    // The current directory belongs to the whole process and must be set before run(), which takes
    // its start directory from it.
    std::filesystem::current_path(s.on('C', "TOOLS/TOOLS"));
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    const auto& shown = s.screen.snapshots().at(0);
    // Sorted by extension, directories first: ".", "..", "TOOLS", then the files.
    int bar_row = -1;
    // The bar is found by its colour, 0x5F, in the first list column; -1 remains if no row has it.
    for (int r = 2; r < 22; ++r) {
        if (shown.at(r, 1).attr == 0x5F) bar_row = r;
    }
    ASSERT_NE(bar_row, -1) << s.dump();
    EXPECT_EQ(shown.text(bar_row, 0, 5), "TOOLS") << s.dump();
}

TEST(command_line, switches_and_unknown_switch_letters)
{
    {
        // One dash can carry several letters, and capitals are accepted: M alone accounts for the
        // monochrome screen.
        Scenario s;
        s.args = {"-BM"};
        s.screen.snapshot();
        EXPECT_EQ(s.run(), -1);
        EXPECT_TRUE(s.screen.snapshots().at(0).monochrome);
    }
    {
        // The b is accepted and the x is not, so the message names x; the usage text follows and
        // the code is 2.
        Scenario s;
        s.args = {"-bx"};
        EXPECT_EQ(s.run(), 2);
        EXPECT_EQ(s.out,
                  "switch x is onbekend\nUse:  KOZ [-switches] path\n\n\t -b = BIOS screen-updates\n\t -m = "
                  "Monochrome\n\t path like d:subdir*.doc\n\n");
    }
}

TEST(command_line, paths_choose_the_directory_and_the_mask)
{
    struct Case {
        std::string arg;
        std::string dir;
        std::string mask;
    };
    const Case cases[] = {
        {"D:\\", "D:\\", "*.*"},
        {"D:\\DOCS\\*.TXT", "D:\\DOCS", "*.TXT"},
        {"D:\\DOCS", "D:\\DOCS", "*.*"},
        {"d:\\docs\\", "D:\\DOCS", "*.*"},
        {"NOTE.TXT", "C:\\", "NOTE.TXT"},
        {"Q:\\NOWHERE\\*.C", "C:\\", "*.C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arg);
        Scenario s(25, 80, "CD");
        s.drives.dir.write("D/DOCS/A.TXT", "a");
        s.args = {c.arg};
        s.screen.snapshot();
        EXPECT_EQ(s.run(), -1);
        const auto& shown = s.screen.snapshots().at(0);
        // The added blank makes the match exact: without it "D:\" would also match "D:\DOCS".
        EXPECT_EQ(shown.text(0, 0, int(c.dir.size()) + 1), c.dir + " ") << s.dump();
        // The mask is right-aligned and ends in column 78, so *.* starts at 76 and *.TXT at 74.
        EXPECT_EQ(shown.text(0, 79 - int(c.mask.size()), int(c.mask.size())), c.mask);
    }
}

// The host directory is turned back into its drive path, and the part after the last slash becomes
// the mask.
TEST(command_line, host_paths_are_taken_as_well)
{
    Scenario s(25, 80, "CD");
    s.drives.dir.write("D/DOCS/A.TXT", "a");
    s.args = {s.on('D', "DOCS") + "/*.TXT"};
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    const auto& shown = s.screen.snapshots().at(0);
    EXPECT_EQ(shown.text(0, 0, 8), "D:\\DOCS ") << s.dump();
    EXPECT_EQ(shown.text(0, 74, 5), "*.TXT");
}

}  // namespace
}  // namespace koz::test

namespace koz::test {
namespace {

// Each hook touches a marker file of its own, so the files left after run() tell which hooks ran.
// With windir set, neither may exist.
TEST(startup, hooks_run_at_start_and_exit_unless_windir_is_set)
{
    for (const bool windir : {false, true}) {
        SCOPED_TRACE(windir ? "windir set" : "no windir");
        Scenario s;
        const std::string init_mark = s.drives.dir / "init.ran";
        const std::string exit_mark = s.drives.dir / "exit.ran";
        setenv("ZAWENTINIT", ("touch " + init_mark).c_str(), 1);
        setenv("ZAWENTEXIT", ("touch " + exit_mark).c_str(), 1);
        if (windir) setenv("windir", "C:\\WINDOWS", 1);
        s.screen.keys("qY");
        EXPECT_EQ(s.run(), 0);
        EXPECT_EQ(std::filesystem::exists(init_mark), !windir);
        EXPECT_EQ(std::filesystem::exists(exit_mark), !windir);
    }
}

}  // namespace
}  // namespace koz::test

#include "config/config_file.h"

namespace koz::test {
namespace {

TEST(startup, windows_pointer_shows_the_text_cursor_at_the_mouse)
{
    Scenario s;
    ConfigImage image;
    set_default_config(image);
    image.pointer_type = 2;
    // The configuration is loaded at start, so the pointer type must be on disk before run().
    s.write_config(image);
    s.screen.move_to(10, 30);
    s.screen.wait_ms(200);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    const auto& cursor = s.screen.snapshots().at(0).cursor;
    EXPECT_TRUE(cursor.visible);
    EXPECT_EQ(cursor.row, 10);
    EXPECT_EQ(cursor.col, 30);
}

}  // namespace
}  // namespace koz::test

namespace koz::test {
namespace {

// The planted file is a complete, valid configuration that differs from the defaults in its column
// width, 66 against 22, so reading it by mistake would show up in the file that is made.
TEST(startup, a_koz_cnf_in_the_start_directory_is_never_read_or_written)
{
    Scenario s;
    ConfigImage planted;
    set_default_config(planted);
    planted.column_width = 66;  // would show one wide column
    const std::string bytes(reinterpret_cast<const char*>(&planted), sizeof planted);
    s.drives.dir.write("C/KOZ.CNF", bytes);
    // A relative PATH entry is the start directory too: never searched.
    setenv("PATH", (std::string(".:") + std::getenv("PATH")).c_str(), 1);
    // The program has to quit properly, because the configuration is written back at the end and a
    // stray write could happen then.
    s.screen.keys("q");
    s.screen.keys("Y");
    EXPECT_EQ(s.run(), 0);
    EXPECT_EQ(s.drives.dir.read("C/KOZ.CNF"), bytes);
    const std::string made = config_file(s);
    ASSERT_EQ(made.size(), 11774u);
    EXPECT_EQ(le16(made, 10), 22);  // the defaults, not the planted file
}

}  // namespace
}  // namespace koz::test
