// Pick lists and button rows: keys, first letters, the mouse, layout.
#include "ui/lists.h"

#include "toolkit_fixture.h"

namespace koz::ui::test {
namespace {

using std::vector;

// Shared helpers for the list tests. Each test queues its input on the display first and then
// calls pick_list, which blocks until something in that input ends it. Checks passed to
// display.call are queued in the same way and so run in the middle of the input, while the list is
// still on screen.
class ListsTest : public ToolkitTest {
protected:
    PickList list(vector<std::string> items)
    {
        PickList l;
        l.top = 3;
        l.left = 10;
        // The border takes rows 3 and 3 + n + 1, so entry i stands in row 4 + i; three entries
        // give a bottom of 7. The size has to be read before the items are moved away below.
        l.bottom = 3 + int(items.size()) + 1;
        l.right = 30;
        l.items = std::move(items);
        l.text_attr = 0x1F;
        l.bar_attr = 0x70;
        return l;
    }
    void type(const vector<uint16_t>& codes)
    {
        for (uint16_t c : codes) display.key(c);
    }
};

// The cast keeps characters above 7F from turning negative where char is signed.
uint16_t ch(char c) { return key::of_char(static_cast<unsigned char>(c)); }

TEST_F(ListsTest, pick_list_keys_move_the_bar_and_enter_or_esc_end_it)
{
    struct Case {
        vector<uint16_t> keys;
        int first;
        int expected;
    };
    // Results are 0-based indexes, and -1 means cancelled. The first case moves 0, 1, 2, 1. "
    // Delta" is found by D, so leading blanks do not count as its first letter.
    const Case cases[] = {
        {{key::down, key::down, key::up, key::enter}, 0, 1},
        {{key::up, key::enter}, 0, 0},            // stops at the top
        {{key::end, key::down, key::enter}, 0, 3},
        {{key::home, key::enter}, 2, 0},
        {{key::pgdn, key::enter}, 0, 3},
        {{key::pgup, key::keypad_enter}, 3, 0},
        {{key::wheel_down, key::wheel_down, key::enter}, 0, 2},
        {{ch('g'), key::enter}, 0, 2},            // first letter, case-insensitive
        {{ch('D'), key::enter}, 0, 3},
        {{ch('z'), key::enter}, 1, 1},            // no entry with it: the bar stays
        {{key::down, key::esc}, 0, -1},
        {{key::mouse_right_release}, 0, -1},
    };
    for (const Case& c : cases) {
        PickList l = list({"Alpha", "Beta", "gamma", "  Delta"});
        l.first = c.first;
        type(c.keys);
        EXPECT_EQ(pick_list(l), c.expected);
    }
}

TEST_F(ListsTest, first_letters_find_the_next_entry_wrapping)
{
    // From apple at 0, the first a goes to Avocado at 2, the second wraps round to 0, and the
    // third returns to 2. The search starts after the current entry, otherwise the bar would never
    // leave apple.
    type({ch('a'), ch('a'), ch('a'), key::enter});
    EXPECT_EQ(pick_list(list({"apple", "banana", "Avocado", "cherry"})), 2);
}

TEST_F(ListsTest, the_list_shows_its_bar_runs_its_hooks_and_restores_the_screen)
{
    std::vector<Cell> before = whole_screen();
    PickList l = list({"one", "two", "three"});
    l.first = 1;
    int opened = 0;
    WindowPosition at_close;
    // The hook's calls name no window, so the list's own window must already be the active one
    // when it runs.
    l.on_open = [&] {
        ++opened;
        window_shadow(0x08);
        window_title("[ Pick ]", TitlePos::left, 0x1E);
    };
    // Reads the position from inside the hook, which only works if the hook runs before the window
    // is closed.
    l.on_close = [&] { at_close = window_position(window_active()); };
    display.call([&] {
        const auto& s = display.shown();
        EXPECT_EQ(s.text(3, 11, 8), "[ Pick ]");
        EXPECT_EQ(s.text(5, 11, 5), "two  ");
        EXPECT_EQ(s.at(5, 11).attr, 0x70);
        EXPECT_EQ(s.at(5, 29).attr, 0x70);  // the bar spans the entry's width
        EXPECT_EQ(s.at(4, 11).attr, 0x1F);
        EXPECT_EQ(s.at(8, 25).attr, 0x08);  // the shadow
    });
    display.key(key::enter);
    EXPECT_EQ(pick_list(l), 1);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(at_close.top, 3);
    EXPECT_EQ(at_close.left, 10);
    // Compares every cell, so the area under the shadow, outside the window's frame, has to be
    // restored too.
    EXPECT_EQ(whole_screen(), before);
}

TEST_F(ListsTest, a_click_on_an_entry_chooses_it_and_clicks_elsewhere_do_nothing)
{
    display.click(20, 20);  // outside the list
    display.click(3, 15);   // on the border
    // Row 6 less the first inner row 4 gives index 2. Had either click before it chosen something
    // or cancelled, the result would differ.
    display.click(6, 12);   // entry 2 (inner rows start at 4)
    EXPECT_EQ(pick_list(list({"one", "two", "three", "four"})), 2);
    // A double-click's second click is not a double-click for whoever reads next.
    display.double_click(5, 12);
    // A fallback that ends the list with -1 if the click was not taken. In the expected run the
    // first click already returns 1, and the second one's press is what key_wait reads next.
    display.key(key::esc);
    EXPECT_EQ(pick_list(list({"one", "two", "three", "four"})), 1);
    EXPECT_EQ(key_wait(), key::mouse_left_press);
}

TEST_F(ListsTest, short_entries_stand_side_by_side_when_they_need_more_rows)
{
    PickList l;
    l.top = 1;
    l.left = 1;
    // 5 / 4 is 1, so the bottom is 4 and only rows 2 and 3 are inside. The inner width is 18 and
    // each entry takes 4 columns, its text with a blank on both sides, so four fit in a row and E:
    // starts the second.
    l.bottom = 1 + 5 / 4 + 2;
    l.right = 1 + 19;
    for (char d = 'A'; d <= 'E'; ++d) l.items.push_back(std::string(1, d) + ":");
    display.call([&] {
        EXPECT_EQ(display.shown().text(2, 2, 18), " A:  B:  C:  D:   ");
        EXPECT_EQ(display.shown().text(3, 2, 6), " E:   ");
    });
    // Down moves by a whole row of four, from 0 to 4, while left and right move by one entry.
    type({key::down, key::enter});
    EXPECT_EQ(pick_list(l), 4);
    type({key::right, key::right, key::left, key::enter});
    EXPECT_EQ(pick_list(l), 1);
    display.click(3, 3);
    EXPECT_EQ(pick_list(l), 4);
}

TEST_F(ListsTest, a_long_list_scrolls_to_keep_the_bar_shown)
{
    PickList l;
    l.top = 0;
    l.left = 0;
    l.bottom = 4;  // three rows shown
    l.right = 11;
    for (int i = 0; i < 10; ++i) l.items.push_back("entry " + std::to_string(i));
    // End puts the bar on entry 9, and the three rows show 7 to 9. Page Up goes back by three to
    // entry 6, which becomes the top row, so the click on row 2 hits entry 7.
    display.key(key::end);
    display.call([&] {
        EXPECT_EQ(display.shown().text(1, 1, 7), "entry 7");
        EXPECT_EQ(display.shown().text(3, 1, 7), "entry 9");
    });
    display.key(key::pgup);
    display.call([&] { EXPECT_EQ(display.shown().text(1, 1, 7), "entry 6"); });
    display.click(2, 3);
    EXPECT_EQ(pick_list(l), 7);
}

TEST_F(ListsTest, hot_keys_and_the_idle_hook_work_while_a_list_is_up)
{
    WindowPosition recorded;
    hotkey_install(key::mouse_left_press, [&] { recorded = window_position(window_active()); });
    // The hook only peeks, so the c stays queued and the Enter goes behind it: the list first
    // jumps to C: at index 2 and then accepts it. Were the Enter read first, the result would be
    // 0.
    set_idle_hook([] {
        uint16_t k = key_peek();
        if (k == ch('c') || k == ch('C')) key_push(key::enter);
    });
    display.mouse(key::mouse_left_press, 0, 0);
    display.keys("c");
    PickList l = list({"A:", "B:", "C:", "D:", "E:"});
    l.columns = 1;
    EXPECT_EQ(pick_list(l), 2);
    // The list's own corner shows that its window was the active one when the hot key ran.
    EXPECT_EQ(recorded.top, 3);
    EXPECT_EQ(recorded.left, 10);
}

TEST_F(ListsTest, an_empty_list_or_one_that_cannot_open_gives_minus_1)
{
    EXPECT_EQ(pick_list(list({})), -1);
    PickList l = list({"x"});
    // A bottom above the top makes the window impossible to open. The caller gets the same -1 as
    // for a cancelled list and cannot tell them apart.
    l.bottom = l.top - 1;
    EXPECT_EQ(pick_list(l), -1);
}

// A button row is drawn inside the active window, so one is opened before each test. Its inner
// area starts at screen row 6, column 21, and is 38 columns wide.
class ButtonRowTest : public ListsTest {
protected:
    void SetUp() override
    {
        ListsTest::SetUp();
        window_open(5, 20, 12, 59, border_single, 0x70, 0x70);  // the quit dialog's window
    }
    ButtonRow yes_no()
    {
        ButtonRow row;
        // Counted from 0 inside the window, so the labels stand on screen row 9 and their boxes
        // cover rows 8 to 10.
        row.row = 3;
        row.labels = {"Yes", "No"};
        row.initial = 1;
        row.attr = 0x70;
        row.hot_attr = 0x7E;
        return row;
    }
};

TEST_F(ButtonRowTest, buttons_are_boxed_centred_and_show_their_hot_letters)
{
    display.call([&] {
        const auto& s = display.shown();
        // Inner width 38, buttons 7 and 6 wide with a gap of 2: start at column 11.
        EXPECT_EQ(s.text(9, 32, 15), "\xB3 Yes \xB3  \xB3 No \xB3");
        EXPECT_EQ(s.text(8, 32, 7), "\xDA\xC4\xC4\xC4\xC4\xC4\xBF");
        EXPECT_EQ(s.text(10, 32, 7), "\xC0\xC4\xC4\xC4\xC4\xC4\xD9");
        EXPECT_EQ(s.at(9, 34).attr, 0x7E);  // Y
        EXPECT_EQ(s.at(9, 35).attr, 0x70);
        EXPECT_EQ(s.at(9, 42).attr, 0x7E);  // the highlighted button whole
        EXPECT_EQ(s.at(9, 44).attr, 0x7E);
    });
    display.key(key::enter);
    EXPECT_EQ(button_row(yes_no()), 1);
}

TEST_F(ButtonRowTest, keys_letters_and_clicks_choose_and_esc_or_the_right_button_cancel)
{
    struct Case {
        vector<uint16_t> keys;
        int expected;
    };
    // Each case starts on No, index 1. A hot letter chooses at once without Enter, while an
    // unknown letter such as q is ignored and leaves the row open for Esc.
    const Case cases[] = {
        {{key::left, key::enter}, 0},
        {{key::tab, key::enter}, 0},   // wraps
        {{key::shift_tab, key::shift_tab, key::enter}, 1},
        {{ch('y')}, 0},
        {{ch('N')}, 1},
        {{ch('q'), key::esc}, -1},
        {{key::mouse_right_release}, -1},
    };
    for (const Case& c : cases) {
        type(c.keys);
        EXPECT_EQ(button_row(yes_no()), c.expected);
    }
    display.click(10, 35);  // the box's bottom line of Yes
    EXPECT_EQ(button_row(yes_no()), 0);
    display.click(8, 40);  // the gap between the buttons
    // Proves that the click in the gap was ignored, since an accepted one would have ended the row
    // before this click was read.
    display.click(8, 43);  // the box's top line of No
    EXPECT_EQ(button_row(yes_no()), 1);
}

TEST_F(ButtonRowTest, a_right_press_cancels_and_its_release_does_not_reach_the_caller)
{
    // Queues both a press and a release. The release has to be consumed as well, because lists and
    // button rows treat a right release as cancel, and a leftover one would close whatever the
    // caller shows next.
    display.right_click(1, 1);
    display.key(ch('x'));
    EXPECT_EQ(button_row(yes_no()), -1);
    EXPECT_EQ(key_wait(), ch('x'));
}

}  // namespace
}  // namespace koz::ui::test
