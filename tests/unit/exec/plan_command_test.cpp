// How run_command takes a command text apart: carets, the pause, /- and /+.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exec/macros.h"
#include "exec/run_command.h"

namespace koz::test {
namespace {

using Segments = std::vector<std::string>;

// Checks the way from a command text to the commands to run: plan_command cuts the template at its
// carets, settles the pause and the swap request and takes off /- and /+, and write_commands then
// puts the names into the finished segments. That order keeps characters in a name from acting as
// part of the template. No command is started here; the tests compare the plan's fields.
TEST(PlanCommand, carets_separate_commands_and_a_trailing_caret_drops_the_pause)
{
    // Empty parts stay as segments: a^^b gives three and a lone ^ gives two. Blanks after the last
    // caret do not stop it from dropping the pause, while an empty text keeps it.
    const struct {
        const char* text;
        Segments segments;
        bool pause;
    } cases[] = {
        {"autokey @13^shez DATA.ZIP", {"autokey @13", "shez DATA.ZIP"}, true},
        {"  dir  ", {"dir"}, true},
        {"a^b^", {"a", "b", ""}, false},
        {"a^b^   ", {"a", "b", ""}, false},
        {"a^^b", {"a", "", "b"}, true},
        {"^", {"", ""}, false},
        {"", {""}, true},
        {"ls ~^cd ~/x", {"ls ~", "cd ~/x"}, true},
        {"del *.sym^del *.map^del *.obj^del *.lst", {"del *.sym", "del *.map", "del *.obj", "del *.lst"}, true},
    };
    for (const auto& c : cases) {
        const CommandPlan plan = plan_command(c.text, {.pause = true}, 1);
        EXPECT_EQ(plan.segments, c.segments) << c.text;
        EXPECT_EQ(plan.pause, c.pause) << c.text;
    }
    // A pause that was not asked for is not added, even without a trailing caret.
    EXPECT_FALSE(plan_command("a", {}, 1).pause);
}

TEST(PlanCommand, a_quoted_or_escaped_caret_belongs_to_its_command)
{
    EXPECT_EQ(plan_command("cat 'x^rm -rf y'^ls", {.pause = true}, 1).segments, (Segments{"cat 'x^rm -rf y'", "ls"}));
    EXPECT_EQ(plan_command("echo \"a^b\" c\\^d^e", {.pause = true}, 1).segments, (Segments{"echo \"a^b\" c\\^d", "e"}));
    EXPECT_EQ(plan_command("cat 'it'\\''s^x'^y", {.pause = true}, 1).segments, (Segments{"cat 'it'\\''s^x'", "y"}));
    // An open quote keeps the rest together; the shell then refuses it whole.
    EXPECT_EQ(plan_command("echo 'a^b", {.pause = true}, 1).segments, (Segments{"echo 'a^b"}));
}

TEST(PlanCommand, a_comment_ends_the_quotes_up_to_the_next_caret)
{
    // The apostrophe of it's lies in the comment and opens no quote, so the caret still cuts; the
    // blanks around it are kept.
    EXPECT_EQ(plan_command("echo a # it's done ^ echo b", {.pause = true}, 1).segments,
              (Segments{"echo a # it's done ", " echo b"}));
    EXPECT_EQ(plan_command("echo a#b'^c'", {.pause = true}, 1).segments, (Segments{"echo a#b'^c'"}));
    EXPECT_EQ(plan_command("echo \"# x\"^y", {.pause = true}, 1).segments, (Segments{"echo \"# x\"", "y"}));
}

TEST(PlanCommand, a_caret_inside_a_substitution_belongs_to_its_command)
{
    EXPECT_EQ(plan_command("echo $(echo a^b)^c", {.pause = true}, 1).segments, (Segments{"echo $(echo a^b)", "c"}));
    EXPECT_EQ(plan_command("echo `echo a^b`^c", {.pause = true}, 1).segments, (Segments{"echo `echo a^b`", "c"}));
    EXPECT_EQ(plan_command("echo ${x:-a^b}^c", {.pause = true}, 1).segments, (Segments{"echo ${x:-a^b}", "c"}));
}

// Names are put in after the cut, so nothing in them can split a command or
// look like "/-" at the start.
TEST(PlanCommand, names_go_in_after_the_cut)
{
    MacroContext context;
    context.host_name = "x^touch HACKED^y' # ^.TXT";
    context.current_dir = "C:\\";
    context.host_dir = "/-q";
    for (const char* text : {"cat <F2>^echo done", "cat '<F2>'^echo done", "cat \"<F2>\"^echo done"}) {
        CommandPlan plan = plan_command(text, {.pause = true, .swap = true}, 1);
        ASSERT_EQ(plan.segments.size(), 2u) << text;
        ASSERT_EQ(write_commands(plan.segments, CommandNames{&context, std::nullopt}), Expansion::done);
        EXPECT_EQ(plan.segments[1], "echo done") << text;
    }
    // <F9> becomes /-q, so the final command starts with /-, but the template did not when the
    // switches were read, and the swap request stays.
    CommandPlan plan = plan_command("<F9>/run", {.pause = true, .swap = true}, 1);
    EXPECT_TRUE(plan.swap);
    ASSERT_EQ(write_commands(plan.segments, CommandNames{&context, std::nullopt}), Expansion::done);
    EXPECT_EQ(plan.segments, (Segments{"/-q/run"}));
}

TEST(PlanCommand, slash_minus_and_slash_plus_are_taken_off_and_decide_the_swap_request)
{
    // Without a switch a request holds at swap_mode 1 and is dropped at 0. /+ asks for the swap
    // whatever the other two values say, and /- refuses it. In /-/+mem both come off and the later
    // one wins; after /+ no more are taken, so /+/-mem leaves /-mem as the command.
    const struct {
        const char* text;
        bool swap;
        int swap_mode;
        bool planned_swap;
        const char* first;
    } cases[] = {
        {"vpic x", true, 1, true, "vpic x"},
        {"vpic x", true, 0, false, "vpic x"},
        {"/+vpic x", false, 0, true, "vpic x"},
        {"  /+  vpic x", false, 1, true, "vpic x"},
        {"/-mem", true, 1, false, "mem"},
        {"/-/+mem", false, 0, true, "mem"},
        {"/+/-mem", true, 1, true, "/-mem"},
        {"/ mem", true, 1, true, "/ mem"},
    };
    for (const auto& c : cases) {
        const CommandPlan plan = plan_command(c.text, {.pause = true, .swap = c.swap}, c.swap_mode);
        EXPECT_EQ(plan.swap, c.planned_swap) << c.text;
        EXPECT_EQ(plan.segments.front(), c.first) << c.text;
    }
}

}  // namespace
}  // namespace koz::test
