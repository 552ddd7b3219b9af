/*
 * Keeps shell.cursor and shell.top valid against shell.last. The re-read and resize functions
 * first choose a cursor or top of their own and then pass both through set_position, while
 * bring_onto_page writes top alone.
 */
#include "filelist/position.h"

#include <algorithm>

#include "state/state.h"

namespace koz {

namespace {

// A size below 1 counts as 1; otherwise the lower bound in top_showing could exceed the upper one,
// which std::clamp does not allow.
int page_size() { return std::max(shell.page_size, 1); }

// The tops that show the cursor, narrowed to the one nearest to top.
int top_showing(int index, int top)
{
    // With a page of 10, index 25 allows tops 16 to 25: top 5 becomes 16, top 30 becomes 25.
    return std::clamp(top, std::max(index - page_size() + 1, 0), std::max(index, 0));
}

}  // namespace

bool set_position(int index, int top)
{
    const int old_top = shell.top;
    if (shell.last < 0) {
        shell.cursor = -1;  // an empty list has no current entry
        shell.top = 0;
    } else {
        shell.cursor = std::clamp(index, 0, shell.last);
        shell.top = top_showing(shell.cursor, top);
    }
    return shell.top != old_top;
}

bool set_cursor(int index) { return set_position(index, shell.top); }

bool bring_onto_page(int index)
{
    const int old_top = shell.top;
    shell.top = top_showing(index, shell.top);
    return shell.top != old_top;
}

void keep_position_after_reread()
{
    const int last = shell.last;
    if (shell.top > last) {
        shell.top = 0;
        shell.cursor = 0;
    }
    if (shell.cursor > last) {
        shell.cursor = last;
        shell.top = std::max(last - shell.page_size + 1, 0);
    }
    if (shell.cursor < 0 && last >= 0) shell.cursor = 0;
    if (shell.top < 0) shell.top = 0;
    set_position(shell.cursor, shell.top);
}

void fit_page_to_cursor()
{
    // With last 24 and a page of 10 this is 15, so top 20 falls back to 15.
    const int fullest = std::max(shell.last - page_size() + 1, 0);
    set_position(shell.cursor, std::min(shell.top, fullest));
}

}  // namespace koz
