// Placeholder expansion in both forms, and the refusal of a result that does
// not fit command_buffer.
#include <gtest/gtest.h>

#include <string>

#include "exec/macros.h"
#include "exec_fixture.h"
#include "ui/keys.h"

namespace koz::test {
namespace {

MacroContext dos_context(std::string name, std::string dir)
{
    MacroContext c;
    c.name = std::move(name);
    c.current_dir = std::move(dir);
    return c;
}

MacroContext host_context(std::string name, std::string root, std::string host_dir)
{
    MacroContext c;
    c.name = std::move(name);
    c.current_dir = "D:\\WORK";
    c.host_root = std::move(root);
    c.host_dir = std::move(host_dir);
    return c;
}

std::string expanded(std::string_view text, const MacroContext& context, MacroForm form)
{
    std::string result = "untouched";
    EXPECT_TRUE(expand_template(text, context, form, result)) << text;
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
    EXPECT_EQ(expanded(std::string("[\x01][\x02][\x05]"), dos_context("A.B", "C:\\X"), MacroForm::dos_text),
              "[A][A.B][C:\\X]");
}

TEST(ExpandTemplate, shell_text_gives_names_and_host_paths_as_literal_words)
{
    const MacroContext work = host_context("PROJ.MAK", "/srv/d", "/srv/d/WORK");
    EXPECT_EQ(expanded("make -f<F2>", work, MacroForm::shell_text), "make -fPROJ.MAK");
    EXPECT_EQ(expanded("<F7>|<F8>|<F9>", work, MacroForm::shell_text), "/srv/d|/WORK|/srv/d/WORK");
    EXPECT_EQ(expanded("<F7><F8>", work, MacroForm::shell_text), expanded("<F9>", work, MacroForm::shell_text));
    EXPECT_EQ(expanded("<F7><F8>\\<F1>.BAK", host_context("ABC.DOC", "/srv/d", "/srv/d"), MacroForm::shell_text),
              "/srv/d/\\ABC.BAK");

    // The drive of the host root: <F7> is empty, <F8> and <F9> the path.
    const MacroContext host_root = host_context("A", "", "/home/ann");
    EXPECT_EQ(expanded("[<F7>][<F8>][<F9>]", host_root, MacroForm::shell_text), "[''][/home/ann][/home/ann]");
    EXPECT_EQ(expanded("<F9>", host_context("A", "", "/"), MacroForm::shell_text), "/");

    const MacroContext spaced = host_context("my file.txt", "/mnt/my disk", "/mnt/my disk/it's");
    EXPECT_EQ(expanded("cat <F2>", spaced, MacroForm::shell_text), "cat 'my file.txt'");
    EXPECT_EQ(expanded("cd <F9>", spaced, MacroForm::shell_text), "cd '/mnt/my disk/it'\\''s'");
    EXPECT_EQ(expanded("<F1>", host_context("..", "/a", "/a/b"), MacroForm::shell_text), "''");
    EXPECT_EQ(expanded("rm <F2> <F1>", host_context("-rf.x", "/a", "/a"), MacroForm::shell_text),
              "rm ./-rf.x ./-rf");
}

TEST(ExpandTemplate, an_expansion_longer_than_the_buffer_is_refused)
{
    const MacroContext fits = dos_context(std::string(85, 'N'), "C:\\");
    std::string result;
    ASSERT_TRUE(expand_template("<F2><F2><F2>", fits, MacroForm::dos_text, result));
    EXPECT_EQ(result.size(), 255u);

    const MacroContext too_long = dos_context(std::string(86, 'N'), "C:\\");
    result = "kept";
    EXPECT_FALSE(expand_template("<F2><F2><F2>", too_long, MacroForm::dos_text, result));
    EXPECT_EQ(result, "kept");
    // Quoting counts: 84 blanks become 86 characters as a shell word.
    EXPECT_FALSE(expand_template("<F2><F2><F2>", dos_context(std::string(84, ' '), "C:\\"),
                                 MacroForm::shell_text, result));
}

class ExpandMacros : public ExecTest {};

TEST_F(ExpandMacros, expands_the_buffer_for_the_entry_at_the_cursor_with_the_drive_paths)
{
    drives.dir.mkdir("D/Work Files");
    use_entries({exec_entry("FIRST.TXT"), exec_entry("b c.doc")});
    shell.cursor = 1;
    shell.current_dir = "D:\\work files";
    command_buffer = "<F1> <F2> <F9>";
    ASSERT_TRUE(expand_macros(MacroForm::shell_text));
    EXPECT_EQ(command_buffer, "'b c' 'b c.doc' '" + drives.root('D') + "/Work Files'");

    command_buffer = "<F7><F8>\\<F1>.BAK";
    ASSERT_TRUE(expand_macros(MacroForm::dos_text));
    EXPECT_EQ(command_buffer, "D:\\work files\\b c.BAK");
}

TEST_F(ExpandMacros, an_empty_list_gives_empty_names)
{
    shell.last = -1;
    shell.current_dir = "C:\\";
    command_buffer = "x<F2>y<F1>";
    ASSERT_TRUE(expand_macros(MacroForm::dos_text));
    EXPECT_EQ(command_buffer, "xy");
}

TEST_F(ExpandMacros, a_refused_expansion_keeps_the_template_and_says_so)
{
    start_toolkit();
    use_entries({exec_entry(std::string(200, 'L') + ".TXT")});
    command_buffer = "cp <F2> <F2>.bak";
    std::string seen;
    display.call([&] {
        for (int r = 0; r < ui::screen_rows(); ++r) seen += row_text(r) + "\n";
    });
    display.key(ui::key::enter);
    EXPECT_FALSE(expand_macros(MacroForm::shell_text));
    EXPECT_EQ(command_buffer, "cp <F2> <F2>.bak");
    EXPECT_NE(seen.find(expansion_too_long_text), std::string::npos) << seen;
    // The message window is gone again.
    EXPECT_EQ(row_text(12).find(expansion_too_long_text), std::string::npos);
}

}  // namespace
}  // namespace koz::test
