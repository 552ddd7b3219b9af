// The tree copy on real trees: what arrives (files, folders, links, bits
// and times), what is skipped and told, what is refused before anything is
// made, and that a stop keeps what was done and leaves no partial file.
#include <gtest/gtest.h>

// Fixtures the layer never makes itself: links, FIFOs, modes, times.
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "dos/drives.h"
#include "dos/tree_copy.h"
#include "support/deep_tree.h"
#include "support/host_rights.h"
#include "support/temp_drive.h"

namespace fs = std::filesystem;
using namespace koz;
using namespace koz::dos;

namespace {

// Each test builds a tree with host calls under a temporary folder, maps drives onto it, runs
// copy_tree and compares the result, the reported names and the disk. The fixture's copy()
// collects the events in copied and told, which grow over several calls in one test unless the
// test clears them. A stop is set up by filling go_on or progress before copy() runs, since it
// hands both over at the call. Where a callback must act itself, the test calls copy_tree with
// events of its own. Links are examined as links throughout, never through their targets.
struct stat stat_of(const std::string& path)
{
    // Zeroed so that a failed lstat gives mode 0, which is no file type and has no bits, instead
    // of stack garbage.
    struct stat st = {};
    lstat(path.c_str(), &st);
    return st;
}

// Sets the access and the modification time alike, and on a link the link's own times. Call it
// after the last entry is made in a folder, because adding an entry moves that folder's
// modification time.
void set_mtime(const std::string& path, time_t seconds, long nanoseconds = 0)
{
    const struct timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
    utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

// What a tree holds, one line per entry below it, in name order:
// "d 755 name", "f 644 name=bytes", "l name->target", "p name".
std::vector<std::string> listing(const std::string& root)
{
    std::vector<std::string> out;
    // The iterator does not descend through links to folders by default, so such a link gives one
    // "l" line and nothing below it.
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        const std::string rel = fs::relative(e.path(), root).string();
        const struct stat st = stat_of(e.path().string());
        char mode[8];
        // The mask keeps the permission, setuid, setgid and sticky bits, at most four octal
        // digits, so eight bytes are enough. A mode of 0755 is written as "755".
        std::snprintf(mode, sizeof mode, "%o", unsigned(st.st_mode & 07777));
        if (S_ISLNK(st.st_mode)) out.push_back("l " + rel + "->" + fs::read_symlink(e.path()).string());
        else if (S_ISDIR(st.st_mode)) out.push_back(std::string("d ") + mode + " " + rel);
        else if (S_ISFIFO(st.st_mode)) out.push_back("p " + rel);
        else {
            std::ifstream in(e.path(), std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            out.push_back(std::string("f ") + mode + " " + rel + "=" + bytes);
        }
    }
    // Directory order is not fixed, so the lines are sorted whole: first by the type letter, then
    // by mode, then by name. Expected lists must follow that order, with folders before files.
    std::sort(out.begin(), out.end());
    return out;
}

// One failed event. The name is held as a string of its own, so it stays valid after the
// callback's view is gone.
struct Told {
    std::string name;
    CopyFault fault;
    CopyEnd end;
};

class TreeCopy : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fixes the mask for fixtures and copies alike: 0777 asked for at creation becomes 0755,
        // whatever mask the test was started with.
        umask(022);
        dir.mkdir("C");
        dir.mkdir("E");
        load_drive_table("C=" + (dir / "C") + ";E=" + (dir / "E"));
        ASSERT_EQ(change_directory("C:\\"), Error::none);
    }

    // Runs one copy with the recording callbacks and returns its result. Problems with single
    // entries land in told, while a tree that could not be started shows in the returned end and
    // fault.
    TreeCopyResult copy(const PathRef& from, const PathRef& to)
    {
        TreeCopyEvents events;
        events.copying = [this](std::string_view name, std::u32string_view, int64_t) { copied.emplace_back(name); };
        events.failed = [this](std::string_view name, std::u32string_view, const CopyResult& why) {
            told.push_back({std::string(name), why.fault, why.end});
        };
        events.go_on = go_on;
        events.progress = progress;
        return copy_tree(from, to, events);
    }

    test::TempDir dir;
    std::vector<std::string> copied;
    std::vector<Told> told;
    // Empty unless a test sets them. A false answer from go_on ends the copy between entries, one
    // from progress ends it inside a file.
    std::function<bool()> go_on;
    CopyProgress progress;
};

}  // namespace

TEST_F(TreeCopy, files_folders_links_bits_and_times_arrive_as_they_are)
{
    dir.write("C/T/a.txt", "a");
    dir.write("C/T/run.sh", "#!/bin/sh\n");
    ASSERT_EQ(chmod((dir / "C/T/run.sh").c_str(), 0755), 0);
    dir.write("C/T/.hidden", "h");
    dir.mkdir("C/T/empty");
    dir.write("C/T/S/deep/b.txt", "b");
    ASSERT_EQ(chmod((dir / "C/T/S").c_str(), 0750), 0);
    ASSERT_EQ(symlink("S/deep/b.txt", (dir / "C/T/link").c_str()), 0);
    ASSERT_EQ(symlink("/nowhere/at/all", (dir / "C/T/dangling").c_str()), 0);
    // A read-only folder is still filled, and read-only afterwards.
    dir.write("C/T/ro/kept.txt", "k");
    // The bits are taken away only after kept.txt is written, since an ordinary user could not
    // create it in a 0555 folder.
    ASSERT_EQ(chmod((dir / "C/T/ro").c_str(), 0555), 0);
    // The times come after all the writing, or the later entries would move the folders' times
    // again. The odd nanoseconds show whether the part below a second arrives too.
    set_mtime(dir / "C/T/a.txt", 1000000000, 123456789);
    set_mtime(dir / "C/T/S/deep", 1100000000);
    set_mtime(dir / "C/T/empty", 1200000000);
    set_mtime(dir / "C/T/link", 1300000000);
    set_mtime(dir / "C/T", 1400000000);

    const TreeCopyResult r = copy(listed("T"), "E:\\T");
    EXPECT_EQ(r.end, TreeCopyEnd::copied);
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(listing(dir / "E/T"), listing(dir / "C/T"));
    // listing() leaves out the root itself, so its bits are compared here and its time through the
    // empty name in the loop.
    EXPECT_EQ(stat_of(dir / "E/T").st_mode & 07777, stat_of(dir / "C/T").st_mode & 07777);
    for (const char* name : {"", "/a.txt", "/S/deep", "/empty", "/link"}) {
        SCOPED_TRACE(name);
        const struct stat copy = stat_of(dir / ("E/T" + std::string(name)));
        const struct stat source = stat_of(dir / ("C/T" + std::string(name)));
        EXPECT_EQ(copy.st_mtim.tv_sec, source.st_mtim.tv_sec);
        EXPECT_EQ(copy.st_mtim.tv_nsec, source.st_mtim.tv_nsec);
    }
    EXPECT_TRUE(S_ISLNK(stat_of(dir / "E/T/link").st_mode));
    // Each file was told before it was copied, by its name below the tree.
    std::sort(copied.begin(), copied.end());
    // Byte order puts the dot before capitals and capitals before small letters. Only the five
    // regular files are reported; the two links and the empty folder are not.
    EXPECT_EQ(copied, (std::vector<std::string>{"T\\.hidden", "T\\S\\deep\\b.txt", "T\\a.txt", "T\\ro\\kept.txt",
                                                "T\\run.sh"}));
}

TEST_F(TreeCopy, fifos_are_skipped_and_told_and_the_rest_is_copied)
{
    dir.write("C/T/a.txt", "a");
    dir.write("C/T/S/b.txt", "b");
    ASSERT_EQ(mkfifo((dir / "C/T/S/pipe").c_str(), 0644), 0);
    const TreeCopyResult r = copy(listed("T"), "E:\\T");
    EXPECT_EQ(r.end, TreeCopyEnd::incomplete);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].name, "T\\S\\pipe");
    EXPECT_EQ(told[0].fault, CopyFault::source_not_file);
    EXPECT_EQ(dir.read("E/T/a.txt"), "a");
    EXPECT_EQ(dir.read("E/T/S/b.txt"), "b");
    // symlink_status does not follow links, so anything left under this name would be found, even
    // a link to nothing.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "E/T/S/pipe")));
}

TEST_F(TreeCopy, a_destination_inside_the_tree_is_refused_before_anything_is_made)
{
    dir.write("C/T/S/a.txt", "a");
    ASSERT_EQ(symlink((dir / "C/T/S").c_str(), (dir / "C/to_s").c_str()), 0);
    // E: over the tree's own subfolder: another drive, the same folder.
    load_drive_table("C=" + (dir / "C") + ";E=" + (dir / "C/T/S"));
    const std::vector<std::string> before = listing(dir / "C");
    for (const char* to : {"C:\\T\\T", "C:\\T\\S\\T", "C:\\to_s\\T", "E:\\T", "C:\\T\\S\\new\\T"}) {
        SCOPED_TRACE(to);
        bool inside = false;
        const Error e = lies_in_tree(listed("T"), to, inside);
        // Only the last spelling has a missing parent folder. It cannot be placed inside or
        // outside, so lies_in_tree gives an error and the copy ends as not_made instead of
        // into_itself.
        if (std::string_view(to).find("new") == std::string_view::npos) {
            EXPECT_EQ(e, Error::none);
            EXPECT_TRUE(inside);
            EXPECT_EQ(copy(listed("T"), to).end, TreeCopyEnd::into_itself);
        } else {
            EXPECT_EQ(e, Error::path_not_found);  // its folder does not exist
            EXPECT_EQ(copy(listed("T"), to).end, TreeCopyEnd::not_made);
        }
        EXPECT_EQ(listing(dir / "C"), before);
    }
    // Starts as true so that the false must come from the call. T2 begins with the same letter as
    // T, so comparing the paths as plain text would wrongly call it inside.
    bool inside = true;
    EXPECT_EQ(lies_in_tree(listed("T"), "C:\\T2", inside), Error::none);
    EXPECT_FALSE(inside);
    // The tree itself under its own name is nothing to do.
    EXPECT_EQ(copy(listed("T"), "C:\\T").end, TreeCopyEnd::same_tree);
    EXPECT_EQ(listing(dir / "C"), before);
}

TEST_F(TreeCopy, an_existing_folder_is_merged_into_and_keeps_its_own_bits)
{
    dir.write("C/T/a.txt", "new a");
    dir.write("C/T/S/b.txt", "new b");
    dir.write("C/T/F/c.txt", "c");
    dir.write("E/T/a.txt", "old a");
    dir.write("E/T/keep.txt", "keep");
    dir.write("E/T/S/other.txt", "other");
    dir.write("E/T/F", "a file where the copy wants a folder");
    // Differs from the 0755 of the source's S, so the later check shows that merging leaves the
    // bits of an existing folder alone.
    ASSERT_EQ(chmod((dir / "E/T/S").c_str(), 0700), 0);

    const TreeCopyResult r = copy(listed("T"), "E:\\T");
    EXPECT_EQ(r.end, TreeCopyEnd::incomplete);
    EXPECT_EQ(dir.read("E/T/a.txt"), "new a");
    EXPECT_EQ(dir.read("E/T/keep.txt"), "keep");
    EXPECT_EQ(dir.read("E/T/S/b.txt"), "new b");
    EXPECT_EQ(dir.read("E/T/S/other.txt"), "other");
    EXPECT_EQ(stat_of(dir / "E/T/S").st_mode & 07777, 0700u);
    EXPECT_EQ(dir.read("E/T/F"), "a file where the copy wants a folder");
    // The clash is told once, for the folder F. Its c.txt is not reported on its own.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].name, "T\\F");
    EXPECT_EQ(told[0].fault, CopyFault::file_there);
    // A file under the tree's own name is not replaced.
    dir.write("E/U", "file");
    // Here the clash is with the tree's own name, and the fault is read from the result, not from
    // told.
    EXPECT_EQ(copy(listed("T"), "E:\\U").fault, CopyFault::file_there);
    EXPECT_EQ(dir.read("E/U"), "file");
}

TEST_F(TreeCopy, a_stop_keeps_what_was_copied_and_leaves_no_part_of_the_file_under_way)
{
    for (const char* name : {"a", "b", "c", "d"}) dir.write("C/T/" + std::string(name) + ".txt", name);
    dir.write("C/T/S/e.txt", "e");
    // The third file is stopped in the middle.
    progress = [this](int64_t) { return copied.size() < 3; };
    const TreeCopyResult r = copy(listed("T"), "E:\\T");
    EXPECT_EQ(r.end, TreeCopyEnd::stopped);
    EXPECT_EQ(copied.size(), 3u);
    EXPECT_TRUE(told.empty());
    size_t files = 0;
    for (const auto& e : fs::recursive_directory_iterator(dir / "E/T")) {
        if (!e.is_regular_file()) continue;
        ++files;
        const std::string name = e.path().filename().string();
        EXPECT_EQ(name.find("koz-partial"), std::string::npos) << name;
        // Which two files came first depends on the directory order. Each fixture file holds the
        // first letter of its own name, so any of them can be checked without knowing which it is.
        EXPECT_EQ(dir.read("E/T/" + fs::relative(e.path(), dir / "E/T").string()),
                  std::string(1, name[0]));
    }
    EXPECT_EQ(files, 2u);
    // Between entries too: nothing after the stop.
    copied.clear();
    progress = nullptr;
    // Removes the first copy so that the second run starts without a destination, and with
    // progress empty only go_on can stop it.
    fs::remove_all(dir / "E/T");
    // True until the first file is reported, so that file is finished and the next question ends
    // the walk with one name in copied.
    go_on = [this] { return copied.empty(); };
    EXPECT_EQ(copy(listed("T"), "E:\\T").end, TreeCopyEnd::stopped);
    EXPECT_EQ(copied.size(), 1u);
}

TEST_F(TreeCopy, a_bind_mount_inside_the_tree_is_not_entered_and_is_told)
{
    dir.write("C/T/a.txt", "a");
    dir.mkdir("C/T/mnt");
    dir.write("C/elsewhere/precious.txt", "precious");
    if (!test::private_mounts()) GTEST_SKIP() << "no private mount namespace here (needs root or user namespaces)";
    // Loaded again after entering the new mount namespace, because folders the drives already held
    // open would still belong to the old one.
    load_drive_table("C=" + (dir / "C") + ";E=" + (dir / "E"));
    // The same file system, so the device number alone cannot tell.
    ASSERT_EQ(mount((dir / "C/elsewhere").c_str(), (dir / "C/T/mnt").c_str(), nullptr, MS_BIND, nullptr), 0);
    const TreeCopyResult r = copy(listed("T"), "E:\\T");
    // Unmounted before the checks, because a failing ASSERT leaves the test at once and would
    // leave the mount in place.
    umount((dir / "C/T/mnt").c_str());
    EXPECT_EQ(r.end, TreeCopyEnd::incomplete);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].name, "T\\mnt");
    EXPECT_EQ(told[0].fault, CopyFault::other_file_system);
    EXPECT_EQ(dir.read("E/T/a.txt"), "a");
    // Not even an empty folder is made for the mount point.
    EXPECT_FALSE(dir.exists("E/T/mnt"));
}

TEST_F(TreeCopy, what_the_user_may_not_read_or_write_is_told_and_the_rest_goes_on)
{
    dir.write("C/T/a.txt", "a");
    dir.write("C/T/secret.txt", "s");
    dir.write("C/T/closed/inner.txt", "i");
    ASSERT_EQ(chmod((dir / "C/T/secret.txt").c_str(), 0), 0);
    ASSERT_EQ(chmod((dir / "C/T/closed").c_str(), 0), 0);
    dir.mkdir("E/ro");
    // Opens the way to both trees for a user without rights, so that only secret.txt, closed and
    // E/ro can refuse. E/ro gets its 0555 afterwards.
    for (const char* open_to_all : {"", "/C", "/C/T", "/E"}) chmod((dir.path() + open_to_all).c_str(), 0777);
    chmod((dir / "E/ro").c_str(), 0555);
    // Declared outside the block so that the checks can run after the unprivileged part has ended.
    TreeCopyResult into_ro, copied_as_user;
    {
        test::Unprivileged user;
        if (geteuid() == 0) GTEST_SKIP() << "cannot give up root's rights here";
        copied_as_user = copy(listed("T"), "E:\\T");
        into_ro = copy(listed("T"), "E:\\ro\\T");
    }
    EXPECT_EQ(copied_as_user.end, TreeCopyEnd::incomplete);
    // Both copies share told. Two entries mean that the refused copy into E:\ro added none and
    // speaks only through its result.
    ASSERT_EQ(told.size(), 2u);
    std::sort(told.begin(), told.end(), [](const Told& a, const Told& b) { return a.name < b.name; });
    EXPECT_EQ(told[0].name, "T\\closed");
    EXPECT_EQ(told[0].fault, CopyFault::source_denied);
    EXPECT_EQ(told[1].name, "T\\secret.txt");
    EXPECT_EQ(told[1].fault, CopyFault::source_denied);
    EXPECT_EQ(dir.read("E/T/a.txt"), "a");
    EXPECT_EQ(into_ro.end, TreeCopyEnd::not_made);
    EXPECT_EQ(into_ro.fault, CopyFault::denied);
    EXPECT_FALSE(dir.exists("E/ro/T"));
}

TEST_F(TreeCopy, a_link_as_the_tree_is_copied_as_a_link)
{
    dir.write("C/real/a.txt", "a");
    ASSERT_EQ(symlink("real", (dir / "C/alias").c_str()), 0);
    EXPECT_EQ(copy(listed("alias"), "E:\\alias").end, TreeCopyEnd::copied);
    EXPECT_TRUE(S_ISLNK(stat_of(dir / "E/alias").st_mode));
    // The target text is carried over unchanged, although no "real" exists on E:.
    EXPECT_EQ(fs::read_symlink(dir / "E/alias").string(), "real");
}

TEST_F(TreeCopy, a_tree_moved_away_during_the_copy_is_not_followed_out)
{
    dir.write("C/T/A/B/x.txt", "x");
    dir.write("C/T/A/y.txt", "y");
    dir.mkdir("C/elsewhere");
    bool moved = false;
    TreeCopyEvents events;
    events.copying = [&](std::string_view name, std::u32string_view, int64_t) {
        // The move happens as x.txt is announced, while the walk stands two folders down. The flag
        // keeps it to one move.
        if (!moved && name == "T\\A\\B\\x.txt")
            moved = rename((dir / "C/T/A").c_str(), (dir / "C/elsewhere/A").c_str()) == 0;
    };
    const TreeCopyResult r = copy_tree(listed("T"), "E:\\T", events);
    ASSERT_TRUE(moved);
    EXPECT_EQ(r.end, TreeCopyEnd::incomplete);
    // The moved folder must hold exactly what it held before: nothing added, changed or lost by a
    // walk that lost its way back.
    EXPECT_EQ(listing(dir / "C/elsewhere"), (std::vector<std::string>{"d 755 A", "d 755 A/B", "f 644 A/B/x.txt=x",
                                                                      "f 644 A/y.txt=y"}));
}

TEST_F(TreeCopy, a_tree_2000_levels_deep_is_copied_whole_on_a_small_stack)
{
    constexpr int levels = 2000;
    ASSERT_TRUE(test::make_deep_tree(dir / "C", levels));
    // Starts as a failure, so the test cannot pass if the lambda never runs.
    TreeCopyEnd end = TreeCopyEnd::not_made;
    size_t files = 0;
    // A walk that called itself for each folder would need 2000 nested frames here, so this holds
    // only while the depth is kept off the stack.
    test::on_small_stack([&] {
        TreeCopyEvents events;
        events.copying = [&](std::string_view, std::u32string_view, int64_t) { ++files; };
        end = copy_tree(listed("dir"), "E:\\dir", events).end;
    });
    EXPECT_EQ(end, TreeCopyEnd::copied);
    EXPECT_EQ(files, size_t(levels + 1));
    EXPECT_EQ(test::deep_tree_files(dir / "E/dir"), levels + 1);
    // The deepest names are some 8000 characters long, more than Linux takes in one path (4096).
    // rm gets there folder by folder.
    std::system(("rm -rf " + (dir / "C/dir") + " " + (dir / "E/dir")).c_str());
}
