// C and V on a directory with nothing marked: the whole tree copied or moved
// (to another drive, within one, merged into a folder of its name), never
// into itself; and Esc stopping C, V and D.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "screen/file_screen_fixture.h"

namespace koz::test {
namespace {

namespace fs = std::filesystem;
namespace key = ui::key;
using Shown = ui::MemoryBackend::Screen;

struct stat stat_of(const std::string& path)
{
    struct stat st = {};
    lstat(path.c_str(), &st);
    return st;
}

// C:\ holds DEST (row 2), TREE (row 3) and A.TXT (row 4). TREE holds a
// file with a time, an executable, an empty folder, a folder of its own
// bits, and a link.
void make_tree_fixture(const Scenario& s)
{
    use_utc();
    s.drives.dir.mkdir("C/DEST");
    make_file(s, "C/A.TXT", 10);
    s.drives.dir.write("C/TREE/ONE.TXT", "one");
    set_mtime(s.on('C', "TREE/ONE.TXT"), 1991, 5, 6, 7, 8, 10);
    s.drives.dir.write("C/TREE/RUN.SH", "#!/bin/sh\n");
    chmod(s.on('C', "TREE/RUN.SH").c_str(), 0755);
    s.drives.dir.mkdir("C/TREE/EMPTY");
    s.drives.dir.write("C/TREE/SUB/TWO.TXT", "two");
    chmod(s.on('C', "TREE/SUB").c_str(), 0750);
    set_mtime(s.on('C', "TREE/SUB"), 1992, 1, 2, 3, 4, 6);
    symlink("SUB/TWO.TXT", s.on('C', "TREE/LINK").c_str());
}

// The copy at `root` holds what make_tree_fixture made, bits and times too.
void expect_tree_at(const Scenario& s, const std::string& root)
{
    EXPECT_EQ(s.drives.dir.read(root + "/ONE.TXT"), "one");
    EXPECT_EQ(stat_of(s.drives.dir / (root + "/RUN.SH")).st_mode & 0777, 0755u);
    EXPECT_TRUE(fs::is_directory(s.drives.dir / (root + "/EMPTY")));
    EXPECT_TRUE(fs::is_empty(s.drives.dir / (root + "/EMPTY")));
    EXPECT_EQ(s.drives.dir.read(root + "/SUB/TWO.TXT"), "two");
    EXPECT_EQ(stat_of(s.drives.dir / (root + "/SUB")).st_mode & 0777, 0750u);
    EXPECT_TRUE(S_ISLNK(stat_of(s.drives.dir / (root + "/LINK")).st_mode));
    EXPECT_EQ(fs::read_symlink(s.drives.dir / (root + "/LINK")).string(), "SUB/TWO.TXT");
}

void expect_times_at(const Scenario& s, const std::string& root)
{
    EXPECT_EQ(stat_of(s.drives.dir / (root + "/ONE.TXT")).st_mtime, utc_time(1991, 5, 6, 7, 8, 10));
    EXPECT_EQ(stat_of(s.drives.dir / (root + "/SUB")).st_mtime, utc_time(1992, 1, 2, 3, 4, 6));
}

// Row r of the failure box, cut to n characters.
std::string box_row(const Shown& shown, int r, size_t n) { return shown.text(6 + r, 2, int(n)); }

TEST(copy_tree, a_directory_with_nothing_marked_goes_with_its_whole_tree_to_another_drive)
{
    Scenario s(25, 80, "CE");
    make_tree_fixture(s);
    s.screen.key(key::down);  // TREE
    s.screen.keys("ce:\\");
    s.screen.key(key::enter);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    expect_tree_at(s, "E/TREE");
    expect_times_at(s, "E/TREE");
    EXPECT_EQ(s.drives.dir.read("C/TREE/ONE.TXT"), "one");  // the source stays
    // The list is read again, the cursor back on the tree, nothing left marked.
    EXPECT_EQ(bar_text(s.shot(0)), "TREE") << dump_of(s.shot(0));
    EXPECT_EQ(s.shot(0).text(15, 66, 14), "    SingleFile");
}

TEST(copy_tree, a_new_name_gets_the_tree_and_an_existing_folder_is_merged_into)
{
    Scenario s;
    make_tree_fixture(s);
    s.drives.dir.write("C/DEST/TREE/ONE.TXT", "old one");
    s.drives.dir.write("C/DEST/TREE/MINE.TXT", "mine");
    s.screen.key(key::down);
    s.screen.keys("cCOPY");
    s.screen.key(key::enter);
    s.screen.keys("cdest");
    s.screen.key(key::enter);
    EXPECT_EQ(s.run(), -1);
    expect_tree_at(s, "C/COPY");
    expect_tree_at(s, "C/DEST/TREE");
    EXPECT_EQ(s.drives.dir.read("C/DEST/TREE/MINE.TXT"), "mine");
}

TEST(copy_tree, into_itself_is_refused_with_a_box_before_anything_is_made)
{
    for (const char* keys : {"c", "v"}) {
        for (const char* to : {"tree\\", "tree\\sub", "c:\\tree\\empty\\x"}) {
            SCOPED_TRACE(std::string(keys) + to);
            Scenario s;
            make_tree_fixture(s);
            s.screen.key(key::down);
            s.screen.keys(std::string(keys) + to);
            s.screen.key(key::enter);
            s.screen.snapshot();
            s.screen.keys("x");
            s.screen.snapshot();
            EXPECT_EQ(s.run(), -1);
            const std::string text = keys[0] == 'c' ? "Cannot copy a directory into itself"
                                                    : "Cannot move a directory into itself";
            EXPECT_EQ(box_row(s.shot(0), 0, text.size()), text) << dump_of(s.shot(0));
            EXPECT_FALSE(s.drives.dir.exists("C/TREE/TREE"));
            EXPECT_FALSE(s.drives.dir.exists("C/TREE/SUB/TREE"));
            EXPECT_FALSE(s.drives.dir.exists("C/TREE/EMPTY/x"));
            expect_tree_at(s, "C/TREE");
            EXPECT_EQ(dump_of(s.shot(1)).find("Cannot"), std::string::npos);
        }
    }
}

TEST(move_tree, to_another_drive_the_tree_is_copied_then_the_source_goes)
{
    Scenario s(25, 80, "CD");
    make_tree_fixture(s);
    s.screen.key(key::down);
    s.screen.keys("vd:\\");
    s.screen.key(key::enter);
    EXPECT_EQ(s.run(), -1);
    expect_tree_at(s, "D/TREE");
    expect_times_at(s, "D/TREE");
    EXPECT_FALSE(s.drives.dir.exists("C/TREE"));
}

TEST(move_tree, within_a_drive_it_is_a_rename_and_onto_a_folder_of_its_name_a_merge)
{
    Scenario s;
    make_tree_fixture(s);
    const ino_t inode = stat_of(s.on('C', "TREE")).st_ino;
    s.screen.key(key::down);
    s.screen.keys("vdest");
    s.screen.key(key::enter);
    EXPECT_EQ(s.run(), -1);
    expect_tree_at(s, "C/DEST/TREE");
    EXPECT_EQ(stat_of(s.on('C', "DEST/TREE")).st_ino, inode);  // the same directory, renamed
    EXPECT_FALSE(s.drives.dir.exists("C/TREE"));

    Scenario merged;
    make_tree_fixture(merged);
    merged.drives.dir.write("C/DEST/TREE/MINE.TXT", "mine");
    merged.screen.key(key::down);
    merged.screen.keys("vdest");
    merged.screen.key(key::enter);
    EXPECT_EQ(merged.run(), -1);
    expect_tree_at(merged, "C/DEST/TREE");
    EXPECT_EQ(merged.drives.dir.read("C/DEST/TREE/MINE.TXT"), "mine");
    EXPECT_FALSE(merged.drives.dir.exists("C/TREE"));
}

TEST(move_tree, a_tree_not_copied_whole_keeps_the_whole_source_and_says_why)
{
    Scenario s(25, 80, "CD");
    make_tree_fixture(s);
    ASSERT_EQ(mkfifo(s.on('C', "TREE/SUB/PIPE").c_str(), 0644), 0);
    s.screen.key(key::down);
    s.screen.keys("vd:\\");
    s.screen.key(key::enter);
    s.screen.snapshot();
    s.screen.keys("x");
    EXPECT_EQ(s.run(), -1);
    EXPECT_EQ(box_row(s.shot(0), 0, 30), "Not moved: not a regular file ") << dump_of(s.shot(0));
    EXPECT_EQ(box_row(s.shot(0), 1, 15), "TREE\\SUB\\PIPE  ");
    expect_tree_at(s, "C/TREE");
    EXPECT_TRUE(fs::is_fifo(s.on('C', "TREE/SUB/PIPE")));
    EXPECT_EQ(s.drives.dir.read("D/TREE/SUB/TWO.TXT"), "two");  // what was copied stays
}

// Esc typed while the command runs: it stops, says so, and the list is
// read again.
TEST(stop, esc_stops_copy_move_and_delete_and_the_list_is_read_again)
{
    struct Case {
        const char* name;
        const char* keys;
        const char* text;
    };
    const Case cases[] = {
        {"a tree copy", "ce:\\", "Copy stopped"},
        {"a tree move", "ve:\\", "Move stopped"},
        {"a tree deletion", "drr", "Delete stopped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s(25, 80, "CE");
        make_tree_fixture(s);
        s.screen.polls_read_script = true;  // the Esc typed while the command runs
        s.screen.key(key::down);
        if (c.keys[0] == 'd') {
            // Each question drops type-ahead: the answers come when it waits.
            for (char answer : std::string_view(c.keys)) {
                s.screen.wait_ms(1);
                s.screen.keys(std::string(1, answer));
            }
        } else {
            s.screen.keys(c.keys);
            s.screen.key(key::enter);
        }
        s.screen.call([&] { s.drives.dir.write("C/NEW.TXT", "x"); });  // shows only when read again
        s.screen.key(key::esc);
        s.screen.wait_ms(1);  // the box drops type-ahead too
        s.screen.snapshot();
        s.screen.keys("x");
        s.screen.wait_ms(1);  // the list drawn before the next look at the script
        s.screen.snapshot();
        EXPECT_EQ(s.run(), -1);
        EXPECT_EQ(box_row(s.shot(0), 0, std::string_view(c.text).size() + 1), std::string(c.text) + " ")
            << dump_of(s.shot(0));
        expect_tree_at(s, "C/TREE");
        EXPECT_FALSE(s.drives.dir.exists("E/TREE/ONE.TXT"));
        EXPECT_NE(dump_of(s.shot(1)).find("NEW"), std::string::npos) << dump_of(s.shot(1));
        EXPECT_EQ(bar_text(s.shot(1)), "TREE");
    }
}

TEST(stop, the_right_button_stops_a_copy_of_marked_files_and_their_marks_are_remembered)
{
    Scenario s(25, 80, "CE");
    make_tree_fixture(s);
    make_file(s, "C/B.TXT", 20);
    s.screen.polls_read_script = true;
    s.screen.key(key::end);
    s.screen.key(key::f10);  // A.TXT and B.TXT
    s.screen.keys("ce:\\");
    s.screen.key(key::enter);
    s.screen.right_click(10, 10);
    s.screen.wait_ms(1);
    s.screen.snapshot();
    s.screen.keys("x");
    s.screen.wait_ms(1);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    EXPECT_EQ(box_row(s.shot(0), 0, 13), "Copy stopped ") << dump_of(s.shot(0));
    EXPECT_FALSE(s.drives.dir.exists("E/A.TXT"));
    EXPECT_FALSE(s.drives.dir.exists("E/B.TXT"));
    // Both come back with the remembered glyph, for F4.
    EXPECT_EQ(s.shot(1).text(4, 0, 12), "A       \xF8TXT") << dump_of(s.shot(1));
    EXPECT_EQ(s.shot(1).text(5, 0, 12), "B       \xF8TXT");
}

}  // namespace
}  // namespace koz::test
