// Copy and move of one listed file: what each ends as, and that a name for
// the source itself never costs the source.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>  // link, symlink: fixtures the program never makes

#include <csignal>
#include <filesystem>
#include <string>

#include "fileops/copy_move.h"
#include "unit/fileops/fileops_fixture.h"

namespace koz::test {
namespace {

using CopyMove = FileOps;

// The six spellings reach SRC.TXT in different ways: by its folder, by case, by an absolute path,
// by a hard link, by a soft link and through "..". Comparing texts would catch few of them, so the
// source and the destination have to be compared as files on the host.
TEST_F(CopyMove, names_that_lead_back_to_the_source_are_nothing_to_do_for_copy_and_move)
{
    drives.dir.write("C/SRC.TXT", "source");
    drives.dir.mkdir("C/SUB");
    // A hard link is a second name for the same data, so opening HARD.TXT for writing with
    // truncation would empty SRC.TXT as well.
    ASSERT_EQ(link((drives.dir / "C/SRC.TXT").c_str(), (drives.dir / "C/SUB/HARD.TXT").c_str()), 0);
    // The host resolves a relative link text from the folder that holds the link, so "../SRC.TXT"
    // in C/SUB leads to C/SRC.TXT.
    ASSERT_EQ(symlink("../SRC.TXT", (drives.dir / "C/SUB/SOFT.TXT").c_str()), 0);
    const FileEntry& entry = read_list("SRC.TXT");
    for (const char* to : {".", "src.txt", "C:\\SRC.TXT", "SUB\\HARD.TXT", "SUB\\SOFT.TXT", "SUB\\..\\SRC.TXT"}) {
        SCOPED_TRACE(to);
        EXPECT_EQ(copy_file(entry, to), Transfer::nothing_to_do);
        // The move runs on the same entry right after the copy. Both must leave the disk as it
        // was, or the next spelling would start without its source.
        EXPECT_EQ(move_file(entry, to), Transfer::nothing_to_do);
        EXPECT_EQ(drives.dir.read("C/SRC.TXT"), "source");
        EXPECT_EQ(drives.dir.read("C/SUB/HARD.TXT"), "source");
    }
}

TEST_F(CopyMove, an_empty_file_is_copied_with_the_source_time)
{
    const std::string path = drives.dir.write("C/EMPTY.TXT", "");
    // The time is set 400 days back, so a copy that merely got the time of its own creation cannot
    // pass the comparison below.
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 400));
    const FileEntry& entry = read_list("EMPTY.TXT");
    EXPECT_EQ(copy_file(entry, "D:\\"), Transfer::done);
    EXPECT_TRUE(drives.dir.exists("D/EMPTY.TXT"));
    EXPECT_EQ(std::filesystem::last_write_time(drives.dir / "D/EMPTY.TXT"), std::filesystem::last_write_time(path));
}

TEST_F(CopyMove, a_move_onto_another_host_file_system_inside_the_drive_copies_then_deletes)
{
    std::error_code ec;
    // The process id in the name keeps test programs that run at the same time out of each other's
    // folder.
    const std::string shm = "/dev/shm/koz-fileops-test-" + std::to_string(getpid());
    struct stat here, there;
    // The device numbers are compared only after both stat calls have filled their structures.
    // Equal numbers mean one file system, where a plain rename would work and the copy-then-delete
    // way would not be tried.
    if (!std::filesystem::create_directory(shm, ec) || stat(shm.c_str(), &there) != 0 ||
        stat(drives.dir.path().c_str(), &here) != 0 || here.st_dev == there.st_dev) {
        GTEST_SKIP() << "no second file system at /dev/shm";
    }
    // The link puts the other file system under drive C:, so source and destination share a drive
    // letter although a host rename between them fails. The letter alone cannot decide how to
    // move.
    ASSERT_EQ(symlink(shm.c_str(), (drives.dir / "C/MOUNTED").c_str()), 0);
    drives.dir.write("C/MOVE.TXT", "moved");
    const FileEntry& entry = read_list("MOVE.TXT");
    EXPECT_EQ(move_file(entry, "MOUNTED"), Transfer::done);
    EXPECT_FALSE(drives.dir.exists("C/MOVE.TXT"));
    EXPECT_EQ(drives.dir.read("C/MOUNTED/MOVE.TXT"), "moved");
    // The folder lies outside the temporary drives, so the test removes it itself. The overload
    // with an error code does not throw.
    std::filesystem::remove_all(shm, ec);
}

// Another host file system (tmpfs at /dev/shm) reached through a link
// inside drive C:, or an empty text where there is none.
std::string other_file_system(const TempDrives& drives)
{
    std::error_code ec;
    const std::string shm = "/dev/shm/koz-fileops-test-" + std::to_string(getpid());
    struct stat here, there;
    // create_directories also returns false for a folder that already exists. The name is the same
    // for the whole process, so a caller that left the folder behind would make the next call
    // return the empty text.
    if (!std::filesystem::create_directories(shm, ec) || stat(shm.c_str(), &there) != 0 ||
        stat(drives.dir.path().c_str(), &here) != 0 || here.st_dev == there.st_dev) {
        return {};
    }
    symlink(shm.c_str(), (drives.dir / "C/MOUNTED").c_str());
    // From here the caller owns the folder and has to remove it when its test ends.
    return shm;
}

// The destination name is already a link to a file outside both drives. Writing through it would
// change that file, so the move has to put a new file in the link's place.
TEST_F(CopyMove, a_move_onto_a_planted_link_replaces_the_link_on_every_way)
{
    const std::string shm = other_file_system(drives);
    drives.dir.write("outside/bashrc", "mine");
    struct Case {
        const char* way;
        const char* folder;  // where the link is planted, on the host
        const char* to;      // the destination typed
    } cases[] = {
        {"a rename on the drive", "C/DST", "DST\\MOVE.TXT"},
        {"a copy to another drive", "D", "D:\\MOVE.TXT"},
        {"a copy to another file system in the drive", "C/MOUNTED", "MOUNTED\\MOVE.TXT"},
    };
    // DST must exist before the loop plants a link in it; other_file_system has already made
    // C/MOUNTED where it can.
    drives.dir.mkdir("C/DST");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        if (std::string(c.folder) == "C/MOUNTED" && shm.empty()) continue;
        // The move of the round before took the source away, so it is written anew and the
        // directory is read again below.
        drives.dir.write("C/MOVE.TXT", "moved");
        const std::string link = drives.dir / (std::string(c.folder) + "/MOVE.TXT");
        ASSERT_EQ(symlink((drives.dir / "outside/bashrc").c_str(), link.c_str()), 0);
        const FileEntry& entry = read_list("MOVE.TXT");
        EXPECT_EQ(move_file(entry, c.to), Transfer::done);
        // This looks at the name itself without following it. The read below would also give
        // "moved" if the bytes had gone through the link.
        EXPECT_FALSE(std::filesystem::is_symlink(link));
        EXPECT_EQ(drives.dir.read(std::string(c.folder) + "/MOVE.TXT"), "moved");
        EXPECT_FALSE(drives.dir.exists("C/MOVE.TXT"));
        EXPECT_EQ(drives.dir.read("outside/bashrc"), "mine");
    }
    std::error_code ec;
    if (!shm.empty()) std::filesystem::remove_all(shm, ec);
}

TEST_F(CopyMove, a_copy_or_move_that_fails_over_an_existing_file_keeps_both_files)
{
    const std::string shm = other_file_system(drives);
    // By default this signal ends the process when a write passes the size limit. Ignored, it lets
    // the write fail with an error that the copy can report.
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit old;
    getrlimit(RLIMIT_FSIZE, &old);
    struct Case {
        const char* what;
        bool move;
        const char* old_file;
        const char* to;
    } cases[] = {
        {"copy", false, "C/DST/BIG.BIN", "DST"},
        {"move to another drive", true, "D/BIG.BIN", "D:\\"},
        {"move to another file system in the drive", true, "C/MOUNTED/BIG.BIN", "MOUNTED"},
    };
    drives.dir.mkdir("C/DST");
    drives.dir.write("C/BIG.BIN", std::string(200000, 'n'));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (std::string(c.old_file).starts_with("C/MOUNTED") && shm.empty()) continue;
        drives.dir.write(c.old_file, "old contents");
        const FileEntry& entry = read_list("BIG.BIN");
        display.keys("x");  // closes the failure box
        // Only the soft limit goes down: with the hard limit kept, it can be raised again without
        // privileges. The 200000 bytes of BIG.BIN do not fit into 50000, so the copy breaks off
        // partway.
        struct rlimit low = {50000, old.rlim_max};
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &low), 0);
        const Transfer end = c.move ? move_file(entry, c.to) : copy_file(entry, c.to);
        // The old limit returns before anything is checked, so no later write by the test program
        // is cut short.
        setrlimit(RLIMIT_FSIZE, &old);
        EXPECT_EQ(end, Transfer::failed);
        EXPECT_EQ(drives.dir.read(c.old_file), "old contents");
        EXPECT_EQ(drives.dir.read("C/BIG.BIN"), std::string(200000, 'n'));
        const std::filesystem::path folder = std::filesystem::path(drives.dir / c.old_file).parent_path();
        // One entry in the folder means that the old file is alone there: the broken copy left no
        // partial or temporary file beside it.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
    }
    std::error_code ec;
    if (!shm.empty()) std::filesystem::remove_all(shm, ec);
}

TEST_F(CopyMove, a_failed_rename_shows_its_failure_and_keeps_both_files)
{
    drives.dir.write("C/SRC.TXT", "source");
    drives.dir.write("C/RO.TXT", "keep");
    // A host rename goes by the permissions of the folder, not by the mode of the file it
    // replaces. The refusal expected here therefore has to come from the program itself.
    chmod((drives.dir / "C/RO.TXT").c_str(), 0444);
    const FileEntry& entry = read_list("SRC.TXT");
    display.keys("x");  // closes the failure box
    EXPECT_EQ(move_file(entry, "RO.TXT"), Transfer::failed);
    bool shown = false;
    // The box is closed again before move_file returns, so the last frame need not show it. The
    // search goes through the recorded frames for the 23 characters of the message at row 6,
    // column 2.
    for (const auto& frame : display.frames) shown = shown || frame.text(6, 2, 23) == "Something went wrong..!";
    EXPECT_TRUE(shown);
    EXPECT_EQ(drives.dir.read("C/SRC.TXT"), "source");
    EXPECT_EQ(drives.dir.read("C/RO.TXT"), "keep");
}

}  // namespace
}  // namespace koz::test
