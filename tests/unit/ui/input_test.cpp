// Reading keys: pushed keys, the idle hook, hot keys, mouse codes, resize,
// flushing, accept_letter, answering a message and dragging a window.
#include <unistd.h>

#include <functional>

#include "toolkit_fixture.h"
#include "ui/toolkit_state.h"

namespace koz::ui::test {
namespace {

using InputTest = ToolkitTest;
using std::vector;

// Scripts keys, mouse events, pauses and pastes on the in-memory display and reads them back
// through key_wait and the functions built on it. Codes pushed by the program come before the
// display's input. The idle hook runs inside the wait and may look at, drop or add codes before
// the caller gets one, and hot keys and window drags read part of the same script in waits of
// their own. Scripted pauses move the display's clock without real waiting. Polls leave the script
// alone unless polls_read_script is set, so tests of type-ahead turn it on.
TEST_F(InputTest, pushed_keys_come_before_display_input_in_the_order_pushed)
{
    display.keys("xy");
    key_push(key::f5);
    key_push_text("ab");
    EXPECT_EQ(read_all_keys(), (vector<uint16_t>{key::f5, 0x1E61, 0x3062, 0x2D78, 0x1579}));
}

TEST_F(InputTest, a_hook_that_pushes_enter_after_a_gives_a_then_enter_before_later_input)
{
    int calls = 0;
    set_idle_hook([&] {
        ++calls;
        // The hook sees 'a' while it waits to be returned. Enter is queued behind it but ahead of
        // the 'b', which is still on the display.
        if (key_peek() == key::of_char('a')) key_push(key::enter);
    });
    display.keys("ab");
    EXPECT_EQ(read_all_keys(), (vector<uint16_t>{key::of_char('a'), key::enter, key::of_char('b')}));
    // A lower bound: the hook runs at least once for each of the three codes read.
    EXPECT_GE(calls, 3);
}

TEST_F(InputTest, the_idle_hook_runs_again_only_for_an_event_or_the_wake_up_it_asked_for)
{
    struct Case {
        std::vector<int> requests;  // made at every call; the earliest counts
        uint64_t quiet_ms;          // before the key arrives
        int calls;                  // before the wait, each wake-up, after the key
        int waits;                  // reads that waited: the terminal's wake-ups
    };
    // A request of 250 ms over 1000 ms of quiet gives wake-ups at 250, 500, 750 and 1000: one call
    // before the wait, four for these and one after the key make 6, with 5 waits between them. A
    // request of 0 is raised to 1 ms, so 3 quiet ms give 1 + 3 + 1 = 5 calls.
    const Case cases[] = {
        {{}, 1000, 2, 1},              // no request: asleep until the key
        {{250}, 1000, 6, 5},
        {{400, 250, 600}, 1000, 6, 5},
        {{0}, 3, 5, 4},                // below 1 ms: 1 ms, never a busy poll
    };
    for (const Case& c : cases) {
        int calls = 0;
        set_idle_hook([&] {
            ++calls;
            for (int ms : c.requests) idle_wake_after_ms(ms);
        });
        // The display keeps counting through the rows, so the difference is what belongs to this
        // one.
        const int waits_before = display.waits();
        display.wait_ms(c.quiet_ms);
        display.key(key::esc);
        EXPECT_EQ(key_wait(), key::esc);
        EXPECT_EQ(calls, c.calls) << c.requests.size() << " requests, " << c.quiet_ms << " ms";
        EXPECT_EQ(display.waits() - waits_before, c.waits) << c.requests.size() << " requests, " << c.quiet_ms << " ms";
    }
    // An empty function removes the hook. The last one still refers to `calls` and `c`, which
    // ended with the loop, so it must not run again.
    set_idle_hook({});
    EXPECT_FALSE(idle_hook());
}

TEST_F(InputTest, pointer_motion_is_reported_only_while_something_wants_it)
{
    EXPECT_FALSE(display.pointer_motion);  // the graphic pointer needs only presses and drags
    // Wishes are counted: two calls with true and one with false leave motion reported.
    want_pointer_motion(true);
    want_pointer_motion(true);
    want_pointer_motion(false);
    EXPECT_TRUE(display.pointer_motion);
    EXPECT_TRUE(pointer_motion_reported());
    want_pointer_motion(false);
    EXPECT_FALSE(display.pointer_motion);
    // The count stops at zero. If it went to -1, the next true would only bring it back to 0 and
    // motion would stay off.
    want_pointer_motion(false);  // one false too many is not a debt
    want_pointer_motion(true);
    EXPECT_TRUE(display.pointer_motion);
    shutdown();

    MemoryBackend block_display;
    Options block;
    block.graphic_pointer = false;
    ASSERT_TRUE(init(block_display, block));
    EXPECT_TRUE(block_display.pointer_motion);  // the block pointer follows the mouse
    // The pair cancels out, yet motion stays on, because the block pointer needs it without being
    // asked.
    want_pointer_motion(true);
    want_pointer_motion(false);
    EXPECT_TRUE(block_display.pointer_motion);
    shutdown();  // before block_display goes
}

TEST_F(InputTest, a_hook_may_drop_the_waiting_code)
{
    set_idle_hook([] {
        // A click gives a press and a release. Dropping the press leaves the release for the
        // caller.
        if (key_peek() == key::mouse_left_press) key_drop();
    });
    display.click(3, 4);
    display.key(key::esc);
    EXPECT_EQ(read_all_keys(), (vector<uint16_t>{key::mouse_left_release, key::esc}));
}

TEST_F(InputTest, hot_keys_run_inside_the_wait_and_may_read_keys_themselves)
{
    vector<uint16_t> inside;
    // The function reads from the same script as the wait it interrupts, so what it takes is gone
    // for the caller: x goes out, the second Alt-Q and n stay inside, and z is the caller's next
    // key.
    hotkey_install(key::alt_q, [&] {
        // The quit dialog: its own key loop runs inside the caller's wait.
        inside.push_back(key_wait());
        inside.push_back(key_wait());
    });
    display.key(key::of_char('x'));
    display.key(key::alt_q);
    display.key(key::alt_q);  // inside its own function: an ordinary key
    display.key(key::of_char('n'));
    display.key(key::of_char('z'));
    EXPECT_EQ(read_all_keys(), (vector<uint16_t>{key::of_char('x'), key::of_char('z')}));
    EXPECT_EQ(inside, (vector<uint16_t>{key::alt_q, key::of_char('n')}));

    hotkey_remove(key::alt_q);
    // Once removed, the code is returned like an ordinary key.
    display.key(key::alt_q);
    EXPECT_EQ(key_wait(), key::alt_q);
}

TEST_F(InputTest, second_press_on_the_same_cell_within_400_ms_is_a_double_click)
{
    struct Case {
        uint16_t press;
        uint64_t gap_ms;
        int col2;
        uint16_t second;
    };
    // The second press counts as a double click if it is the same button on the same cell and soon
    // enough: 350 ms passes, 450 ms does not, and neither does column 6 after column 5.
    const Case cases[] = {
        {key::mouse_left_press, 0, 5, key::mouse_left_double},
        {key::mouse_left_press, 350, 5, key::mouse_left_double},
        {key::mouse_left_press, 450, 5, key::mouse_left_press},
        {key::mouse_left_press, 100, 6, key::mouse_left_press},
        {key::mouse_right_press, 100, 5, key::mouse_right_double},
        {key::mouse_middle_press, 100, 5, key::mouse_middle_double},
    };
    for (const Case& c : cases) {
        display.wait_ms(1000);  // far from the case before
        display.mouse(c.press, 2, 5);
        display.wait_ms(c.gap_ms);
        display.mouse(c.press, 2, c.col2);
        EXPECT_EQ(key_wait(), c.press);
        EXPECT_EQ(key_wait(), c.second) << c.gap_ms << " " << c.col2;
    }
    // A third quick press starts a new click.
    display.wait_ms(1000);
    // The double click uses up the first press, so the third press reports as a plain one although
    // it comes at once on the same cell.
    display.double_click(1, 1);
    display.mouse(key::mouse_left_press, 1, 1);
    EXPECT_EQ(read_all_keys(), (vector<uint16_t>{key::mouse_left_press, key::mouse_left_release,
                                                 key::mouse_left_double, key::mouse_left_release,
                                                 key::mouse_left_press}));
}

TEST_F(InputTest, the_mouse_position_and_left_button_follow_the_events)
{
    // Moves update the position but give no code, so the first code returned is the press.
    display.move_to(7, 9);
    display.mouse(key::mouse_left_press, 3, 4);
    display.call([] {
        EXPECT_TRUE(mouse_left_held());
    });
    display.move_to(10, 11);
    display.mouse(key::mouse_left_release, 10, 11);
    EXPECT_EQ(key_wait(), key::mouse_left_press);
    // The later move to row 10 is not read yet: the position belongs to the code just returned,
    // not to the end of the script.
    EXPECT_EQ(mouse_position().row, 3);
    EXPECT_EQ(key_wait(), key::mouse_left_release);  // moves are not returned
    EXPECT_FALSE(mouse_left_held());
    EXPECT_EQ(mouse_position().col, 11);
}

// Whatever position a display reports, nothing behind the toolkit sees one
// outside the screen: presses, releases, moves, the wheel, a drag, the
// program's own move, and a screen that became smaller.
TEST_F(InputTest, every_mouse_position_is_on_the_screen)
{
    struct Case {
        Event event;
        int row, col;
    };
    // Rows are held to 0 to 24 and columns to 0 to 79, so 30 becomes 24 and -7 becomes 0. The
    // smallest int is written as a subtraction because 2147483648 does not fit an int literal.
    const Case cases[] = {
        {{Event::Kind::mouse, key::mouse_left_press, 99999999, 99999999}, 24, 79},
        {{Event::Kind::mouse, key::mouse_left_release, -3, -7}, 0, 0},
        {{Event::Kind::mouse_move, 0, 30, 5}, 24, 5},
        {{Event::Kind::mouse, key::wheel_down, 10, 80}, 10, 79},
        {{Event::Kind::mouse, key::mouse_right_press, 24, 79}, 24, 79},
        {{Event::Kind::mouse, key::mouse_right_release, 2147483647, -2147483647 - 1}, 24, 0},
    };
    for (const Case& c : cases) {
        if (c.event.kind == Event::Kind::mouse_move) display.move_to(c.event.row, c.event.col);
        else display.mouse(c.event.code, c.event.row, c.event.col);
        // A move returns no code of its own. Esc marks the end of the row, and reading up to it
        // makes sure the event was handled.
        display.key(key::esc);
        while (key_wait() != key::esc) {
        }
        EXPECT_EQ(mouse_position().row, c.row) << c.event.row;
        EXPECT_EQ(mouse_position().col, c.col) << c.event.col;
    }
    mouse_move(-1, 500);
    EXPECT_EQ(mouse_position().row, 0);
    EXPECT_EQ(mouse_position().col, 79);
    mouse_move(20, 70);
    // The pointer stood at row 20, column 70. On a screen of 10 by 40 it is pulled to the last
    // cell, 9 and 39.
    display.resize(10, 40);
    EXPECT_EQ(key_wait(), key_resize);
    EXPECT_EQ(mouse_position().row, 9);
    EXPECT_EQ(mouse_position().col, 39);
    // Dragged past the screen's edge: the window stays on it.
    WindowHandle dialog = window_open(2, 2, 5, 20, border_single, 0x70, 0x70);
    display.mouse(key::mouse_left_press, 2, 5);
    // The window is 19 columns wide and was gripped 3 columns from its left edge. The pointer is
    // held at column 39, which would put the left edge at 36 and the right one at 54; the window
    // stops with its right edge at 39 instead.
    display.move_to(-50, 100000);
    display.mouse(key::mouse_left_release, -50, 100000);
    ASSERT_EQ(key_wait(), key::mouse_left_press);
    // The press has to be read first; the drag itself then takes the moves and the release.
    window_drag(dialog);
    EXPECT_EQ(window_position(dialog).top, 0);
    EXPECT_EQ(window_position(dialog).right, 39);
}

// What comes while the left button is held after a double-click waits its
// turn: keys in order, a release already read is found in the queue.
TEST_F(InputTest, waiting_for_the_left_release_keeps_the_keys_typed_meanwhile)
{
    display.mouse(key::mouse_left_press, 3, 3);
    display.keys("ab");
    display.move_to(4, 4);
    display.key(key::f5);
    display.mouse(key::mouse_left_release, 4, 4);
    display.keys("c");
    ASSERT_EQ(key_wait(), key::mouse_left_press);
    // Reads ahead to the release, takes that one code out and keeps a, b and F5 in their order.
    // The c behind it has not been touched.
    wait_for_left_release();
    EXPECT_FALSE(mouse_left_held());
    EXPECT_EQ(mouse_position().col, 4);
    EXPECT_EQ(read_all_keys(), (vector<uint16_t>{key::of_char('a'), key::of_char('b'), key::f5, key::of_char('c')}));

    // The release already waiting behind a key.
    key_push(key::of_char('x'));
    // This release sits in the program's own queue and not on the display. It must be found there
    // and removed, with x and y kept around it.
    key_push(key::mouse_left_release);
    key_push(key::of_char('y'));
    wait_for_left_release();
    EXPECT_EQ(read_all_keys(), (vector<uint16_t>{key::of_char('x'), key::of_char('y')}));
    // No button held and none waiting: nothing to wait for.
    wait_for_left_release();
}

TEST_F(InputTest, a_resize_recomposes_at_the_new_size_and_is_returned)
{
    window_open(0, 0, 24, 79, border_single, 0x17, 0x17);
    display.resize(30, 100);
    EXPECT_EQ(key_wait(), key_resize);
    EXPECT_EQ(screen_rows(), 30);
    EXPECT_EQ(screen_cols(), 100);
    // The window keeps its size of 25 by 80 on the larger screen: its lower right corner is still
    // at row 24, column 79, and the cells beyond are blank.
    EXPECT_EQ(char_at(24, 79), 0xD9);
    EXPECT_EQ(char_at(29, 99), ' ');
    display.key(key::esc);
    EXPECT_EQ(key_wait(), key::esc);
    EXPECT_EQ(display.shown().rows, 30);
    EXPECT_EQ(display.shown().cols, 100);
}

TEST_F(InputTest, key_flush_drops_pushed_keys_and_type_ahead_up_to_the_next_wait)
{
    // Without this the flush could not see the typed letters and would drop only the pushed Enter.
    display.polls_read_script = true;
    key_push(key::enter);
    display.keys("abc");
    // The pause separates what has been typed by now from what comes later: the flush takes a, b
    // and c and stops here, so d is still read.
    display.wait_ms(100);
    display.keys("d");
    EXPECT_TRUE(key_ready());
    key_flush();
    EXPECT_EQ(key_wait(), key::of_char('d'));
}

TEST_F(InputTest, a_paste_is_no_key_to_a_wait_outside_a_form_and_leaves_with_flushes_and_drops)
{
    display.keys("a");
    display.paste("rm -rf x\r\n");
    display.keys("b");
    // The paste between the two keys gives no code at all, not even an Enter for its line end.
    EXPECT_EQ(read_all_keys(), (vector<uint16_t>{0x1E61, 0x3062}));

    // A hook that drops the waiting paste takes its text with it.
    display.polls_read_script = true;
    display.paste("one");
    display.keys("c");
    set_idle_hook([] {
        // In the hook a waiting paste shows as the single code key_paste, so one drop is enough to
        // remove it.
        if (key_peek() == key_paste) key_drop();
    });
    EXPECT_EQ(read_all_keys(), (vector<uint16_t>{0x2E63}));
    set_idle_hook({});
    display.paste("two");
    display.keys("d");
    EXPECT_TRUE(key_ready());  // the paste waits as a code
    key_flush();
    // The code and the text of a paste are kept apart. The queue of texts is checked directly
    // because a text left behind would not show among the keys read below.
    EXPECT_TRUE(detail::state().pastes.empty());
    EXPECT_EQ(read_all_keys(), (vector<uint16_t>{}));
}

TEST_F(InputTest, polls_do_not_take_the_scripted_keys_by_default)
{
    display.keys("a");
    EXPECT_FALSE(key_ready());
    // The flush polls too, so it does not reach the scripted 'a' and the wait below still gets it.
    key_flush();
    EXPECT_EQ(key_wait(), key::of_char('a'));
}

TEST_F(InputTest, accept_letter_takes_only_its_letters_enter_and_esc)
{
    struct Case {
        vector<uint16_t> keys;
        char enter_letter;
        char expected;
    };
    // Other keys are passed over: x is ignored and y answers. A letter comes back in the case
    // typed. Enter gives enter_letter, but with 0 there it is ignored and the wait goes on to y.
    // Esc and the right button's release give 0.
    const Case cases[] = {
        {{key::of_char('x'), key::of_char('y')}, 'n', 'y'},
        {{key::of_char('Y')}, 'n', 'Y'},
        {{key::enter}, 'n', 'n'},
        {{key::enter, key::of_char('y')}, 0, 'y'},
        {{key::of_char('q'), key::esc}, 'n', 0},
        {{key::mouse_right_release}, 'n', 0},
    };
    for (const Case& c : cases) {
        for (uint16_t k : c.keys) display.key(k);
        EXPECT_EQ(accept_letter("yYnN", c.enter_letter), c.expected);
    }
}

TEST_F(InputTest, a_message_is_answered_by_a_key_or_a_button_coming_up_not_by_a_press_or_a_resize)
{
    // This press must not answer, or its own release would be left over to answer the next
    // message.
    display.mouse(key::mouse_right_press, 3, 3);
    display.mouse(key::wheel_down, 3, 3);
    display.resize(30, 90);
    display.mouse(key::mouse_right_release, 3, 3);
    display.key(key::of_char('x'));
    EXPECT_EQ(wait_for_any_key(), key::mouse_right_release);
    // The first answer took nothing beyond the release, so x is there for the next message.
    EXPECT_EQ(wait_for_any_key(), key::of_char('x'));
}

TEST_F(InputTest, dragging_by_the_top_border_moves_the_window_until_the_release)
{
    WindowHandle main_window = window_open(0, 0, 24, 79, border_none, 0x17, 0x17);
    WindowHandle dialog = window_open(5, 10, 12, 49, border_single, 0x70, 0x70);
    window_title("Quit", TitlePos::left, 0x70);
    // The hook starts the drag before the waiting caller sees the press. It does so for a press on
    // the top row of the active window, within its columns, and leaves the main window where it
    // is.
    set_idle_hook([&] {
        WindowPosition p = window_position(window_active());
        MousePosition m = mouse_position();
        if (window_active() != main_window && key_peek() == key::mouse_left_press && m.row == p.top &&
            m.col >= p.left && m.col <= p.right) {
            // The press is dropped before the drag starts reading, so it does not reach the caller
            // as a click.
            key_drop();
            window_drag(window_active());
        }
    });
    display.mouse(key::mouse_left_press, 5, 20);
    display.move_to(6, 22);
    display.move_to(9, 30);
    display.mouse(key::mouse_left_release, 9, 30);
    display.key(key::esc);
    EXPECT_EQ(key_wait(), key::esc);  // the press and the release were the drag's
    // From the press at 5, 20 to the release at 9, 30 the pointer goes 4 rows down and 10 columns
    // right, and so do the edges: 5 to 9, 10 to 20, 12 to 16, 49 to 59.
    WindowPosition p = window_position(dialog);
    EXPECT_EQ(p.top, 9);
    EXPECT_EQ(p.left, 20);
    EXPECT_EQ(p.bottom, 16);
    EXPECT_EQ(p.right, 59);
    EXPECT_EQ(display.shown().at(9, 21).ch, 'Q');
    EXPECT_EQ(display.shown().at(5, 10).attr, 0x17);  // the old place shows the main window again
}

TEST_F(InputTest, the_clock_texts_come_from_the_display_clock)
{
    display.wall_clock_start = 1700000000;  // 2023-11-14 22:13:20 UTC
    EXPECT_EQ(clock_date_text(), "14-11-2023");
    EXPECT_EQ(clock_time_text(), "22:13:20");
    EXPECT_EQ(clock_ms_to_next_second(), 1000);
    // The pause is 61 full seconds and 300 ms: the time moves from 22:13:20 to 22:14:21, with 700
    // ms left to the next second.
    display.wait_ms(61300);
    display.key(key::esc);
    // The scripted pause passes while a wait reads it, so the clock stands still until this call.
    key_wait();
    EXPECT_EQ(clock_time_text(), "22:14:21");
    EXPECT_EQ(clock_ms_to_next_second(), 700);
}

}  // namespace
}  // namespace koz::ui::test

namespace koz::ui::test {
namespace {

TEST_F(InputTest, a_stop_key_behind_other_type_ahead_is_found_and_the_rest_stays_in_order)
{
    struct Case {
        const char* name;
        std::function<void(MemoryBackend&)> typed;
        bool stops;
        std::vector<uint16_t> left;  // what key_wait gives afterwards
    };
    // The stop key is taken out wherever it stands in the queue, for the right button both its
    // press and its release, while a and b stay for key_wait in the order typed.
    const Case cases[] = {
        {"nothing typed", [](MemoryBackend&) {}, false, {}},
        {"other keys only", [](MemoryBackend& d) { d.keys("ab"); }, false, {0x1E61, 0x3062}},
        {"Esc behind a key", [](MemoryBackend& d) {
             d.keys("a");
             d.key(key::esc);
             d.keys("b");
         },
         true, {0x1E61, 0x3062}},
        {"the right button, its release not passed on", [](MemoryBackend& d) {
             d.keys("a");
             d.right_click(3, 4);
             d.keys("b");
         },
         true, {0x1E61, 0x3062}},
        {"a left click is no stop", [](MemoryBackend& d) { d.click(3, 4); }, false,
         {key::mouse_left_press, key::mouse_left_release}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The toolket is bound to one display at a time, so the current one is let go before a
        // row's own display is used. The shutdown at the end of the row comes before typed_on is
        // destroyed.
        shutdown();
        MemoryBackend typed_on(25, 80);
        typed_on.polls_read_script = true;  // typed while the work runs
        ASSERT_TRUE(init(typed_on));
        c.typed(typed_on);
        StopKeys stop;
        EXPECT_EQ(stop.pressed(), c.stops);
        // Esc is gone from the queue after the first call, so this answer comes from what the
        // object remembers.
        EXPECT_EQ(stop.pressed(), c.stops);  // once pressed, it stays so
        EXPECT_EQ(read_all_keys(), c.left);
        shutdown();
    }
    // Puts the fixture's own display back, as it was before the first row.
    ASSERT_TRUE(init(display));
}

// Looking at the keys costs time in a long loop, so pressed() polls at its first call and then
// again after a short interval, answering from what it knows in between.
TEST_F(InputTest, long_work_looks_at_the_keys_at_once_then_every_few_milliseconds)
{
    display.polls_read_script = true;
    StopKeys stop;
    EXPECT_FALSE(stop.pressed());  // the first look finds nothing
    display.key(key::esc);
    // Esc is already waiting here, so false means that no poll was made.
    EXPECT_FALSE(stop.pressed());  // too soon for another look
    // Real time has to pass here, and 10 ms is longer than the interval between two looks.
    usleep(10000);
    EXPECT_TRUE(stop.pressed());
}

}  // namespace
}  // namespace koz::ui::test
