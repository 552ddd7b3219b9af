/*
 * Checks that the layer refuses operations that would lose or misplace files, and that a refusal
 * leaves the host files as they were. The fixture gives each of its tests the drives C and D, a
 * read-only keep.txt and a writable other.txt. The tests act through the layer and then look at
 * the host side directly. Later ones cover how attributes are stored and parsed, and which typed
 * new names are turned down.
 */
#include <gtest/gtest.h>

#include <sys/xattr.h>  // to see the stored value as other programs see it

#include <filesystem>
#include <string>

#include "dos/drives.h"
#include "dos/files.h"
#include "dos/find.h"
#include "dos/internal.h"
#include "dos/path_text.h"
#include "support/temp_drive.h"

namespace fs = std::filesystem;
using namespace koz;
using namespace koz::dos;

namespace {

class Safety : public ::testing::Test {
protected:
    // Goes through the layer to set the read-only bit, so the drives must be mapped by then; as a
    // member, drives is built before SetUp() runs. If the assertion fails, the test body is not
    // run.
    void SetUp() override
    {
        drives.dir.write("C/keep.txt", "keep");
        drives.dir.write("C/other.txt", "other");
        ASSERT_EQ(set_attributes("keep.txt", attr::read_only | attr::archive), Error::none);
    }
    test::TempDrives drives{"CD"};
};

}  // namespace

// These hold for root as well: the layer refuses by itself.
TEST_F(Safety, a_read_only_file_is_neither_deleted_nor_opened_for_writing)
{
    EXPECT_EQ(delete_file("KEEP.TXT"), Error::access_denied);
    Handle h = 0;
    EXPECT_EQ(open_file("keep.txt", OpenMode::write, h), Error::access_denied);
    EXPECT_EQ(open_file("keep.txt", OpenMode::read_write, h), Error::access_denied);
    // Creating over an existing file would empty it, so the read-only bit has to stop this call as
    // well as the two opens.
    EXPECT_EQ(create_file("keep.txt", h), Error::access_denied);
    EXPECT_EQ(drives.dir.read("C/keep.txt"), "keep");
    ASSERT_EQ(open_file("keep.txt", OpenMode::read, h), Error::none);
    EXPECT_EQ(close_file(h), Error::none);

    // Writing the attributes without the read-only bit clears it. That the delete now works shows
    // that the bit alone was the reason for the refusals.
    ASSERT_EQ(set_attributes("keep.txt", attr::archive), Error::none);
    EXPECT_EQ(delete_file("keep.txt"), Error::none);
    EXPECT_FALSE(drives.dir.exists("C/keep.txt"));
}

TEST_F(Safety, rename_never_replaces_an_existing_entry)
{
    // The host's plain rename() silently replaces an existing file, so the layer has to refuse a
    // taken name itself.
    EXPECT_EQ(rename_file("other.txt", "keep.txt"), Error::access_denied);
    EXPECT_EQ(rename_file("other.txt", "KEEP.TXT"), Error::access_denied);  // DOS names ignore case
    drives.dir.mkdir("C/dir");
    // A taken name is refused whatever the kinds of the two entries: a folder onto a file here, a
    // file onto a folder next.
    EXPECT_EQ(rename_file("dir", "other.txt"), Error::access_denied);
    EXPECT_EQ(rename_file("other.txt", "dir"), Error::access_denied);
    EXPECT_EQ(drives.dir.read("C/keep.txt"), "keep");
    EXPECT_EQ(drives.dir.read("C/other.txt"), "other");

    // The entry itself under another spelling is no other entry.
    ASSERT_EQ(rename_file("other.txt", "OTHER.TXT"), Error::none);
    EXPECT_EQ(drives.dir.read("C/OTHER.TXT"), "other");
    EXPECT_FALSE(drives.dir.exists("C/other.txt"));
    // A rename to the identical name succeeds and must leave the file and its content alone.
    EXPECT_EQ(rename_file("OTHER.TXT", "OTHER.TXT"), Error::none);
    EXPECT_EQ(drives.dir.read("C/OTHER.TXT"), "other");
}

TEST_F(Safety, rename_moves_within_a_drive_but_never_across_drives)
{
    drives.dir.mkdir("C/dir");
    // The folder is typed in another case and still found; the file moves into it under the new
    // name.
    ASSERT_EQ(rename_file("other.txt", "DIR\\moved.txt"), Error::none);
    EXPECT_EQ(drives.dir.read("C/dir/moved.txt"), "other");
    EXPECT_EQ(rename_file("dir\\moved.txt", "D:\\moved.txt"), Error::not_same_device);
    EXPECT_EQ(rename_file("dir\\moved.txt", "nowhere\\x.txt"), Error::path_not_found);
    EXPECT_EQ(rename_file("missing.txt", "x.txt"), Error::file_not_found);
    // The three failed renames above must leave the moved file where it was, with its content.
    EXPECT_EQ(drives.dir.read("C/dir/moved.txt"), "other");
    EXPECT_FALSE(drives.dir.exists("D/moved.txt"));
}

TEST_F(Safety, a_renamed_directory_keeps_the_drives_that_stand_in_it)
{
    drives.dir.mkdir("C/old/deeper");
    // The current directory of C now runs through the folder that is about to be renamed. Were it
    // not updated, C would stand in a path that no longer exists.
    ASSERT_EQ(change_directory("old\\deeper"), Error::none);
    ASSERT_EQ(rename_file("\\old", "\\new"), Error::none);
    EXPECT_EQ(current_directory(), "C:\\new\\deeper");
}

TEST_F(Safety, a_link_to_a_directory_is_removed_as_a_link)
{
    // The target holds a file, so a service that followed the link would either refuse, as the
    // folder is not empty, or endanger that file.
    drives.dir.write("D/target/precious.txt", "precious");
    fs::create_directory_symlink(drives.root('D') + "/target", drives.root('C') + "/link");
    // There are two links because each of the two services, remove_directory() and delete_file(),
    // uses one up.
    fs::create_directory_symlink(drives.root('D') + "/target", drives.root('C') + "/link2");
    EXPECT_EQ(remove_directory("link"), Error::none);
    EXPECT_EQ(delete_file("link2"), Error::none);
    EXPECT_FALSE(drives.dir.exists("C/link"));
    EXPECT_FALSE(drives.dir.exists("C/link2"));
    EXPECT_EQ(drives.dir.read("D/target/precious.txt"), "precious");

    // A link to a read-only file goes too; the file stays.
    fs::create_symlink(drives.root('C') + "/keep.txt", drives.root('C') + "/keep.lnk");
    // keep.txt is read-only from SetUp(). The check must look at the link and not through it, or
    // this delete would be refused.
    EXPECT_EQ(delete_file("keep.lnk"), Error::none);
    EXPECT_EQ(drives.dir.read("C/keep.txt"), "keep");
}

TEST_F(Safety, only_empty_directories_that_no_drive_stands_in_are_removed)
{
    drives.dir.write("C/full/x", "x");
    drives.dir.mkdir("C/empty");
    drives.dir.mkdir("D/here");
    EXPECT_EQ(remove_directory("full"), Error::access_denied);
    EXPECT_EQ(delete_file("empty"), Error::access_denied);
    // The wrong kind of entry gets a different error from each service: a file is no path to
    // remove_directory(), while a folder is access denied to delete_file().
    EXPECT_EQ(remove_directory("keep.txt"), Error::path_not_found);
    EXPECT_EQ(remove_directory("\\"), Error::access_denied);
    ASSERT_EQ(change_directory("D:\\here"), Error::none);
    // D is not the current drive here, yet the folder it stands in is protected. The next line
    // still finds "empty" on C.
    EXPECT_EQ(remove_directory("D:\\here"), Error::current_directory);
    EXPECT_EQ(remove_directory("empty"), Error::none);
    EXPECT_TRUE(drives.dir.exists("C/full/x"));
    EXPECT_TRUE(drives.dir.exists("D/here"));
}

TEST_F(Safety, handles_the_layer_did_not_open_are_refused)
{
    size_t done = 0;
    // Nothing has been opened through the layer yet. On POSIX 1 and 0 are the standard output and
    // input of the process, so accepting them would write to or close streams the layer does not
    // own.
    EXPECT_EQ(write_file(1, "x", 1, done), Error::invalid_handle);
    EXPECT_EQ(close_file(1), Error::invalid_handle);
    EXPECT_EQ(close_file(0), Error::invalid_handle);
    Handle h = 0;
    ASSERT_EQ(open_file("other.txt", OpenMode::read, h), Error::none);
    ASSERT_EQ(close_file(h), Error::none);
    // A closed handle is forgotten at once. Passing the number on again could close a file that
    // has been given the same number since.
    EXPECT_EQ(close_file(h), Error::invalid_handle);  // twice
}

TEST_F(Safety, attributes_are_stored_as_hex_text_and_label_or_directory_bits_refused)
{
    EXPECT_EQ(set_attributes("other.txt", attr::label), Error::access_denied);
    EXPECT_EQ(set_attributes("other.txt", attr::directory), Error::access_denied);
    drives.dir.mkdir("C/dir");
    // The directory bit can be neither added to a file nor left out for a folder; further down the
    // same folder accepts attributes that include it.
    EXPECT_EQ(set_attributes("dir", attr::archive), Error::access_denied);  // a directory stays one

    // The refusals above are checked before this skip because they hold even where the file system
    // cannot store attributes.
    if (set_attributes("other.txt", attr::hidden | attr::archive) != Error::none) {
        GTEST_SKIP() << "the file system keeps no user.* attributes";
    }
    char value[32] = {};
    ssize_t n = getxattr((drives.root('C') + "/other.txt").c_str(), "user.DOSATTRIB", value, sizeof value);
    // Hidden is 0x02 and archive 0x20, together 0x22. The string is built from the returned
    // length, so a terminating zero in the stored value would make the comparison fail; a failed
    // read gives an empty string.
    EXPECT_EQ(std::string(value, n > 0 ? size_t(n) : 0), "0x22");
    uint8_t a = 0;
    ASSERT_EQ(get_attributes("other.txt", a), Error::none);
    EXPECT_EQ(a, attr::hidden | attr::archive);

    // A directory's read-only bit is only stored: it still takes new files.
    ASSERT_EQ(set_attributes("dir", attr::directory | attr::read_only | attr::hidden), Error::none);
    ASSERT_EQ(get_attributes("dir", a), Error::none);
    EXPECT_EQ(a, attr::directory | attr::read_only | attr::hidden);
    Handle h = 0;
    ASSERT_EQ(create_file("dir\\new.txt", h), Error::none);
    EXPECT_EQ(close_file(h), Error::none);
}

TEST_F(Safety, stored_attributes_are_read_and_written_with_or_without_the_hosts_xattrat_calls)
{
    for (bool with_xattrat : {true, false}) {
        SCOPED_TRACE(with_xattrat);
        detail::use_xattrat(with_xattrat);
        // Each round first writes system and archive and later leaves archive alone, so the second
        // round cannot pass on a value left by the first.
        if (set_attributes("other.txt", attr::system | attr::archive) != Error::none) {
            GTEST_SKIP() << "the file system keeps no user.* attributes";
        }
        uint8_t a = 0;
        ASSERT_EQ(get_attributes(listed("other.txt"), a), Error::none);
        EXPECT_EQ(a, attr::system | attr::archive);
        Search search;
        FindRecord r;
        // A search record reports the attributes too and must agree with what get_attributes()
        // just gave for the same file.
        ASSERT_EQ(search.first("other.txt", 0x17, r), Error::none);
        EXPECT_EQ(r.attr, attr::system | attr::archive);
        ASSERT_EQ(set_attributes("other.txt", attr::archive), Error::none);
        ASSERT_EQ(get_attributes("other.txt", a), Error::none);
        EXPECT_EQ(a, attr::archive);
    }
}

TEST(DosAttrib, hex_and_binary_forms_are_read)
{
    // An attr of -1 stands for a value that cannot be read. The text form needs its "0x" or "0X"
    // and at least one hex digit after it: "0X2" gives 2, while "21" and "0x" are refused.
    struct Case { std::string value; int attr; };
    const std::string v3_flags_valid = std::string("0x21\0", 5) + std::string("\0", 1);
    const Case cases[] = {
        {"0x21", 0x21},
        {std::string("0x22\0", 5), 0x22},
        {"0X2", 0x02},
        {"0x", -1},
        {"21", -1},
        {"0xzz", -1},
        {"", -1},
        // An empty text, padding, version 5 twice, valid flags 1, attribute 0x26.
        {std::string("\0\0\5\0\5\0\0\0\1\0\0\0\x26\0\0\0", 16), 0x26},
        // Version 1: the attribute word follows the versions directly.
        {std::string("\0\0\1\0\1\0\0\0\x24\0\0\0", 12), 0x24},
        // Version 4 whose flags say the attribute is not valid.
        {std::string("\0\0\4\0\4\0\0\0\0\0\0\0\x26\0\0\0", 16), -1},
        // Versions that disagree, and a blob cut short.
        {std::string("\0\0\5\0\4\0\0\0\1\0\0\0\x26\0\0\0", 16), -1},
        {std::string("\0\0\5\0\5\0\0\0\1\0", 10), -1},
    };
    // The length is passed along because the values may hold zero bytes, which do not end them.
    for (const Case& c : cases) EXPECT_EQ(detail::parse_dosattrib(c.value.data(), c.value.size()), c.attr) << c.value;
}

// A typed new name with a character DOS never allows is made by none of the
// services; an existing name, or a name taken from a listed entry, is kept
// whatever it holds.
TEST_F(Safety, a_typed_new_name_that_dos_never_allows_is_refused_by_every_service)
{
    drives.dir.write("C/a?b.txt", "question");  // a host name holding one
    drives.dir.write("C/\xE6\x97\xA5.txt", "japan");
    struct Case {
        PathText name;
        Error expected;
    };
    PathText exact;
    // PathText remembers which parts are exact. The '*' added by append_exact() is accepted,
    // although the text around it is typed.
    exact.append("C:\\new-").append_exact("x*y").append(".txt");  // the '*' came from an entry
    PathText typed_after_exact;
    // The reverse case: the '*' is typed, so it is refused even though the name begins with an
    // exact part.
    typed_after_exact.append_exact("keep").append("*.BAK");
    // "a?b.txt" and "?.txt" pass because they find existing entries, the second by the way its
    // host name shows. For "nowhere\\a*b" the missing folder is reported rather than the forbidden
    // character.
    const Case cases[] = {
        {"*.BAK", Error::cannot_make},   {"new?.txt", Error::cannot_make}, {"say\"hi\".txt", Error::cannot_make},
        {"a<b", Error::cannot_make},     {"a>b", Error::cannot_make},      {"a|b", Error::cannot_make},
        {"D:\\x*", Error::cannot_make},  {"a?b.txt", Error::none},         {"?.txt", Error::none},
        {"plain.txt", Error::none},      {exact, Error::none},             {typed_after_exact, Error::cannot_make},
        {"nowhere\\a*b", Error::path_not_found},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.text());
        EXPECT_EQ(check_new_name(c.name), c.expected);
    }
    Handle h = 0;
    EXPECT_EQ(create_file("*.BAK", h), Error::cannot_make);
    EXPECT_EQ(make_directory("a|b"), Error::cannot_make);
    EXPECT_EQ(rename_file("other.txt", "o<t"), Error::cannot_make);
    // other.txt is still there to be renamed because the typed "o<t" was refused just before.
    EXPECT_EQ(rename_file("other.txt", exact), Error::none);
    EXPECT_EQ(drives.dir.read("C/new-x*y.txt"), "other");
    // Goes through C on the host side to make sure that no refused call left an entry behind. Just
    // the two names listed here may hold a forbidden character: one was written by the host, the
    // other came from an exact part.
    for (const auto& e : fs::directory_iterator(drives.dir / "C")) {
        const std::string name = e.path().filename().string();
        EXPECT_TRUE(name == "a?b.txt" || name == "new-x*y.txt" || name.find_first_of("*?\"<>|") == std::string::npos)
            << name;
    }
}
