// Paths of any length: the layer walks one component at a time, so a tree
// deeper than the host's PATH_MAX is listed, entered and changed like any.
#include <gtest/gtest.h>

// The fixture is made and checked with *at calls: path calls fail this deep.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "dos/disk.h"
#include "dos/drives.h"
#include "dos/files.h"
#include "dos/find.h"
#include "support/temp_drive.h"

using namespace koz;
using namespace koz::dos;

namespace {

constexpr int levels = 25;

std::string level_name(int i) { return std::string(200, char('a' + i % 26)) + std::to_string(i); }

std::vector<std::string> listing()
{
    std::vector<std::string> names;
    Search search;
    FindRecord record;
    for (Error e = search.first("*.*", 0x17, record); e == Error::none; e = search.next(record))
        names.push_back(record.host_name);
    std::sort(names.begin(), names.end());
    return names;
}

// 25 levels of 200-character names below drive C's root, with two files at
// the bottom; every level made relative to the one above.
class DeepTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        int fd = open(drives.root('C').c_str(), O_PATH | O_DIRECTORY);
        for (int i = 0; i < levels; ++i) {
            ASSERT_EQ(mkdirat(fd, level_name(i).c_str(), 0755), 0);
            int next = openat(fd, level_name(i).c_str(), O_PATH | O_DIRECTORY);
            close(fd);
            fd = next;
        }
        for (const char* name : {"a.txt", "b.txt"}) close(openat(fd, name, O_WRONLY | O_CREAT, 0644));
        close(fd);
        for (int i = 0; i < levels; ++i) deep += (i ? "\\" : "") + level_name(i);
    }
    void TearDown() override
    {
        // The temporary folder's own clean-up works by path: empty it first.
        ASSERT_EQ(change_directory("C:\\"), Error::none);
        for (int i = levels - 1; i >= 0; --i) {
            std::string path;
            for (int j = 0; j < i; ++j) path += level_name(j) + "\\";
            remove_directory(path + level_name(i));
        }
    }
    test::TempDrives drives;
    std::string deep;  // the DOS path of the bottom level, relative to the root
};

}  // namespace

TEST_F(DeepTree, the_bottom_is_entered_listed_and_its_files_deleted)
{
    ASSERT_GT(deep.size(), size_t(PATH_MAX));
    ASSERT_EQ(change_directory(deep), Error::none);
    EXPECT_EQ(current_directory(), "C:\\" + deep);
    EXPECT_GT(current_host_directory().size(), size_t(PATH_MAX));
    EXPECT_EQ(listing(), (std::vector<std::string>{".", "..", "a.txt", "b.txt"}));

    uint8_t attr = 0;
    EXPECT_EQ(get_attributes("A.TXT", attr), Error::none);
    Handle h = 0;
    ASSERT_EQ(create_file("c.txt", h), Error::none);
    size_t done = 0;
    EXPECT_EQ(write_file(h, "deep", 4, done), Error::none);
    EXPECT_EQ(close_file(h), Error::none);
    uint64_t total = 0, free = 0;
    EXPECT_EQ(disk_space('C', total, free), Error::none);

    EXPECT_EQ(delete_file(listed("a.txt")), Error::none);
    EXPECT_EQ(delete_file("B.TXT"), Error::none);
    EXPECT_EQ(delete_file("c.txt"), Error::none);
    EXPECT_EQ(listing(), (std::vector<std::string>{".", ".."}));
}

TEST_F(DeepTree, the_way_up_and_down_goes_one_level_at_a_time)
{
    for (int i = 0; i < levels; ++i) ASSERT_EQ(change_directory(listed(level_name(i))), Error::none) << i;
    EXPECT_EQ(current_directory(), "C:\\" + deep);
    ASSERT_EQ(make_directory("sub"), Error::none);
    ASSERT_EQ(rename_file("sub", "moved"), Error::none);
    ASSERT_EQ(remove_directory(listed("moved")), Error::none);
    for (int i = levels - 1; i >= 0; --i) ASSERT_EQ(change_directory(listed("..")), Error::none) << i;
    EXPECT_EQ(current_directory(), "C:\\");
    // From the root, by an absolute path, and back up by a relative one.
    ASSERT_EQ(change_directory("\\" + deep + "\\..\\.."), Error::none);
    std::string expected = drives.root('C');
    for (int i = 0; i < levels - 2; ++i) expected += "/" + level_name(i);
    EXPECT_EQ(current_host_directory(), expected);
    EXPECT_EQ(recheck_current_directory(), Error::none);
}
