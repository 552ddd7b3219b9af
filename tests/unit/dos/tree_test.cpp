// The recursive deletion on real trees: everything the plain searches see
// goes, nothing outside the tree is ever touched, at any depth.
#include <gtest/gtest.h>

// Fixtures made with the host's own calls: links, deep trees, a small stack.
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "dos/drives.h"
#include "dos/files.h"
#include "dos/find.h"
#include "dos/tree.h"
#include "support/deep_tree.h"
#include "support/host_rights.h"
#include "support/temp_drive.h"

using namespace koz;
using namespace koz::dos;

namespace {

// Each test builds a tree on a temporary drive C:, deletes it with delete_tree and checks the
// error, the reported names and what is left on disk. The fixture's remove() checks the error and
// returns the names in the order they were told, so a test can see both the order of the walk and
// that a refusal came before any entry was touched. Wherever something has to stay, its parents
// stay too and the call ends in access_denied, while the rest of the tree still goes. Tests that
// need to act in the middle of the walk, or run it on another stack, call delete_tree directly.
class Tree : public ::testing::Test {
protected:
    std::vector<std::string> remove(const PathRef& tree, Error expected = Error::none)
    {
        std::vector<std::string> names;
        // The names are copied into strings, since the views are only given for the length of the
        // callback.
        EXPECT_EQ(delete_tree(tree, [&](std::string_view name, std::u32string_view) { names.emplace_back(name); }), expected);
        return names;
    }
    test::TempDrives drives{"C"};
    const test::TempDir& dir = drives.dir;
};

}  // namespace

TEST_F(Tree, subdirectories_go_first_then_the_files_then_the_directory_read_only_files_too)
{
    dir.write("C/T/a.txt", "a");
    dir.write("C/T/S/b.txt", "b");
    ASSERT_EQ(chmod((dir / "C/T/S/b.txt").c_str(), 0444), 0);
    // S is emptied and removed before a.txt is touched, and the tree's own name comes last, when
    // nothing is left in it.
    EXPECT_EQ(remove(listed("T")), (std::vector<std::string>{"T\\S\\b.txt", "T\\S", "T\\a.txt", "T"}));
    EXPECT_FALSE(dir.exists("C/T"));
}

TEST_F(Tree, a_link_inside_goes_as_a_link_and_what_it_points_at_stays)
{
    dir.write("C/outside/keep.txt", "keep");
    dir.write("C/T/file.txt", "x");
    ASSERT_EQ(symlink((dir / "C/outside").c_str(), (dir / "C/T/to_outside").c_str()), 0);
    ASSERT_EQ(symlink((dir / "C/outside/keep.txt").c_str(), (dir / "C/T/to_file").c_str()), 0);
    remove(listed("T"));
    EXPECT_FALSE(dir.exists("C/T"));
    EXPECT_EQ(dir.read("C/outside/keep.txt"), "keep");

    // The tree's own entry a link: the link goes, the folder stays whole.
    ASSERT_EQ(symlink((dir / "C/outside").c_str(), (dir / "C/link").c_str()), 0);
    // Just the one name: the link is removed without a look at the folder behind it.
    EXPECT_EQ(remove(listed("link")), std::vector<std::string>{"link"});
    EXPECT_FALSE(dir.exists("C/link"));
    EXPECT_EQ(dir.read("C/outside/keep.txt"), "keep");
}

TEST_F(Tree, hidden_and_system_entries_stay_with_the_directories_that_hold_them)
{
    dir.write("C/T/gone.txt", "x");
    dir.write("C/T/.hidden", "h");
    dir.write("C/T/S/stored.txt", "s");
    dir.write("C/T/S/plain.txt", "p");
    dir.write("C/T/.dotdir/inner.txt", "i");
    dir.write("C/T/U/x.txt", "x");
    // The attribute may be refused here, so stored.txt is only expected to survive if setting it
    // worked. Without it S goes whole, and the counts below hold either way.
    const bool stored = set_attributes("T\\S\\stored.txt", attr::system) == Error::none;
    std::vector<std::string> names = remove(listed("T"), Error::access_denied);
    EXPECT_TRUE(dir.exists("C/T/.hidden"));
    EXPECT_TRUE(dir.exists("C/T/.dotdir/inner.txt"));  // a hidden directory is not entered
    EXPECT_FALSE(dir.exists("C/T/gone.txt"));
    // U is deleted although its neighbours S and .dotdir cannot be: one entry that stays does not
    // end the walk.
    EXPECT_FALSE(dir.exists("C/T/U"));
    EXPECT_FALSE(dir.exists("C/T/S/plain.txt"));
    if (stored) {
        EXPECT_TRUE(dir.exists("C/T/S/stored.txt"));
    }
    // The directory that could not go was tried once, and the walk ended.
    EXPECT_EQ(std::count(names.begin(), names.end(), "T\\S"), 1);
    // T is tried last and fails because .hidden is still in it, which gives the access_denied
    // expected above.
    EXPECT_EQ(names.back(), "T");
}

TEST_F(Tree, dot_names_roots_and_missing_trees_are_refused)
{
    dir.write("C/T/file.txt", "x");
    // From inside T, "." is the tree itself and ".." the root of the drive.
    ASSERT_EQ(change_directory("T"), Error::none);
    for (const char* name : {".", ".."}) {
        SCOPED_TRACE(name);
        // An empty list means the refusal came before any entry was reported. Both kinds of name
        // are tried, the listed one and the typed path.
        EXPECT_TRUE(remove(listed(name), Error::access_denied).empty());
        EXPECT_TRUE(remove(name, Error::access_denied).empty());
    }
    EXPECT_TRUE(remove("C:\\", Error::access_denied).empty());
    // Leads up to the root, down into T and up again, so it names the root without looking like
    // it.
    EXPECT_TRUE(remove("..\\T\\..", Error::access_denied).empty());
    EXPECT_TRUE(remove("missing", Error::file_not_found).empty());
    EXPECT_TRUE(remove("file.txt", Error::path_not_found).empty());  // not a directory
    EXPECT_TRUE(dir.exists("C/T/file.txt"));
}

TEST_F(Tree, a_current_directory_inside_the_tree_stays_with_its_parents)
{
    dir.write("C/T/A/B/x.txt", "x");
    dir.write("C/T/other.txt", "o");
    load_drive_table("C=" + (dir / "C") + ";D=" + (dir / "C"));
    // Sets the current directory of D: only. The listed T is still looked up from the root of C:,
    // and D: reaches the same folder under another letter.
    ASSERT_EQ(change_directory("D:\\T\\A"), Error::none);
    remove(listed("T"), Error::access_denied);
    EXPECT_FALSE(dir.exists("C/T/A/B"));
    EXPECT_FALSE(dir.exists("C/T/other.txt"));
    // A stays as D:'s current directory, and T because it holds A. B lies below the current
    // directory and is free to go.
    EXPECT_TRUE(dir.exists("C/T/A"));
}

TEST_F(Tree, a_current_directory_reached_through_a_link_stays_with_its_parents)
{
    dir.write("C/T/A/B/x.txt", "x");
    dir.write("C/T/other.txt", "o");
    // Drive E: is a link to a folder inside the tree: its path names no part of it.
    ASSERT_EQ(symlink((dir / "C/T/A").c_str(), (dir / "ELINK").c_str()), 0);
    load_drive_table("C=" + (dir / "C") + ";E=" + (dir / "ELINK"));
    // E:\B is the folder C/T/A/B, reached without T or A in its path, so comparing path texts
    // would not protect it.
    ASSERT_EQ(change_directory("E:\\B"), Error::none);
    ASSERT_EQ(change_directory("C:\\"), Error::none);
    remove(listed("T"), Error::access_denied);
    EXPECT_TRUE(dir.exists("C/T/A/B"));
    EXPECT_FALSE(dir.exists("C/T/A/B/x.txt"));  // its files go, as they would in DOS
    EXPECT_FALSE(dir.exists("C/T/other.txt"));
}

TEST_F(Tree, a_bind_mount_inside_the_tree_is_never_entered)
{
    dir.write("C/T/a.txt", "a");
    dir.mkdir("C/T/mnt");
    dir.write("C/T/S/b.txt", "b");
    dir.write("C/elsewhere/precious.txt", "precious");
    dir.mkdir("C/elsewhere/deep");
    dir.write("C/elsewhere/deep/more.txt", "more");
    if (!test::private_mounts()) GTEST_SKIP() << "no private mount namespace here (needs root or user namespaces)";
    // Handles opened before belong to the mounts outside: the drives anew.
    load_drive_table("C=" + (dir / "C"));
    // The same file system, so the device number alone cannot tell.
    ASSERT_EQ(mount((dir / "C/elsewhere").c_str(), (dir / "C/T/mnt").c_str(), nullptr, MS_BIND, nullptr), 0);
    // The mount point cannot be removed, so T stays with it and the error is access_denied, though
    // a.txt and S are gone.
    const std::vector<std::string> names = remove(listed("T"), Error::access_denied);
    EXPECT_EQ(std::count(names.begin(), names.end(), "T\\mnt\\precious.txt"), 0);
    EXPECT_EQ(dir.read("C/elsewhere/precious.txt"), "precious");
    EXPECT_EQ(dir.read("C/elsewhere/deep/more.txt"), "more");
    EXPECT_FALSE(dir.exists("C/T/a.txt"));
    EXPECT_FALSE(dir.exists("C/T/S"));
    umount((dir / "C/T/mnt").c_str());
    // The tree itself mounted there is not entered either.
    ASSERT_EQ(mount((dir / "C/elsewhere").c_str(), (dir / "C/T/mnt").c_str(), nullptr, MS_BIND, nullptr), 0);
    // A listed name is one component, so the current directory has to be T before mnt can be named
    // as the tree.
    ASSERT_EQ(change_directory("T"), Error::none);
    const std::vector<std::string> top = remove(listed("mnt"), Error::access_denied);
    // The message is put together only when the check fails, that is when top holds a name, so
    // front() is not called on an empty list.
    EXPECT_TRUE(top.empty()) << top.front();
    EXPECT_EQ(dir.read("C/elsewhere/precious.txt"), "precious");
    ASSERT_EQ(change_directory("\\"), Error::none);
    umount((dir / "C/T/mnt").c_str());
}

TEST_F(Tree, a_tree_moved_away_during_the_walk_is_not_followed_out)
{
    dir.write("C/T/A/B/x.txt", "x");
    dir.write("C/T/A/y.txt", "y");
    dir.write("C/elsewhere/keep.txt", "keep");
    // While the bottom is deleted, someone moves A out of the tree.
    bool moved = false;
    const Error e = delete_tree(listed("T"), [&](std::string_view name, std::u32string_view) {
        if (!moved && name == "T\\A\\B\\x.txt")
            moved = rename((dir / "C/T/A").c_str(), (dir / "C/elsewhere/A").c_str()) == 0;
    });
    ASSERT_TRUE(moved);
    EXPECT_EQ(e, Error::access_denied);
    EXPECT_EQ(dir.read("C/elsewhere/keep.txt"), "keep");
    EXPECT_TRUE(dir.exists("C/T"));
}

// The fixture's depth, from which the expected count and name length are worked out.
constexpr int deep_levels = 2000;

TEST_F(Tree, a_tree_2000_levels_deep_goes_whole_on_a_small_stack)
{
    ASSERT_TRUE(test::make_deep_tree(drives.root('C'), deep_levels));
    // Starts as an error, so the result must come from the lambda.
    Error result = Error::invalid_function;
    size_t names = 0, longest = 0;
    test::on_small_stack([&] {
        result = delete_tree(listed("dir"), [&](std::string_view name, std::u32string_view) {
            ++names;
            longest = std::max(longest, name.size());
        });
    });
    EXPECT_EQ(result, Error::none);
    // 2000 folders and 2001 files, 4001 names in all.
    EXPECT_EQ(names, size_t(deep_levels * 2 + 1));
    // 2000 times "dir" with the backslashes between them is 4 * 2000 - 1 = 7999 characters, and
    // "\ro.txt" adds 7: 8006.
    EXPECT_EQ(longest, size_t(deep_levels * 4 - 1 + 7));  // "dir\dir\...\dir\ro.txt"
    EXPECT_FALSE(dir.exists("C/dir"));
    if (dir.exists("C/dir")) std::system(("rm -rf " + (dir / "C/dir")).c_str());
}
