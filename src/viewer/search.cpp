// Search (Z) and get next (O): the text is looked for from the next search
// start; the view goes to the line that holds the match, which is shown
// highlighted. Esc stops a long search where the view was before it.
#include "viewer/search.h"

#include <algorithm>

#include "ui/keys.h"
#include "viewer/viewer_state.h"

namespace koz::viewer {
namespace {

constexpr uint8_t lf = 0x0A;
constexpr uint8_t cr = 0x0D;

// Just after the nearest CR or LF before offset, or 0 (or as far back as a
// line start is looked for).
int64_t line_start_of(ViewerState& v, int64_t offset)
{
    const int64_t floor = std::max<int64_t>(0, offset - longest_line_looked_for);
    BackReader reader;
    for (int64_t at = offset - 1; at >= floor; --at) {
        uint8_t b = 0;
        if (!byte_at(v, reader, at, b)) return floor;
        if (b == cr || b == lf) return at + 1;
    }
    return floor;
}

// The status line shows the offset being searched; Esc (or the right
// button) stops the search.
bool show_progress(ViewerState& v, int64_t offset, ui::StopKeys& stop)
{
    v.top_offset = offset;
    draw_status_line(v);
    ui::flush();
    return !stop.pressed();
}

}  // namespace

void search(ViewerState& v)
{
    ask_search_text(v);
    get_next(v);
}

void get_next(ViewerState& v)
{
    v.form_merge_mode = false;
    if (v.search_text.empty()) ask_search_text(v);
    v.search_text = upper_case(v.search_text);
    const int64_t before_top = v.top_offset;
    const int before_offset = v.horizontal_offset;
    v.horizontal_offset = 0;
    if (v.top_offset < v.next_search_start) v.top_offset = v.next_search_start;

    int64_t match = 0;
    ui::StopKeys stop;
    const SearchEnd end = find_text(*v.file, v.top_offset, v.search_text, match,
                                    [&v, &stop](int64_t offset) { return show_progress(v, offset, stop); });
    if (end == SearchEnd::stopped) {
        v.top_offset = before_top;
        v.horizontal_offset = before_offset;
        return;
    }
    const bool found = end == SearchEnd::found;
    v.top_offset = found ? match : 0;
    if (found) {
        v.match_highlight = true;
        ui::beep();  // the DOS viewer's tone (divisor 500, one tick): the terminal's bell
    }
    v.next_search_start = v.top_offset + 1;
    if (found && !v.fixed_mode && v.record_length == 0) v.top_offset = line_start_of(v, match);
    redisplay(v);
    // The status line shows the match + 1 (or 1): where get next goes on.
    v.top_offset = v.next_search_start;
}

}  // namespace koz::viewer
