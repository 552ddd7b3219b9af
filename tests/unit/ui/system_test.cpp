// Set-up, flushing, video switches and shell-out.
#include "toolkit_fixture.h"

namespace koz::ui::test {
namespace {

using SystemTest = ToolkitTest;

// Drives the toolkit as a whole over the memory display: taking and giving back the display,
// limiting frames, switching video modes and handing over to a shell. Drawing changes the composed
// screen, and flush sends it on, so the tests compare presents() and shown() before and after. All
// but the first rely on the fixture having called init.
TEST(Toolkit, a_display_that_cannot_be_taken_fails_init_with_its_text)
{
    struct Refusing : MemoryBackend {
        bool start() override { return false; }
        std::string error_text() const override { return "no terminal"; }
    } display;
    EXPECT_FALSE(init(display));
    EXPECT_FALSE(initialised());
    EXPECT_EQ(error_text(), "no terminal");
    // Nothing breaks without a display: drawing is kept, reading gives Esc.
    EXPECT_NE(window_open(0, 0, 5, 5, border_single, 7, 7), 0);
    // Esc comes back without a script or a display, so a loop that waits for Esc ends here too.
    EXPECT_EQ(key_wait(), key::esc);
    flush(true);
    shutdown();
    shutdown();
}

TEST_F(SystemTest, shutdown_gives_the_display_back_once_and_forgets_the_windows)
{
    window_open(0, 0, 5, 5, border_single, 7, 7);
    EXPECT_TRUE(display.started());
    shutdown();
    EXPECT_FALSE(display.started());
    EXPECT_EQ(window_active(), 0);
    // With the fixture's TearDown this makes three shutdowns for one init, so a repeated call must
    // do nothing.
    shutdown();
}

TEST_F(SystemTest, flush_sends_at_most_about_20_frames_a_second_unless_forced)
{
    window_open(0, 0, 24, 79, border_none, 7, 7);
    flush();
    // The count serves as a base, so frames sent earlier do not matter.
    int first = display.presents();
    print_at(0, 0, 7, "a");
    flush();  // no time has passed
    EXPECT_EQ(display.presents(), first);
    flush(true);
    EXPECT_EQ(display.presents(), first + 1);
    EXPECT_EQ(display.shown().at(0, 0).ch, 'a');
    // Twenty frames a second means one per 50 ms. key_wait consumes this wait and moves the clock
    // past that, so the unforced flush below sends 'b'.
    display.wait_ms(60);
    display.key(key::esc);
    key_wait();
    print_at(0, 0, 7, "b");
    flush();
    EXPECT_EQ(display.shown().at(0, 0).ch, 'b');
}

TEST_F(SystemTest, key_wait_presents_only_what_changed)
{
    display.keys("ab");
    key_wait();
    int after_first = display.presents();
    key_wait();  // nothing drawn in between
    EXPECT_EQ(display.presents(), after_first);
}

TEST_F(SystemTest, monochrome_adapter_and_screen_lines_follow_the_display)
{
    set_monochrome(true);
    flush(true);
    EXPECT_TRUE(monochrome());
    EXPECT_TRUE(display.shown().monochrome);
    EXPECT_EQ(adapter(), Adapter::other);
    EXPECT_FALSE(set_screen_lines(50));
    EXPECT_EQ(screen_rows(), 25);
    // Both the adapter and the line count ask the display again, so setting the flag changes the
    // answers without a new init.
    display.resizable = true;
    EXPECT_EQ(adapter(), Adapter::vga);
    EXPECT_TRUE(set_screen_lines(50));
    EXPECT_EQ(screen_rows(), 50);
    beep();
    beep();
    EXPECT_EQ(display.bells, 2);
}

TEST_F(SystemTest, shell_out_hands_the_display_over_and_redraws_everything_after)
{
    window_open(0, 0, 24, 79, border_none, 0x17, 0x17);
    print_at(3, 3, 0x17, "kept");
    // The key is queued before the hand-over because shell_out_read_key takes it from the same
    // script.
    display.key(key::of_char('k'));
    shell_out_begin(true);
    EXPECT_TRUE(display.suspended());
    shell_out_write("\r\n** Press any key **");
    EXPECT_EQ(shell_out_read_key(), key::of_char('k'));
    const int before = display.presents();
    shell_out_end();
    EXPECT_FALSE(display.suspended());
    EXPECT_EQ(display.suspended_output(), "\r\n** Press any key **");
    // Nothing is sent on taking the display back: the next frame, of the
    // screen that follows, is sent whole, once.
    EXPECT_EQ(display.presents(), before);
    print_at(4, 3, 0x17, "after");
    flush(true);
    EXPECT_EQ(display.presents(), before + 1);
    EXPECT_TRUE(display.last_present_was_whole());
    EXPECT_EQ(display.shown().text(3, 3, 4), "kept");
    EXPECT_EQ(display.shown().text(4, 3, 5), "after");
    print_at(4, 3, 0x17, "AFTER");
    flush(true);
    EXPECT_FALSE(display.last_present_was_whole());
    // The whole frame became the new base for comparison, so only the five letters that differ are
    // sent.
    EXPECT_EQ(display.changed_cells(), 5);
}

}  // namespace
}  // namespace koz::ui::test
