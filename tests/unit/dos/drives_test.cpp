/*
 * Checks how drive letters map to host directories and how the current directory is kept for each
 * drive. A table is loaded first, from an argument, the environment or the defaults; changes of
 * drive and directory then go through that shared state, and the process's own working directory
 * is compared after them. Because this state belongs to the whole process, each test loads or
 * builds its own table before it looks at anything. The last tests cover directories that vanish,
 * the start-up position and the way back from host paths to DOS paths.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "dos/drives.h"
#include "dos/environment.h"
#include "support/temp_drive.h"

namespace fs = std::filesystem;
using namespace koz;
using namespace koz::dos;

TEST(DriveTable, reads_letters_directories_and_labels_and_skips_malformed_entries)
{
    test::TempDir tmp;
    // Only the first two entries are usable. The second C must not replace the first, and an entry
    // with no '=', no letter, a relative directory or an empty one is passed over without stopping
    // the rest.
    std::string table = "c=" + tmp.path() + "/;D=/nowhere/at/all|MY DISK;bad;E=relative;C=/dup;=x;G=";
    load_drive_table(table);
    ASSERT_NE(find_drive('C'), nullptr);
    EXPECT_EQ(find_drive('c')->host_root, tmp.path());  // trailing '/' dropped, letter in either case
    EXPECT_EQ(find_drive('C')->label, "");
    ASSERT_NE(find_drive('D'), nullptr);
    EXPECT_EQ(find_drive('D')->label, "MY DISK");
    EXPECT_EQ(find_drive('E'), nullptr);
    EXPECT_EQ(find_drive('G'), nullptr);
    EXPECT_TRUE(drive_ready('C'));
    EXPECT_FALSE(drive_ready('D'));  // mapped, but its directory is missing
    EXPECT_FALSE(drive_ready('Q'));
    // The count follows the highest mapped letter, not the number of drives, and does not drop
    // below five here: C and D give 5, while C and Z give 26.
    EXPECT_EQ(drive_count(), 5);
    load_drive_table("C=/;Z=" + tmp.path());
    EXPECT_EQ(drive_count(), 26);
}

TEST(DriveTable, defaults_to_the_host_root_and_home_without_a_usable_table)
{
    test::TempDir home;
    // HOME has to be set before the load, which is when the default for D is taken from it.
    setenv("HOME", home.path().c_str(), 1);
    unsetenv("KOZDRIVES");
    load_drive_table();
    ASSERT_NE(find_drive('C'), nullptr);
    EXPECT_EQ(find_drive('C')->host_root, "/");
    ASSERT_NE(find_drive('D'), nullptr);
    EXPECT_EQ(find_drive('D')->host_root, home.path());
    load_drive_table(";;garbage;");  // nothing usable: the defaults stand in
    EXPECT_NE(find_drive('C'), nullptr);
    // With HOME at "/" a drive D would only repeat C, so none is made.
    setenv("HOME", "/", 1);
    load_drive_table("");
    EXPECT_EQ(find_drive('D'), nullptr);
}

TEST(Drives, each_drive_keeps_its_own_directory_and_the_host_follows_the_current_one)
{
    test::TempDrives drives("CD");
    drives.dir.mkdir("C/SRC/LIB");
    drives.dir.mkdir("D/Docs");
    EXPECT_EQ(current_drive(), 'C');
    EXPECT_EQ(current_directory(), "C:\\");
    EXPECT_EQ(current_directory('D'), "D:\\");

    // "D:\DOCS" changes D's directory, not the current drive.
    ASSERT_EQ(change_directory("D:\\DOCS"), Error::none);
    EXPECT_EQ(current_drive(), 'C');
    // The directory was asked for as DOCS but is reported as Docs: the stored path takes the
    // spelling found on the host, so it can be used there as it is.
    EXPECT_EQ(current_directory('d'), "D:\\Docs");
    EXPECT_EQ(host_working_directory(), drives.root('C'));

    ASSERT_EQ(change_directory("src\\lib"), Error::none);
    EXPECT_EQ(current_directory(), "C:\\SRC\\LIB");
    EXPECT_EQ(host_working_directory(), drives.root('C') + "/SRC/LIB");

    // D comes up in the directory it was given while C was current, and the host's working
    // directory moves along with it.
    ASSERT_EQ(set_current_drive('d'), Error::none);
    EXPECT_EQ(current_drive(), 'D');
    EXPECT_EQ(host_working_directory(), drives.root('D') + "/Docs");
    ASSERT_EQ(change_directory(".."), Error::none);
    EXPECT_EQ(current_directory(), "D:\\");
    EXPECT_EQ(host_working_directory(), drives.root('D'));

    ASSERT_EQ(set_current_drive('C'), Error::none);
    EXPECT_EQ(host_working_directory(), drives.root('C') + "/SRC/LIB");
    ASSERT_EQ(change_directory("C:.."), Error::none);  // drive-relative
    EXPECT_EQ(current_directory(), "C:\\SRC");
    ASSERT_EQ(change_directory("\\"), Error::none);
    EXPECT_EQ(current_directory(), "C:\\");
}

TEST(Drives, a_failed_change_changes_nothing)
{
    test::TempDrives drives("CD");
    drives.dir.mkdir("C/SRC");
    drives.dir.write("C/FILE.TXT", "x");
    ASSERT_EQ(change_directory("SRC"), Error::none);
    EXPECT_EQ(change_directory("\\NOPE"), Error::path_not_found);
    EXPECT_EQ(change_directory("\\FILE.TXT"), Error::path_not_found);
    EXPECT_EQ(change_directory("Q:\\"), Error::invalid_drive);
    EXPECT_EQ(change_directory(""), Error::path_not_found);
    EXPECT_EQ(current_directory(), "C:\\SRC");
    EXPECT_EQ(host_working_directory(), drives.root('C') + "/SRC");
    EXPECT_EQ(set_current_drive('Q'), Error::invalid_drive);
    // The drive stays in the table with its directory gone, so the answer is not_ready and not
    // invalid_drive, as it is for the unmapped Q.
    fs::remove_all(drives.root('D'));
    EXPECT_EQ(set_current_drive('D'), Error::not_ready);
    EXPECT_EQ(current_drive(), 'C');
}

TEST(Drives, a_removed_current_directory_gives_way_to_its_nearest_parent_when_selected_again)
{
    test::TempDrives drives("CD");
    drives.dir.mkdir("D/A/GONE/DEEPER");
    ASSERT_EQ(change_directory("D:\\A\\GONE\\DEEPER"), Error::none);
    fs::remove_all(drives.root('D') + "/A/GONE");
    // Selecting the drive climbs from the stored path until a directory exists: DEEPER and GONE
    // are missing, A is there.
    ASSERT_EQ(set_current_drive('D'), Error::none);
    EXPECT_EQ(host_working_directory(), drives.root('D') + "/A");
    EXPECT_EQ(current_directory(), "D:\\A");
}

TEST(Drives, a_removed_current_directory_gives_way_to_its_nearest_parent_at_the_recheck)
{
    test::TempDrives drives("C");
    drives.dir.mkdir("C/A/B/C");
    ASSERT_EQ(change_directory("A\\B\\C"), Error::none);
    EXPECT_EQ(recheck_current_directory(), Error::none);
    EXPECT_EQ(current_directory(), "C:\\A\\B\\C");

    fs::remove_all(drives.root('C') + "/A/B");
    // The error here tells the caller that the directory was lost; the move to the nearest parent
    // has been made all the same, and a second recheck would find nothing wrong.
    EXPECT_EQ(recheck_current_directory(), Error::path_not_found);
    EXPECT_EQ(current_directory(), "C:\\A");
    EXPECT_EQ(host_working_directory(), drives.root('C') + "/A");

    // Made again under the same name: the path names the new one.
    fs::remove_all(drives.root('C') + "/A");
    drives.dir.write("C/A/again.txt");
    // The new A is another directory on the host under the old path, so the process must be moved
    // into it, not left in the deleted one.
    EXPECT_EQ(recheck_current_directory(), Error::none);
    EXPECT_EQ(current_directory(), "C:\\A");
    EXPECT_EQ(host_working_directory(), drives.root('C') + "/A");

    fs::remove_all(drives.root('C') + "/A");
    EXPECT_EQ(recheck_current_directory(), Error::path_not_found);
    EXPECT_EQ(current_directory(), "C:\\");  // the root at the last
}

TEST(Drives, start_up_takes_the_drive_and_directory_from_the_host_working_directory)
{
    test::TempDrives drives("CD");
    drives.dir.mkdir("D/a/b");
    // The host directory must be set before the load, since the starting drive and directory are
    // read from it then.
    fs::current_path(drives.root('D') + "/a/b");
    load_drive_table();
    EXPECT_EQ(current_drive(), 'D');
    EXPECT_EQ(current_directory(), "D:\\a\\b");
    EXPECT_EQ(current_directory('C'), "C:\\");

    fs::current_path(drives.dir.path());  // outside every drive
    load_drive_table();
    EXPECT_EQ(current_drive(), 'C');
    EXPECT_EQ(current_directory(), "C:\\");
    EXPECT_EQ(host_working_directory(), drives.root('C'));
}

TEST(Drives, host_paths_map_to_the_drive_with_the_longest_prefix)
{
    test::TempDir tmp;
    tmp.mkdir("outer/inner/deep");
    tmp.mkdir("outerx");
    load_drive_table("C=" + tmp.path() + "/outer;D=" + tmp.path() + "/outer/inner");
    // D's root lies inside C's, so both match this path and the longer one wins.
    EXPECT_EQ(dos_path_from_host(tmp.path() + "/outer/inner/deep"), "D:\\deep");
    // The ".." is folded by text: "outer/x" does not exist, yet the path comes out as D's root.
    EXPECT_EQ(dos_path_from_host(tmp.path() + "/outer/x/../inner"), "D:\\");
    EXPECT_EQ(dos_path_from_host(tmp.path() + "/outer/a"), "C:\\a");
    // "/outerx" starts with the characters of "/outer", but a prefix counts only where a path
    // component ends.
    EXPECT_EQ(dos_path_from_host(tmp.path() + "/outerx"), "C:\\");  // outside every drive
    EXPECT_EQ(dos_path_from_host("/"), "C:\\");
    // DEEP is found as "deep" on the host; new.txt does not exist and keeps its given spelling.
    EXPECT_EQ(host_path("D:\\DEEP\\new.txt"), tmp.path() + "/outer/inner/deep/new.txt");
    EXPECT_EQ(host_path("Q:\\x"), "");
    EXPECT_EQ(host_path(std::string("C:\\a\0b", 7)), "");  // a NUL would cut the name
}
