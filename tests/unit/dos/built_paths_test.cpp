// Built paths and look-alike names on real files: a name taken from a listed
// entry goes to the host as its exact bytes, and a typed name that shows like
// two entries names neither.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dos/drives.h"
#include "dos/files.h"
#include "dos/paths.h"
#include "support/temp_drive.h"

using namespace koz;
using namespace koz::dos;

namespace {

const std::string smile = "a\xF0\x9F\x98\x80" "b";  // shows as "a?b"
const std::string grin = "a\xF0\x9F\x98\x81" "b";   // shows as "a?b" too

PathText exact(std::string_view host) { return PathText().append_exact(host); }

TEST(PathText, an_exact_run_shows_as_listed_and_is_cut_where_its_characters_are)
{
    PathText path = PathText("D:\\").append_exact(smile + ".txt").append(".BAK");
    EXPECT_EQ(path.text(), "D:\\a?b.txt.BAK");
    EXPECT_EQ(path.host_bytes(0, path.size()), "D:\\" + smile + ".txt.BAK");
    // Cut inside the run: the host bytes of the characters kept, no more.
    const PathText base = path.part(3, 3);
    EXPECT_EQ(base.text(), "a?b");
    EXPECT_EQ(base.host_bytes(0, base.size()), smile);
    EXPECT_EQ(path.part(4, 1).host_bytes(0, 1), "\xF0\x9F\x98\x80");
    EXPECT_TRUE(path.exact_within(3, 4));
    EXPECT_FALSE(path.exact_within(10, 14));
    // A host name that is no UTF-8: each stray byte one character.
    const PathText stray = exact("x\xFFy").part(0, 2);
    EXPECT_EQ(stray.text(), "x?");
    EXPECT_EQ(stray.host_bytes(0, 2), "x\xFF");
}

class BuiltPaths : public ::testing::Test {
protected:
    test::TempDrives drives{"C"};
    const test::TempDir& dir = drives.dir;
};

TEST_F(BuiltPaths, a_built_component_is_its_exact_bytes_in_any_ascii_case_but_never_a_rendering)
{
    dir.write("C/a?b.frm", "the other's form");
    dir.write("C/" + smile + ".FRM", "its own form");
    struct Case {
        const char* what;
        PathText path;
        std::string reads;
    } cases[] = {
        {"exact base, typed extension in another case", exact(smile).append(".frm"), "its own form"},
        {"a rendering alone", exact(grin).append(".frm"), "<not opened>"},
        {"through a folder named exactly", PathText("SUB\\").append_exact(smile), "in the folder"},
    };
    dir.write("C/SUB/" + smile, "in the folder");
    dir.write("C/SUB/a?b", "not this one");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(test::read_through_layer(c.path), c.reads);
    }
    // A new name made from a built path is made as its bytes.
    Handle h = 0;
    ASSERT_EQ(create_file(exact(grin).append(".NEW. "), h), Error::none);
    close_file(h);
    EXPECT_TRUE(dir.exists("C/" + grin + ".NEW"));
}

TEST_F(BuiltPaths, a_typed_name_that_renders_like_two_entries_names_neither)
{
    dir.write("C/" + smile, "smile");
    dir.write("C/" + grin, "grin");
    dir.write("C/SUB/" + smile + "/x.txt", "x");
    dir.mkdir("C/SUB/" + grin);
    Handle h = 0;
    EXPECT_EQ(open_file("a?b", OpenMode::read, h), Error::path_not_found);
    EXPECT_EQ(create_file("a?b", h), Error::path_not_found);
    EXPECT_EQ(make_directory("SUB\\a?b\\NEW"), Error::path_not_found);
    EXPECT_EQ(change_directory("SUB\\A?B"), Error::path_not_found);
    EXPECT_EQ(delete_file("a?b"), Error::path_not_found);
    EXPECT_FALSE(dir.exists("C/a?b"));
    EXPECT_EQ(dir.read("C/" + smile), "smile");
    EXPECT_EQ(dir.read("C/" + grin), "grin");
    // One entry alone that shows so is still found by its rendering.
    std::filesystem::remove(dir / ("C/" + grin));
    EXPECT_EQ(test::read_through_layer("a?b"), "smile");
    std::filesystem::remove(dir / ("C/SUB/" + grin));
    EXPECT_EQ(test::read_through_layer("SUB\\a?b\\x.txt"), "x");
}

TEST_F(BuiltPaths, a_drives_current_directory_and_a_host_path_are_built_of_exact_names)
{
    dir.mkdir("C/" + smile + "/in");
    dir.mkdir("C/" + grin);
    ASSERT_EQ(change_directory(PathText("\\").append_exact(smile).append("\\in")), Error::none);
    const PathText here = current_directory_text();
    EXPECT_EQ(here.text(), "C:\\a?b\\in");
    EXPECT_EQ(host_path(here), drives.root('C') + "/" + smile + "/in");
    const PathText from_host = dos_path_text_from_host(drives.root('C') + "/" + grin);
    EXPECT_EQ(from_host.text(), "C:\\a?b");
    EXPECT_EQ(host_path(from_host), drives.root('C') + "/" + grin);
}

}  // namespace
