// The copy and move engines on real files: what arrives, what is refused,
// and that no failure ever costs the source or leaves half a file.
#include <gtest/gtest.h>

// Fixtures the layer never makes itself: links, modes, a lowered file size limit.
#include <fcntl.h>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "dos/copy.h"
#include "dos/drives.h"
#include "dos/files.h"
#include "dos/find.h"
#include "dos/internal.h"
#include "support/temp_drive.h"

namespace fs = std::filesystem;
using namespace koz;
using namespace koz::dos;

namespace {

// The mask keeps the set-ID and sticky bits along with the permissions. Links are followed, and a
// path that cannot be read gives 0.
mode_t mode_of(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The zeroed struct makes a failed stat return time 0 instead of whatever was on the stack.
struct timespec mtime_of(const std::string& path)
{
    struct stat st = {};
    stat(path.c_str(), &st);
    return st.st_mtim;
}

// The i / 251 term shifts the sequence, which would otherwise repeat every 256 bytes: byte 0 is 0,
// byte 256 is 1792 + 1, kept as 1. Misplaced blocks therefore compare unequal.
std::string pattern(size_t size)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = char((i * 7 + i / 251) & 0xFF);
    return bytes;
}

// C: and D: over one folder, E: over another.
class Copy : public ::testing::Test {
protected:
    // Runs before each test, so a test may load a drive table of its own without upsetting the
    // next. The table must be in place before the change of directory, which makes names without a
    // drive letter resolve in the folder of C:.
    void SetUp() override
    {
        dir.write("C/src.bin", pattern(100000));
        dir.mkdir("C/sub");
        dir.mkdir("E");
        load_drive_table("C=" + (dir / "C") + ";D=" + (dir / "C") + ";E=" + (dir / "E"));
        ASSERT_EQ(change_directory("C:\\"), Error::none);
    }
    test::TempDir dir;
};

}  // namespace

TEST_F(Copy, a_copy_has_the_same_bytes_and_the_source_time_and_keeps_execute_bits)
{
    ASSERT_EQ(chmod((dir / "C/src.bin").c_str(), 0751), 0);
    const struct timespec old = {946684800, 123456789};  // 2000-01-01
    // The first entry is the access time, the second the modification time. The odd nanoseconds
    // reveal a copy that keeps whole seconds only.
    const struct timespec times[2] = {old, old};
    ASSERT_EQ(utimensat(AT_FDCWD, (dir / "C/src.bin").c_str(), times, 0), 0);
    ASSERT_EQ(set_attributes("src.bin", attr::hidden | attr::archive), Error::none);

    std::vector<int64_t> seen;
    // The callback gets the running total of bytes and returns true to let the copy go on. The
    // last total reported must be the full size.
    CopyResult r = copy_file(listed("src.bin"), "E:\\copy.bin", [&](int64_t done) {
        seen.push_back(done);
        return true;
    });
    EXPECT_EQ(r.end, CopyEnd::copied);
    EXPECT_EQ(r.bytes, 100000);
    EXPECT_TRUE(dir.read("E/copy.bin") == pattern(100000));
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 100000);
    EXPECT_EQ(mtime_of(dir / "E/copy.bin").tv_sec, old.tv_sec);
    EXPECT_EQ(mtime_of(dir / "E/copy.bin").tv_nsec, old.tv_nsec);
    // A new file's permissions (here 0666 less the umask) with the source's execute bits.
    const mode_t mask = umask(0);
    // The umask can only be read by setting it, so the old value goes back at once.
    umask(mask);
    // With a umask of 022 this is 0777 less 022, so 0755: the source's missing write bits are not
    // copied, only its execute bits count.
    EXPECT_EQ(mode_of(dir / "E/copy.bin"), (0666 | (0111 & 0751)) & ~mask);
    // No DOS attribute travels: the copy shows the defaults.
    uint8_t a = 0;
    ASSERT_EQ(get_attributes("E:\\copy.bin", a), Error::none);
    EXPECT_EQ(a, attr::archive);
}

TEST_F(Copy, an_empty_file_and_a_file_whose_size_says_nothing_are_copied_whole)
{
    dir.write("C/empty", "");
    // The empty last argument means that no progress is reported.
    EXPECT_EQ(copy_file("empty", "sub\\empty", {}).end, CopyEnd::copied);
    EXPECT_TRUE(dir.exists("C/sub/empty"));
    EXPECT_EQ(dir.read("C/sub/empty"), "");

    // /proc reports a size of 0 for files that do hold text.
    load_drive_table("C=" + (dir / "C") + ";P=/proc/self");
    // A copy that took the reported size as its end would produce an empty file here; it has to
    // read until nothing more comes. Only the first characters are compared, as the rest of the
    // text can change between two reads.
    CopyResult r = copy_file("P:\\status", "C:\\status.txt", {});
    EXPECT_EQ(r.end, CopyEnd::copied);
    EXPECT_EQ(dir.read("C/status.txt").substr(0, 5), "Name:");
}

TEST_F(Copy, the_holes_of_a_sparse_file_stay_holes_and_its_data_arrives)
{
    // 64 MiB with data at 1 MiB and at the very end, holes between.
    const std::string path = dir / "C/sparse.img";
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fseek(f, 1 << 20, SEEK_SET);
    fwrite("middle", 1, 6, f);
    // Seeking beyond the end and writing there leaves a hole. The three bytes start at 67108861,
    // so the file ends at exactly 64 MiB.
    fseek(f, (64 << 20) - 3, SEEK_SET);
    fwrite("end", 1, 3, f);
    fclose(f);
    std::vector<int64_t> seen;
    CopyResult r = copy_file("sparse.img", "E:\\copy.img", [&](int64_t done) {
        seen.push_back(done);
        return true;
    });
    EXPECT_EQ(r.end, CopyEnd::copied);
    // The holes count in the byte total and in the progress, although nothing is written for them.
    EXPECT_EQ(r.bytes, int64_t(64) << 20);
    EXPECT_TRUE(dir.read("E/copy.img") == dir.read("C/sparse.img"));
    struct stat st;
    ASSERT_EQ(stat((dir / "E/copy.img").c_str(), &st), 0);
    EXPECT_EQ(st.st_size, int64_t(64) << 20);
    // st_blocks counts units of 512 bytes, so the copy must occupy fewer than 2048 of them.
    EXPECT_LT(st.st_blocks * 512, int64_t(1) << 20);  // the holes were not written
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), int64_t(64) << 20);

    // A hole at the end only.
    ASSERT_EQ(truncate(path.c_str(), 32 << 20), 0);
    // The shortened source has lost its "end" and has no data after 1 MiB + 6 bytes. The copy must
    // still get the full length, which writing the data alone would not give it.
    EXPECT_EQ(copy_file("sparse.img", "E:\\copy.img", {}).end, CopyEnd::copied);
    EXPECT_EQ(fs::file_size(dir / "E/copy.img"), uintmax_t(32) << 20);
    EXPECT_TRUE(dir.read("E/copy.img") == dir.read("C/sparse.img"));
}

TEST_F(Copy, a_copy_onto_its_own_source_by_any_name_touches_nothing)
{
    // The hard link shares the inode of src.bin; the symbolic link's target is relative to sub,
    // where the link lies.
    ASSERT_EQ(link((dir / "C/src.bin").c_str(), (dir / "C/sub/hard.bin").c_str()), 0);
    ASSERT_EQ(symlink("../src.bin", (dir / "C/sub/soft.bin").c_str()), 0);
    // The names differ in case, in folder, in kind of link and in drive letter, so comparing path
    // texts would not find them equal. A copy that emptied its destination first would destroy the
    // source.
    for (const char* to : {"src.bin", "SRC.BIN", "sub\\hard.bin", "sub\\soft.bin", "D:\\src.bin", "D:\\SUB\\HARD.BIN"}) {
        SCOPED_TRACE(to);
        CopyResult r = copy_file(listed("src.bin"), to, {});
        EXPECT_EQ(r.end, CopyEnd::same_file);
        EXPECT_TRUE(dir.read("C/src.bin") == pattern(100000));
    }
}

TEST_F(Copy, an_existing_file_is_replaced_whole_with_its_permissions_owner_and_group)
{
    // The old file is longer than the new contents, so a tail left over from it would show in the
    // comparison.
    dir.write("C/sub/old.bin", std::string(300000, 'x'));
    ASSERT_EQ(chmod((dir / "C/sub/old.bin").c_str(), 0640), 0);
    // Root may give the replacement the old file's owner and group.
    const bool root = geteuid() == 0;
    if (root) {
        // Numeric IDs need no account on the host; these only have to differ from those a new file
        // would get.
        ASSERT_EQ(chown((dir / "C/sub/old.bin").c_str(), 4321, 8765), 0);
    }
    // Another hard link of the old file keeps the old contents, as after a move.
    ASSERT_EQ(link((dir / "C/sub/old.bin").c_str(), (dir / "C/other.bin").c_str()), 0);
    const mode_t mask = umask(077);  // the old file's bits, whatever the umask
    const CopyEnd end = copy_file("src.bin", "sub\\old.bin", {}).end;
    umask(mask);
    EXPECT_EQ(end, CopyEnd::copied);
    EXPECT_TRUE(dir.read("C/sub/old.bin") == pattern(100000));
    // Under the umask of 077 a newly created file could have no more than 0600, so the group's
    // read bit shows that the old mode was set explicitly.
    EXPECT_EQ(mode_of(dir / "C/sub/old.bin"), 0640u);
    EXPECT_EQ(dir.read("C/other.bin"), std::string(300000, 'x'));
    if (root) {
        struct stat st;
        ASSERT_EQ(stat((dir / "C/sub/old.bin").c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, 4321u);
        EXPECT_EQ(st.st_gid, 8765u);
    }
    // One entry, old.bin itself: the temporary file is gone.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "C/sub"), fs::directory_iterator()), 1);
}

// In a folder whose new files take its group (set-group-ID), the replacement
// of the copier's own file still keeps that file's group.
TEST_F(Copy, a_replacement_in_a_set_group_folder_keeps_the_old_files_group)
{
    if (geteuid() != 0) GTEST_SKIP() << "needs a folder of another group: run as root";
    dir.write("C/sub/old.bin", "old");
    // The owner argument of -1 leaves the folder's owner as it is; only the group changes.
    ASSERT_EQ(chown((dir / "C/sub").c_str(), uid_t(-1), 8765), 0);
    // The 02000 bit gives files created in the folder the group 8765. A temporary file made there
    // starts with that group, so the old file's group has to be put back on it.
    ASSERT_EQ(chmod((dir / "C/sub").c_str(), 02775), 0);
    ASSERT_EQ(chown((dir / "C/sub/old.bin").c_str(), geteuid(), getegid()), 0);
    EXPECT_EQ(copy_file("src.bin", "sub\\old.bin", {}).end, CopyEnd::copied);
    struct stat st;
    ASSERT_EQ(stat((dir / "C/sub/old.bin").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, geteuid());
    EXPECT_EQ(st.st_gid, getegid());
}

TEST_F(Copy, a_directory_a_read_only_file_and_what_is_no_file_are_never_replaced)
{
    dir.write("C/keep.txt", "keep");
    ASSERT_EQ(set_attributes("keep.txt", attr::read_only), Error::none);
    ASSERT_EQ(symlink("sub", (dir / "C/dirlink").c_str()), 0);
    // Opening a FIFO for writing normally waits for a reader, so a copy that simply opened this
    // destination would hang the test.
    ASSERT_EQ(mkfifo((dir / "C/fifo").c_str(), 0644), 0);
    struct Case {
        const char* to;
        CopyEnd end;
        Error error;
    } cases[] = {
        {"keep.txt", CopyEnd::not_opened, Error::access_denied},
        {"sub", CopyEnd::not_opened, Error::access_denied},
        {"dirlink", CopyEnd::not_opened, Error::access_denied},
        {"fifo", CopyEnd::not_opened, Error::access_denied},
        {"nowhere\\x.bin", CopyEnd::not_opened, Error::path_not_found},
        {"C:\\", CopyEnd::not_opened, Error::access_denied},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        CopyResult r = copy_file("src.bin", c.to, {});
        EXPECT_EQ(r.end, c.end);
        EXPECT_EQ(r.error, c.error);
    }
    EXPECT_EQ(dir.read("C/keep.txt"), "keep");
    EXPECT_TRUE(fs::is_symlink(dir / "C/dirlink"));
    // An empty sub shows that naming a folder, or a link to one, does not put the copy inside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "C/sub"), fs::directory_iterator()), 0);
    EXPECT_EQ(copy_file("missing.bin", "x.bin", {}).error, Error::file_not_found);
    EXPECT_FALSE(dir.exists("C/x.bin"));
    // Nothing but what was there: no temporary file stayed.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "C"), fs::directory_iterator()), 5);
}

TEST_F(Copy, a_link_planted_at_the_destination_is_replaced_and_never_written_through)
{
    dir.write("outside/bashrc", "mine");
    dir.write("outside/locked", "locked");
    // The target's mode does not matter to the result: the link is what gets replaced, and that
    // takes write permission on the folder, not on the target.
    ASSERT_EQ(chmod((dir / "outside/locked").c_str(), 0444), 0);
    struct Case {
        const char* name;
        std::string points_at;
    } cases[] = {
        {"to_file", dir / "outside/bashrc"},
        {"to_read_only", dir / "outside/locked"},
        {"dangling", dir / "outside/missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(symlink(c.points_at.c_str(), (dir / (std::string("C/sub/") + c.name)).c_str()), 0);
        EXPECT_EQ(copy_file("src.bin", std::string("sub\\") + c.name, {}).end, CopyEnd::copied);
        EXPECT_FALSE(fs::is_symlink(dir / (std::string("C/sub/") + c.name)));
        EXPECT_TRUE(dir.read(std::string("C/sub/") + c.name) == pattern(100000));
    }
    EXPECT_EQ(dir.read("outside/bashrc"), "mine");
    EXPECT_EQ(dir.read("outside/locked"), "locked");
    // Creating the destination through the dangling link would have made this file.
    EXPECT_FALSE(dir.exists("outside/missing"));
}

TEST_F(Copy, the_copy_is_written_under_a_name_that_shows_it_is_partial_and_takes_the_name_when_whole)
{
    dir.write("C/sub/dest.bin", "old contents");
    std::vector<std::string> seen_names;
    std::string seen_contents;
    // Each call takes a fresh snapshot of the folder, so the checks below see the state at the
    // last progress report, before the copy takes its final name.
    copy_file("src.bin", "sub\\dest.bin", [&](int64_t) {
        seen_names.clear();
        for (const auto& e : fs::directory_iterator(dir / "C/sub")) seen_names.push_back(e.path().filename());
        seen_contents = dir.read("C/sub/dest.bin");
        return true;
    });
    ASSERT_EQ(seen_names.size(), 2u);
    // A directory lists its entries in no fixed order; sorted, the leading dot comes before
    // "dest.bin".
    std::sort(seen_names.begin(), seen_names.end());
    const std::string partial = ".dest.bin.koz-partial-";
    EXPECT_EQ(seen_names[0].substr(0, partial.size()), partial);
    // The prefix has 22 characters and six more follow, 28 in all.
    EXPECT_EQ(seen_names[0].size(), partial.size() + 6);
    EXPECT_EQ(seen_names[1], "dest.bin");
    EXPECT_EQ(seen_contents, "old contents");  // the old file keeps its contents until the copy is whole
    EXPECT_TRUE(dir.read("C/sub/dest.bin") == pattern(100000));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "C/sub"), fs::directory_iterator()), 1);
}

TEST_F(Copy, a_stopped_copy_and_a_copy_cut_short_by_a_signal_leave_the_old_file_and_no_temporary)
{
    dir.write("C/sub/dest.bin", "old contents");
    // Returning false at the first report ends the copy as stopped, which is told apart from
    // failed.
    CopyResult r = copy_file("src.bin", "sub\\dest.bin", [](int64_t) { return false; });
    EXPECT_EQ(r.end, CopyEnd::stopped);
    EXPECT_EQ(dir.read("C/sub/dest.bin"), "old contents");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "C/sub"), fs::directory_iterator()), 1);

    // What the way out of a signal calls in the middle of a copy (the
    // program then ends, so the copy never goes on).
    bool removed_midway = false;
    // The callback returns false after the removal so that the copy does not go on with a
    // temporary file that is no longer there. The single entry counted is dest.bin.
    copy_file("src.bin", "sub\\new.bin", [&](int64_t) {
        remove_unfinished_copy();
        removed_midway = std::distance(fs::directory_iterator(dir / "C/sub"), fs::directory_iterator()) == 1;
        return false;
    });
    EXPECT_TRUE(removed_midway);
    EXPECT_FALSE(dir.exists("C/sub/new.bin"));
    remove_unfinished_copy();  // nothing under way: nothing happens
    EXPECT_EQ(dir.read("C/sub/dest.bin"), "old contents");
}

TEST_F(Copy, a_failed_write_leaves_no_partial_file_and_the_source_intact)
{
    // The file size limit makes a write fail without a full disk.
    signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered below, with the hard limit passed on unchanged, because a
    // process without privileges may raise the soft limit again only as far as the hard one.
    struct rlimit old;
    getrlimit(RLIMIT_FSIZE, &old);
    std::vector<std::string> sources = {"C:\\src.bin"};
    // Another host file system, where the host's kernel copy gives way to read and write.
    std::error_code ec;
    const std::string shm = "/dev/shm/koz-copy-test-" + std::to_string(getpid());
    struct stat here, there;
    // create_directory is false when the folder already exists or cannot be made, and the stat
    // calls then do not run. Differing device numbers prove a second file system; without one,
    // only the source on C: is tried.
    const bool other_fs = fs::create_directory(shm, ec) && stat(shm.c_str(), &there) == 0 &&
                          stat(dir.path().c_str(), &here) == 0 && here.st_dev != there.st_dev;
    if (other_fs) {
        std::string bytes = pattern(100000);
        FILE* f = fopen((shm + "/src.bin").c_str(), "wb");
        fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
        // This table has no D: or E:, so the copies below give full names on C: and S:.
        load_drive_table("C=" + (dir / "C") + ";S=" + shm);
        sources.push_back("S:\\src.bin");
    }
    for (const std::string& from : sources) {
        SCOPED_TRACE(from);
        // 40000 is less than the 100000 bytes of the source, so the write fails after part of the
        // file has been written.
        struct rlimit low = {40000, old.rlim_max};
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &low), 0);
        CopyResult r = copy_file(from, "C:\\sub\\partial.bin", {});
        // The limit goes back before the checks, so that only the copy runs under it.
        setrlimit(RLIMIT_FSIZE, &old);
        EXPECT_EQ(r.end, CopyEnd::failed);
        EXPECT_EQ(r.error, Error::write_fault);
        EXPECT_FALSE(dir.exists("C/sub/partial.bin"));
    }
    // Over an existing file: the old file stays as it was, and so does the
    // file a link at the name leads to.
    dir.write("C/sub/old.bin", "old contents");
    dir.write("C/sub/target.bin", "old");
    ASSERT_EQ(symlink("target.bin", (dir / "C/sub/link.bin").c_str()), 0);
    for (const char* to : {"C:\\sub\\old.bin", "C:\\sub\\link.bin"}) {
        SCOPED_TRACE(to);
        struct rlimit low = {40000, old.rlim_max};
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &low), 0);
        CopyResult r = copy_file("C:\\src.bin", to, {});
        setrlimit(RLIMIT_FSIZE, &old);
        EXPECT_EQ(r.end, CopyEnd::failed);
        EXPECT_EQ(r.error, Error::write_fault);
    }
    EXPECT_EQ(dir.read("C/sub/old.bin"), "old contents");
    EXPECT_EQ(dir.read("C/sub/target.bin"), "old");
    EXPECT_TRUE(fs::is_symlink(dir / "C/sub/link.bin"));
    // The three entries are old.bin, target.bin and link.bin.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "C/sub"), fs::directory_iterator()), 3);
    EXPECT_TRUE(dir.read("C/src.bin") == pattern(100000));
    fs::remove_all(shm, ec);
}

TEST_F(Copy, a_new_name_appears_only_when_the_copy_is_whole_with_or_without_unnamed_files)
{
    // SIGXFSZ would end the process by default; ignored, it lets the write beyond the limit return
    // an error that the copy can report.
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit old;
    getrlimit(RLIMIT_FSIZE, &old);
    for (bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "an unnamed file linked when whole" : "a named temporary file renamed");
        // Both ways of making a new file must give the same results, so the whole sequence runs
        // once with each.
        detail::use_unnamed_files(unnamed);
        std::vector<std::string> seen;
        auto look = [&](int64_t) {
            // Names from all progress calls are collected and never cleared, so a final name that
            // showed up at any of them is caught.
            for (const auto& e : fs::directory_iterator(dir / "C/sub")) seen.push_back(e.path().filename());
            return true;
        };
        EXPECT_EQ(copy_file("src.bin", "sub\\new.bin", look).end, CopyEnd::copied);
        EXPECT_TRUE(dir.read("C/sub/new.bin") == pattern(100000));
        for (const std::string& name : seen) EXPECT_NE(name, "new.bin") << "named before it was whole";
        // An unnamed file has no directory entry, so an empty list is right there. With a named
        // temporary file the list must hold the partial name, whose prefix here is 21 characters
        // long.
        if (!unnamed) {
            ASSERT_FALSE(seen.empty());
            EXPECT_EQ(seen[0].substr(0, 21), ".new.bin.koz-partial-");
        }
        // Failed, stopped, cut short: nothing at all is left.
        struct rlimit low = {40000, old.rlim_max};
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &low), 0);
        EXPECT_EQ(copy_file("src.bin", "sub\\failed.bin", {}).end, CopyEnd::failed);
        setrlimit(RLIMIT_FSIZE, &old);
        EXPECT_EQ(copy_file("src.bin", "sub\\stopped.bin", [](int64_t) { return false; }).end, CopyEnd::stopped);
        copy_file("src.bin", "sub\\cut.bin", [](int64_t) {
            remove_unfinished_copy();
            return false;
        });
        // Only new.bin from the successful copy may remain after the three copies that did not
        // finish.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir / "C/sub"), fs::directory_iterator()), 1);
        // The next round needs the name to be free again, or it would test a replacement instead
        // of a new file.
        fs::remove(dir / "C/sub/new.bin");
    }
    // The setting belongs to no fixture object and would carry over into later tests.
    detail::use_unnamed_files(true);
}

TEST_F(Copy, a_move_replaces_its_destination_in_one_step)
{
    dir.write("C/sub/dest.bin", "old contents");
    // The source name disappears and the destination holds the source's bytes, with no separate
    // delete of the old file by the caller.
    EXPECT_EQ(rename_replacing(listed("src.bin"), "sub\\dest.bin"), Error::none);
    EXPECT_TRUE(dir.read("C/sub/dest.bin") == pattern(100000));
    EXPECT_FALSE(dir.exists("C/src.bin"));
    // Into a name that is free, a read-only source too (DOS renames those).
    ASSERT_EQ(chmod((dir / "C/sub/dest.bin").c_str(), 0444), 0);
    // A rename changes the folders and not the file, so mode 0444 on the source does not stand in
    // its way. The leading backslash puts the new name in the root of C:.
    EXPECT_EQ(rename_replacing("sub\\dest.bin", "\\back.bin"), Error::none);
    EXPECT_TRUE(dir.read("C/back.bin") == pattern(100000));
}

TEST_F(Copy, a_move_is_refused_where_dos_could_not_replace_and_across_drives)
{
    dir.write("C/keep.txt", "keep");
    ASSERT_EQ(set_attributes("keep.txt", attr::read_only), Error::none);
    struct Case {
        const char* to;
        Error error;
    } cases[] = {
        {"keep.txt", Error::access_denied},
        {"sub", Error::access_denied},
        {"E:\\src.bin", Error::not_same_device},
        {"D:\\sub\\src.bin", Error::not_same_device},  // drive letters decide, as in DOS
        {"nowhere\\src.bin", Error::path_not_found},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        EXPECT_EQ(rename_replacing("src.bin", c.to), c.error);
        // Each refusal must leave the source in place, since the next case uses it again.
        EXPECT_TRUE(dir.read("C/src.bin") == pattern(100000));
    }
    EXPECT_EQ(dir.read("C/keep.txt"), "keep");
    EXPECT_EQ(rename_replacing("sub", "moved"), Error::access_denied);  // directories are not moved here
    EXPECT_EQ(rename_replacing("missing.bin", "x.bin"), Error::file_not_found);
}

TEST_F(Copy, a_move_onto_another_host_file_system_inside_the_drive_is_not_a_rename)
{
    std::error_code ec;
    // The process ID keeps test runs at the same time from sharing the folder.
    const std::string shm = "/dev/shm/koz-move-test-" + std::to_string(getpid());
    struct stat here, there;
    if (!fs::create_directory(shm, ec) || stat(shm.c_str(), &there) != 0 || stat(dir.path().c_str(), &here) != 0 ||
        here.st_dev == there.st_dev) {
        GTEST_SKIP() << "no second file system at /dev/shm";
    }
    // The link puts a folder of the other file system below C:, so both names have the same drive
    // letter and the letter check alone lets the move through.
    ASSERT_EQ(symlink(shm.c_str(), (dir / "C/mounted").c_str()), 0);
    // The host cannot rename between file systems. The caller gets the same error as for two
    // drives, and the source stays for a copy to be made from it.
    EXPECT_EQ(rename_replacing("src.bin", "mounted\\src.bin"), Error::not_same_device);
    EXPECT_TRUE(dir.read("C/src.bin") == pattern(100000));
    fs::remove_all(shm, ec);
}
