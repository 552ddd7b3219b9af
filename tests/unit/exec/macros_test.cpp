// Placeholder expansion in both forms, and the refusal of a result that does
// not fit command_buffer.
#include <gtest/gtest.h>

#include <string>

#include "dos/drives.h"
#include "exec/macros.h"
#include "exec_fixture.h"
#include "ui/keys.h"

namespace koz::test {
namespace {

// Checks how templates become command text in two forms: DOS text takes shown names and DOS paths,
// shell text takes host names and paths as quoted words. The ExpandTemplate tests pass in contexts
// built by the two helpers here and need no global state. The ExpandMacros tests go through
// command_buffer, shell and file_list, from which the entry at the cursor is taken. This helper
// leaves the host fields at their defaults, which is enough for the DOS form.
MacroContext dos_context(std::string name, std::string dir)
{
    MacroContext c;
    c.name = std::move(name);
    c.current_dir = std::move(dir);
    return c;
}

// Fills both sides of a context. The name is copied first and moved second; the other order would
// copy from a moved-from string. current_dir is fixed, as the shell form takes its paths from
// host_root and host_dir.
MacroContext host_context(std::string name, std::string root, std::string host_dir)
{
    MacroContext c;
    c.name = name;
    c.host_name = std::move(name);
    c.current_dir = "D:\\WORK";
    c.host_root = std::move(root);
    c.host_dir = std::move(host_dir);
    return c;
}

std::string expanded(std::string_view text, const MacroContext& context, MacroForm form)
{
    // Starts with a known text, so an expansion that reports done without writing its result fails
    // the comparison.
    std::string result = "untouched";
    EXPECT_EQ(expand_template(text, context, form, result), Expansion::done) << text;
    return result;
}

struct Case {
    const char* text;
    const char* name;
    const char* dir;
    const char* expected;
};

TEST(ExpandTemplate, dos_text_follows_the_placeholder_table)
{
    // <F1> is the name up to its first dot, so archive.tar.gz gives archive and .. gives nothing.
    // At a root <F8> is one backslash, which is why <F7><F8>\<F1>.BAK gives D:\\ABC.BAK there.
    // Placeholders match in either case, and unknown ones such as <F3> stay as text.
    const Case cases[] = {
        {"make -f<F2>", "PROJ.MAK", "C:\\SRC", "make -fPROJ.MAK"},
        {" pkunzip <F2>", "DATA.ZIP", "C:\\", " pkunzip DATA.ZIP"},
        {"<F7><F8>\\<F1>.BAK", "ABC.DOC", "D:\\WORK", "D:\\WORK\\ABC.BAK"},
        {"<F7><F8>\\<F1>.BAK", "ABC.DOC", "D:\\", "D:\\\\ABC.BAK"},
        {"<f7><f8>\\<f1>.bak", "ABC.DOC", "D:\\WORK", "D:\\WORK\\ABC.bak"},
        {"<F9>", "X", "C:\\SRC\\LIB", "C:\\SRC\\LIB"},
        {"<F9>", "X", "C:\\", "C:\\"},
        {"<F1>", "MAKEFILE", "C:\\", "MAKEFILE"},
        {"<F1>", "..", "C:\\SRC", ""},
        {"<F1>", "archive.tar.gz", "C:\\", "archive"},
        {"<F2>|<F1>|<F7>|<F8>|<F9>|<F2>", "README.TXT", "C:\\SRC\\LIB",
         "README.TXT|README|C:|\\SRC\\LIB|C:\\SRC\\LIB|README.TXT"},
        {"CLEAR del *.sym^del *.map^del *.obj^del *.lst", "A.B", "C:\\",
         "CLEAR del *.sym^del *.map^del *.obj^del *.lst"},
        {"<F3> <F10> F1> <F1 <G1> <F>", "A.B", "C:\\", "<F3> <F10> F1> <F1 <G1> <F>"},
        // Closing up never forms a new placeholder.
        {"<<F1>F2>>", "R.TXT", "C:\\", "<RF2>>"},
        {"", "A.B", "C:\\", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(expanded(c.text, dos_context(c.name, c.dir), MacroForm::dos_text), c.expected) << c.text;
}

TEST(ExpandTemplate, marker_bytes_in_a_template_stand_for_their_placeholders)
{
    // Bytes 1, 2 and 5 act as <F1>, <F2> and <F9>: the entry A.B in C:\X gives A, A.B and C:\X.
    EXPECT_EQ(expanded(std::string("[\x01][\x02][\x05]"), dos_context("A.B", "C:\\X"), MacroForm::dos_text),
              "[A][A.B][C:\\X]");
}

TEST(ExpandTemplate, shell_text_gives_names_and_host_paths_as_literal_words)
{
    const MacroContext work = host_context("PROJ.MAK", "/srv/d", "/srv/d/WORK");
    EXPECT_EQ(expanded("make -f<F2>", work, MacroForm::shell_text), "make -fPROJ.MAK");
    // <F7> is the host root and <F8> what follows it in the host directory, so /srv/d/WORK splits
    // into /srv/d and /WORK, and the two joined equal <F9>.
    EXPECT_EQ(expanded("<F7>|<F8>|<F9>", work, MacroForm::shell_text), "/srv/d|/WORK|/srv/d/WORK");
    EXPECT_EQ(expanded("<F7><F8>", work, MacroForm::shell_text), expanded("<F9>", work, MacroForm::shell_text));
    EXPECT_EQ(expanded("cat <F7><F8>/<F1>.BAK", host_context("ABC.DOC", "/srv/d", "/srv/d"), MacroForm::shell_text),
              "cat /srv/d//ABC.BAK");

    // The drive of the host root: <F7> is empty, <F8> and <F9> the path.
    const MacroContext host_root = host_context("A", "", "/home/ann");
    EXPECT_EQ(expanded("[<F7>][<F8>][<F9>]", host_root, MacroForm::shell_text), "[''][/home/ann][/home/ann]");
    EXPECT_EQ(expanded("<F9>", host_context("A", "", "/"), MacroForm::shell_text), "/");

    const MacroContext spaced = host_context("my file.txt", "/mnt/my disk", "/mnt/my disk/it's");
    EXPECT_EQ(expanded("cat <F2>", spaced, MacroForm::shell_text), "cat 'my file.txt'");
    // A quote in a path closes the quoted text, adds an escaped quote and opens it again: it's
    // ends up as it'\''s.
    EXPECT_EQ(expanded("cd <F9>", spaced, MacroForm::shell_text), "cd '/mnt/my disk/it'\\''s'");
    EXPECT_EQ(expanded("<F1>", host_context("..", "/a", "/a/b"), MacroForm::shell_text), "''");
    EXPECT_EQ(expanded("rm <F2> <F1>", host_context("-rf.x", "/a", "/a"), MacroForm::shell_text),
              "rm ./-rf.x ./-rf");
    EXPECT_EQ(expanded("vi <F2> <F1>", host_context("+!id.x", "/a", "/a"), MacroForm::shell_text),
              "vi './+!id.x' './+!id'");
    // Shell text is one command: a caret in it is an ordinary character.
    EXPECT_EQ(expanded("a^<F2>", spaced, MacroForm::shell_text), "a^'my file.txt'");
}

TEST(ExpandTemplate, shell_text_keeps_the_exact_host_bytes_and_dos_text_the_cp437_name)
{
    MacroContext c = host_context("emoji\xF0\x9F\x98\x80.txt", "/r", "/r/\xE6\xBC\xA2");
    c.name = "emoji?.txt";
    c.current_dir = "D:\\?";
    EXPECT_EQ(expanded("[<F2>] <F9>", c, MacroForm::shell_text), "['emoji\xF0\x9F\x98\x80.txt'] '/r/\xE6\xBC\xA2'");
    EXPECT_EQ(expanded("[<F2>] <F9>", c, MacroForm::dos_text), "[emoji?.txt] D:\\?");
    // The template's own characters are CP437 and reach the shell as UTF-8.
    EXPECT_EQ(expanded("echo \x82 <F1>", c, MacroForm::shell_text), "echo \xC3\xA9 'emoji\xF0\x9F\x98\x80'");
}

TEST(ExpandTemplate, an_expansion_longer_than_the_buffer_is_refused)
{
    // Three times 85 is 255, which still fits; three times 86 is 258, which does not.
    const MacroContext fits = dos_context(std::string(85, 'N'), "C:\\");
    std::string result;
    ASSERT_EQ(expand_template("<F2><F2><F2>", fits, MacroForm::dos_text, result), Expansion::done);
    EXPECT_EQ(result.size(), 255u);

    const MacroContext too_long = dos_context(std::string(86, 'N'), "C:\\");
    result = "kept";
    EXPECT_EQ(expand_template("<F2><F2><F2>", too_long, MacroForm::dos_text, result), Expansion::too_long);
    EXPECT_EQ(result, "kept");
    // Quoting counts: 84 blanks become 86 characters as a shell word.
    MacroContext blanks = dos_context(std::string(84, ' '), "C:\\");
    // The shell form reads host_name, so it has to be set too. Bare, three times 84 would be 252
    // and fit; with two quotes around each it is 258.
    blanks.host_name = blanks.name;
    EXPECT_EQ(expand_template("<F2><F2><F2>", blanks, MacroForm::shell_text, result), Expansion::too_long);
}

class ExpandMacros : public ExecTest {};

TEST_F(ExpandMacros, expands_the_buffer_for_the_entry_at_the_cursor_as_dos_text)
{
    use_entries({exec_entry("FIRST.TXT"), exec_entry("b c.doc")});
    shell.cursor = 1;
    shell.current_dir = "D:\\work files";
    command_buffer = "<F7><F8>\\<F1>.BAK";
    ASSERT_TRUE(expand_macros());
    EXPECT_EQ(command_buffer, "D:\\work files\\b c.BAK");
}

TEST_F(ExpandMacros, the_context_holds_the_host_name_and_the_host_paths_of_the_drive)
{
    drives.dir.mkdir("D/Work Files");
    // The path is given in lower case, but the host path expected below has the spelling of the
    // folder on the disk.
    ASSERT_EQ(dos::change_directory("D:\\work files"), dos::Error::none);
    FileEntry look_alike = exec_entry("emoji?.doc");
    look_alike.host_name = "emoji\xF0\x9F\x98\x80.doc";
    use_entries({exec_entry("FIRST.TXT"), look_alike, exec_entry("VOLUME", 0x08)});
    shell.cursor = 1;
    shell.current_dir = "D:\\Work Files";
    MacroContext c = current_macro_context();
    EXPECT_EQ(c.name, "emoji?.doc");
    EXPECT_EQ(c.host_name, "emoji\xF0\x9F\x98\x80.doc");
    EXPECT_EQ(c.host_root, drives.root('D'));
    EXPECT_EQ(c.host_dir, drives.root('D') + "/Work Files");
    // The volume label has no host name: its text stands for it.
    shell.cursor = 2;
    EXPECT_EQ(current_macro_context().host_name, "VOLUME");
}

TEST_F(ExpandMacros, an_empty_list_gives_empty_names)
{
    // SetUp has cleared the list, and last is the size less one, so an empty list goes with -1.
    shell.last = -1;
    shell.current_dir = "C:\\";
    command_buffer = "x<F2>y<F1>";
    ASSERT_TRUE(expand_macros());
    EXPECT_EQ(command_buffer, "xy");
}

TEST_F(ExpandMacros, a_refused_expansion_keeps_the_template_and_says_so)
{
    start_toolkit();
    // The name is 204 characters long and goes in twice, so the result would need 416.
    use_entries({exec_entry(std::string(200, 'L') + ".TXT")});
    command_buffer = "cp <F2> <F2>.bak";
    std::string seen;
    // Queued before the Enter, so it copies the screen while the message is up; the Enter then
    // closes it.
    display.call([&] {
        for (int r = 0; r < ui::screen_rows(); ++r) seen += row_text(r) + "\n";
    });
    display.key(ui::key::enter);
    EXPECT_FALSE(expand_macros());
    EXPECT_EQ(command_buffer, "cp <F2> <F2>.bak");
    EXPECT_NE(seen.find(expansion_too_long_text), std::string::npos) << seen;
    // The message window is gone again.
    EXPECT_EQ(row_text(12).find(expansion_too_long_text), std::string::npos);
}

}  // namespace
}  // namespace koz::test
