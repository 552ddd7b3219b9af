// The commands that run a program on the current entry, with a real shell:
// names of every kind reach the program as one argument and run nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dos/drives.h"
#include "exec/bindings.h"
#include "exec/command_line.h"
#include "exec/user_macros.h"
#include "exec_fixture.h"
#include "filelist/marking.h"
#include "filelist/reading.h"
#include "ui/keys.h"

namespace koz::test {
namespace {

// Drives the key handlers and prompts that start a program for a listed entry, with real files on
// a temporary drive C and /bin/sh as the interpreter. A test writes its files, lists them with
// use_entries, sets the cursor and queues its keys before the call, since a handler reads them
// while it runs. The programs leave their arguments in files, which the test reads back. Handlers
// and tests share the globals config, shell and file_list, which the base fixture resets.
class Commands : public ExecTest {
protected:
    void SetUp() override
    {
        // The base comes first: it loads the default settings, whose colours start_toolkit uses
        // for the main window and which would overwrite the bindings set below.
        ExecTest::SetUp();
        start_toolkit();
        use_real_shell();
        // Fills 44 command and viewer slots with an extension that no entry here has, so a default
        // binding cannot catch a test's file. The tests of an unbound key rely on this.
        for (int r = 0; r < 44; ++r) {
            config.ext_command_bindings[r].set("XXX rem");
            config.ext_viewer_bindings[r].set("XXX rem");
        }
    }
    // A file in the root of C: and its entry.
    FileEntry file(const std::string& name, std::string_view bytes = {})
    {
        drives.dir.write("C/" + name, bytes);
        return exec_entry(name);
    }
    // Queues one key for the pause after a command; it is needed once for each run that pauses.
    void pause_key() { display.key(ui::key::of_char(' ')); }
    std::string read(const std::string& name) { return drives.dir.read("C/" + name); }
};

TEST_F(Commands, a_binding_gets_hostile_names_as_one_argument)
{
    config.ext_command_bindings[4].set("TXT printf '[%s]' <F2> >> out");
    // Each name would create X, Y, Z or W if part of it were read as code: through a semicolon, a
    // substitution, backquotes, or the caret that separates commands in a template.
    use_entries({file("a;touch X;b.TXT"), file("$(touch Y).TXT"), file("`touch Z` 'q'.TXT"), file("x^touch W^.TXT")});
    for (int i = 0; i < 4; ++i) {
        shell.cursor = int16_t(i);
        pause_key();
        EXPECT_EQ(execute_key(), Redraw::reread);
    }
    EXPECT_EQ(read("out"), "[a;touch X;b.TXT][$(touch Y).TXT][`touch Z` 'q'.TXT][x^touch W^.TXT]");
    for (const char* made : {"X", "Y", "Z", "W"}) EXPECT_FALSE(drives.dir.exists(std::string("C/") + made)) << made;
}

TEST_F(Commands, entries_that_show_alike_are_each_named_exactly_in_shell_text)
{
    // The literal is split after \xA2 because a hex escape takes in all the hex digits that
    // follow, and the d of dir is one.
    const std::string dir = "\xE6\xBC\xA2" "dir";  // shows as ?dir
    drives.dir.write("C/" + dir + "/emoji?.txt");
    drives.dir.write("C/" + dir + "/emoji\xF0\x9F\x98\x80.txt");
    ASSERT_EQ(dos::change_directory(dos::listed(dir)), dos::Error::none);
    read_directory();
    config.ext_command_bindings[0].set("TXT printf '%s|%s\\n' <F2> <F9> >> ../out");
    ASSERT_EQ(file_list.size(), 4u);  // . and .. and the two files
    for (int i = 0; i < 4; ++i) {
        if (!is_plain_file(i)) continue;
        // Both files show as emoji?.txt, so the shown name cannot tell them apart; the two
        // different lines in out prove that each run used the host name.
        EXPECT_EQ(file_list[size_t(i)].name, "emoji?.txt");
        shell.cursor = int16_t(i);
        pause_key();
        execute_key();
    }
    const std::string where = drives.root('C') + "/" + dir;
    const std::string out = read("out");
    EXPECT_NE(out.find("emoji?.txt|" + where + "\n"), std::string::npos) << out;
    EXPECT_NE(out.find("emoji\xF0\x9F\x98\x80.txt|" + where + "\n"), std::string::npos) << out;
}

TEST_F(Commands, enter_without_a_binding_runs_the_viewer_with_the_name_and_no_pause)
{
    // The name is appended after the redirection: printf '[%s]' > out 'read me.txt'. The shell
    // takes the redirection out of the middle, so the name is still an argument of printf.
    config.viewer_command.set("printf '[%s]' > out");
    use_entries({file("read me.txt")});
    EXPECT_EQ(execute_key(), Redraw::screen);
    EXPECT_EQ(read("out"), "[read me.txt]");
    EXPECT_EQ(display.suspended_output().find("Press any key"), std::string::npos);
    EXPECT_EQ(show_key(), Redraw::reread);
}

TEST_F(Commands, x_without_a_binding_runs_the_file_itself)
{
    use_entries({file("my tool.sh", "#!/bin/sh\necho ran > ran\n"), file("-dash", "#!/bin/sh\necho dash > ran\n")});
    for (const char* name : {"C/my tool.sh", "C/-dash"})
        std::filesystem::permissions(drives.dir / name, std::filesystem::perms::owner_all);
    pause_key();
    EXPECT_EQ(execute_x_key(), Redraw::reread);
    EXPECT_EQ(read("ran"), "ran\n");
    // The second name begins with a dash and must still run as a program. Its script writes ran
    // with >, so the first result is replaced.
    shell.cursor = 1;
    pause_key();
    execute_x_key();
    EXPECT_EQ(read("ran"), "dash\n");
}

TEST_F(Commands, e_and_z_append_the_name_as_one_word)
{
    config.editor_command.set("printf '[%s]' > edited");
    config.arc_tool_command.set("printf '[%s]' > zipped");
    use_entries({file("two words.c"), exec_entry("SUB DIR", 0x10)});
    drives.dir.mkdir("C/SUB DIR");
    EXPECT_EQ(edit_key(), Redraw::reread);
    EXPECT_EQ(read("edited"), "[two words.c]");
    EXPECT_EQ(shell.find_name, "two words.c");
    shell.cursor = 1;
    EXPECT_EQ(zip_key(), Redraw::reread);
    EXPECT_EQ(read("zipped"), "[SUB DIR]");
}

TEST_F(Commands, names_that_a_program_reads_as_an_option_or_a_command_are_given_as_paths)
{
    // rec.sh writes each argument in brackets; +!touch would be a command to vi and less.
    drives.dir.write("C/rec.sh", "printf '[%s]' \"$@\" >> args; echo >> args\n");
    config.editor_command.set("sh rec.sh");
    config.viewer_command.set("sh rec.sh");
    config.arc_tool_command.set("sh rec.sh");
    config.print_command.set("sh rec.sh");
    // The first character decides: a leading + or - gets ./ in front, while the same characters
    // further on, as in a+b and x-, leave the name as it is.
    const struct {
        const char* name;
        const char* given;
    } cases[] = {
        {"+!touch PWNED", "./+!touch PWNED"}, {"+5", "./+5"}, {"-rf", "./-rf"},
        {"--help", "./--help"},               {"a+b", "a+b"}, {"x-", "x-"},
    };
    for (const auto& c : cases) {
        use_entries({file(c.name)});
        std::filesystem::remove(drives.dir / "C/args");
        edit_key();
        show_key();
        zip_key();
        print_key();
        const std::string given = std::string("[") + c.given + "]\n";
        EXPECT_EQ(read("args"), given + given + given + given) << c.name;
        EXPECT_FALSE(drives.dir.exists("C/PWNED")) << c.name;
    }
}

TEST_F(Commands, a_user_shell_of_another_family_starts_for_the_empty_line_and_sh_runs_the_commands)
{
    const std::string calls = use_recording_interpreter("fish");
    use_entries({file("a`b`.txt")});
    display.keys("printf '%s' ");
    display.key(ui::key::f2);
    display.keys(" > out");
    display.key(ui::key::enter);
    pause_key();
    EXPECT_EQ(command_prompt(), Redraw::reread);
    EXPECT_EQ(read("out"), "a`b`.txt");
    EXPECT_FALSE(drives.dir.exists("calls"));  // the commands did not go to it
    shell.command_history[0].clear();
    display.key(ui::key::enter);
    EXPECT_EQ(command_prompt(), Redraw::reread);
    // With no arguments printf still applies its format once, which writes the lone bar, and echo
    // adds the line end. So this is one call without arguments.
    EXPECT_EQ(drives.dir.read("calls"), "|\n");  // the empty line started it
}

TEST_F(Commands, p_runs_the_print_setting_with_the_name_appended_when_needed)
{
    drives.dir.write("C/rec.sh", "printf '[%s]' \"$@\" >> args; echo >> args\n");
    config.print_command.set("sh rec.sh");
    use_entries({file("my letter.txt"), file("PRINT")});
    EXPECT_EQ(print_key(), Redraw::screen);
    config.print_command.set("sh rec.sh <f2> --");
    print_key();
    // The entry is PRINT and the setting ends in print: the record is [print], not [print][PRINT],
    // so nothing was appended.
    config.print_command.set("sh rec.sh print");
    shell.cursor = 1;
    print_key();
    EXPECT_EQ(read("args"), "[my letter.txt]\n[my letter.txt][--]\n[print]\n");
}

TEST_F(Commands, y_shows_the_macros_and_runs_the_one_typed)
{
    config.user_macros[0].set("UNZ printf '[%s]' <F2> > out");
    use_entries({file("DATA.ZIP")});
    std::string prompt, first_cell, last_cell;
    // The callback is queued ahead of the letters, so it reads the screen while the dialog is open
    // and waiting for a name.
    display.call([&] {
        prompt = row_text(3, 3, 59);
        first_cell = row_text(5, 3, 14);
        last_cell = row_text(15, 51, 14);
    });
    display.keys("unz");
    pause_key();
    EXPECT_EQ(user_macro_dialog(), Redraw::reread);
    EXPECT_EQ(prompt, "Enter the name of your macro NOW, or press <escape> .......");
    // The cell shows 13 characters of the macro; the fourteenth position is already the CP437
    // vertical line.
    EXPECT_EQ(first_cell, "UNZ printf '[\xB3");
    EXPECT_EQ(last_cell, "? rem leeg    ");
    EXPECT_EQ(read("out"), "[DATA.ZIP]");
    EXPECT_EQ(config.dialog_rows[12], 1);
    EXPECT_EQ(config.dialog_cols[12], 1);
}

TEST_F(Commands, y_closes_on_esc_without_running_anything)
{
    config.user_macros[0].set("UNZ echo x > out");
    config.dialog_rows[12] = 4;
    config.dialog_cols[12] = 6;
    use_entries({file("DATA.ZIP")});
    std::string corner;
    display.call([&] { corner = row_text(4, 6, 1); });
    display.keys("un");
    display.key(ui::key::esc);
    EXPECT_EQ(user_macro_dialog(), Redraw::reread);
    EXPECT_EQ(corner, "\xDA");
    EXPECT_FALSE(drives.dir.exists("C/out"));
    EXPECT_EQ(row_text(4, 6, 1), " ");  // the window is gone
}

TEST_F(Commands, o_runs_the_line_once_for_each_marked_entry)
{
    use_entries({file("one.txt"), file("SKIP.TXT"), file("two 2.txt")});
    shell.last_key = 0x186F;
    set_mark(0, MarkHow::toggle);
    set_mark(2, MarkHow::toggle);
    display.keys("printf '%s\\n' ");
    display.key(ui::key::f2);
    display.keys(" >> log");
    display.key(ui::key::enter);
    // One key for each of the two runs.
    pause_key();
    pause_key();
    EXPECT_EQ(command_prompt(), Redraw::reread);
    EXPECT_EQ(read("log"), "one.txt\ntwo 2.txt\n");
    // The history keeps the placeholder, not a name, so the line can be used again on other
    // entries.
    EXPECT_EQ(shell.command_history[0], "printf '%s\\n' <F2> >> log");
    EXPECT_EQ(shell.marked_count, 0);
    EXPECT_EQ(shell.mode_letter, ModeLetter::single_file);
}

TEST_F(Commands, o_on_a_directory_runs_once_naming_the_first_entry)
{
    use_entries({file("first.txt"), exec_entry("SUB", 0x10)});
    // The cursor is on the directory, yet the line runs once with the name of the first entry, and
    // the cursor is at 1 again afterwards.
    shell.cursor = 1;
    shell.last_key = 0x186F;
    display.keys("echo ");
    display.key(ui::key::f2);
    display.keys(" > log");
    display.key(ui::key::enter);
    pause_key();
    EXPECT_EQ(command_prompt(), Redraw::reread);
    EXPECT_EQ(read("log"), "first.txt\n");
    EXPECT_EQ(shell.cursor, 1);
}

TEST_F(Commands, o_with_esc_runs_nothing_but_keeps_the_line)
{
    use_entries({file("a.txt")});
    display.keys("echo x > log");
    display.key(ui::key::esc);
    EXPECT_EQ(command_prompt(), Redraw::none);
    EXPECT_FALSE(drives.dir.exists("C/log"));
    EXPECT_EQ(shell.command_history[0], "echo x > log");
}

TEST_F(Commands, o_with_an_empty_line_opens_the_interactive_shell)
{
    const std::string calls = use_recording_interpreter();
    use_entries({file("a.txt")});
    display.key(ui::key::enter);
    EXPECT_EQ(command_prompt(), Redraw::reread);
    EXPECT_EQ(drives.dir.read("calls"), "|\n");
    EXPECT_EQ(shell.command_history[0], "");
}

}  // namespace
}  // namespace koz::test
