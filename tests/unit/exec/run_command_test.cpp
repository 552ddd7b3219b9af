// run_command on the memory display with a real or a recording interpreter.
#include <gtest/gtest.h>

#include <string>

#include "dos/drives.h"
#include "exec/run_command.h"
#include "exec_fixture.h"
#include "ui/keys.h"

namespace koz::test {
namespace {

// Runs command lines through run_command and compares three things afterwards: files the commands
// left on a temporary drive, text printed while the display was suspended, and the screen and
// shell state put back at the end. The fixture starts the toolkit after the base set-up, and a
// test then picks a real shell or one that writes its arguments to the file "calls". Keys and
// callbacks are queued on the display before run_command is called, because it reads them itself
// when it waits.
class RunCommand : public ExecTest {
protected:
    void SetUp() override
    {
        ExecTest::SetUp();
        start_toolkit();
    }
};

TEST_F(RunCommand, segments_run_in_order_in_the_current_directory_then_the_program_pauses)
{
    use_real_shell();
    drives.dir.mkdir("C/WORK");
    ASSERT_EQ(dos::change_directory("C:\\WORK"), dos::Error::none);
    shell.current_dir = "C:\\WORK";
    shell.panel_page = PanelPage::status;
    ui::mouse_move(3, 7);
    PanelPage page_while_running = PanelPage::status;
    // These two are filled in by a callback queued ahead of the key, so they show the state at the
    // moment the pause starts reading input, before 'x' ends it.
    bool suspended_at_pause = false;
    display.call([&] {
        page_while_running = shell.panel_page;
        suspended_at_pause = display.suspended();
    });
    display.key(ui::key::of_char('x'));

    run_command("echo one > log^echo two >> log ", {.clear_screen = true, .pause = true, .swap = true});

    EXPECT_EQ(drives.dir.read("C/WORK/log"), "one\ntwo\n");
    const std::string& out = display.suspended_output();
    ASSERT_GE(out.size(), 21u);
    // The prompt with its leading line break is 21 characters and must be the last thing printed.
    // The key that answered it must also be gone, which the key_ready check below proves.
    EXPECT_EQ(out.substr(out.size() - 21), "\r\n** Press any key **");
    EXPECT_TRUE(suspended_at_pause);
    EXPECT_EQ(page_while_running, PanelPage::letter_keys);
    EXPECT_EQ(shell.panel_page, PanelPage::status);
    EXPECT_FALSE(display.suspended());
    EXPECT_FALSE(ui::key_ready());
    EXPECT_FALSE(ui::cursor_visible());
    EXPECT_EQ(ui::mouse_position().row, 3);
    EXPECT_EQ(ui::mouse_position().col, 7);
}

TEST_F(RunCommand, a_trailing_caret_returns_without_the_pause)
{
    use_real_shell();
    run_command("echo one > log^", {.clear_screen = true, .pause = true, .swap = true});
    EXPECT_EQ(drives.dir.read("C/log"), "one\n");
    EXPECT_EQ(display.suspended_output().find("Press any key"), std::string::npos);
}

TEST_F(RunCommand, only_carets_separate_and_blank_segments_run_nothing)
{
    const std::string calls = use_recording_interpreter();
    // Blanks around a segment and the leading "/-" are dropped, while ~ reaches the interpreter
    // unexpanded. The empty and blank pieces between the carets make no call, so five carets'
    // worth of text gives two calls.
    run_command("  /-  ls ~ one^^  ^cd ~/x^", {.clear_screen = true, .pause = true, .swap = true});
    EXPECT_EQ(drives.dir.read("calls"), "-c|--|ls ~ one|\n-c|--|cd ~/x|\n");
}

TEST_F(RunCommand, a_name_that_cannot_be_quoted_where_it_stands_runs_nothing_and_says_so)
{
    const std::string calls = use_recording_interpreter();
    MacroContext context;
    context.host_name = "a;b";
    context.current_dir = "C:\\";
    std::string seen;
    // The message has to be read while it is still up, so the callback goes in the queue before
    // the Enter that dismisses it.
    display.call([&] { seen = row_text(11) + row_text(12) + row_text(13); });
    display.key(ui::key::enter);
    run_command("echo one^echo ${x:-<F2>}", {.clear_screen = true, .pause = true}, CommandNames{&context, std::nullopt});
    // Even "echo one" in front must not run: the names are settled for the whole line before the
    // first segment starts.
    EXPECT_FALSE(drives.dir.exists("calls"));
    EXPECT_NE(seen.find(unquotable_name_text), std::string::npos) << seen;
    EXPECT_FALSE(display.suspended());

    context.host_name = "plain.txt";
    run_command("echo one^echo ${x:-<F2>}", {}, CommandNames{&context, std::nullopt});
    EXPECT_EQ(drives.dir.read("calls"), "-c|--|echo one|\n-c|--|echo ${x:-plain.txt}|\n");
}

TEST_F(RunCommand, the_main_window_is_cleared_only_when_asked)
{
    use_recording_interpreter();
    ui::print_at(0, 0, config.color_files, "title");
    ui::print_at(5, 0, config.color_files, "entry line");
    run_command("x", {});
    EXPECT_EQ(row_text(0, 0, 5), "     ");
    EXPECT_EQ(row_text(5, 0, 10), "entry line");
    run_command("x", {.clear_screen = true});
    EXPECT_EQ(row_text(5, 0, 10), "          ");
}

TEST_F(RunCommand, the_two_rows_above_the_output_are_blank_across_a_wide_screen)
{
    use_recording_interpreter();
    ui::shutdown();
    // Columns 80 to 131 are the 52 that an 80-column clear would miss.
    ui::MemoryBackend wide(25, 132);
    ASSERT_TRUE(ui::init(wide));
    shell.main_window = ui::window_open(0, 0, 24, 131, ui::border_none, config.color_files, config.color_files);
    ui::print_at(0, 120, config.color_files, "*.TXT");
    ui::print_at(1, 100, config.color_files, "line");
    run_command("x", {});
    EXPECT_EQ(row_text(0, 80, 52), std::string(52, ' '));
    EXPECT_EQ(row_text(1, 80, 52), std::string(52, ' '));
    ui::shutdown();  // before wide goes
}

TEST_F(RunCommand, the_interactive_shell_says_how_to_return)
{
    const std::string calls = use_recording_interpreter();
    run_interactive_shell_screen();
    // No -c and no command text are recorded, unlike the calls made by run_command.
    EXPECT_EQ(drives.dir.read("calls"), "|\n");
    EXPECT_EQ(display.suspended_output(), "Type EXIT to return....\r\n");
    EXPECT_FALSE(display.suspended());
    EXPECT_FALSE(ui::cursor_visible());
}

}  // namespace
}  // namespace koz::test
