// Two names are one file when they reach the same device and inode, whatever
// the spelling, the link or the drive letter that leads there.
#include <gtest/gtest.h>

#include <unistd.h>  // link, symlink, chmod: fixtures the layer itself never makes

#include <string>
#include <sys/stat.h>

#include "dos/drives.h"
#include "dos/files.h"
#include "support/temp_drive.h"

using namespace koz;
using namespace koz::dos;

namespace {

// C: and D: over the same folder, E: over another.
class SameFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.write("C/file.txt", "one");
        dir.write("C/other.txt", "two");
        dir.write("E/file.txt", "one");
        dir.mkdir("C/sub");
        ASSERT_EQ(link((dir / "C/file.txt").c_str(), (dir / "C/sub/hard.txt").c_str()), 0);
        ASSERT_EQ(symlink("../file.txt", (dir / "C/sub/soft.txt").c_str()), 0);
        ASSERT_EQ(symlink("missing.txt", (dir / "C/dangling.txt").c_str()), 0);
        std::string table = "C=" + (dir / "C") + ";D=" + (dir / "C") + ";E=" + (dir / "E");
        load_drive_table(table);
        ASSERT_EQ(change_directory("C:\\"), Error::none);
    }
    bool same(const PathRef& a, const PathRef& b)
    {
        bool answer = true;
        EXPECT_EQ(same_file(a, b, answer), Error::none);
        return answer;
    }
    test::TempDir dir;
};

}  // namespace

TEST_F(SameFile, names_that_reach_one_file_are_the_same)
{
    EXPECT_TRUE(same("file.txt", "file.txt"));
    EXPECT_TRUE(same("file.txt", "FILE.TXT"));
    EXPECT_TRUE(same("file.txt", "C:\\SUB\\HARD.TXT"));  // a hard link
    EXPECT_TRUE(same("sub\\soft.txt", "file.txt"));      // a symbolic link
    EXPECT_TRUE(same("C:file.txt", "D:\\file.txt"));     // another drive letter, one folder
    EXPECT_TRUE(same(listed("file.txt"), "d:\\sub\\hard.txt"));
    EXPECT_TRUE(same("sub", "D:\\SUB\\."));              // directories too
}

TEST_F(SameFile, other_files_are_not_the_same_even_with_equal_names_or_contents)
{
    EXPECT_FALSE(same("file.txt", "other.txt"));
    EXPECT_FALSE(same("file.txt", "E:\\file.txt"));
    EXPECT_FALSE(same("file.txt", "sub"));
}

TEST_F(SameFile, a_name_that_names_nothing_is_no_file)
{
    EXPECT_FALSE(same("file.txt", "new.txt"));
    EXPECT_FALSE(same("new.txt", "new.txt"));
    EXPECT_FALSE(same("file.txt", "nowhere\\file.txt"));
    EXPECT_FALSE(same("file.txt", "Q:\\file.txt"));    // a drive that is not mapped
    EXPECT_FALSE(same("dangling.txt", "dangling.txt"));  // a link to nothing
    EXPECT_FALSE(same("file.txt", "C:\\..\\file.txt"));  // above the root
    EXPECT_FALSE(same(listed("sub/hard.txt"), "file.txt"));  // a listed name is one component
}

TEST_F(SameFile, a_name_that_cannot_be_examined_is_an_error_and_not_the_same)
{
    if (geteuid() == 0) GTEST_SKIP() << "root examines everything";
    dir.write("C/locked/inner.txt", "x");
    ASSERT_EQ(chmod((dir / "C/locked").c_str(), 0600), 0);  // readable names, no search
    bool answer = true;
    Error e = same_file("file.txt", "locked\\inner.txt", answer);
    EXPECT_FALSE(answer);
    EXPECT_EQ(e, Error::access_denied);
}
