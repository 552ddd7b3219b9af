// Copy and move of one listed file: what each ends as, and that a name for
// the source itself never costs the source.
#include <sys/stat.h>
#include <unistd.h>  // link, symlink: fixtures the program never makes

#include <filesystem>
#include <string>

#include "fileops/copy_move.h"
#include "unit/fileops/fileops_fixture.h"

namespace koz::test {
namespace {

using CopyMove = FileOps;

TEST_F(CopyMove, names_that_lead_back_to_the_source_are_nothing_to_do_for_copy_and_move)
{
    drives.dir.write("C/SRC.TXT", "source");
    drives.dir.mkdir("C/SUB");
    ASSERT_EQ(link((drives.dir / "C/SRC.TXT").c_str(), (drives.dir / "C/SUB/HARD.TXT").c_str()), 0);
    ASSERT_EQ(symlink("../SRC.TXT", (drives.dir / "C/SUB/SOFT.TXT").c_str()), 0);
    const FileEntry& entry = read_list("SRC.TXT");
    for (const char* to : {".", "src.txt", "C:\\SRC.TXT", "SUB\\HARD.TXT", "SUB\\SOFT.TXT", "SUB\\..\\SRC.TXT"}) {
        SCOPED_TRACE(to);
        EXPECT_EQ(copy_file(entry, to), Transfer::nothing_to_do);
        EXPECT_EQ(move_file(entry, to), Transfer::nothing_to_do);
        EXPECT_EQ(drives.dir.read("C/SRC.TXT"), "source");
        EXPECT_EQ(drives.dir.read("C/SUB/HARD.TXT"), "source");
    }
}

TEST_F(CopyMove, an_empty_file_is_copied_with_the_source_time)
{
    const std::string path = drives.dir.write("C/EMPTY.TXT", "");
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 400));
    const FileEntry& entry = read_list("EMPTY.TXT");
    EXPECT_EQ(copy_file(entry, "D:\\"), Transfer::done);
    EXPECT_TRUE(drives.dir.exists("D/EMPTY.TXT"));
    EXPECT_EQ(std::filesystem::last_write_time(drives.dir / "D/EMPTY.TXT"), std::filesystem::last_write_time(path));
}

TEST_F(CopyMove, a_move_onto_another_host_file_system_inside_the_drive_copies_then_deletes)
{
    std::error_code ec;
    const std::string shm = "/dev/shm/koz-fileops-test-" + std::to_string(getpid());
    struct stat here, there;
    if (!std::filesystem::create_directory(shm, ec) || stat(shm.c_str(), &there) != 0 ||
        stat(drives.dir.path().c_str(), &here) != 0 || here.st_dev == there.st_dev) {
        GTEST_SKIP() << "no second file system at /dev/shm";
    }
    ASSERT_EQ(symlink(shm.c_str(), (drives.dir / "C/MOUNTED").c_str()), 0);
    drives.dir.write("C/MOVE.TXT", "moved");
    const FileEntry& entry = read_list("MOVE.TXT");
    EXPECT_EQ(move_file(entry, "MOUNTED"), Transfer::done);
    EXPECT_FALSE(drives.dir.exists("C/MOVE.TXT"));
    EXPECT_EQ(drives.dir.read("C/MOUNTED/MOVE.TXT"), "moved");
    std::filesystem::remove_all(shm, ec);
}

TEST_F(CopyMove, a_failed_rename_shows_its_failure_and_keeps_both_files)
{
    drives.dir.write("C/SRC.TXT", "source");
    drives.dir.write("C/RO.TXT", "keep");
    chmod((drives.dir / "C/RO.TXT").c_str(), 0444);
    const FileEntry& entry = read_list("SRC.TXT");
    display.keys("x");  // closes the failure box
    EXPECT_EQ(move_file(entry, "RO.TXT"), Transfer::failed);
    bool shown = false;
    for (const auto& frame : display.frames) shown = shown || frame.text(6, 2, 23) == "Something went wrong..!";
    EXPECT_TRUE(shown);
    EXPECT_EQ(drives.dir.read("C/SRC.TXT"), "source");
    EXPECT_EQ(drives.dir.read("C/RO.TXT"), "keep");
}

}  // namespace
}  // namespace koz::test
