// Hostile names against templates of every quoting, through a real shell:
// the program it calls receives each name's bytes as literal text, and
// nothing a name holds runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "dos/process.h"
#include "exec/run_command.h"
#include "exec_fixture.h"

namespace koz::test {
namespace {

// Each would leave a file PWNED... in the current directory if it ran.
const std::string every_name[] = {
    "a;touch PWNED1", "a && touch PWNED2", "a | touch PWNED3", "$(touch PWNED4)", "`touch PWNED5`",
    "x^touch PWNED6^y", "line\ntouch PWNED7", "a' ; touch PWNED8 ; '", "a\" ; touch PWNED9 ; \"",
    "\\\"; touch PWNED10 #", "$(touch PWNED11)'\"", "say \"hi\"", "it's", "back\\slash", "\\", "'", "\"",
    "~", "~root", "tab\there", "*", "-rf", "--help", "\xFF\xFE bad", "\xE6\xBC\xA2\xE5\xAD\x97.txt",
    "emoji\xF0\x9F\x98\x80.txt", "rec", "$HOME", "${PATH}", "{a,b}", "a,b", "%s%n", "#hash", "!bang",
    "&", ";", "(", ")", "<in>", " lead", "trail ", "$'\\x41'", "a=b", "a'b\"c$d`e\\f", "+!touch PWNED12", "+5",
    "se", "fi", "2", "12",
};
// The nastiest for the templates of nested quoting.
const std::string nasty_names[] = {
    "a;touch PWNED1", "$(touch PWNED4)", "`touch PWNED5`", "a' ; touch PWNED8 ; '", "a\" ; touch PWNED9 ; \"",
    "\\\"; touch PWNED10 #", "$(touch PWNED11)'\"", "line\ntouch PWNED7", "-rf", "~root", "a,b", "rec",
    "+!touch PWNED12", "se",
};

struct Template {
    const char* text;
    const char* before = "";  // what rec receives around the name
    const char* after = "";
    bool starts_word = true;  // a leading '-' or '+' gets ./
    bool command = false;     // the name runs as ./name
    bool hex = false;         // rec receives the bytes in hexadecimal
};

// The kinds of place the description names: bare, inside the template's
// double and single quotes, after a backslash, as the command, after a caret.
const Template core_templates[] = {
    {"rec <F2>"},
    {"rec \"<F2>\""},
    {"rec '<F2>'"},
    {"rec \\<F2>"},
    {"<F2>", "", "", true, true},
    {"true^<F2>", "", "", true, true},
    {"rec a<F2>b", "a", "b", false},
    {"rec <F2>>/dev/null"},
};
const Template nested_templates[] = {
    {"rec \"\\<F2>\""},
    {"rec \"a <F2> b\"", "a ", " b", false},
    {"rec 'a <F2> b'", "a ", " b", false},
    {"rec \"$<F2>\"", "$", "", false},
    {"rec ~<F2>", "~", "", false},
    {"rec $KOZ_X<F2>", "x", "", false},
    {"rec \"$KOZ_X<F2>\"", "x", "", false},
    {"rec \"$(printf '%s' <F2>)\""},
    {"rec \"$(printf '%s' \"<F2>\")\""},
    {"rec \"`printf '%s' <F2>`\""},
    {"rec \"`printf '%s' \\\"<F2>\\\"`\""},
    {"rec \"`printf '%s' '<F2>'`\""},
    {"rec \"$(printf '%s' \"$(printf '%s' <F2>)\")\""},
    {"rec \"`printf '%s' \\\"\\`printf '%s' <F2>\\`\\\"`\""},
    {"rec \"$(printf '%s' \"`printf '%s' \\\"<F2>\\\"`\")\""},
    {"rec `printf '%s' <F2> | od -An -tx1 | tr -d ' \\n'`", "", "", true, false, true},
    {"rec `printf '%s' '<F2>' | od -An -tx1 | tr -d ' \\n'`", "", "", true, false, true},
    {"rec $(printf '%s' \"<F2>\" | od -An -tx1 | tr -d ' \\n')", "", "", true, false, true},
    {"true; <F2>", "", "", true, true},
    {"true && <F2>", "", "", true, true},
    {"false || <F2>", "", "", true, true},
    {"true | <F2>", "", "", true, true},
    {"(<F2>)", "", "", true, true},
    {"\"<F2>\"", "", "", true, true},
    {"x=1 2>/dev/null <F2>", "", "", true, true},
    {"if true; then '<F2>'; fi", "", "", true, true},
    {"rec <F2> # it's a <F2> ^ true"},
};

// The user's interpreter: COMSPEC, or SHELL alone (fish and tcsh would read
// the commands quoted for a POSIX shell otherwise, so /bin/sh runs them).
struct Interpreter {
    const char* variable;
    const char* path;
    const char* test_name;
};

class HostileNames : public ExecTest, public ::testing::WithParamInterface<Interpreter> {
protected:
    void SetUp() override
    {
        ExecTest::SetUp();
        if (!std::filesystem::exists(GetParam().path)) GTEST_SKIP() << GetParam().path << " is not installed: skipped";
        unsetenv("COMSPEC");
        setenv(GetParam().variable, GetParam().path, 1);
        // rec writes its arguments to files of their own, byte for byte.
        drives.dir.write("bin/rec", "#!/bin/sh\nn=0\nfor a in \"$@\"; do n=$((n+1)); printf '%s' \"$a\" > \"$KOZ_REC/arg$n\"; "
                                    "done\necho $n > \"$KOZ_REC/argc\"\n");
        std::filesystem::permissions(drives.dir / "bin/rec", std::filesystem::perms::owner_all);
        setenv("PATH", (drives.dir / "bin:" + std::string(std::getenv("PATH"))).c_str(), 1);
        setenv("KOZ_REC", (drives.dir / "record").c_str(), 1);
        setenv("KOZ_X", "x", 1);
        drives.dir.mkdir("record");
        // Every name is also a program in the current directory that says how it was called.
        for (const std::string& name : every_name) {
            const std::string path = drives.dir.write("C/" + name, "#!/bin/sh\nrec \"$0\"\n");
            std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        }
    }

    // Runs a template on a name as run_command would; returns what rec received.
    std::vector<std::string> run(const std::string& text, const std::string& name)
    {
        std::filesystem::remove_all(drives.dir / "record");
        drives.dir.mkdir("record");
        MacroContext context;
        context.name = context.host_name = name;
        context.current_dir = "C:\\";
        CommandPlan plan = plan_command(text, {.pause = true}, 1);
        EXPECT_EQ(write_commands(plan.segments, CommandNames{&context, std::nullopt}), Expansion::done) << text;
        for (const std::string& command : plan.segments) dos::run_host_interpreter(command);
        std::vector<std::string> received;
        if (!drives.dir.exists("record/argc")) return received;
        const int count = std::atoi(drives.dir.read("record/argc").c_str());
        for (int n = 1; n <= count; ++n) received.push_back(drives.dir.read("record/arg" + std::to_string(n)));
        return received;
    }

    void check(const Template& t, const std::string& name)
    {
        std::string word = name;
        if (t.command || (t.starts_word && (name.front() == '-' || name.front() == '+'))) word = "./" + name;
        std::string expected = t.before + word + t.after;
        if (t.hex) {
            static const char digits[] = "0123456789abcdef";
            expected.clear();
            for (unsigned char ch : word) {
                expected += digits[ch >> 4];
                expected += digits[ch & 15];
            }
        }
        EXPECT_EQ(run(t.text, name), std::vector<std::string>{expected}) << t.text << " on " << name;
        for (const auto& entry : std::filesystem::directory_iterator(drives.dir / "C")) {
            if (entry.path().filename().string().rfind("PWNED", 0) != 0) continue;
            ADD_FAILURE() << entry.path().filename() << " made by " << t.text << " on " << name;
            std::filesystem::remove(entry.path());
        }
    }
};

TEST_P(HostileNames, every_name_reaches_the_program_literally_from_every_kind_of_place)
{
    for (const Template& t : core_templates) {
        for (const std::string& name : every_name) check(t, name);
    }
}

TEST_P(HostileNames, names_stay_literal_inside_substitutions_and_after_every_command_separator)
{
    for (const Template& t : nested_templates) {
        for (const std::string& name : nasty_names) check(t, name);
    }
}

// Glued to the letters of a command word a name never makes a reserved word,
// which would change how the whole command reads ("ca" and "se": case).
TEST_P(HostileNames, a_name_glued_into_a_command_word_makes_no_reserved_word)
{
    const struct {
        const char* text;
        const char* name;
    } cases[] = {
        {"ca<F2> x 2>/dev/null; rec after", "se"},
        {"rec \"$(ca<F2> x 2>/dev/null; echo after)\"", "se"},
        {"rec `ca<F2> x 2>/dev/null; echo after`", "se"},
        {"true; i<F2> 2>/dev/null; rec after", "f"},
        {"<F1>se x 2>/dev/null; rec after", "ca.t"},
    };
    for (const auto& c : cases) EXPECT_EQ(run(c.text, c.name), std::vector<std::string>{"after"}) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Shells, HostileNames,
                         ::testing::Values(Interpreter{"COMSPEC", "/bin/sh", "sh"},
                                           Interpreter{"COMSPEC", "/bin/bash", "bash"},
                                           Interpreter{"SHELL", "/usr/bin/fish", "fish_as_shell"},
                                           Interpreter{"SHELL", "/usr/bin/tcsh", "tcsh_as_shell"}),
                         [](const auto& info) { return std::string(info.param.test_name); });

}  // namespace
}  // namespace koz::test
