/*
 * Sends typed names through the DOS layer and checks which host entry each one reaches. The
 * parameterised test takes one host name at a time through listing, reading, renaming and
 * deleting, while the Resolution tests pin single rules such as the order of matching, the
 * trimming of dots and paths above a root. Files are set up and inspected on the host side but
 * acted on through the layer, so a wrong conversion shows as a missing file or wrong content. The
 * last test maps C to a FAT mount itself, because it needs a file system that ignores case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "dos/drives.h"
#include "dos/files.h"
#include "dos/path_text.h"
#include "dos/find.h"
#include "dos/paths.h"
#include "support/temp_drive.h"

using namespace koz;
using namespace koz::dos;

namespace {

// Sorted, because a directory gives its entries in no fixed order and the tests compare whole
// vectors. koz::dos has a listed() too, which marks a host name as exact; the FAT test writes that
// one with its namespace to tell the two apart.
std::vector<std::string> listed(std::string_view pattern = "*.*")
{
    std::vector<std::string> names;
    Search search;
    FindRecord record;
    for (Error e = search.first(pattern, 0x17, record); e == Error::none; e = search.next(record)) {
        names.push_back(record.name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string read_all(std::string_view name) { return test::read_through_layer(name); }

}  // namespace

// Each host name, the name a listing shows, and what the file holds.
struct HostName { std::string host; std::string listed; };

// Each parameter gets a new fixture and so fresh drives, which is why the listing can be compared
// with a vector of exactly one name.
class Names : public ::testing::TestWithParam<HostName> {
protected:
    test::TempDrives drives;
};

TEST_P(Names, every_listed_name_can_be_opened_renamed_and_deleted)
{
    const HostName& n = GetParam();
    drives.dir.write("C/" + n.host, "content of " + n.host);
    ASSERT_EQ(listed(), std::vector<std::string>{n.listed});
    EXPECT_EQ(read_all(n.listed), "content of " + n.host);
    EXPECT_EQ(full_path(n.listed), "C:\\" + n.listed);

    // The source is given as it is listed, so "?uro.txt" has to find the file with the euro sign.
    // The host-side checks then show that this very entry moved.
    ASSERT_EQ(rename_file(n.listed, "RENAMED.TXT"), Error::none);
    EXPECT_FALSE(drives.dir.exists("C/" + n.host));
    EXPECT_EQ(drives.dir.read("C/RENAMED.TXT"), "content of " + n.host);
    // Typed, the listed name is a new one: refused where it holds a character
    // DOS never allows (a '?' standing in for a host character among them).
    const bool forbidden = n.listed.find_first_of("*?\"<>|") != std::string::npos;
    // For "caf\x82.txt" the typed name is turned back into the UTF-8 host name and the rename
    // works. For "?uro.txt" it is refused, and the file stays RENAMED.TXT until the exact rename
    // below.
    EXPECT_EQ(rename_file("renamed.txt", n.listed), forbidden ? Error::cannot_make : Error::none);
    // Either branch must end with the original host name in place, because the checks after it
    // expect the same listing and the same host file as at the start.
    if (forbidden) {
        PathText back;
        back.append_exact(n.host);  // the host name itself, as a built path gives it
        ASSERT_EQ(rename_file("renamed.txt", back), Error::none);
    }
    ASSERT_EQ(listed(), std::vector<std::string>{n.listed});
    EXPECT_TRUE(drives.dir.exists("C/" + n.host));
    EXPECT_EQ(delete_file(n.listed), Error::none);
    EXPECT_EQ(listed(), std::vector<std::string>{});
}

// The table mixes names CP437 can spell, names it cannot, a byte that is no valid UTF-8,
// characters with a meaning in DOS paths, and a name of 255 bytes, the usual limit of Linux file
// systems.
INSTANTIATE_TEST_SUITE_P(
    HostNames, Names,
    ::testing::Values(HostName{"Long File Name With Spaces.markdown", "Long File Name With Spaces.markdown"},
                      HostName{"MixedCase.Txt", "MixedCase.Txt"},
                      HostName{"caf\xC3\xA9.txt", "caf\x82.txt"},
                      HostName{"\xE2\x82\xAC" "uro.txt", "?uro.txt"},
                      HostName{"\xE6\x97\xA5\xE6\x9C\xAC.txt", "??.txt"},
                      HostName{"bad\xFF.txt", "bad?.txt"},
                      HostName{"new\nline", "new\nline"},
                      HostName{"back\\slash", "back?slash"},
                      HostName{"a:colon", "a?colon"},
                      HostName{std::string(255, 'n'), std::string(255, 'n')}),
    [](const ::testing::TestParamInfo<HostName>& info) {
        // Test names may hold only letters, digits and underscores and must differ, so the index
        // goes first and other bytes become '_'. The third entry gives "2_caf___txt": two
        // underscores for the accented letter's bytes, one for the dot. The cast matters because
        // isalnum() is undefined for negative values.
        std::string name = std::to_string(info.index) + "_";
        for (char c : info.param.host.substr(0, 20)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(Resolution, exact_first_then_case_then_rendering)
{
    test::TempDrives drives;
    std::string root = drives.root('C');
    drives.dir.write("C/abc", "lower");
    drives.dir.write("C/ABC", "upper");
    drives.dir.write("C/Only.Txt", "only");
    drives.dir.write("C/\xE2\x82\xAC.txt", "euro");
    drives.dir.write("C/caf\xC3\xA9", "cafe");
    EXPECT_EQ(resolve_name(root, "ABC"), "ABC");
    EXPECT_EQ(resolve_name(root, "abc"), "abc");
    // Neither file is spelled "Abc" and both match once case is ignored, so the test accepts
    // whichever the lookup meets.
    std::string either = resolve_name(root, "Abc");
    EXPECT_TRUE(either == "abc" || either == "ABC") << either;
    EXPECT_EQ(resolve_name(root, "only.txt"), "Only.Txt");
    // The '?' is no wildcard here: it matches the euro sign because that is how the host name
    // shows. ASCII case is ignored in this step as well, so ".TXT" meets ".txt".
    EXPECT_EQ(resolve_name(root, "?.TXT"), "\xE2\x82\xAC.txt");
    EXPECT_EQ(resolve_name(root, "CAF\x82"), "caf\xC3\xA9");  // ASCII case folds, the accented letter stays
    EXPECT_EQ(resolve_name(root, "missing"), "");
    // A directory that does not exist gives the same empty answer as a name that is missing from
    // one.
    EXPECT_EQ(resolve_name(root + "/nope", "abc"), "");
    EXPECT_EQ(read_all("ONLY.TXT"), "only");
}

TEST(Resolution, a_name_with_a_backslash_never_reaches_the_directory_it_spells)
{
    test::TempDrives drives;
    // Creates the folder "a" with a file "b" in it; the next line creates a single file whose name
    // contains a backslash. Taking that backslash for a separator would make the two the same
    // path, and the delete below would hit the wrong file.
    drives.dir.write("C/a/b", "inside");
    drives.dir.write("C/a\\b", "the odd one");
    EXPECT_EQ(listed(), (std::vector<std::string>{"a", "a?b"}));
    EXPECT_EQ(read_all("a?b"), "the odd one");
    ASSERT_EQ(delete_file("a?b"), Error::none);
    EXPECT_EQ(drives.dir.read("C/a/b"), "inside");
}

TEST(Resolution, new_names_are_made_as_typed)
{
    test::TempDrives drives;
    Handle h = 0;
    // In CP437 \x82 is the accented e and \x9C the pound sign. The host file must get their UTF-8
    // forms, with the typed case and the blank kept.
    ASSERT_EQ(create_file("Caf\x82 \x9C.txt", h), Error::none);
    ASSERT_EQ(close_file(h), Error::none);
    EXPECT_TRUE(drives.dir.exists("C/Caf\xC3\xA9 \xC2\xA3.txt"));
    ASSERT_EQ(make_directory("New Folder"), Error::none);
    EXPECT_TRUE(drives.dir.exists("C/New Folder"));
    EXPECT_EQ(make_directory("new folder"), Error::access_denied);  // DOS sees the same name
}

TEST(Resolution, trailing_dots_and_blanks_are_no_part_of_a_typed_name)
{
    test::TempDrives drives;
    drives.dir.write("C/README", "readme");
    EXPECT_EQ(read_all("README."), "readme");
    // The blank and then the dot are dropped, and what remains finds README by ignoring case.
    EXPECT_EQ(read_all("readme. "), "readme");
    ASSERT_EQ(make_directory("NEWDIR."), Error::none);
    EXPECT_TRUE(drives.dir.exists("C/NEWDIR"));
    Handle h = 0;
    ASSERT_EQ(create_file("newdir\\FILE. ", h), Error::none);
    ASSERT_EQ(close_file(h), Error::none);
    EXPECT_TRUE(drives.dir.exists("C/NEWDIR/FILE"));
    ASSERT_EQ(rename_file("NEWDIR\\FILE", "NEWDIR\\OTHER..."), Error::none);
    EXPECT_TRUE(drives.dir.exists("C/NEWDIR/OTHER"));
    // The file need not exist: the folder takes its host spelling NEWDIR, and the last component
    // stays as typed apart from the trimmed end.
    EXPECT_EQ(host_path("newdir\\NOTE. "), drives.root('C') + "/NEWDIR/NOTE");  // the name N hands on
    EXPECT_EQ(full_path("NOTE."), "C:\\NOTE");
    EXPECT_EQ(make_directory("..."), Error::path_not_found);  // dots alone are no name
    EXPECT_EQ(make_directory(" . "), Error::path_not_found);
    // A host name that does end in a dot is still found as it is.
    drives.dir.write("C/odd.", "odd");
    // The untrimmed spelling has to be tried as well, since "odd" alone matches nothing here.
    EXPECT_EQ(read_all("odd."), "odd");
}

TEST(Resolution, dot_dot_from_a_root_and_paths_above_it_are_not_found)
{
    test::TempDrives drives;
    drives.dir.mkdir("C/SUB");
    EXPECT_EQ(change_directory(".."), Error::path_not_found);
    EXPECT_EQ(change_directory("\\..\\SUB"), Error::path_not_found);
    // The first ".." leads back to the root and the second would climb above it, so the path fails
    // even though it ends in a folder that exists.
    EXPECT_EQ(change_directory("SUB\\..\\..\\SUB"), Error::path_not_found);
    EXPECT_EQ(current_directory(), "C:\\");
    Handle h = 0;
    EXPECT_EQ(create_file("..\\x.txt", h), Error::path_not_found);
    EXPECT_FALSE(drives.dir.exists("x.txt"));  // nothing beside the drive's root
    ASSERT_EQ(change_directory("SUB\\..\\SUB"), Error::none);
    EXPECT_EQ(current_directory(), "C:\\SUB");
}

namespace {

// A FAT file system (it ignores case) through FUSE in a temporary folder:
// mkfs.vfat and fusefat, as the Debian packages dosfstools and fusefat give
// them. Unmounted when it goes.
class FatMount {
public:
    // The mount is tried only when the image was made and formatted, and mounted_ becomes true
    // only when both commands return 0. A missing tool thus leads to a skipped test, not a failed
    // one.
    explicit FatMount(const test::TempDir& dir) : image_(dir / "fat.img"), mount_(dir.mkdir("FAT"))
    {
        const std::string make = "truncate -s 8M '" + image_ + "' && mkfs.vfat '" + image_ + "' >/dev/null 2>&1";
        mounted_ = std::system(make.c_str()) == 0 &&
                   std::system(("fusefat -o rw+ '" + image_ + "' '" + mount_ + "' >/dev/null 2>&1").c_str()) == 0;
    }
    ~FatMount()
    {
        // Without a successful mount there is nothing to take down, so the command is not run.
        if (mounted_) std::system(("fusermount -u '" + mount_ + "' >/dev/null 2>&1").c_str());
    }
    bool mounted() const { return mounted_; }
    const std::string& path() const { return mount_; }

private:
    std::string image_, mount_;
    bool mounted_ = false;
};

}  // namespace

TEST(Resolution, a_rename_to_another_case_on_a_file_system_that_ignores_case_is_no_taken_name)
{
    test::TempDir dir;
    // Declared after dir and so destroyed before it: the file system is unmounted first.
    FatMount fat(dir);
    if (!fat.mounted()) GTEST_SKIP() << "no FAT file system through FUSE here (needs mkfs.vfat, fusefat and /dev/fuse)";
    dir.write("FAT/Mixed.Txt", "mixed");
    dir.write("FAT/Other.Txt", "other");
    load_drive_table("C=" + fat.path());
    ASSERT_EQ(change_directory("C:\\"), Error::none);
    // The name "MIXED.TXT" finds the entry itself: only its spelling changes.
    EXPECT_EQ(rename_file(koz::dos::listed("Mixed.Txt"), "MIXED.TXT"), Error::none);
    // Checks the spelling in the listing, because on this file system opening the file by either
    // spelling would succeed and prove nothing.
    EXPECT_EQ(listed(), (std::vector<std::string>{"MIXED.TXT", "Other.Txt"}));
    EXPECT_EQ(test::read_through_layer("mixed.txt"), "mixed");
    // Another entry's name in another case is taken.
    EXPECT_EQ(rename_file(koz::dos::listed("MIXED.TXT"), "OTHER.TXT"), Error::access_denied);
    EXPECT_EQ(test::read_through_layer("Other.Txt"), "other");
    // Takes C off the mount before fat unmounts it at the end of the test.
    load_drive_table("C=" + dir.path());
}
