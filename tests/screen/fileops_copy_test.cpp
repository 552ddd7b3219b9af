// C and V on the file selection screen: the "To :" prompt with its history,
// the marked files copied or moved, what stays behind for F4, the failure
// box, and the cases where nothing must happen.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sys/resource.h>

#include <string>

#include "dos/drives.h"
#include "screen/file_screen_fixture.h"

namespace koz::test {
namespace {

namespace key = ui::key;
using Shown = ui::MemoryBackend::Screen;

// Stands in column 8 of a list row, where the "." would be, between the name padded to eight
// characters and the extension.
const std::string remembered = "\xF8";

// C:\ holds DEST (row 2), A.TXT (row 3) and B.TXT (row 4).
void make_copy_fixture(const Scenario& s)
{
    use_utc();
    s.drives.dir.mkdir("C/DEST");
    // The sizes differ so that a copy's length alone tells which source it came from: 10 bytes is
    // A.TXT, 20 is B.TXT.
    make_file(s, "C/A.TXT", 10);
    make_file(s, "C/B.TXT", 20);
}

TEST(copy, marked_files_go_into_a_directory_and_come_back_with_the_remembered_glyph)
{
    Scenario s;
    make_copy_fixture(s);
    // Keys and snapshots are queued here and take effect, in this order, inside run(). Space marks
    // a file and steps down, so one Down and two Spaces mark both A.TXT and B.TXT.
    s.screen.key(key::down);
    s.screen.key(key::space);
    s.screen.key(key::space);
    s.screen.keys("c");
    s.screen.snapshot();  // 0: the prompt
    s.screen.keys("dest");
    s.screen.key(key::enter);
    s.screen.snapshot();  // 1: the list read again
    s.screen.keys("c");
    s.screen.snapshot();  // 2: the newest destination offered
    s.screen.key(key::esc);
    // No queued key quits the program, so run() ends with -1; a confirmed quit dialog ends it with
    // 0.
    EXPECT_EQ(s.run(), -1);

    const Shown& prompt = s.shot(0);
    EXPECT_EQ(prompt.text(0, 0, 5), "To : ") << dump_of(prompt);
    EXPECT_EQ(prompt.row_text(0).substr(5), std::string(75, ' '));
    EXPECT_EQ(prompt.at(0, 0).attr, 0x07);  // the Files colour

    EXPECT_EQ(s.drives.dir.read("C/DEST/A.TXT").size(), 10u);
    EXPECT_EQ(s.drives.dir.read("C/DEST/B.TXT").size(), 20u);
    const Shown& after = s.shot(1);
    EXPECT_EQ(after.text(3, 0, 12), "A       " + remembered + "TXT") << dump_of(after);
    EXPECT_EQ(after.text(4, 0, 12), "B       " + remembered + "TXT");
    // SingleFile rather than MultiFile: the copy used up the marks, and the glyph only remembers
    // them.
    EXPECT_EQ(after.text(15, 66, 14), "    SingleFile");
    EXPECT_EQ(s.shot(2).text(0, 0, 10), "To : dest ");
}

TEST(copy, the_current_file_alone_is_copied_and_leaves_no_trace)
{
    Scenario s;
    make_copy_fixture(s);
    s.screen.key(key::end);
    // The first character is the command, the rest is typed at the prompt. The last part names no
    // directory, so it becomes the name of the copy.
    s.screen.keys("c\\DEST\\COPY.TXT");
    s.screen.key(key::enter);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    EXPECT_EQ(s.drives.dir.read("C/DEST/COPY.TXT").size(), 20u);
    EXPECT_FALSE(s.drives.dir.exists("C/DEST/A.TXT"));
    EXPECT_EQ(s.shot(0).text(4, 0, 12), "B       .TXT") << dump_of(s.shot(0));
    EXPECT_EQ(bar_text(s.shot(0)), "B       .TXT");  // the cursor comes back to it
}

TEST(copy, with_files_marked_and_the_cursor_on_a_directory_only_the_marked_files_are_copied)
{
    Scenario s;
    make_copy_fixture(s);
    s.screen.key(key::down);
    s.screen.key(key::space);  // A marked, the cursor on B
    s.screen.key(key::home);  // the cursor on DEST
    s.screen.keys("c<F1>.BAK");
    s.screen.key(key::enter);
    EXPECT_EQ(s.run(), -1);
    EXPECT_EQ(s.drives.dir.read("C/B.TXT").size(), 20u);
    EXPECT_EQ(s.drives.dir.read("C/A.BAK").size(), 10u);  // the placeholder named the file
    EXPECT_FALSE(s.drives.dir.exists("C/DEST.BAK"));
    EXPECT_FALSE(s.drives.dir.exists("C/B.BAK"));
}

TEST(copy, a_dot_or_the_files_own_name_does_nothing_and_the_list_is_read_again)
{
    // Both texts lead back to C:\A.TXT, the second only when case is ignored. Opening the target
    // for writing would empty the source, which is why its 10 bytes are checked below.
    for (const char* typed : {".", "a.txt"}) {
        SCOPED_TRACE(typed);
        Scenario s;
        make_copy_fixture(s);
        s.screen.key(key::down);
        s.screen.keys("c");
        s.screen.keys(typed);
        s.screen.call([&] { s.drives.dir.write("C/NEW.TXT", "x"); });  // shows only when read again
        s.screen.key(key::enter);
        s.screen.snapshot();
        EXPECT_EQ(s.run(), -1);
        EXPECT_EQ(s.drives.dir.read("C/A.TXT").size(), 10u);
        EXPECT_NE(dump_of(s.shot(0)).find("NEW"), std::string::npos) << dump_of(s.shot(0));
    }
}

TEST(copy, a_drive_letter_alone_copies_into_that_drives_current_directory)
{
    Scenario s(25, 80, "CD");
    make_copy_fixture(s);
    s.drives.dir.mkdir("D/WORK");
    // Queued so that D:'s current directory is set within the run, before either destination is
    // resolved against it.
    s.screen.call([] { dos::change_directory("D:\\WORK"); });
    s.screen.key(key::down);
    s.screen.keys("cd:");
    s.screen.key(key::enter);
    // The prompt opens with the d: of the copy before, and typing replaces it; appended, the text
    // would be d:D:SUB.TXT.
    s.screen.keys("cD:SUB.TXT");  // drive-relative with a name
    s.screen.key(key::enter);
    EXPECT_EQ(s.run(), -1);
    EXPECT_EQ(s.drives.dir.read("D/WORK/A.TXT").size(), 10u);
    EXPECT_EQ(s.drives.dir.read("D/WORK/SUB.TXT").size(), 10u);
}

TEST(copy, esc_at_the_prompt_still_keeps_the_text_for_the_next_prompts)
{
    Scenario s;
    make_copy_fixture(s);
    s.screen.keys("cnowhere\\x");
    s.screen.key(key::esc);
    s.screen.snapshot();  // 0: the title row back
    s.screen.keys("v");
    s.screen.snapshot();  // 1: Move starts empty
    s.screen.key(key::up);
    s.screen.snapshot();  // 2: Up offers the text
    s.screen.key(key::up);
    s.screen.snapshot();  // 3: an empty slot
    // Two Ups have reached slot 1, so eight more reach slot 9 and the ninth wraps to slot 0.
    for (int i = 0; i < 9; ++i) s.screen.key(key::up);
    s.screen.snapshot();  // 4: past slot 9 round to slot 0
    s.screen.key(key::esc);
    s.screen.keys("c");
    s.screen.snapshot();  // 5: Copy shows the newest at once
    s.screen.key(key::esc);
    EXPECT_EQ(s.run(), -1);
    EXPECT_EQ(s.shot(0).text(0, 0, 4), "C:\\ ") << dump_of(s.shot(0));
    EXPECT_EQ(s.shot(1).text(0, 0, 16), "To :            ");
    EXPECT_EQ(s.shot(2).text(0, 0, 16), "To : nowhere\\x  ");
    EXPECT_EQ(s.shot(3).text(0, 0, 16), "To :            ");
    EXPECT_EQ(s.shot(4).text(0, 0, 16), "To : nowhere\\x  ");
    EXPECT_EQ(s.shot(5).text(0, 0, 16), "To : nowhere\\x  ");
    EXPECT_FALSE(s.drives.dir.exists("C/nowhere"));
}

TEST(copy, a_failed_write_shows_the_failure_box_and_leaves_no_partial_file)
{
    Scenario s;
    make_copy_fixture(s);
    make_file(s, "C/BIG.DAT", 200000);
    // Left at its default, the signal raised on crossing the file size limit would end the test
    // process; ignored, it lets the write fail with an error that the copy can report. BIG.DAT is
    // made first because the limit holds for the whole process, and 200000 bytes do not fit under
    // 50000.
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = {50000, RLIM_INFINITY};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    // One Down has to reach BIG.DAT: the 10 bytes of A.TXT would fit under the limit and bring no
    // box.
    s.screen.key(key::down);
    s.screen.keys("cdest");
    s.screen.key(key::enter);
    s.screen.snapshot();  // 0: the failure box
    s.screen.keys("x");
    s.screen.snapshot();  // 1: gone at the next key
    EXPECT_EQ(s.run(), -1);
    const Shown& box = s.shot(0);
    EXPECT_EQ(box.text(6, 2, 25), "Something went wrong....!") << dump_of(box);
    EXPECT_EQ(box.at(6, 2).attr, 0x70);
    EXPECT_EQ(box.at(5, 1).ch, 0xDA);
    EXPECT_EQ(box.at(9, 60).ch, 0xD9);
    EXPECT_FALSE(s.drives.dir.exists("C/DEST/BIG.DAT"));
    EXPECT_EQ(s.drives.dir.read("C/BIG.DAT").size(), 200000u);
    EXPECT_EQ(dump_of(s.shot(1)).find("Something"), std::string::npos);
}

TEST(move, a_file_goes_into_the_directory_of_its_own_name_below_the_destination)
{
    Scenario s;
    make_copy_fixture(s);
    s.drives.dir.mkdir("C/DEST/A.TXT");  // D\X is a directory: X goes to D\X\X
    s.screen.key(key::down);
    s.screen.keys("vdest");
    s.screen.key(key::enter);
    s.screen.key(key::down);  // B.TXT, now on row 3
    s.screen.keys("v\\DEST\\NEWNAME.TXT");
    s.screen.key(key::enter);
    EXPECT_EQ(s.run(), -1);
    EXPECT_EQ(s.drives.dir.read("C/DEST/A.TXT/A.TXT").size(), 10u);
    EXPECT_EQ(s.drives.dir.read("C/DEST/NEWNAME.TXT").size(), 20u);
    EXPECT_FALSE(s.drives.dir.exists("C/A.TXT"));
    EXPECT_FALSE(s.drives.dir.exists("C/B.TXT"));
}

TEST(move, onto_an_existing_file_replaces_it_and_onto_itself_by_another_drive_loses_nothing)
{
    Scenario s(25, 80, "CE");
    make_copy_fixture(s);
    make_file(s, "C/DEST/A.TXT", 99);
    // D: over the very folder of C:.
    setenv("KOZDRIVES", ("C=" + s.drives.root('C') + ";D=" + s.drives.root('C') + ";E=" + s.drives.root('E')).c_str(), 1);
    // The different letters hide that source and target are one file. Handled as a move between
    // drives, a copy and then a deletion, it would remove the only file there is, so B.TXT must
    // still have its 20 bytes afterwards.
    s.screen.key(key::end);
    s.screen.keys("vd:\\b.txt");  // another drive letter, the same file
    s.screen.key(key::enter);
    s.screen.key(key::up);
    s.screen.keys("vdest");
    s.screen.key(key::enter);
    EXPECT_EQ(s.run(), -1);
    EXPECT_EQ(s.drives.dir.read("C/B.TXT").size(), 20u);
    EXPECT_EQ(s.drives.dir.read("C/DEST/A.TXT").size(), 10u);
    EXPECT_FALSE(s.drives.dir.exists("C/A.TXT"));
}

TEST(move, to_another_drive_the_source_goes_only_after_the_copy_succeeded)
{
    Scenario s(25, 80, "CD");
    make_copy_fixture(s);
    make_file(s, "C/Z.TXT", 200000);
    s.screen.key(key::down);
    s.screen.keys("vd:\\");  // A.TXT: moved
    s.screen.key(key::enter);
    // The limit starts only here, after the fixture has written Z.TXT and A.TXT has been moved;
    // from now on a write of 200000 bytes to D: breaks off partway.
    s.screen.call([] {
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = {50000, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    s.screen.key(key::end);  // Z.TXT
    s.screen.keys("vd:\\");
    s.screen.key(key::enter);
    s.screen.snapshot();
    s.screen.keys("x");
    EXPECT_EQ(s.run(), -1);
    EXPECT_EQ(s.drives.dir.read("D/A.TXT").size(), 10u);
    EXPECT_FALSE(s.drives.dir.exists("C/A.TXT"));
    EXPECT_EQ(s.shot(0).text(6, 2, 25), "Something went wrong....!") << dump_of(s.shot(0));
    // The source outlives the failed copy, and nothing of the part already written stays on D:.
    EXPECT_EQ(s.drives.dir.read("C/Z.TXT").size(), 200000u);
    EXPECT_FALSE(s.drives.dir.exists("D/Z.TXT"));
}

}  // namespace
}  // namespace koz::test
