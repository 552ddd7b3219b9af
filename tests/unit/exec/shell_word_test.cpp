// Names handed to the shell stay one literal word, whatever they hold.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "exec/shell_word.h"
#include "support/temp_drive.h"

namespace koz::test {
namespace {

// Compares the quoting functions with exact expected texts, then lets the system's shell read
// quoted words back. The round trip catches what a text comparison cannot: a word that looks right
// but is split, expanded or run.
TEST(ShellWord, plain_names_stay_as_they_are_and_others_are_single_quoted)
{
    const struct {
        const char* text;
        const char* word;
    } cases[] = {
        {"README.TXT", "README.TXT"},
        {"a-b_c+d,e/f:g@h%i", "a-b_c+d,e/f:g@h%i"},
        {"", "''"},
        {"a b", "'a b'"},
        {"a;b", "'a;b'"},
        {"it's", "'it'\\''s'"},
        {"say \"hi\"", "'say \"hi\"'"},
        {"$HOME", "'$HOME'"},
        {"`id`", "'`id`'"},
        {"x^y", "'x^y'"},
        {"~", "'~'"},
        {"a\nb", "'a\nb'"},
        {"*", "'*'"},
        {"caf\x82", "'caf\x82'"},
    };
    for (const auto& c : cases) EXPECT_EQ(shell_word(c.text), c.word) << c.text;
}

TEST(ShellWord, each_kind_of_place_escapes_what_is_special_there)
{
    const std::string text = "a'b\"c$d`e\\f g";
    EXPECT_EQ(single_quoted_word(text), "'a'\\''b\"c$d`e\\f g'");
    EXPECT_EQ(single_quoted_word(""), "''");
    EXPECT_EQ(single_quoted_word("plain"), "'plain'");
    EXPECT_EQ(double_quoted_part(text), "a'b\\\"c\\$d\\`e\\\\f g");
    EXPECT_EQ(single_quoted_part(text), "a'\\''b\"c$d`e\\f g");
    // The flag decides only about the double quote here: true escapes it as well, while $, the
    // backquote and the backslash are escaped either way.
    EXPECT_EQ(backquoted_part(text, false), "a'b\"c\\$d\\`e\\\\f g");
    EXPECT_EQ(backquoted_part(text, true), "a'b\\\"c\\$d\\`e\\\\f g");
}

// The shell itself must read every word back as the name and run nothing.
TEST(ShellWord, the_shell_reads_each_word_back_as_the_name_and_runs_nothing)
{
    TempDir dir;
    const std::string names[] = {
        "a b.TXT", "a;touch X;b.TXT", "$(touch Y).TXT", "`touch Z`.TXT", "it's.txt", "\"q\".txt", "x^y",
        "~", "line\nbreak", "tab\there", ">out", "#c", "*", "&& touch W", "| touch V", "\\", "'", "a'b'c",
        "%s", "-n", "",
    };
    for (const std::string& name : names) {
        // The name is an argument to the fixed format '%s', so "%s" and "-n" are printed as text,
        // and no newline is added that would spoil the exact comparison. The cd makes relative
        // names land in the temporary directory.
        const std::string command = "cd '" + dir.path() + "' && printf '%s' " + shell_word(name) + " > result";
        ASSERT_EQ(std::system(command.c_str()), 0) << name;
        EXPECT_EQ(dir.read("result"), name) << name;
    }
    // If quoting failed, the touch commands would leave X, Y, Z, W or V, and the redirection in
    // ">out" would leave out.
    for (const char* made : {"X", "Y", "Z", "W", "V", "out"}) EXPECT_FALSE(dir.exists(made)) << made;
}

}  // namespace
}  // namespace koz::test
