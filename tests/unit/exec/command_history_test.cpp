// command_history: newest first, a repeated line swaps with the newest.
#include <gtest/gtest.h>

#include <string>

#include "exec/command_line.h"
#include "exec_fixture.h"

namespace koz::test {
namespace {

// Each test feeds lines to add_command_history and reads the slots of shell.command_history, where
// slot 0 is the newest and unused slots are empty. A new line pushes the others back, while a
// known one only trades places with slot 0.
class CommandHistory : public ExecTest {
protected:
    const auto& slots() const { return shell.command_history; }
};

TEST_F(CommandHistory, new_lines_go_in_front_and_empty_lines_are_not_stored)
{
    add_command_history("make");
    add_command_history("");
    add_command_history("ls -l");
    EXPECT_EQ(slots()[0], "ls -l");
    EXPECT_EQ(slots()[1], "make");
    EXPECT_EQ(slots()[2], "");
}

TEST_F(CommandHistory, the_newest_line_again_changes_nothing_and_case_counts)
{
    add_command_history("make");
    add_command_history("ls");
    add_command_history("ls");
    EXPECT_EQ(slots()[0], "ls");
    EXPECT_EQ(slots()[1], "make");
    EXPECT_EQ(slots()[2], "");
    // Differs from "ls" in case only and is stored as a new line.
    add_command_history("LS");
    EXPECT_EQ(slots()[0], "LS");
    EXPECT_EQ(slots()[1], "ls");
}

TEST_F(CommandHistory, an_older_line_typed_again_swaps_places_with_the_newest)
{
    for (const char* line : {"a", "b", "c", "d"}) add_command_history(line);  // d c b a
    // From d c b a to b c d a: only slots 0 and 2 change.
    add_command_history("b");
    EXPECT_EQ(slots()[0], "b");
    EXPECT_EQ(slots()[1], "c");
    EXPECT_EQ(slots()[2], "d");
    EXPECT_EQ(slots()[3], "a");
    EXPECT_EQ(slots()[4], "");
}

TEST_F(CommandHistory, a_full_history_loses_its_oldest_line)
{
    for (int i = 0; i < 40; ++i) add_command_history("line " + std::to_string(i));
    EXPECT_EQ(slots()[0], "line 39");
    EXPECT_EQ(slots()[39], "line 0");
    add_command_history("new");
    EXPECT_EQ(slots()[0], "new");
    EXPECT_EQ(slots()[1], "line 39");
    EXPECT_EQ(slots()[39], "line 1");
    // Found in the last slot: swapped, not stored twice.
    add_command_history("line 1");
    EXPECT_EQ(slots()[0], "line 1");
    EXPECT_EQ(slots()[39], "new");
}

}  // namespace
}  // namespace koz::test
