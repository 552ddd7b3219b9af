// A paste (text the terminal brackets as pasted) is text for the field being
// edited and nothing anywhere else: not a command on the file list, not an
// answer in a dialog, not a key of the viewer or the calculator.
#include <gtest/gtest.h>

#include <string>

#include "screen/harness.h"

namespace koz::test {
namespace {

namespace key = ui::key;
using Shown = ui::MemoryBackend::Screen;

// A pasted text full of command letters, with line ends.
constexpr const char* command_letters = "rm -rf x\r\nqy\nDAVE\tj\r";

TEST(paste, in_the_command_line_it_is_typed_at_the_cursor_and_only_enter_runs_it)
{
    Scenario s;
    s.drives.dir.write("C/X", "keep");
    s.screen.keys("o");
    s.screen.keys("echo ");
    s.screen.paste("one\r\ntwo\tthree\n");
    s.screen.snapshot();
    s.screen.paste("\xD0\x96\xC3\xA9!");  // Ж (CP437 lacks it) é !
    s.screen.snapshot();
    s.screen.key(key::esc);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);

    EXPECT_EQ(s.shot(0).text(0, 0, 24), "echo one two three      ") << s.dump();
    EXPECT_EQ(s.shot(0).cursor.col, 19);
    EXPECT_EQ(s.shot(1).text(0, 0, 24), "echo one two three \x82!   ");
    // Esc abandoned it: nothing ran, the title row is back.
    EXPECT_FALSE(s.screen.suspended());
    EXPECT_EQ(s.screen.suspended_output(), "");
    EXPECT_EQ(s.shot(2).text(0, 0, 3), "C:\\");
}

TEST(paste, a_paste_then_enter_runs_the_line_as_typed)
{
    Scenario s;
    s.screen.keys("o");
    s.screen.paste("echo pasted-line\r\n");
    s.screen.key(key::enter);
    s.screen.snapshot();
    s.screen.keys(" ");
    EXPECT_EQ(s.run(), -1);
    EXPECT_NE(s.screen.suspended_output().find("** Press any key **"), std::string::npos);
}

TEST(paste, on_the_file_list_in_a_dialog_the_viewer_and_the_calculator_it_does_nothing)
{
    Scenario s;
    s.drives.dir.write("C/X", "keep");
    s.drives.dir.write("C/README.TXT", "line one\r\nline two\r\n");
    // The file list.
    s.screen.snapshot();
    s.screen.paste(command_letters);
    s.screen.snapshot();
    // The quit dialog: a paste is no answer.
    s.screen.keys("q");
    s.screen.snapshot();
    s.screen.paste("y\r");
    s.screen.snapshot();
    s.screen.keys("n");
    // The viewer (Ins on README.TXT, the second entry).
    s.screen.key(key::down);
    s.screen.key(key::ins);
    s.screen.snapshot();
    s.screen.paste("\x1B" "hvZq");
    s.screen.snapshot();
    s.screen.key(key::esc);
    // The calculator.
    s.screen.keys("j");
    s.screen.snapshot();
    s.screen.paste("12+3=");
    s.screen.snapshot();
    s.screen.key(key::esc);
    s.screen.keys("q");
    s.screen.keys("y");
    EXPECT_EQ(s.run(), 0);

    auto shows = [&](size_t shot, const std::string& text) {
        std::string all;
        for (int r = 0; r < s.shot(shot).rows; ++r) all += s.shot(shot).row_text(r);
        return all.find(text) != std::string::npos;
    };
    EXPECT_TRUE(shows(2, "Quit KOZ ?"));
    EXPECT_TRUE(shows(4, "line two"));
    EXPECT_TRUE(shows(6, "Calculator"));
    for (size_t before : {0u, 2u, 4u, 6u}) {
        const Shown& a = s.shot(before);
        const Shown& b = s.shot(before + 1);
        EXPECT_EQ(a.cells, b.cells) << "snapshot " << before << "\n" << s.dump();
        EXPECT_EQ(a.cursor, b.cursor) << "snapshot " << before;
    }
    EXPECT_EQ(s.screen.suspended_output(), "");
    EXPECT_EQ(s.drives.dir.read("C/X"), "keep");
}

}  // namespace
}  // namespace koz::test
