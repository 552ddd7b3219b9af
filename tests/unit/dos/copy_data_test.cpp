// Copying between open files: from where each stands, as far as asked or to
// the end of the source; and whether two open handles are one file.
#include <gtest/gtest.h>

#include <string>

#include "dos/files.h"
#include "support/temp_drive.h"

using namespace koz;
using namespace koz::dos;

namespace {

// The i / 251 term keeps the data from repeating every 256 bytes: byte 0 is 0 and byte 256 is
// 33536 + 1, which is 1 as a char. A block copied twice or from a wrong offset then shows in the
// comparison.
std::string bytes(size_t n)
{
    std::string out(n, '\0');
    for (size_t i = 0; i < n; ++i) out[i] = char(i * 131 + i / 251);
    return out;
}

TEST(copy_data, copies_from_the_positions_as_far_as_asked_or_to_the_end)
{
    test::TempDrives drives;
    const std::string source = bytes(1000000);
    drives.dir.write("C/IN.BIN", source);
    Handle in = 0, out = 0;
    ASSERT_EQ(open_file(listed("IN.BIN"), OpenMode::read, in), Error::none);
    ASSERT_EQ(create_file("OUT.BIN", out), Error::none);
    int64_t at = 0;
    // Starting at 10 shows that the copy begins where the handle stands. The first copy takes
    // bytes 10 to 300009, so 1000000 - 300010 = 699990 are left for the third.
    ASSERT_EQ(seek_file(in, 10, SeekFrom::start, at), Error::none);
    uint64_t copied = 0;
    EXPECT_EQ(copy_data(in, out, 300000, copied), Error::none);
    EXPECT_EQ(copied, 300000u);
    EXPECT_EQ(copy_data(in, out, 0, copied), Error::none);
    EXPECT_EQ(copied, 0u);
    // Asking for far more than the source holds is no error; the count says how much there was.
    EXPECT_EQ(copy_data(in, out, uint64_t(1) << 40, copied), Error::none);
    EXPECT_EQ(copied, 1000000u - 300010u);
    EXPECT_EQ(copy_data(in, out, 5, copied), Error::none);  // at the end: nothing more
    EXPECT_EQ(copied, 0u);
    EXPECT_EQ(close_file(out), Error::none);
    EXPECT_EQ(close_file(in), Error::none);
    EXPECT_EQ(drives.dir.read("C/OUT.BIN"), source.substr(10));
    // Both handles are closed by now, which must be reported and not taken for an empty source.
    EXPECT_EQ(copy_data(in, out, 5, copied), Error::invalid_handle);
}

TEST(copy_data, two_handles_are_one_file_when_they_reach_one_inode)
{
    test::TempDrives drives;
    drives.dir.write("C/A.TXT", "a");
    drives.dir.write("C/B.TXT", "b");
    Handle a1 = 0, a2 = 0, b = 0;
    ASSERT_EQ(open_file("A.TXT", OpenMode::read, a1), Error::none);
    // The other case and the other open mode give a second, separate handle, so the answer has to
    // come from the file reached and not from the handle's number or the name typed.
    ASSERT_EQ(open_file("a.txt", OpenMode::write, a2), Error::none);
    ASSERT_EQ(open_file("B.TXT", OpenMode::read, b), Error::none);
    bool same = false;
    EXPECT_EQ(same_open_file(a1, a2, same), Error::none);
    EXPECT_TRUE(same);
    EXPECT_EQ(same_open_file(a1, b, same), Error::none);
    EXPECT_FALSE(same);
    close_file(b);
    EXPECT_EQ(same_open_file(a1, b, same), Error::invalid_handle);
    EXPECT_FALSE(same);
    close_file(a1);
    close_file(a2);
}

}  // namespace
