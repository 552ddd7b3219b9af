// D on the file selection screen: the confirmation dialog and its three
// questions, what each answer deletes, and what always stays.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "config/config_file.h"
#include "screen/file_screen_fixture.h"

namespace koz::test {
namespace {

namespace key = ui::key;
using Shown = ui::MemoryBackend::Screen;

// C:\ holds EMPTY (row 2), TREE (row 3), A.TXT (row 4), B.TXT (row 5) and
// the read-only RO.TXT (row 6). TREE holds files (one read-only) and a
// subdirectory.
void make_delete_fixture(const Scenario& s)
{
    s.drives.dir.mkdir("C/EMPTY");
    s.drives.dir.write("C/TREE/ONE.TXT", "1");
    s.drives.dir.write("C/TREE/SUB/TWO.TXT", "2");
    s.drives.dir.write("C/TREE/SUB/RO.TXT", "r");
    // Read-only inside the tree: the twice confirmed recursive deletion still has to take it,
    // while RO.TXT in the root survives an ordinary one.
    chmod(s.on('C', "TREE/SUB/RO.TXT").c_str(), 0444);
    s.drives.dir.write("C/A.TXT", "a");
    s.drives.dir.write("C/B.TXT", "b");
    s.drives.dir.write("C/RO.TXT", "r");
    // On the host, removing a file needs write permission on its directory, not on the file, so
    // RO.TXT survives only if the program itself honours the read-only state.
    chmod(s.on('C', "RO.TXT").c_str(), 0444);
}

// The dialog at its default corner, row 1 and column 1: nine rows of 47
// columns, the texts from screen row 3, the buttons on row 6.
void expect_dialog(const Shown& shown, const std::string& line1, const std::string& line2)
{
    // Corners at (1,1) and (9,47) leave columns 2 to 46 for the contents. The shadow falls below
    // the frame, hence the probe on row 10.
    EXPECT_EQ(shown.at(1, 1).ch, 0xDA) << dump_of(shown);
    EXPECT_EQ(shown.at(9, 47).ch, 0xD9);
    EXPECT_EQ(shown.text(3, 2, int(line1.size())), line1);
    EXPECT_EQ(shown.text(4, 2, int(line2.size())), line2);
    EXPECT_EQ(shown.at(3, 3).attr, 0x1F);   // the Input colour
    EXPECT_EQ(shown.at(10, 10).attr, 0x08);  // the shadow
}

TEST(delete, a_file_is_asked_for_with_the_count_one_and_goes_on_yes)
{
    Scenario s;
    make_delete_fixture(s);
    s.screen.key(key::down);
    s.screen.key(key::down);  // A.TXT
    s.screen.keys("d");
    s.screen.snapshot();
    s.screen.keys("y");
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    const Shown& asked = s.shot(0);
    expect_dialog(asked, " About to delete 1 file(s)", " Are you sure ?");
    const std::string buttons = asked.text(6, 2, 45);
    EXPECT_NE(buttons.find(" Yes "), std::string::npos) << buttons;
    EXPECT_NE(buttons.find(" No "), std::string::npos);
    // Recursive is offered for a directory, not for a file.
    EXPECT_EQ(buttons.find("Recursive"), std::string::npos);
    // "No" starts highlighted (the Hotkeys colour); "Yes" shows its hot letter.
    const int no = 2 + int(buttons.find(" No "));
    // find() counts from column 2, so 2 is added to get the screen column. Each label starts with
    // a blank: offset 1 is its first letter and offset 2 its second, and the second tells a
    // highlighted button from one that only has its hot letter coloured.
    const int yes = 2 + int(buttons.find(" Yes "));
    EXPECT_EQ(asked.at(6, no + 1).attr, 0x2F);
    EXPECT_EQ(asked.at(6, no + 2).attr, 0x2F);
    EXPECT_EQ(asked.at(6, yes + 1).attr, 0x2F);
    EXPECT_EQ(asked.at(6, yes + 2).attr, 0x1F);
    EXPECT_FALSE(s.drives.dir.exists("C/A.TXT"));
    EXPECT_EQ(dump_of(s.shot(1)).find("About"), std::string::npos);
}

TEST(delete, marked_files_are_counted_and_deleted_but_a_read_only_one_and_the_directory_stay)
{
    Scenario s;
    make_delete_fixture(s);
    s.screen.key(key::end);
    // There is no entry below to step onto, so the cursor stays on row 6 and two Ups bring it to
    // A.TXT on row 4.
    s.screen.key(key::space);  // RO.TXT
    s.screen.key(key::up);
    s.screen.key(key::up);
    s.screen.key(key::space);  // A.TXT
    s.screen.key(key::home);   // the cursor on EMPTY
    s.screen.keys("d");
    s.screen.snapshot();
    s.screen.keys("y");
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    expect_dialog(s.shot(0), " About to delete 2 file(s)", " Are you sure ?");
    EXPECT_FALSE(s.drives.dir.exists("C/A.TXT"));
    EXPECT_TRUE(s.drives.dir.exists("C/RO.TXT"));
    EXPECT_TRUE(s.drives.dir.exists("C/EMPTY"));
    EXPECT_TRUE(s.drives.dir.exists("C/B.TXT"));
    // The read-only file stayed, and shows it was handled.
    EXPECT_EQ(s.shot(1).text(5, 0, 12), "RO      \xF8TXT") << dump_of(s.shot(1));
}

TEST(delete, a_directory_goes_on_yes_only_when_empty_and_recursive_twice_takes_the_tree)
{
    struct Case {
        const char* name;
        int downs;           // 0 EMPTY, 1 TREE
        const char* answers;
        const char* gone;    // the directory that must be gone, or ""
        const char* stays;   // one that must stay, or ""
    };
    // A Yes at either question leaves the files of TREE alone; only Recursive given at both takes
    // them.
    const Case cases[] = {
        {"yes on an empty directory", 0, "y", "C/EMPTY", ""},
        {"yes on a full one", 1, "y", "", "C/TREE/ONE.TXT"},
        {"recursive, then yes", 1, "ry", "", "C/TREE/SUB/TWO.TXT"},
        {"recursive, then no", 1, "rn", "", "C/TREE/SUB/RO.TXT"},
        {"recursive twice", 1, "rr", "C/TREE", "C/EMPTY"},
        {"no", 1, "n", "", "C/TREE/ONE.TXT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s;
        make_delete_fixture(s);
        for (int i = 0; i < c.downs; ++i) s.screen.key(key::down);
        s.screen.keys("d");
        s.screen.snapshot();
        // The first answer goes in alone so that the snapshot catches the second question. For a
        // one-letter answer the rest is empty and queues no key.
        s.screen.keys(std::string(c.answers).substr(0, 1));
        s.screen.snapshot();
        s.screen.keys(std::string(c.answers).substr(1));
        EXPECT_EQ(s.run(), -1);
        const Shown& first = s.shot(0);
        expect_dialog(first, " About to delete a directory and its contents", " Are you sure ?");
        EXPECT_NE(first.text(6, 2, 45).find(" Recursive "), std::string::npos);
        if (c.answers[0] == 'r') {
            expect_dialog(s.shot(1), " Please choose 'Recursive' once more if you", " are REALLY sure ...");
        }
        if (*c.gone) {
            EXPECT_FALSE(s.drives.dir.exists(c.gone));
        }
        if (*c.stays) {
            EXPECT_TRUE(s.drives.dir.exists(c.stays));
        }
    }
}

TEST(delete, no_or_esc_deletes_nothing_and_does_not_read_the_list_again)
{
    // Enter counts as No because that button starts highlighted.
    for (uint16_t answer : {key::of_char('n'), key::esc, key::enter}) {
        Scenario s;
        make_delete_fixture(s);
        s.screen.key(key::down);
        s.screen.key(key::down);
        s.screen.keys("d");
        // Written while the dialog is open: a new read of the directory would bring NEW.TXT into
        // the list, so its absence shows that the old list was kept.
        s.screen.call([&] { s.drives.dir.write("C/NEW.TXT", "x"); });
        s.screen.key(answer);
        s.screen.snapshot();
        EXPECT_EQ(s.run(), -1);
        EXPECT_TRUE(s.drives.dir.exists("C/A.TXT"));
        EXPECT_EQ(dump_of(s.shot(0)).find("NEW"), std::string::npos) << dump_of(s.shot(0));
    }
}

TEST(delete, the_parent_entry_is_never_deleted_in_any_way)
{
    // Yes could at most remove an empty directory, which TREE is not; rr is the answer that takes
    // a whole tree, here TREE with SUB inside it.
    for (const char* answers : {"y", "rr"}) {
        SCOPED_TRACE(answers);
        Scenario s;
        make_delete_fixture(s);
        s.args = {"C:\\TREE\\SUB"};
        s.screen.key(key::down);  // ".."
        s.screen.keys(std::string("d") + answers);
        s.screen.snapshot();
        EXPECT_EQ(s.run(), -1);
        EXPECT_TRUE(s.drives.dir.exists("C/TREE/SUB/TWO.TXT"));
        EXPECT_TRUE(s.drives.dir.exists("C/TREE/ONE.TXT"));
        EXPECT_TRUE(s.drives.dir.exists("C/A.TXT"));
    }
}

TEST(delete, the_dialog_opens_where_it_was_left)
{
    Scenario s;
    make_delete_fixture(s);
    ConfigImage image;
    set_default_config(image);
    // Set after the defaults, which would otherwise overwrite it, and written out before run()
    // starts the program. Entry 11 of both arrays holds this dialog's corner.
    image.dialog_rows[11] = 5;
    image.dialog_cols[11] = 20;
    s.write_config(image);
    s.screen.keys("d");
    s.screen.snapshot();
    s.screen.key(key::esc);
    EXPECT_EQ(s.run(), -1);
    EXPECT_EQ(s.shot(0).at(5, 20).ch, 0xDA) << dump_of(s.shot(0));
    // The size is unchanged at the new place: 5 + 8 = 13 and 20 + 46 = 66, just as 1 + 8 = 9 and 1
    // + 46 = 47 at the default corner.
    EXPECT_EQ(s.shot(0).at(13, 66).ch, 0xD9);
}

}  // namespace
}  // namespace koz::test
