// The destination rules of copy and move: drive-relative texts completed,
// directories told from files and new names, the chain into D\X\X.
#include <string>

#include "dos/paths.h"
#include "fileops/copy_move.h"
#include "fileops/destination.h"
#include "unit/fileops/fileops_fixture.h"

namespace koz::test {
namespace {

using Destinations = FileOps;

TEST_F(Destinations, a_drive_relative_text_starts_in_that_drives_current_directory)
{
    drives.dir.mkdir("D/WORK/SUB");
    // This gives D: a current directory other than its root while C: stays in its root, so the two
    // ways of completing a bare drive letter can both be seen.
    ASSERT_EQ(dos::change_directory("D:\\WORK"), dos::Error::none);
    struct Case {
        std::string typed;
        bool done;
        std::string completed;
    };
    // A text is completed only where a drive letter and colon are not followed by a slash of
    // either kind: "D:SUB\X.TXT" gets "\WORK\" after the colon, and "D:/ABS" stays as typed.
    const Case cases[] = {
        {"d:", true, "D:\\WORK\\"},
        {"D:SUB\\X.TXT", true, "D:\\WORK\\SUB\\X.TXT"},
        {"c:", true, "C:\\"},  // a root gets no second '\'
        {"C:x", true, "C:\\x"},
        {"D:\\ABS", true, "D:\\ABS"},  // not drive-relative
        {"D:/ABS", true, "D:/ABS"},
        {"NAME", true, "NAME"},
        {"Q:", false, "Q:"},  // a drive that is not there
        {"1:", false, "1:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        dos::PathText text(c.typed);
        // The text is changed in place. On false it is still what was typed, as the rows for "Q:"
        // and "1:" require.
        EXPECT_EQ(complete_drive_relative(text), c.done);
        EXPECT_EQ(text.text(), c.completed);
    }
}

TEST_F(Destinations, directories_files_and_new_names_are_told_apart)
{
    drives.dir.mkdir("C/DIR");
    drives.dir.write("C/FILE.TXT", "x");
    struct Case {
        std::string typed;
        DestinationKind kind;
        std::string after;
    };
    // A name in a folder that does not exist still counts as a new name, so this answer is no
    // promise that the file can be created.
    const Case cases[] = {
        {"\\", DestinationKind::directory, "\\"},
        {"D:\\", DestinationKind::directory, "D:\\"},
        {"..", DestinationKind::directory, ".."},  // even in a root
        {"dir", DestinationKind::directory, "dir"},
        {"DIR\\", DestinationKind::directory, "DIR"},
        {"C:\\DIR\\..\\DIR", DestinationKind::directory, "C:\\DIR\\..\\DIR"},
        {"file.txt", DestinationKind::existing_file, "file.txt"},
        {"FILE.TXT\\", DestinationKind::existing_file, "FILE.TXT"},
        {"NEW.TXT", DestinationKind::new_name, "NEW.TXT"},
        {"NOWHERE\\NEW.TXT", DestinationKind::new_name, "NOWHERE\\NEW.TXT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        dos::PathText text(c.typed);
        EXPECT_EQ(classify_destination(text), c.kind);
        // Classifying also edits the text: "DIR\" loses its last backslash, but "\" and "D:\" keep
        // theirs, since without it they would no longer name a root.
        EXPECT_EQ(text.text(), c.after);
    }
}

TEST_F(Destinations, into_a_directory_a_file_keeps_its_exact_host_name_and_a_move_goes_down_its_own_names)
{
    // The literal is split because a hex escape takes in as many hex digits as follow, and the "b"
    // of "b.txt" is one.
    const std::string odd = "a\xF0\x9F\x98\x80" "b.txt";  // shown as "a?b.txt"
    drives.dir.write("C/" + odd, "x");
    // This D is a folder on drive C:, not the drive. It holds two nested folders named like the
    // file, the chain that the move is to follow.
    drives.dir.mkdir("C/D/" + odd + "/" + odd);
    const FileEntry& entry = read_list("a?b.txt");
    ASSERT_EQ(entry.host_name, odd);

    Destination copy;
    ASSERT_TRUE(copy_destination(entry, "D", copy));
    EXPECT_EQ(copy.path.text(), "D");
    // The shown name has a "?" for the character it lacks, so the exact name travels separately in
    // host_leaf.
    EXPECT_EQ(copy.host_leaf, odd);
    EXPECT_EQ(dos::full_path(copy.ref()), "C:\\D\\a?b.txt");

    Destination move;
    ASSERT_TRUE(move_destination(entry, "D\\", move));
    // The move enters both folders of the chain, so the file itself ends as the third "a?b.txt"
    // below D. The copy above stopped in D.
    EXPECT_EQ(move.path.text(), "D\\a?b.txt\\a?b.txt");
    EXPECT_EQ(move.host_leaf, odd);
    EXPECT_EQ(dos::host_path(move.ref()), drives.root('C') + "/D/" + odd + "/" + odd + "/" + odd);

    Destination named;
    ASSERT_TRUE(copy_destination(entry, "NEW.TXT", named));
    EXPECT_EQ(named.path.text(), "NEW.TXT");
    // A typed file name is used as it stands, so there is no exact name of the source to carry
    // over.
    EXPECT_TRUE(named.host_leaf.empty());
    EXPECT_FALSE(copy_destination(entry, "Q:", named));
}

TEST_F(Destinations, a_move_goes_down_by_the_exact_name_past_entries_that_show_alike)
{
    // 日本 and 韓国 both show as "??": only the exact name may lead the way.
    const std::string japan = "\xE6\x97\xA5\xE6\x9C\xAC", korea = "\xE9\x9F\x93\xE5\x9B\xBD";
    drives.dir.write("C/" + japan, "the file");
    drives.dir.mkdir("C/DST/" + korea);
    drives.dir.mkdir("C/DST/" + japan);
    drives.dir.write("C/DST/" + korea + "/" + japan, "another folder's file");
    const FileEntry& entry = read_list("??");
    ASSERT_EQ(entry.host_name, japan);
    Destination move;
    ASSERT_TRUE(move_destination(entry, "DST", move));
    // The way goes down one level only, because DST/日本 holds no further folder of that name.
    EXPECT_EQ(dos::host_path(move.ref()), drives.root('C') + "/DST/" + japan + "/" + japan);
    EXPECT_EQ(move_file(entry, "DST"), Transfer::done);
    EXPECT_EQ(drives.dir.read("C/DST/" + japan + "/" + japan), "the file");
    EXPECT_EQ(drives.dir.read("C/DST/" + korea + "/" + japan), "another folder's file");
}

}  // namespace
}  // namespace koz::test
