// The composed screen: the base cells, then every window from the oldest to
// the newest with its shadow. Only rectangles that changed are composed again,
// so moving the bar on the file list touches a few dozen cells.
#include <algorithm>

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
    s.base.assign(size_t(s.rows) * s.cols, Cell{});
    s.composed.assign(size_t(s.rows) * s.cols, Cell{});
    s.dirty.clear();
    mark_all_dirty();
}

void mark_dirty(const Rect& rect)
{
    State& s = state();
    Rect r = intersect(rect, Rect{0, 0, s.rows - 1, s.cols - 1});
    if (r.empty()) return;
    s.changed = true;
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
    s.changed = true;
}

namespace {

void compose(const Rect& r)
{
    State& s = state();
    const int cols = s.cols;
    for (int row = r.top; row <= r.bottom; ++row)
        std::copy_n(&s.base[size_t(row) * cols + r.left], r.right - r.left + 1, &s.composed[size_t(row) * cols + r.left]);
    for (const auto& w : s.windows) {
        Rect in = intersect(r, w->outer());
        for (int row = in.top; row <= in.bottom; ++row)
            for (int col = in.left; col <= in.right; ++col) s.composed[size_t(row) * cols + col] = w->shown_cell(row, col);
        if (!w->shadow) continue;
        // The shadow keeps the characters below and darkens their colour.
        const Rect shadows[2] = {{w->top + 1, w->right + 1, w->bottom + 1, w->right + 2},
                                 {w->bottom + 1, w->left + 2, w->bottom + 1, w->right}};
        for (const Rect& sh : shadows) {
            Rect part = intersect(r, sh);
            for (int row = part.top; row <= part.bottom; ++row)
                for (int col = part.left; col <= part.right; ++col)
                    s.composed[size_t(row) * cols + col].attr = w->shadow_attr;
        }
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

void present_now(bool full)
{
    State& s = state();
    compose_dirty();
    if (!s.backend || !s.initialised || s.shelled_out) return;
    if (full) s.backend->forget_shown();
    s.last_cursor = cursor_state();
    s.backend->present(s.composed.data(), s.rows, s.cols, s.last_cursor, s.monochrome);
    s.last_present_ms = s.backend->now_ms();
    s.presented_once = true;
    s.changed = false;
}

void present_if_changed()
{
    State& s = state();
    CursorState c = cursor_state();
    bool cursor_moved = c.visible != s.last_cursor.visible || c.row != s.last_cursor.row || c.col != s.last_cursor.col;
    if (s.changed || cursor_moved || !s.presented_once) present_now(false);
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
    if (force || s.changed || !s.presented_once) present_now(false);
    else present_if_changed();
}

void redraw_all()
{
    State& s = state();
    mark_all_dirty();
    if (s.backend && s.initialised) s.backend->forget_shown();
}

int screen_rows() { return state().rows; }
int screen_cols() { return state().cols; }

}  // namespace koz::ui
