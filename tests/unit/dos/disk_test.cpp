// Free space is that of the file system the directory is on, not of the
// drive's root: a tmpfs mounted below C:=/ has its own.
#include <gtest/gtest.h>

#include <sys/stat.h>  // st_dev: is /dev/shm another file system than / here?

#include <filesystem>
#include <string>

#include "dos/disk.h"
#include "dos/drives.h"
#include "support/temp_drive.h"

namespace fs = std::filesystem;
using namespace koz;
using namespace koz::dos;

namespace {

// A folder on a tmpfs other than the file system of "/", or empty. This
// machine cannot count on mounting one, so /dev/shm stands in where it is a
// file system of its own.
std::string other_file_system()
{
    struct stat root, shm;
    if (stat("/", &root) != 0 || stat("/dev/shm", &shm) != 0 || root.st_dev == shm.st_dev) return {};
    std::string dir = "/dev/shm/koz-disk-XXXXXX";
    return mkdtemp(dir.data()) ? dir : std::string();
}

// The DOS path of a host path on C:=/.
std::string on_c(const std::string& host)
{
    std::string dos = "C:" + host;
    for (char& c : dos) c = c == '/' ? '\\' : c;
    return dos;
}

}  // namespace

TEST(Disk, free_space_is_measured_on_the_file_system_of_the_current_directory)
{
    const std::string shm = other_file_system();
    if (shm.empty()) GTEST_SKIP() << "no second file system here";
    load_drive_table("C=/");
    const fs::space_info tmpfs = fs::space(shm);
    const fs::space_info root = fs::space("/");
    ASSERT_NE(tmpfs.capacity, root.capacity);

    uint64_t total = 0, free = 0;
    ASSERT_EQ(disk_space('C', total, free), Error::none);
    EXPECT_EQ(total, root.capacity);
    ASSERT_EQ(change_directory(on_c(shm)), Error::none);
    ASSERT_EQ(disk_space('C', total, free), Error::none);
    EXPECT_EQ(total, tmpfs.capacity);
    EXPECT_LE(free, total);

    // A destination: the directory it names or the one its file goes into.
    ASSERT_EQ(change_directory("C:\\"), Error::none);
    ASSERT_EQ(disk_space_of(on_c(shm), total, free), Error::none);
    EXPECT_EQ(total, tmpfs.capacity);
    ASSERT_EQ(disk_space_of(on_c(shm) + "\\NEW.TXT", total, free), Error::none);
    EXPECT_EQ(total, tmpfs.capacity);
    ASSERT_EQ(disk_space_of("C:\\NEW.TXT", total, free), Error::none);
    EXPECT_EQ(total, root.capacity);
    EXPECT_EQ(disk_space_of(on_c(shm) + "\\NOPE\\NEW.TXT", total, free), Error::path_not_found);
    fs::remove_all(shm);
}
