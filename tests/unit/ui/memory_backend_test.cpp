// The memory display's script: events, waits, calls, snapshots and its end.
#include <gtest/gtest.h>

#include "ui/keys.h"
#include "ui/memory/memory_backend.h"

namespace koz::ui::test {
namespace {

// Plays scripts on a MemoryBackend directly, with no toolkit between. A test queues keys, waits,
// calls or a new size, then consumes them through read_event or suspended_read_key and checks the
// events, the clock, the size or the frames kept. Queued entries take effect in order, when a read
// reaches them, so each check holds only at its place between the reads.
TEST(MemoryBackend, waits_pass_in_slices_of_the_read_timeout_before_the_next_event)
{
    MemoryBackend display(25, 80);
    display.wait_ms(120);
    display.key(key::esc);
    EXPECT_EQ(display.read_event(50).kind, Event::Kind::none);
    EXPECT_EQ(display.now_ms(), 50u);
    EXPECT_EQ(display.read_event(0).kind, Event::Kind::none);  // a poll lets no time pass
    EXPECT_EQ(display.read_event(50).kind, Event::Kind::none);
    // Of the 120 ms, two reads have used 100; this one finds 20 left and stops there, so the clock
    // shows 120 and not 150, and the key needs one more read.
    EXPECT_EQ(display.read_event(50).kind, Event::Kind::none);
    EXPECT_EQ(display.now_ms(), 120u);
    Event e = display.read_event(50);
    EXPECT_EQ(e.kind, Event::Kind::key);
    EXPECT_EQ(e.code, key::esc);
    // With the script used up, a read with a timeout throws instead of waiting for good, while a
    // poll still answers none.
    EXPECT_THROW(display.read_event(50), MemoryBackend::ScriptEnd);
    EXPECT_EQ(display.read_event(0).kind, Event::Kind::none);
}

TEST(MemoryBackend, calls_and_snapshots_run_when_the_script_reaches_them)
{
    MemoryBackend display(2, 3);
    int called = 0;
    display.call([&] { ++called; });
    display.snapshot();
    display.keys("a");
    Cell cells[6];
    // Cells lie row after row: index 4 is 1 * 3 + 1, so row 1, column 1.
    cells[4] = {'x', 0x1F};
    Frame frame;
    frame.cells = cells;
    frame.rows = 2;
    frame.cols = 3;
    frame.all = true;
    frame.cursor = {true, 1, 2};
    // The snapshot was queued earlier but is taken during read_event, so it holds this frame.
    display.present(frame);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(display.read_event(50).code, key::of_char('a'));
    EXPECT_EQ(called, 1);
    ASSERT_EQ(display.snapshots().size(), 1u);
    EXPECT_EQ(display.snapshots()[0].row_text(1), " x ");
    EXPECT_EQ(display.snapshots()[0].at(1, 1).attr, 0x1F);
    EXPECT_EQ(display.presents(), 1);
}

TEST(MemoryBackend, polls_take_type_ahead_only_when_asked)
{
    MemoryBackend display;
    display.keys("ab");
    display.wait_ms(10);
    display.keys("c");
    EXPECT_EQ(display.read_event(0).kind, Event::Kind::none);
    display.polls_read_script = true;
    EXPECT_EQ(display.read_event(0).code, key::of_char('a'));
    EXPECT_EQ(display.read_event(0).code, key::of_char('b'));
    EXPECT_EQ(display.read_event(0).kind, Event::Kind::none);  // stops at the wait
    // This read uses up the 10 ms wait that stopped the poll, which puts 'c' at the front.
    EXPECT_EQ(display.read_event(50).kind, Event::Kind::none);
    EXPECT_EQ(display.read_event(0).code, key::of_char('c'));
}

TEST(MemoryBackend, a_scripted_resize_changes_the_size_when_reached)
{
    MemoryBackend display(25, 80);
    display.resize(50, 132);
    EXPECT_EQ(display.rows(), 25);
    EXPECT_EQ(display.read_event(50).kind, Event::Kind::resize);
    EXPECT_EQ(display.rows(), 50);
    EXPECT_EQ(display.cols(), 132);
    EXPECT_FALSE(display.request_size(43, 80));
    // The flag governs request_size only; the scripted resize above went through without it.
    display.resizable = true;
    EXPECT_TRUE(display.request_size(43, 80));
    EXPECT_EQ(display.rows(), 43);
}

TEST(MemoryBackend, while_suspended_a_key_or_button_press_is_read_and_output_kept)
{
    MemoryBackend display;
    display.move_to(1, 1);
    display.wait_ms(500);
    display.mouse(key::mouse_left_release, 1, 1);
    display.right_click(2, 2);
    display.keys("k");
    display.suspend(true);
    EXPECT_TRUE(display.suspended());
    display.suspended_write("\r\n** Press any key **");
    // The move, the 500 ms wait and the button release are passed over, but the wait still counts
    // on the clock.
    EXPECT_EQ(display.suspended_read_key(), key::mouse_right_press);
    EXPECT_EQ(display.now_ms(), 500u);
    EXPECT_EQ(display.suspended_read_key(), key::of_char('k'));
    EXPECT_EQ(display.suspended_output(), "\r\n** Press any key **");
    EXPECT_THROW(display.suspended_read_key(), MemoryBackend::ScriptEnd);
    display.resume();
    EXPECT_FALSE(display.suspended());
}

}  // namespace
}  // namespace koz::ui::test
