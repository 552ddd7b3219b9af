// Whole-file services on host paths: KOZ.CNF is written through them.
#include <gtest/gtest.h>

#include <sys/stat.h>  // the owner of the saved file
#include <unistd.h>

#include <filesystem>
#include <string>

#include "dos/files.h"
#include "support/temp_drive.h"

namespace koz {
namespace {

namespace fs = std::filesystem;

// Counts what lies directly in the folder, subfolders included as one entry each; the iterator
// itself leaves out "." and "..". The tests expect 1 after a save, so a leftover temporary file
// would raise the count.
size_t entries_in(const std::string& folder)
{
    return size_t(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// The old file has 30000 bytes and the new text 12, so a write that did not drop the old length
// would leave a tail of 'o'. Mode 0600 is narrower than the 0644 a new file may get, which shows
// that the mode comes from the old file.
TEST(WriteFileAtomic, replaces_the_whole_file_and_keeps_its_permissions)
{
    test::TempDir dir;
    std::string path = dir.write("KOZ.CNF", std::string(30000, 'o'));
    fs::permissions(path, fs::perms(0600));
    std::string data = "new contents";
    EXPECT_EQ(dos::write_file_atomic(path, data.data(), data.size()), dos::Error::none);
    EXPECT_EQ(dir.read("KOZ.CNF"), data);
    EXPECT_EQ(fs::status(path).permissions(), fs::perms(0600));
    EXPECT_EQ(entries_in(dir.path()), 1u);
}

TEST(WriteFileAtomic, creates_a_missing_file_readable_by_all_and_writable_by_the_owner)
{
    test::TempDir dir;
    // Nearly all of the data is NUL, so the write has to go by the count passed in and not stop at
    // a terminator.
    std::string data(11774, '\0');
    data[5] = 'x';
    EXPECT_EQ(dos::write_file_atomic(dir / "KOZ.CNF", data.data(), data.size()), dos::Error::none);
    EXPECT_EQ(dir.read("KOZ.CNF"), data);
    fs::perms perms = fs::status(dir / "KOZ.CNF").permissions();
    // No bit outside 0644 may be set, but fewer are accepted because the umask of the test run can
    // remove some: with umask 077 the file is 0600 and still passes.
    EXPECT_EQ(perms & ~fs::perms(0644), fs::perms::none);
    EXPECT_NE(perms & fs::perms::owner_write, fs::perms::none);
    EXPECT_EQ(entries_in(dir.path()), 1u);
}

TEST(WriteFileAtomic, failures_report_write_fault_and_leave_the_old_file_and_no_temporary)
{
    struct Case {
        const char* what;
        std::string name;
        bool read_only;
    };
    const Case cases[] = {
        {"read-only file", "KOZ.CNF", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        std::string path = dir.write(c.name, "old settings");
        // Only the file is read-only; its folder stays writable. A rename needs write permission
        // on the folder alone and would replace the file, so the refusal has to come from the
        // file's own mode.
        if (c.read_only) fs::permissions(path, fs::perms(0444));
        EXPECT_EQ(dos::write_file_atomic(path, "new", 3), dos::Error::write_fault);
        EXPECT_EQ(dir.read(c.name), "old settings");
        EXPECT_EQ(entries_in(dir.path()), 1u);
    }
}

// Three paths that cannot be written give the same error: a folder that does not exist, which must
// not be made on the way, a directory holding the name, which must survive, and an empty path.
TEST(WriteFileAtomic, missing_folder_or_a_directory_in_the_way_is_a_write_fault)
{
    test::TempDir dir;
    EXPECT_EQ(dos::write_file_atomic(dir / "none/KOZ.CNF", "x", 1), dos::Error::write_fault);
    EXPECT_FALSE(dir.exists("none"));
    dir.mkdir("KOZ.CNF");
    EXPECT_EQ(dos::write_file_atomic(dir / "KOZ.CNF", "x", 1), dos::Error::write_fault);
    EXPECT_TRUE(fs::is_directory(dir / "KOZ.CNF"));
    EXPECT_EQ(dos::write_file_atomic("", "x", 1), dos::Error::write_fault);
}

// Renaming a temporary file over the link would replace the link and leave the linked file old.
// The save has to work on the link's target, and the count in dotfiles shows that no temporary
// stays beside it.
TEST(WriteFileAtomic, saving_through_a_link_updates_the_linked_file_and_keeps_the_link)
{
    test::TempDir dir;
    std::string real = dir.write("dotfiles/KOZ.CNF", "old");
    fs::create_symlink(real, dir / "KOZ.CNF");
    EXPECT_EQ(dos::write_file_atomic(dir / "KOZ.CNF", "new", 3), dos::Error::none);
    EXPECT_TRUE(fs::is_symlink(dir / "KOZ.CNF"));
    EXPECT_EQ(dir.read("dotfiles/KOZ.CNF"), "new");
    EXPECT_EQ(entries_in(dir / "dotfiles"), 1u);
}

TEST(WriteFileAtomic, a_name_at_the_length_limit_is_saved_with_a_temporary_name_that_fits)
{
    test::TempDir dir;
    // 255 bytes is the usual limit for one file name on Linux, so a temporary name made by adding
    // a suffix to this one would be refused.
    const std::string name(255, 'K');
    dir.write(name, "old");
    EXPECT_EQ(dos::write_file_atomic(dir / name, "new", 3), dos::Error::none);
    EXPECT_EQ(dir.read(name), "new");
    EXPECT_EQ(entries_in(dir.path()), 1u);
}

// A relative link target counts from the folder of the link, not from the current directory, so
// the new file must appear in dotfiles under the test folder. A link that leads back to itself has
// no target to make, and the save fails without removing it.
TEST(WriteFileAtomic, a_dangling_link_gets_its_target_made_and_stays_a_link)
{
    test::TempDir dir;
    dir.mkdir("dotfiles");
    fs::create_symlink("dotfiles/KOZ.CNF", dir / "KOZ.CNF");  // relative, as dotfile managers make them
    EXPECT_EQ(dos::write_file_atomic(dir / "KOZ.CNF", "new", 3), dos::Error::none);
    EXPECT_TRUE(fs::is_symlink(dir / "KOZ.CNF"));
    EXPECT_EQ(dir.read("dotfiles/KOZ.CNF"), "new");
    fs::create_symlink("loop", dir / "loop");  // a link to itself names no file
    EXPECT_EQ(dos::write_file_atomic(dir / "loop", "x", 1), dos::Error::write_fault);
    EXPECT_TRUE(fs::is_symlink(dir / "loop"));
}

// A file that is newly created and renamed into place belongs to whoever runs the program, so
// owner and group have to be carried over from the old file along with its mode.
TEST(WriteFileAtomic, the_saved_file_keeps_the_owner_and_group_it_had)
{
    test::TempDir dir;
    const std::string path = dir.write("KOZ.CNF", "old");
    fs::permissions(path, fs::perms(0600));
    // The ids need no matching accounts, since chown takes plain numbers. They only have to differ
    // from those of the user running the test.
    constexpr unsigned user = 12345, group = 23456;
    if (::chown(path.c_str(), user, group) != 0) GTEST_SKIP() << "only the superuser can give a file away";
    EXPECT_EQ(dos::write_file_atomic(path, "new", 3), dos::Error::none);
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, user);
    EXPECT_EQ(st.st_gid, group);
    // The mask drops the file type bits that st_mode also holds and leaves the permission bits.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(dir.read("KOZ.CNF"), "new");
}

TEST(ReadHostFile, reads_up_to_the_count_asked_for)
{
    test::TempDir dir;
    std::string path = dir.write("KOZ.CNF", "0123456789");
    char buffer[16] = {};
    size_t done = 99;
    EXPECT_EQ(dos::read_host_file(path, buffer, 4, done), dos::Error::none);
    EXPECT_EQ(done, 4u);
    // Five bytes are compared, with an explicit length so that the NUL counts. The fifth is still
    // zero from the initialiser, which shows that nothing was stored past the 4 bytes asked for.
    EXPECT_EQ(std::string(buffer, 5), std::string("0123\0", 5));
    // Asking for 16 bytes of a 10 byte file is no error; the caller learns of the short read from
    // the count alone.
    EXPECT_EQ(dos::read_host_file(path, buffer, sizeof buffer, done), dos::Error::none);
    EXPECT_EQ(done, 10u);
    EXPECT_EQ(std::string(buffer, done), "0123456789");
}

// The cases are told apart: a missing name, a path that runs through a regular file as if it were
// a folder, and a directory in place of a file. The count starts at 99, so the 0 shows that a
// failed call sets it too.
TEST(ReadHostFile, missing_files_and_directories_are_reported)
{
    test::TempDir dir;
    char buffer[4];
    size_t done = 99;
    EXPECT_EQ(dos::read_host_file(dir / "none", buffer, 4, done), dos::Error::file_not_found);
    EXPECT_EQ(done, 0u);
    dir.write("file", "x");
    EXPECT_EQ(dos::read_host_file(dir / "file/below", buffer, 4, done), dos::Error::path_not_found);
    EXPECT_EQ(dos::read_host_file(dir.path(), buffer, 4, done), dos::Error::access_denied);
    EXPECT_EQ(done, 0u);
}

// Links are followed, so the answer depends on the target: a link to a file counts, one to nowhere
// does not. A folder exists but still gives false.
TEST(HostFileExists, only_regular_files_count)
{
    test::TempDir dir;
    std::string file = dir.write("KOZ.CNF", "x");
    dir.mkdir("folder");
    fs::create_symlink(file, dir / "link");
    fs::create_symlink(dir / "nowhere", dir / "dangling");
    EXPECT_TRUE(dos::host_file_exists(file));
    EXPECT_TRUE(dos::host_file_exists(dir / "link"));
    EXPECT_FALSE(dos::host_file_exists(dir / "folder"));
    EXPECT_FALSE(dos::host_file_exists(dir / "dangling"));
    EXPECT_FALSE(dos::host_file_exists(dir / "none"));
    EXPECT_FALSE(dos::host_file_exists(""));
}

}  // namespace
}  // namespace koz
