// Listed entries act on themselves: names that CP437 cannot spell show alike,
// yet each entry is entered, opened and deleted through its own host bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos/drives.h"
#include "dos/files.h"
#include "dos/find.h"
#include "support/temp_drive.h"

using namespace koz;
using namespace koz::dos;

namespace {

const std::string emoji = "\xF0\x9F\x98\x80";  // U+1F600, which CP437 lacks

// Any error ends the walk, so the normal end of the listing and a failed first() look the same
// here. Callers therefore check the number of records before they go through them.
std::vector<FindRecord> search_all(std::string_view pattern = "*.*")
{
    std::vector<FindRecord> records;
    Search search;
    FindRecord record;
    for (Error e = search.first(pattern, 0x17, record); e == Error::none; e = search.next(record))
        records.push_back(record);
    return records;
}

// Wrapping the name in listed() makes the open use its host bytes as they are. A typed name would
// be looked up by its rendering, and that could reach a different entry.
std::string read_listed(const std::string& host_name) { return test::read_through_layer(listed(host_name), 100); }

}  // namespace

TEST(ListedNames, folders_that_show_alike_are_each_entered_exactly)
{
    test::TempDrives drives;
    // The first folder really holds a question mark. The backslash of the second and the four
    // UTF-8 bytes of the third's emoji each show as a single '?'.
    const std::vector<std::string> folders = {"a?b", "a\\b", "a" + emoji + "b"};
    // Each file holds the name of its own folder, so the read further down proves which of the
    // three was entered.
    for (const std::string& folder : folders) drives.dir.write("C/" + folder + "/inside.txt", folder);

    std::vector<FindRecord> records = search_all();
    ASSERT_EQ(records.size(), 3u);
    for (const FindRecord& r : records) EXPECT_EQ(r.name, "a?b");  // all three show alike

    for (const FindRecord& r : records) {
        SCOPED_TRACE(r.host_name);
        ASSERT_EQ(change_directory(listed(r.host_name)), Error::none);
        EXPECT_EQ(current_host_directory(), drives.root('C') + "/" + r.host_name);
        EXPECT_EQ(current_directory(), "C:\\a?b");
        EXPECT_EQ(read_listed("inside.txt"), r.host_name);
        // The records were taken in the root, so each round has to return there before the next
        // host name can be found.
        ASSERT_EQ(change_directory(listed("..")), Error::none);
        EXPECT_EQ(current_host_directory(), drives.root('C'));
    }
}

TEST(ListedNames, files_that_show_alike_are_each_opened_and_deleted_exactly)
{
    test::TempDrives drives;
    drives.dir.write("C/emoji?.txt", "question mark");
    drives.dir.write("C/emoji" + emoji + ".txt", "emoji");

    std::vector<FindRecord> records = search_all();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].name, records[1].name);
    // The order of the two records is not relied on: the expected content is chosen by the host
    // name.
    for (const FindRecord& r : records)
        EXPECT_EQ(read_listed(r.host_name), r.host_name == "emoji?.txt" ? "question mark" : "emoji");

    ASSERT_EQ(delete_file(listed("emoji" + emoji + ".txt")), Error::none);
    EXPECT_TRUE(drives.dir.exists("C/emoji?.txt"));
    EXPECT_FALSE(drives.dir.exists("C/emoji" + emoji + ".txt"));
}

TEST(ListedNames, a_listed_name_is_one_component_of_the_current_directory)
{
    test::TempDrives drives;
    drives.dir.write("C/sub/x.txt", "x");
    drives.dir.write("C/x.txt", "top");
    EXPECT_EQ(read_listed("x.txt"), "top");
    EXPECT_EQ(read_listed("sub/x.txt"), "<not opened>");  // never walked as a path
    EXPECT_EQ(read_listed("X.TXT"), "<not opened>");      // never resolved by case
    EXPECT_EQ(change_directory(listed("")), Error::path_not_found);
    EXPECT_EQ(change_directory(listed("..")), Error::path_not_found);  // a root has no parent
    EXPECT_EQ(current_host_directory(), drives.root('C'));
}

TEST(ListedNames, the_host_directory_of_each_drive_keeps_its_bytes)
{
    test::TempDrives drives("CD");
    const std::string kanji = "\xE6\xBC\xA2\xE5\xAD\x97" "dir";
    drives.dir.mkdir("D/" + kanji);
    ASSERT_EQ(change_directory("D:\\??dir"), Error::none);  // typed: resolved by its rendering
    EXPECT_EQ(current_host_directory('D'), drives.root('D') + "/" + kanji);
    // Changing the directory of D leaves C the current drive, so the call without a letter still
    // answers for C.
    EXPECT_EQ(current_host_directory(), drives.root('C'));
    EXPECT_EQ(current_host_directory('Q'), "");
}
