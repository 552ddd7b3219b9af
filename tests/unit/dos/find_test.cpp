/*
 * Checks directory searches: which names match a mask, which entries an attribute mask lets
 * through, what a found record holds, and how a search ends. The searches run over real files in a
 * temporary drive; first() takes the pattern and gives the first record, next() gives the others
 * until an error code ends the loop. Three codes count as an ordinary end, and find_all fails the
 * test on another. Entries that cannot be examined and directories that cannot be read are
 * produced on purpose, through permissions and through a readdir defined here. Both leave
 * process-wide state changed, which has to be put back before other searches run.
 */
#include <gtest/gtest.h>

// The superuser gives up its right to search every directory for a check.
#include <sys/fsuid.h>
#include <unistd.h>
// A failing readdir stands in for a disk that fails.
#include <dirent.h>
#include <dlfcn.h>

#include <cerrno>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "dos/drives.h"
#include "dos/files.h"
#include "dos/find.h"
#include "support/temp_drive.h"

namespace fs = std::filesystem;
using namespace koz;
using namespace koz::dos;

namespace {

// Collects every match in sorted order, since the host returns entries in no fixed order. The
// caller gets the code of first() through first_error, so an empty result can be told apart as no
// match or a bad path; the code that ends the loop is only checked here.
std::vector<std::string> find_all(std::string_view pattern, uint8_t attr_mask, Error* first_error = nullptr)
{
    std::vector<std::string> names;
    Search search;
    FindRecord record;
    Error e = search.first(pattern, attr_mask, record);
    if (first_error) *first_error = e;
    while (e == Error::none) {
        names.push_back(record.name);
        e = search.next(record);
    }
    EXPECT_TRUE(e == Error::no_more_files || e == Error::file_not_found || e == Error::path_not_found)
        << int(e);
    std::sort(names.begin(), names.end());
    return names;
}

// Gives the first match only, so the tests pass full names that fit a single entry of the fixture.
bool find_one(std::string_view pattern, uint8_t attr_mask, FindRecord& record)
{
    Search search;
    return search.first(pattern, attr_mask, record) == Error::none;
}

// A root with the kinds of entries a listing meets.
class FindTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"README.TXT", "notes.txt", "Makefile", "a.b.c", "NOEXT", ".hidden", "hid.txt",
                                 "sys.dat", "ro.txt", "sub/x.txt", "sub/.dotfile", ".hdir/y"}) {
            drives.dir.write(std::string("C/") + name, "data");
        }
        // This first call also probes the file system: hidden and system are kept in extended
        // attributes, which some file systems refuse. Tests that need them look at xattrs, while
        // the read-only bit below is expected to work in either case.
        xattrs = set_attributes("hid.txt", attr::hidden | attr::archive) == Error::none;
        if (xattrs) {
            EXPECT_EQ(set_attributes("sys.dat", attr::system), Error::none);
        }
        EXPECT_EQ(set_attributes("ro.txt", attr::read_only | attr::archive), Error::none);
    }
    test::TempDrives drives{"C", "C"};  // the root carries the label LABEL_C
    bool xattrs = false;
};

using Names = std::vector<std::string>;

}  // namespace

TEST(MatchMask, follows_dos_wildcards)
{
    struct Case { const char* mask; const char* name; bool match; };
    const Case cases[] = {
        {"*.*", "README", true}, {"*.*", "a.b.c", true}, {"*.*", ".bashrc", true}, {"*", "x.y", true},
        {"*.TXT", "notes.txt", true}, {"*.TXT", "notes.txt.bak", false}, {"*.txt", "a.b.txt", true},
        {"*.", "README", true}, {"*.", "README.TXT", false}, {"*.", ".bashrc", true}, {"*.", ".", true},
        {"*.", "..", true}, {"ABC.", "abc", true}, {"?.TXT", "A.TXT", true}, {"?.TXT", "AB.TXT", false},
        {"??", "A", false}, {"R*E.T?T", "readme.txt", true}, {"*A*B*", "xxAyyBzz", true}, {"*A*B*", "xxByyA", false},
        {".", ".", true}, {".", "..", false}, {"..", "..", true}, {"\x82*", "\x82t\x82", true},
        {"\x90*", "\x82t\x82", false},  // only ASCII letters fold case, like DOS's table-free compare
    };
    for (const Case& c : cases) EXPECT_EQ(match_mask(c.mask, c.name), c.match) << c.mask << " " << c.name;
}

TEST_F(FindTest, masks_and_attribute_masks_select_entries_as_dos_does)
{
    // Without stored attributes hid.txt and sys.dat would look like ordinary files and the lists
    // below would not hold.
    if (!xattrs) GTEST_SKIP() << "the file system keeps no user.* attributes";
    struct Case { const char* pattern; uint8_t mask; Names names; };
    // Bits 0x02, 0x04 and 0x10 admit hidden, system and directory entries in addition to ordinary
    // files, and an entry needs all its own bits: .hdir shows up with 0x12 but not with 0x10.
    // Read-only and archive keep nothing out. The mask 0x08 alone asks for the volume label and
    // lists no files. The expected names stand in byte order, capitals before small letters,
    // because find_all sorts that way.
    const std::vector<Case> cases = {
        {"*.*", 0x00, {"Makefile", "NOEXT", "README.TXT", "a.b.c", "notes.txt", "ro.txt"}},
        {"*.*", 0x01, {"Makefile", "NOEXT", "README.TXT", "a.b.c", "notes.txt", "ro.txt"}},
        {"*.*", 0x10, {"Makefile", "NOEXT", "README.TXT", "a.b.c", "notes.txt", "ro.txt", "sub"}},
        {"*.*", 0x02, {".hidden", "Makefile", "NOEXT", "README.TXT", "a.b.c", "hid.txt", "notes.txt", "ro.txt"}},
        {"*.*", 0x12, {".hdir", ".hidden", "Makefile", "NOEXT", "README.TXT", "a.b.c", "hid.txt", "notes.txt",
                       "ro.txt", "sub"}},
        {"*.*", 0x16, {".hdir", ".hidden", "Makefile", "NOEXT", "README.TXT", "a.b.c", "hid.txt", "notes.txt",
                       "ro.txt", "sub", "sys.dat"}},
        {"*.*", 0x04, {"Makefile", "NOEXT", "README.TXT", "a.b.c", "notes.txt", "ro.txt", "sys.dat"}},
        {"*.txt", 0x00, {"README.TXT", "notes.txt", "ro.txt"}},
        {"*.", 0x10, {"Makefile", "NOEXT", "sub"}},
        {"?????.TXT", 0x00, {"notes.txt"}},
        {"readme.txt", 0x00, {"README.TXT"}},
        {"C:\\*.*", 0x08, {"LABEL_C"}},
        {"*.TXT", 0x08, {}},               // the label must match the mask too
        {"C:\\SUB\\*.*", 0x08, {}},        // no label outside the root
        {"\\sub\\*.*", 0x10, {".", "..", "x.txt"}},
        {"sub\\*.*", 0x12, {".", "..", ".dotfile", "x.txt"}},
        {"sub\\*.txt", 0x10, {"x.txt"}},
        {"sub\\*.*", 0x00, {"x.txt"}},     // "." and ".." are directories
        {"*.*", 0x17, {".hdir", ".hidden", "Makefile", "NOEXT", "README.TXT", "a.b.c", "hid.txt", "notes.txt",
                       "ro.txt", "sub", "sys.dat"}},  // no "." or ".." and no label in a root
        {"*.zip", 0x17, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(find_all(c.pattern, c.mask), c.names) << c.pattern << " " << int(c.mask);
}

TEST_F(FindTest, first_reports_why_nothing_was_found)
{
    Error e = Error::none;
    find_all("*.zip", 0x17, &e);
    EXPECT_EQ(e, Error::file_not_found);
    find_all("\\nope\\*.*", 0x17, &e);
    EXPECT_EQ(e, Error::path_not_found);
    // An unmapped drive and a file used as a directory are both reported as a missing path, the
    // same as a directory that does not exist.
    find_all("Q:\\*.*", 0x17, &e);
    EXPECT_EQ(e, Error::path_not_found);
    find_all("README.TXT\\*.*", 0x17, &e);
    EXPECT_EQ(e, Error::path_not_found);
    Search search;
    FindRecord record;
    EXPECT_EQ(search.next(record), Error::no_more_files);  // next() without first()
}

TEST_F(FindTest, records_carry_attributes_times_and_sizes)
{
    FindRecord r;
    ASSERT_TRUE(find_one("README.TXT", 0x17, r));
    // A file with nothing stored has the archive bit by default.
    EXPECT_EQ(r.attr, attr::archive);
    EXPECT_EQ(r.size, 4);
    ASSERT_TRUE(find_one("ro.txt", 0x17, r));
    EXPECT_EQ(r.attr, attr::read_only | attr::archive);
    ASSERT_TRUE(find_one("sub", 0x17, r));
    EXPECT_EQ(r.attr, attr::directory);
    EXPECT_EQ(r.size, 0);
    ASSERT_TRUE(find_one(".hidden", 0x17, r));
    // The leading dot adds the hidden bit to that default, with no attribute set by the fixture.
    EXPECT_EQ(r.attr, attr::hidden | attr::archive);
    if (xattrs) {
        ASSERT_TRUE(find_one("sys.dat", 0x17, r));
        EXPECT_EQ(r.attr, attr::system);  // the stored value replaces the defaults
    }

    std::tm tm{};
    tm.tm_year = 2001 - 1900;
    tm.tm_mon = 8;
    tm.tm_mday = 9;
    tm.tm_hour = 10;
    tm.tm_min = 11;
    tm.tm_sec = 12;
    // The negative value lets mktime decide about daylight saving, so the hour stays 10 in local
    // time.
    tm.tm_isdst = -1;
    ASSERT_EQ(set_file_time("notes.txt", std::mktime(&tm)), Error::none);
    ASSERT_TRUE(find_one("NOTES.TXT", 0, r));
    // The date packs the years since 1980 above four bits of month and five of day: 21 * 512 + 9 *
    // 32 + 9 = 11049. The month was given as 8 above because tm_mon counts from 0.
    EXPECT_EQ(r.date, ((2001 - 1980) << 9) | (9 << 5) | 9);
    // Seconds are kept in steps of two, so 12 is stored as 6: 10 * 2048 + 11 * 32 + 6 = 20838.
    EXPECT_EQ(r.time, (10 << 11) | (11 << 5) | 6);
}

TEST_F(FindTest, sizes_beyond_four_gigabytes_are_whole)
{
    std::error_code ec;
    // Growing the file leaves a hole, so it takes hardly any disk space. The size is 5368709127;
    // cut to 32 bits it would read 1073741831.
    fs::resize_file(drives.dir.write("C/big.bin"), (int64_t(5) << 30) + 7, ec);
    if (ec) GTEST_SKIP() << "no sparse files here";
    FindRecord r;
    ASSERT_TRUE(find_one("big.bin", 0, r));
    EXPECT_EQ(r.size, (int64_t(5) << 30) + 7);
}

TEST_F(FindTest, a_link_to_a_directory_lists_as_a_directory_and_a_dangling_link_as_a_file)
{
    fs::create_directory_symlink(drives.root('C') + "/sub", drives.root('C') + "/linked");
    fs::create_symlink(drives.root('C') + "/missing", drives.root('C') + "/dangling");
    FindRecord r;
    EXPECT_FALSE(find_one("linked", 0x00, r));  // a directory needs 0x10
    ASSERT_TRUE(find_one("linked", 0x10, r));
    EXPECT_EQ(r.attr & attr::directory, attr::directory);
    ASSERT_TRUE(find_one("dangling", 0x00, r));
    EXPECT_EQ(r.attr & attr::directory, 0);
    ASSERT_EQ(change_directory("linked"), Error::none);
    EXPECT_EQ(find_all("*.txt", 0), Names{"x.txt"});
}

namespace {

// Runs a check as an ordinary user would: the superuser searches every
// directory, so it gives up that right for the check (fsuid) and takes it back.
template <typename Check>
void as_ordinary_user(Check check)
{
    // An ordinary user is already bound by the permissions, so for one the check simply runs. The
    // effective user id stays 0 throughout, which is what allows the change back.
    const bool root = geteuid() == 0;
    if (root) setfsuid(65534);
    check();
    if (root) setfsuid(0);
}

}  // namespace

TEST(FindUnexamined, a_readable_but_unsearchable_directory_lists_its_entries_with_what_is_known)
{
    test::TempDrives drives;
    drives.dir.write("C/locked/file.txt", "data");
    drives.dir.mkdir("C/locked/sub");
    // The folders above must be open to other users, or the absolute pattern would already fail on
    // its way to "locked" once the right is given up.
    fs::permissions(drives.dir.path(), fs::perms(0755));
    fs::permissions(drives.root('C'), fs::perms(0755));
    fs::permissions(drives.root('C') + "/locked", fs::perms(0755));
    ASSERT_EQ(change_directory("locked"), Error::none);  // entered while it could be
    // Read without search permission: the names can still be listed, but no entry can be examined
    // by its name.
    fs::permissions(drives.root('C') + "/locked", fs::perms(0444));

    // The relative pattern starts from the directory already entered, the absolute one has to
    // reach it from the root; both must give the same entries.
    for (const char* pattern : {"*.*", "C:\\locked\\*.*"}) {
        SCOPED_TRACE(pattern);
        std::vector<FindRecord> records;
        Error end = Error::none;
        // The records are only gathered in here; they are checked after the superuser's right is
        // back.
        as_ordinary_user([&] {
            Search search;
            FindRecord r;
            for (end = search.first(pattern, 0x17, r); end == Error::none; end = search.next(r)) records.push_back(r);
        });
        EXPECT_EQ(end, Error::no_more_files);
        std::sort(records.begin(), records.end(), [](auto& a, auto& b) { return a.name < b.name; });
        ASSERT_EQ(records.size(), 4u);
        EXPECT_EQ(records[0].name, ".");
        EXPECT_EQ(records[1].name, "..");
        EXPECT_EQ(records[2].name, "file.txt");
        EXPECT_EQ(records[2].attr & attr::directory, 0);
        EXPECT_EQ(records[2].size, 0);  // its size cannot be had
        EXPECT_EQ(records[3].name, "sub");
        EXPECT_EQ(records[3].attr & attr::directory, attr::directory);  // the type comes with the name
    }
    // The contents cannot be removed by an ordinary user until the directory can be searched and
    // written again.
    fs::permissions(drives.root('C') + "/locked", fs::perms(0755));
}

// A failing read of a directory, made on demand: this test binary stands in
// for the C library's readdir and passes every call on until told to fail.
namespace {
// Shared by the test and the readdir below. It has to return to -1 after use, as every later
// directory read in this process goes through the same function.
int readdir_fails_after = -1;  // calls still answered before the failure; -1: never fails
}  // namespace

// The C linkage gives it the library's symbol name, and a definition in the program is found
// before the library's own.
extern "C" struct dirent* readdir(DIR* dir)
{
    using Real = struct dirent* (*)(DIR*);
    // RTLD_NEXT looks past this program for the next definition; calling readdir by name would
    // only come back here. The address is looked up once and kept.
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "readdir"));
    // A null result alone means the end of the directory, so errno is what marks this as a
    // failure. The counter stays at 0, so later calls fail as well until it is reset.
    if (readdir_fails_after == 0) {
        errno = EIO;
        return nullptr;
    }
    if (readdir_fails_after > 0) --readdir_fails_after;
    return real(dir);
}

TEST(FindUnexamined, a_directory_that_fails_to_be_read_is_told_apart_from_its_end)
{
    test::TempDrives drives;
    for (const char* name : {"a", "b", "c"}) drives.dir.write(std::string("C/") + name);
    Search search;
    FindRecord r;
    // Two calls are answered, and they may return "." and "..", which a root does not list. The
    // number found is therefore anything from 0 to 2, and first() itself may already report the
    // fault.
    readdir_fails_after = 2;
    Error e = search.first("*.*", 0x17, r);
    int found = 0;
    for (; e == Error::none; e = search.next(r)) ++found;
    // Reset before the checks, so that the full listing at the end reads normally.
    readdir_fails_after = -1;
    EXPECT_LE(found, 2);
    EXPECT_EQ(e, Error::read_fault);
    // The fault is reported once; after it the search is over, as after an ordinary end.
    EXPECT_EQ(search.next(r), Error::no_more_files);
    EXPECT_EQ(find_all("*.*", 0x17), (Names{"a", "b", "c"}));  // read again: all there
}
