// Moving through the file: lines, pages, start and end, single bytes and the
// horizontal offset. Each ends with the repositioning and the page display.
#include <algorithm>
#include <limits>

#include "viewer/viewer_state.h"

namespace koz::viewer {
namespace {

constexpr uint8_t lf = 0x0A;
constexpr uint8_t cr = 0x0D;
constexpr int64_t page_up_jump = 1000;  // variable mode: back this far, then to a line start
// Half the int range, so that adding a step of up to the same size cannot overflow before std::min
// cuts the sum.
constexpr int max_horizontal_offset = std::numeric_limits<int>::max() / 2;

bool is_line_end(uint8_t b) { return b == cr || b == lf; }

}  // namespace

int bytes_per_row(const ViewerState& v) { return v.fixed_mode ? fixed_bytes_per_row(v) : v.record_length; }

void line_down(ViewerState& v, bool redraw)
{
    if (v.fixed_mode) {
        v.top_offset += bytes_per_row(v);
        reposition(v);
    } else {
        // The top row is a page's first row: no page-break row before it.
        reposition(v);
        // With a form feed left here, build_row could fill the row with tildes and take no byte,
        // and top_offset would not move.
        v.previous_terminator = 0;
        build_row(v);
        v.top_offset = v.stream_position;
        ++v.form_index;
    }
    if (redraw && !v.read_error) display_page(v);
}

void line_up(ViewerState& v, bool redraw)
{
    if (v.fixed_mode || v.record_length > 0) {
        const int64_t n = bytes_per_row(v);
        // A top less than one row from the start goes to 0, as 50 does with rows of 80 bytes.
        v.top_offset = v.top_offset >= n ? v.top_offset - n : 0;
        reposition(v);
    } else {
        previous_line_start(v);
    }
    if (redraw && !v.read_error) display_page(v);
}

void previous_line_start(ViewerState& v)
{
    if (v.top_offset <= 1) {
        v.top_offset = 0;
        reposition(v);
        return;
    }
    const int64_t old_top = v.top_offset;
    // The search goes back no further than this; when it meets no line end on the way, the top
    // stays here, even inside a line.
    const int64_t floor = std::max<int64_t>(0, old_top - longest_line_looked_for);
    BackReader reader;
    int64_t& top = v.top_offset;
    if (top >= v.file_size) top = v.file_size - 1;
    uint8_t b = 0;
    if (!byte_at(v, reader, top, b)) return;
    auto step_back = [&] {
        if (top <= floor) return true;
        --top;
        return byte_at(v, reader, top, b);
    };
    // Back to the line end before the old top: in "ab" CR LF "cd" CR LF "ef", a top of 8 goes to
    // the LF at 7.
    while (!is_line_end(b) && top > floor)
        if (!step_back()) return;
    // Steps over both bytes of a CR LF, here from 7 to 5, so that the next loop stops at the line
    // end before, 3, and the top becomes 4.
    for (int twice = 0; twice < 2; ++twice)
        if (b == lf || (b == cr && top > floor))
            if (!step_back()) return;
    while (!is_line_end(b) && top > floor)
        if (!step_back()) return;
    if (top > floor && top < v.file_size) ++top;
    reposition(v);
    if (top < old_top - 1) --v.form_index;
    if (top == 0) v.form_index = 0;
}

void page_down(ViewerState& v)
{
    // overlay_row moves the running index on with each row it lays, so the new page takes up the
    // form where the last row left it.
    v.form_index = v.running_form_index;
    display_page(v);
}

void page_up(ViewerState& v)
{
    if (v.fixed_mode) {
        // Hexadecimal rows count as three text rows each: 24 text rows at width 80 go back 8 rows
        // of 40 bytes, 320 in all.
        const int64_t rows = v.hex_mode ? v.text_rows / 3 : v.text_rows;
        const int64_t back = int64_t(fixed_bytes_per_row(v)) * rows;
        v.top_offset = v.top_offset < back ? 0 : v.top_offset - back;
        reposition(v);
    } else if (v.record_length > 0) {
        const int64_t back = int64_t(v.record_length) * v.text_rows;
        if (v.top_offset < back) {
            v.top_offset = 0;
            v.form_index = 0;
        } else {
            v.top_offset -= back;
            v.form_index -= v.text_rows;
        }
        reposition(v);
    } else if (v.top_offset > page_up_jump) {
        v.top_offset -= page_up_jump;
        // The jump can land inside a line, so the walk goes on back from there: 5000 becomes 4000,
        // then an earlier line start.
        previous_line_start(v);
        if (v.top_offset == 0) v.form_index = 0;
    } else {
        v.top_offset = 0;
        v.form_index = 0;
        reposition(v);
    }
    if (!v.read_error) display_page(v);
}

void to_start(ViewerState& v)
{
    v.top_offset = 0;
    v.form_index = 0;
    v.fold_start = 0;
    v.fold_end = 0;
    redisplay(v);
}

void to_end(ViewerState& v)
{
    seek(v, SeekTarget::before_end);
    reposition(v);
    // Cleared before line_up draws, so that build_row lays no form over the last page.
    v.form_merge_mode = false;
    line_up(v, true);
    if (!v.read_error) line_up(v, true);
}

void byte_back(ViewerState& v)
{
    if (v.top_offset > 0) --v.top_offset;
    redisplay(v);
}

void byte_on(ViewerState& v)
{
    ++v.top_offset;
    redisplay(v);
}

void horizontal_offset_up(ViewerState& v, int n)
{
    v.horizontal_offset = std::min(v.horizontal_offset + n, max_horizontal_offset);
    redisplay(v);
}

void horizontal_offset_down(ViewerState& v, int n)
{
    if (v.horizontal_offset > 0) v.horizontal_offset = std::max(v.horizontal_offset - n, 0);
    redisplay(v);
}

}  // namespace koz::viewer
