// The composed screen: the base cells, then every window from the oldest to
// the newest with its shadow. Only rectangles that were drawn in are composed
// again, and the cells that came out different are what the next present
// hands to the backend: moving the bar on the file list sends a few dozen.
#include <algorithm>

#include "ui/monochrome.h"
#include "ui/toolkit_state.h"

namespace koz::ui {
namespace detail {

State& state()
{
    // Never destroyed: exit paths (atexit, signal-driven exits) may still shut
    // the toolkit down after static destructors have run.
    static State* the_state = new State;
    return *the_state;
}

Rect intersect(const Rect& a, const Rect& b)
{
    return {std::max(a.top, b.top), std::max(a.left, b.left), std::min(a.bottom, b.bottom),
            std::min(a.right, b.right)};
}

Cell Window::shown_cell(int row, int col) const
{
    Rect in = inner_rect();
    if (row >= in.top && row <= in.bottom && col >= in.left && col <= in.right) {
        int vr = row - in.top + view_row;
        int vc = col - in.left + view_col;
        if (vr >= 0 && vr < virtual_rows && vc >= 0 && vc < virtual_cols) return inner[size_t(vr) * virtual_cols + vc];
        return Cell{' ', inner_attr};
    }
    return frame[size_t(row - top) * outer_cols() + (col - left)];
}

void reset_screen(int rows, int cols)
{
    State& s = state();
    s.rows = std::max(rows, 1);
    s.cols = std::max(cols, 1);
    const size_t cells = size_t(s.rows) * s.cols;
    s.base.assign(cells, Cell{});
    s.composed.assign(cells, Cell{});
    s.owner_attr.assign(cells, mono_normal);
    s.mono_cells.assign(cells, Cell{});
    s.touched.assign(cells, 0);
    s.touched_first.assign(size_t(s.rows), s.cols);
    s.touched_last.assign(size_t(s.rows), -1);
    s.dirty.clear();
    mark_all_dirty();
    s.send_all = true;
}

void mark_dirty(const Rect& rect)
{
    State& s = state();
    Rect r = intersect(rect, Rect{0, 0, s.rows - 1, s.cols - 1});
    if (r.empty()) return;
    for (Rect& d : s.dirty) {
        // Already covered: the common case of repeated writes on one row.
        if (r.top >= d.top && r.bottom <= d.bottom && r.left >= d.left && r.right <= d.right) return;
    }
    s.dirty.push_back(r);
    if (s.dirty.size() > 16) {
        Rect all = s.dirty.front();
        for (const Rect& d : s.dirty) {
            all.top = std::min(all.top, d.top);
            all.left = std::min(all.left, d.left);
            all.bottom = std::max(all.bottom, d.bottom);
            all.right = std::max(all.right, d.right);
        }
        s.dirty.assign(1, all);
    }
}

void mark_all_dirty()
{
    State& s = state();
    s.dirty.assign(1, Rect{0, 0, s.rows - 1, s.cols - 1});
}

bool block_pointer_shown()
{
    const State& s = state();
    return s.block_pointer && s.mouse_shown && s.mouse_reported;
}

void mark_pointer_dirty()
{
    const State& s = state();
    if (block_pointer_shown()) mark_dirty({s.mouse.row, s.mouse.col, s.mouse.row, s.mouse.col});
}

void move_pointer(MousePosition at)
{
    State& s = state();
    mark_pointer_dirty();
    s.mouse = at;
    s.mouse_reported = true;
    mark_pointer_dirty();
}

namespace {

// Foreground and background swapped, bright bits included.
uint8_t reversed(uint8_t attr) { return uint8_t(attr << 4 | attr >> 4); }

// Composes one row of a rectangle into line (and the attribute each cell
// belongs to into owner, and, when asked, which buffer it came from into
// source: 0 the base, then two per window, its frame and its inner area): the
// base, then every window, oldest first.
void compose_row(int row, int left, int right, std::vector<Cell>& line, std::vector<uint8_t>& owner,
                 std::vector<int>* source)
{
    State& s = state();
    const size_t width = size_t(right - left + 1);
    line.assign(&s.base[size_t(row) * s.cols + left], &s.base[size_t(row) * s.cols + left] + width);
    owner.assign(width, mono_normal);
    if (source) source->assign(width, 0);
    int window_source = 0;
    for (const auto& w : s.windows) {
        window_source += 2;
        if (row >= w->top && row <= w->bottom) {
            const Rect in = w->inner_rect();
            const bool inner_row = row >= in.top && row <= in.bottom;
            for (int col = std::max(left, w->left); col <= std::min(right, w->right); ++col) {
                const bool inner = inner_row && col >= in.left && col <= in.right;
                line[size_t(col - left)] = w->shown_cell(row, col);
                owner[size_t(col - left)] = inner ? w->inner_attr : w->border_attr;
                if (source) (*source)[size_t(col - left)] = window_source + (inner ? 1 : 0);
            }
        }
        if (!w->shadow) continue;
        // The shadow keeps the characters below and darkens their colour.
        const Rect shadows[2] = {{w->top + 1, w->right + 1, w->bottom + 1, w->right + 2},
                                 {w->bottom + 1, w->left + 2, w->bottom + 1, w->right}};
        for (const Rect& sh : shadows) {
            if (row < sh.top || row > sh.bottom) continue;
            for (int col = std::max(left, sh.left); col <= std::min(right, sh.right); ++col) {
                line[size_t(col - left)].attr = w->shadow_attr;
                owner[size_t(col - left)] = w->shadow_attr;
            }
        }
    }
    const MousePosition& m = s.mouse;
    if (block_pointer_shown() && m.row == row && m.col >= left && m.col <= right) {
        Cell& cell = line[size_t(m.col - left)];
        cell.attr = reversed(cell.attr);
    }
}

bool wide_head(const Cell& cell) { return cell.glyph != 0 && cell.glyph != Cell::wide_tail && glyph_columns(cell.glyph) == 2; }
bool wide_tail(const Cell& cell) { return cell.glyph == Cell::wide_tail; }

// A character two columns wide shows only whole: both halves side by side
// from one buffer (a window's edge, its view or a write over one half cuts
// it), the first one inside the screen. What is left of a cut one shows
// '?'. Only pairs with both cells in the line are judged, and so are the
// cells at its ends whose partner lies beyond them.
void keep_pairs_whole(std::vector<Cell>& line, const std::vector<int>& source, bool starts_row, bool ends_row)
{
    const size_t n = line.size();
    auto cut = [&](size_t i) { line[i] = Cell{'?', line[i].attr}; };
    for (size_t i = 0; i < n; ++i) {
        Cell& cell = line[i];
        if (cell.glyph == 0) continue;
        if (wide_tail(cell)) {
            if (i == 0) {
                if (starts_row) cut(i);
            } else if (!wide_head(line[i - 1]) || source[i - 1] != source[i]) {
                cut(i);
            }
        } else if (wide_head(cell)) {
            if (i + 1 == n) {
                if (ends_row) cut(i);
            } else if (!wide_tail(line[i + 1]) || source[i + 1] != source[i]) {
                cut(i);
            } else {
                ++i;  // a whole pair
            }
        }
    }
}

// Composes a rectangle; cells that come out different from what they were
// are the changes the next present sends. A row with host characters, or
// with one beside the rectangle, is composed two cells wider on both sides,
// so that a pair a change cut shows as cut beside it.
void compose(const Rect& r)
{
    State& s = state();
    static std::vector<Cell> line;
    static std::vector<uint8_t> owner;
    static std::vector<int> source;
    auto has_glyph = [](const Cell& c) { return c.glyph != 0; };
    for (int row = r.top; row <= r.bottom; ++row) {
        const size_t at = size_t(row) * s.cols;
        int left = r.left, first = r.left, last = r.right;
        compose_row(row, r.left, r.right, line, owner, nullptr);
        const bool beside = (r.left > 0 && s.composed[at + size_t(r.left - 1)].glyph != 0) ||
                            (r.right + 1 < s.cols && s.composed[at + size_t(r.right + 1)].glyph != 0);
        if (beside || std::any_of(line.begin(), line.end(), has_glyph)) {
            left = std::max(r.left - 2, 0);
            const int right = std::min(r.right + 2, s.cols - 1);
            first = std::max(r.left - 1, 0);
            last = std::min(r.right + 1, s.cols - 1);
            compose_row(row, left, right, line, owner, &source);
            keep_pairs_whole(line, source, left == 0, right == s.cols - 1);
        }
        for (int col = first; col <= last; ++col) {
            const size_t i = size_t(col - left);
            if (s.composed[at + size_t(col)] == line[i] && s.owner_attr[at + size_t(col)] == owner[i]) continue;
            s.composed[at + size_t(col)] = line[i];
            s.owner_attr[at + size_t(col)] = owner[i];
            s.touched[at + size_t(col)] = 1;
            s.touched_first[size_t(row)] = std::min(s.touched_first[size_t(row)], col);
            s.touched_last[size_t(row)] = std::max(s.touched_last[size_t(row)], col);
        }
    }
}

// The touched cells as runs, row by row; forgets them.
void take_runs()
{
    State& s = state();
    s.runs.clear();
    for (int row = 0; row < s.rows; ++row) {
        int col = s.touched_first[size_t(row)];
        const int last = s.touched_last[size_t(row)];
        uint8_t* touched = &s.touched[size_t(row) * s.cols];
        while (col <= last) {
            if (!touched[col]) {
                ++col;
                continue;
            }
            const int start = col;
            while (col <= last && touched[col]) touched[col++] = 0;
            s.runs.push_back({row, start, col - start});
        }
        s.touched_first[size_t(row)] = s.cols;
        s.touched_last[size_t(row)] = -1;
    }
}

bool monochrome_now()
{
    State& s = state();
    return s.monochrome || !s.backend->has_colors();
}

void map_monochrome(size_t at, size_t count)
{
    State& s = state();
    for (size_t i = at; i < at + count; ++i) {
        s.mono_cells[i] = s.composed[i];
        s.mono_cells[i].attr = monochrome_attr(s.composed[i].attr, s.owner_attr[i]);
    }
}

}  // namespace

void compose_dirty()
{
    State& s = state();
    for (const Rect& r : s.dirty) compose(r);
    s.dirty.clear();
}

CursorState cursor_state()
{
    State& s = state();
    CursorState c;
    Window* w = active_window();
    if (!w) return c;
    Rect in = w->inner_rect();
    c.visible = s.cursor_visible;
    c.row = std::clamp(in.top + w->cursor_row - w->view_row, 0, s.rows - 1);
    c.col = std::clamp(in.left + w->cursor_col - w->view_col, 0, s.cols - 1);
    return c;
}

void present_changes()
{
    State& s = state();
    compose_dirty();
    if (!s.backend || !s.initialised || s.shelled_out) return;
    const bool mono = monochrome_now();
    const bool all = s.send_all || mono != s.presented_mono;
    take_runs();
    const CursorState cursor = cursor_state();
    if (!all && s.runs.empty() && cursor == s.last_cursor && s.presented_once) return;  // not a byte to send
    if (mono && all) map_monochrome(0, s.composed.size());
    else if (mono)
        for (const Run& run : s.runs) map_monochrome(size_t(run.row) * s.cols + run.col, size_t(run.length));
    Frame frame;
    frame.cells = mono ? s.mono_cells.data() : s.composed.data();
    frame.rows = s.rows;
    frame.cols = s.cols;
    frame.changed = s.runs;
    frame.all = all;
    frame.cursor = cursor;
    frame.monochrome = mono;
    s.backend->present(frame);
    s.last_cursor = cursor;
    s.last_present_ms = s.backend->now_ms();
    s.presented_once = true;
    s.presented_mono = mono;
    s.send_all = false;
}

}  // namespace detail

using namespace detail;

Cell screen_cell(int row, int col)
{
    State& s = state();
    if (row < 0 || row >= s.rows || col < 0 || col >= s.cols) return Cell{};
    compose_dirty();
    return s.composed[size_t(row) * s.cols + col];
}

void screen_print(int row, int col, uint8_t attr, std::string_view text)
{
    State& s = state();
    if (row < 0 || row >= s.rows) return;
    for (size_t i = 0; i < text.size(); ++i) {
        int c = col + int(i);
        if (c < 0) continue;
        if (c >= s.cols) break;
        Cell cell{uint8_t(text[i]), attr};
        // The front-most window that covers the cell receives it.
        bool done = false;
        for (auto it = s.windows.rbegin(); it != s.windows.rend() && !done; ++it) {
            Window& w = **it;
            if (row < w.top || row > w.bottom || c < w.left || c > w.right) continue;
            Rect in = w.inner_rect();
            if (row >= in.top && row <= in.bottom && c >= in.left && c <= in.right) {
                put_inner(w, row - in.top + w.view_row, c - in.left + w.view_col, cell.ch, cell.attr);
            } else {
                *w.frame_cell(row - w.top, c - w.left) = cell;
                mark_dirty({row, c, row, c});
            }
            done = true;
        }
        if (!done) {
            s.base[size_t(row) * s.cols + c] = cell;
            mark_dirty({row, c, row, c});
        }
    }
}

void flush(bool force)
{
    State& s = state();
    if (!s.backend || !s.initialised || s.shelled_out) return;
    if (!force && s.presented_once && s.backend->now_ms() - s.last_present_ms < 50) return;
    present_changes();
}

void redraw_all()
{
    State& s = state();
    mark_all_dirty();
    s.send_all = true;
}

int screen_rows() { return state().rows; }
int screen_cols() { return state().cols; }

}  // namespace koz::ui
