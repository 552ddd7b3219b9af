// Where a name lands in a command: the quoting it gets there, the command
// words that get ./, and the places where it cannot be made literal.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "exec/shell_reader.h"

namespace koz::test {
namespace {

std::optional<std::string> literal_after(std::string_view text, std::string_view bytes,
                                         LiteralKind kind = LiteralKind::name)
{
    ShellReader reader;
    reader.read(text);
    return reader.literal(bytes, kind);
}

TEST(ShellReader, a_name_is_written_for_the_quoting_at_its_place)
{
    const std::string name = "a'b\"c$d`e f";
    const struct {
        const char* text;
        const char* written;
    } cases[] = {
        {"rec ", "'a'\\''b\"c$d`e f'"},
        {"rec \"", "a'b\\\"c\\$d\\`e f"},
        {"rec '", "a'\\''b\"c$d`e f"},
        {"rec \\", "\n'a'\\''b\"c$d`e f'"},
        {"rec \"\\", "\na'b\\\"c\\$d\\`e f"},
        {"rec $", "'''a'\\''b\"c$d`e f'"},
        {"rec \"$", "\"\"a'b\\\"c\\$d\\`e f"},
        {"rec \"$$(", "a'b\\\"c\\$d\\`e f"},
        {"rec \"$x", "\"\"a'b\\\"c\\$d\\`e f"},
        {"rec $x", "'a'\\''b\"c$d`e f'"},
        {"rec `cat ", "'a'\\\\''b\"c\\$d\\`e f'"},
        {"rec \"`cat \"", "a'b\\\\\\\"c\\\\\\$d\\\\\\`e f"},
        {"rec `cat \\", "\\\n'a'\\\\''b\"c\\$d\\`e f'"},
        {"rec \"$(cat ", "'a'\\''b\"c$d`e f'"},
        {"rec # ", "a'b\"c$d`e f"},
    };
    for (const auto& c : cases) EXPECT_EQ(literal_after(c.text, name), c.written) << c.text;
    // Plain names stay as they are, except where ~ or an open { list would act on them.
    EXPECT_EQ(literal_after("rec ", "README.TXT"), "README.TXT");
    EXPECT_EQ(literal_after("rec ~", "root"), "'root'");
    EXPECT_EQ(literal_after("rec {", "a,b"), "'a,b'");
    EXPECT_EQ(literal_after("rec {x}", "a,b"), "a,b");
    EXPECT_EQ(literal_after("rec $x", "ab"), "'ab'");
    EXPECT_EQ(literal_after("rec $1", "ab"), "ab");
    EXPECT_EQ(literal_after("rec # ", "a\nb"), "a?b");
}

TEST(ShellReader, a_name_where_the_command_word_stands_is_given_as_a_path)
{
    const struct {
        const char* text;
        bool command_word;
    } cases[] = {
        {"", true},           {"x; ", true},          {"x && ", true},       {"x || ", true},
        {"x | ", true},       {"x & ", true},         {"(", true},           {"x\n", true},
        {"echo $(", true},    {"echo `", true},       {"\"$(", true},        {"! ", true},
        {"{ ", true},         {"if ", true},          {"x; then ", true},    {"while ", true},
        {"A=1 ", true},       {"A=\"a b\" B=2 ", true}, {"2>/dev/null ", true}, {"> out ", true},
        {"\"", true},         {"''", true},           {"time ", true},
        {"echo ", false},     {"echo x", false},      {"x\"", false},        {"> ", false},
        {"cat < ", false},    {"\"if\" ", false},     {"A=1 echo ", false},
        {"x 2> ", false},     {"for ", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(literal_after(c.text, "id"), c.command_word ? "./id" : "id") << c.text;
        // Directory paths are paths already.
        EXPECT_EQ(literal_after(c.text, "/srv/x", LiteralKind::path), "/srv/x") << c.text;
    }
    // A name starting a word with '-' or '+' is never taken for an option or
    // a start-up command.
    EXPECT_EQ(literal_after("rm ", "-rf"), "./-rf");
    EXPECT_EQ(literal_after("rm \"", "-rf"), "./-rf");
    EXPECT_EQ(literal_after("rm x", "-rf"), "-rf");
    EXPECT_EQ(literal_after("vi ", "+q"), "./+q");
    EXPECT_EQ(literal_after("less '", "+!id"), "./+!id");
    EXPECT_EQ(literal_after("vi x", "+q"), "+q");
    EXPECT_EQ(literal_after("rm ", ""), "''");
}

TEST(ShellReader, a_name_glued_into_the_command_word_can_never_make_a_reserved_word)
{
    const struct {
        const char* text;
        const char* name;
        const char* written;
    } cases[] = {
        {"ca", "se", "'se'"},          {"echo $(ca", "se", "'se'"},  {"echo `ca", "se", "'se'"},
        {"x; i", "f", "'f'"},          {"(d", "one", "'one'"},       {"if true; th", "en", "'en'"},
        {"A=1 whi", "le", "'le'"},     {"! ca", "se", "'se'"},
        // Arguments, redirections and assignments make no reserved word.
        {"echo ca", "se", "se"},       {"> ca", "se", "se"},         {"A=ca", "se", "se"},
        {"\"ca", "se", "se"},
    };
    for (const auto& c : cases) EXPECT_EQ(literal_after(c.text, c.name), c.written) << c.text;
}

TEST(ShellReader, digits_that_a_redirection_behind_them_would_make_a_descriptor_are_quoted)
{
    const struct {
        const char* text;
        const char* name;
        const char* written;
    } cases[] = {
        {"cat ", "2", "'2'"},    {"cat 1", "2", "'2'"},     {"cat 3<", "11", "'11'"},
        {"cat '1'", "2", "2"},   {"cat x", "2", "2"},       {"cat ", "2a", "2a"},
        {"cat \"", "2", "2"},   {"", "2", "./2"},
    };
    for (const auto& c : cases) EXPECT_EQ(literal_after(c.text, c.name), c.written) << c.text;
}

TEST(ShellReader, a_name_is_refused_where_it_cannot_be_made_literal)
{
    for (const char* text : {"echo ${x:-", "echo $((1+", "((1+", "echo $[", "a[", "echo $'", "echo \"${x:-",
                             "cat <<E\nx ", "echo $(case x in a) ", "echo `echo \"`; echo ", "echo $((1) ",
                             "echo $(( `", "echo $((\"1\"+ "}) {
        EXPECT_EQ(literal_after(text, "a b"), std::nullopt) << text;
    }
    // A plain name there is literal as it stands.
    EXPECT_EQ(literal_after("echo ${x:-", "a.b"), "a.b");
    EXPECT_EQ(literal_after("echo $((1+", "12"), "12");
    EXPECT_EQ(literal_after("echo ${x:-\\", "ab"), std::nullopt);
    // Where sh reads another text ("((" as subshells, a[ and $[ as words, \'
    // as the end of the quote) no name, there or behind: ((<F1>)) on reboot
    // would run it, and a '#' there starts a comment to sh that a name's
    // newline would end.
    for (const char* text : {"((", "x; ((1+", "a[", "A=1 a[$((1+", "echo $[", "echo $[1] ", "(( # )); echo ",
                             "a[ # ]=1; echo ", "echo $'a\\'b' ", "echo $'a\\'"}) {
        EXPECT_EQ(literal_after(text, "reboot"), std::nullopt) << text;
    }
    EXPECT_EQ(literal_after("echo $'a\\\\' ", "a b"), "'a b'");  // an escaped backslash ends it in both
    // Closed again, the places behind are as before.
    EXPECT_EQ(literal_after("echo ${x:-y} $((1+2)) $'a' a[1]=2 ", "a b"), "'a b'");
    EXPECT_EQ(literal_after("cat <<E ", "a b"), "'a b'");
}

}  // namespace
}  // namespace koz::test
