// A, R, M, T and N on the file selection screen: the attribute dialog, the
// rename prompt, the Mkdir prompt, Touch and the file name question of N.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "config/config_file.h"
#include "screen/file_screen_fixture.h"
#include "selection/screen.h"

namespace koz::test {
namespace {

namespace key = ui::key;
using Shown = ui::MemoryBackend::Screen;

// C:\ holds SUB (row 2), A.TXT (row 3), B.TXT (row 4) and the read-only
// RO.TXT (row 5).
void make_small_fixture(const Scenario& s)
{
    use_utc();
    s.drives.dir.mkdir("C/SUB");
    make_file(s, "C/A.TXT", 10);
    make_file(s, "C/B.TXT", 20);
    make_file(s, "C/RO.TXT", 30);
    chmod(s.on('C', "RO.TXT").c_str(), 0444);
}

// The interpreter is a script that writes each command it is given on a
// line of its own; returns that file's path.
std::string record_commands(Scenario& s, const std::string& editor = "myedit")
{
    const std::string calls = s.drives.dir / "calls";
    // Named sh, so the commands run through it ("sh -c -- text").
    const std::string script = s.drives.dir.write("interpreter/sh", "#!/bin/sh\nprintf '%s\\n' \"$3\" >> '" + calls + "'\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    setenv("COMSPEC", script.c_str(), 1);
    ConfigImage image;
    set_default_config(image);
    image.editor_command.set(editor);
    s.write_config(image);
    return calls;
}

const std::string dot = "\xFA";

// The status row's attribute letters (L D S H R A) of the current entry.
std::string attr_letters(const Shown& shown) { return shown.text(23, 39, 6); }

TEST(attr, with_nothing_marked_the_bits_of_the_entry_show_plus_and_minus_clears_one)
{
    Scenario s;
    make_small_fixture(s);
    s.screen.key(key::end);  // RO.TXT
    s.screen.keys("a");
    s.screen.snapshot();
    s.screen.key(key::down);  // the Readonly field
    s.screen.keys("-");
    s.screen.key(key::ctrl_enter);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    const Shown& dialog = s.shot(0);
    // At its default corner, row 8, column 30: 13 rows of 31 columns.
    EXPECT_EQ(dialog.at(8, 30).ch, 0xDA) << dump_of(dialog);
    EXPECT_EQ(dialog.at(20, 60).ch, 0xD9);
    EXPECT_EQ(dialog.text(8, 36, 19), "[ File Attributes ]");
    EXPECT_EQ(dialog.text(10, 32, 24), "Use + to set, - to unset");
    EXPECT_EQ(dialog.text(11, 32, 24), " or = to leave unchanged");
    const char* labels[] = {"Archive  :", "Readonly :", "Hidden   :", "System   :", "Subdir   :", "Label    :"};
    const char* answers[] = {"+", "+", "=", "=", "=", "="};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(dialog.text(13 + i, 32, 10), labels[i]);
        EXPECT_EQ(dialog.text(13 + i, 43, 1), answers[i]);
    }
    EXPECT_EQ(dialog.at(13, 43).attr, 0x5F);  // the field being edited, in the Pointer colour
    EXPECT_EQ(dialog.at(14, 43).attr, 0x1F);

    EXPECT_EQ(attr_letters(s.shot(1)), dot + dot + dot + dot + dot + "A") << dump_of(s.shot(1));
    struct stat st;
    ASSERT_EQ(stat(s.on('C', "RO.TXT").c_str(), &st), 0);
    EXPECT_TRUE(st.st_mode & S_IWUSR);
}

TEST(attr, marked_files_show_equals_esc_still_unmarks_them_and_refused_bits_show_until_read_again)
{
    Scenario s;
    make_small_fixture(s);
    s.screen.key(key::down);
    s.screen.key(key::space);
    s.screen.key(key::space);  // A and B marked
    s.screen.keys("a");
    s.screen.snapshot();  // 0
    s.screen.key(key::esc);
    s.screen.snapshot();  // 1
    s.screen.key(key::up);  // A.TXT
    s.screen.keys("a");
    for (int i = 0; i < 4; ++i) s.screen.key(key::down);
    s.screen.keys("+");  // Subdir on a file
    s.screen.key(key::ctrl_enter);
    s.screen.snapshot();  // 2
    s.screen.key(key::f5);
    s.screen.snapshot();  // 3
    EXPECT_EQ(s.run(), -1);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(s.shot(0).text(13 + i, 43, 1), "=") << dump_of(s.shot(0));
    EXPECT_EQ(s.shot(1).text(11, 66, 14), format_number(0)) << dump_of(s.shot(1));
    EXPECT_EQ(s.shot(1).text(15, 66, 14), "    SingleFile");
    EXPECT_EQ(s.shot(1).text(3, 0, 12), "A       .TXT");
    EXPECT_EQ(attr_letters(s.shot(2)), dot + "D" + dot + dot + dot + "A") << dump_of(s.shot(2));
    EXPECT_EQ(attr_letters(s.shot(3)), dot + dot + dot + dot + dot + "A");
}

TEST(rename, the_prompt_offers_the_name_and_a_placeholder_gives_each_file_its_own)
{
    Scenario s;
    make_small_fixture(s);
    s.screen.key(key::down);
    s.screen.keys("r");
    s.screen.snapshot();
    s.screen.keys("FIRST.TXT");
    s.screen.key(key::enter);
    // Both files marked, one plain name: only the first is renamed.
    s.screen.key(key::space);
    s.screen.key(key::space);
    s.screen.keys("rONE.TXT");
    s.screen.key(key::enter);
    s.screen.snapshot();  // 1: the second file's refusal says why
    s.screen.keys("x");
    bool only_first = false;
    s.screen.call([&] { only_first = s.drives.dir.exists("C/ONE.TXT") && s.drives.dir.exists("C/FIRST.TXT"); });
    // The list: SUB, FIRST.TXT, ONE.TXT, RO.TXT, the cursor on RO.TXT.
    s.screen.key(key::up);
    s.screen.key(key::space);
    s.screen.key(key::up);
    s.screen.key(key::up);
    s.screen.key(key::space);
    s.screen.keys("r<F1>.BAK");
    s.screen.key(key::enter);
    EXPECT_EQ(s.run(), -1);
    EXPECT_EQ(s.shot(0).text(0, 0, 11), "To : A.TXT ") << dump_of(s.shot(0));
    EXPECT_TRUE(only_first);
    EXPECT_EQ(s.shot(1).text(6, 2, 28), "Not renamed: the name is tak") << dump_of(s.shot(1));
    EXPECT_EQ(s.shot(1).text(7, 2, 10), "FIRST.TXT ");
    EXPECT_TRUE(s.drives.dir.exists("C/FIRST.BAK"));
    EXPECT_TRUE(s.drives.dir.exists("C/ONE.BAK"));
    EXPECT_TRUE(s.drives.dir.exists("C/RO.TXT"));
    for (const char* gone : {"C/A.TXT", "C/B.TXT", "C/ONE.TXT", "C/FIRST.TXT"}) EXPECT_FALSE(s.drives.dir.exists(gone)) << gone;
}

TEST(rename, a_directory_is_renamed_and_the_volume_label_runs_the_label_program)
{
    Scenario s(25, 80, "C", "L");
    make_small_fixture(s);
    const std::string calls = record_commands(s);
    s.screen.keys("r");  // the label, first in the root
    s.screen.key(key::enter);
    s.screen.keys("x");  // "** Press any key **"
    s.screen.key(key::down);
    s.screen.keys("rNEWSUB");
    s.screen.key(key::enter);
    EXPECT_EQ(s.run(), -1);
    EXPECT_EQ(s.drives.dir.read("calls"), "label\n");
    EXPECT_NE(s.screen.suspended_output().find("** Press any key **"), std::string::npos);
    EXPECT_TRUE(s.drives.dir.exists("C/NEWSUB"));
    EXPECT_FALSE(s.drives.dir.exists("C/SUB"));
}

TEST(mkdir, the_prompt_makes_the_directory_and_the_cursor_goes_to_it)
{
    struct Case {
        const char* name;
        const char* typed;
        uint16_t end;
        const char* bar;  // the entry under the bar afterwards
        const char* box;  // what the failure box says first, if one opens
    };
    const Case cases[] = {
        {"a new name", "NEWDIR", key::enter, "NEWDIR", nullptr},
        {"an existing name", "sub", key::enter, "SUB", "Not made: the name is taken"},
        {"Esc", "OTHER", key::esc, "B       .TXT", nullptr},
        {"Up ends it like Esc", "OTHER", key::up, "B       .TXT", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s;
        make_small_fixture(s);
        s.screen.key(key::down);
        s.screen.key(key::down);
        s.screen.keys("m");
        s.screen.snapshot();
        s.screen.keys(c.typed);
        s.screen.key(c.end);
        if (c.box) {
            s.screen.snapshot();
            s.screen.keys("x");  // the box goes, then the list is read again
        }
        s.screen.snapshot();
        EXPECT_EQ(s.run(), -1);
        if (c.box) {
            EXPECT_EQ(s.shot(1).text(6, 2, std::string_view(c.box).size()), c.box) << dump_of(s.shot(1));
            EXPECT_EQ(s.shot(1).text(7, 2, 4), "sub ");
        }
        const size_t after = c.box ? 2 : 1;
        EXPECT_EQ(s.shot(0).text(0, 0, 17), "Make Directory : ") << dump_of(s.shot(0));
        EXPECT_EQ(s.shot(0).row_text(0).substr(17), std::string(63, ' '));
        EXPECT_EQ(bar_text(s.shot(after)), c.bar) << dump_of(s.shot(after));
        EXPECT_EQ(s.drives.dir.exists("C/OTHER"), false);
        EXPECT_EQ(s.shot(after).text(0, 0, 4), "C:\\ ");
    }
}

TEST(touch, marked_files_get_the_time_now_but_a_read_only_one_and_the_directory_keep_theirs)
{
    Scenario s;
    make_small_fixture(s);
    s.screen.key(key::down);
    s.screen.key(key::space);  // A.TXT
    s.screen.key(key::down);
    s.screen.key(key::space);  // RO.TXT
    s.screen.key(key::home);   // the cursor on SUB
    s.screen.keys("t");
    const std::time_t before = std::time(nullptr);
    EXPECT_EQ(s.run(), -1);
    const std::time_t after = std::time(nullptr);
    auto mtime = [&](const char* name) {
        struct stat st;
        stat(s.on('C', name).c_str(), &st);
        return st.st_mtime;
    };
    EXPECT_GE(mtime("A.TXT"), before - 2);  // in the 2-second unit of DOS
    EXPECT_LE(mtime("A.TXT"), after);
    EXPECT_EQ(mtime("A.TXT") % 2, 0);
    EXPECT_LT(mtime("B.TXT"), before - 1000);
    EXPECT_LT(mtime("RO.TXT"), before - 1000);
}

TEST(new_file, the_name_question_runs_the_editor_on_one_literal_word)
{
    struct Case {
        const char* typed;
        const char* command;  // what the interpreter got, or "" for nothing
        const char* box = "";  // what the failure box says when nothing is run
    };
    const Case cases[] = {
        {"notes.txt", "myedit notes.txt\n"},
        {"a b;ls.txt", "myedit 'a b;ls.txt'\n"},
        {"-rf", "myedit ./-rf\n"},
        {"a.txt", "myedit A.TXT\n"},  // the existing file, as DOS found it
        {"..\\..\\zz", "", "Not made: no such folder"},  // above the drive's root: path not found
        {"Q:X", "", "Not made: no such folder"},        // a drive that is not there
        {"q?.txt", "", "Not made: the name cannot be made"},  // a name DOS never allows
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Scenario s;
        make_small_fixture(s);
        record_commands(s);
        s.screen.keys("n");
        s.screen.snapshot();
        s.screen.keys(c.typed);
        s.screen.key(*c.typed ? key::enter : key::esc);
        s.screen.snapshot();
        EXPECT_EQ(s.run(), -1);
        const Shown& asked = s.shot(0);
        EXPECT_EQ(asked.at(1, 1).ch, 0xDA) << dump_of(asked);
        EXPECT_EQ(asked.at(5, 32).ch, 0xD9);
        EXPECT_EQ(asked.text(3, 2, 11), " Filename: ");
        EXPECT_EQ(asked.at(3, 13).attr, 0x1F);
        EXPECT_EQ(s.drives.dir.read("calls"), c.command);
        EXPECT_EQ(s.shot(1).at(1, 1).ch, 0xC4) << dump_of(s.shot(1));  // the frame's line again
        const std::string box = *c.box ? std::string(c.box) + " " : std::string(8, '\xC4');
        EXPECT_EQ(s.shot(1).text(*c.box ? 6 : 1, 2, int(box.size())), box);
    }
}

}  // namespace
}  // namespace koz::test
