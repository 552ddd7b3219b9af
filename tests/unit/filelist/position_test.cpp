// The one rule that keeps cursor and top valid: every way of moving them, on
// a list of 100 entries with pages of 20, and on an empty list.
#include <gtest/gtest.h>

#include <functional>

#include "filelist/position.h"
#include "state/state.h"

namespace koz {
namespace {

// Runs each way of moving the cursor or the page from a given state of the global shell and
// compares the state it leaves. A case holds the state before, the change as a callable and the
// result wanted; the loop sets shell first and calls the change afterwards, so the callables need
// no arguments. The moved flag speaks of top alone, not of the cursor.
struct Case {
    const char* name;
    int last, cursor, top;         // before
    std::function<bool()> change;  // returns whether the page moved
    int want_cursor, want_top;
    bool moved;
};

TEST(Position, every_change_leaves_the_cursor_in_the_list_and_on_the_page)
{
    // These two functions give no result to compare, so the wrappers return false, and moved is
    // false in their cases even where top changes.
    const auto after_read = [] { keep_position_after_reread(); return false; };
    const auto after_resize = [] { fit_page_to_cursor(); return false; };
    // With 20 lines a page, showing entry 50 at the bottom needs top = 50 - 19 = 31. set_position
    // accepts top 90 although only ten entries follow, whereas fit_page_to_cursor pulls 90 back to
    // 99 - 19 = 80 to fill the page. An empty list is cursor -1 with top 0.
    const Case cases[] = {
        {"set_position keeps a valid place", 99, 0, 0, [] { return set_position(45, 30); }, 45, 30, true},
        {"a cursor past the end goes to the last entry", 99, 0, 0, [] { return set_position(500, 90); }, 99, 90, true},
        {"a cursor before the list goes to the first", 99, 5, 0, [] { return set_position(-3, 0); }, 0, 0, false},
        {"a top that hides the cursor is moved to show it", 99, 0, 0, [] { return set_position(50, 0); }, 50, 31, true},
        {"set_cursor below the page: the page moves by as little", 99, 19, 0, [] { return set_cursor(25); }, 25, 6, true},
        {"set_cursor above the page", 99, 40, 40, [] { return set_cursor(12); }, 12, 12, true},
        {"set_cursor on the page: the page stays", 99, 40, 35, [] { return set_cursor(50); }, 50, 35, false},
        {"bring_onto_page leaves the cursor", 99, 10, 0, [] { return bring_onto_page(70); }, 10, 51, true},
        {"an empty list has no cursor", -1, 7, 3, [] { return set_cursor(0); }, -1, 0, true},
        {"after a read: a page past the end starts again", 9, 50, 40, after_read, 0, 0, false},
        {"after a read: a cursor past the end goes to the last", 59, 70, 50, after_read, 59, 40, false},
        {"after a read: the page stays where it shows the cursor", 99, 55, 50, after_read, 55, 50, false},
        {"after a read of an empty list", -1, 3, 0, after_read, -1, 0, false},
        {"after a read: entries again after an empty list", 99, -1, 0, after_read, 0, 0, false},
        {"after a resize the page fills up to the end", 99, 95, 90, after_resize, 95, 80, false},
        {"after a resize the cursor shows", 99, 95, 10, after_resize, 95, 76, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shell.page_size = 20;
        shell.last = c.last;
        shell.cursor = c.cursor;
        shell.top = c.top;
        EXPECT_EQ(c.change(), c.moved);
        EXPECT_EQ(shell.cursor, c.want_cursor);
        EXPECT_EQ(shell.top, c.want_top);
    }
}

}  // namespace
}  // namespace koz
