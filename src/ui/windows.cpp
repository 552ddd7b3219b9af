// Opening, closing, activating and moving windows; borders, titles, shadows
// and the window cursor. Every window keeps its own cells, so closing one
// shows again whatever it covered.
#include <algorithm>

#include "ui/toolkit_state.h"

namespace koz::ui {
namespace detail {

namespace {

// Corner and edge glyphs per border style: top-left, top-right, bottom-left,
// bottom-right, horizontal, vertical.
constexpr uint8_t border_glyphs[5][6] = {
    {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3},  // single
    {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA},  // double
    {0xD6, 0xB7, 0xD3, 0xBD, 0xC4, 0xBA},  // single across, double down
    {0xD5, 0xB8, 0xD4, 0xBE, 0xCD, 0xB3},  // double across, single down
    {0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB},  // thick block
};

// Keeps a span of the given length inside 0..limit-1: moved when it sticks
// out, cut to the screen when it is longer.
void fit_span(int& start, int& length, int limit)
{
    // The longer-than-limit case comes first: the shift below would give such a span a negative
    // start.
    if (length > limit) {
        start = 0;
        length = limit;
    } else if (start < 0) {
        start = 0;
    } else if (start + length > limit) {
        // With limit 80, a span of 20 starting at 70 moves to 60 and ends on 79; its length is
        // kept.
        start = limit - length;
    }
}

// Puts a window's outer corners at top, left for a size, fitted to the
// screen; a window with no room left for a border loses it.
void place(Window& w, int top, int left, int height, int width)
{
    const State& s = state();
    fit_span(top, height, s.rows);
    fit_span(left, width, s.cols);
    w.top = top;
    w.left = left;
    // The corners are inclusive, hence the - 1: top 3 and height 5 give bottom 7.
    w.bottom = top + height - 1;
    w.right = left + width - 1;
    // A border takes two rows and two columns. The style is given up for good here; a later,
    // larger size does not bring it back.
    if (height < 2 || width < 2) w.style = border_none;
}

// Builds the frame buffer anew for the present outer size. Titles and bottom texts live in the
// same cells, so they are gone afterwards and have to be written again.
void draw_frame(Window& w)
{
    const int rows = w.outer_rows(), cols = w.outer_cols();
    w.frame.assign(size_t(rows) * cols, Cell{' ', w.inner_attr});
    // The style indexes border_glyphs below, so a window without a border must leave before that.
    if (w.border() == 0) return;
    const uint8_t* g = border_glyphs[w.style];
    for (int c = 0; c < cols; ++c) {
        *w.frame_cell(0, c) = {g[4], w.border_attr};
        *w.frame_cell(rows - 1, c) = {g[4], w.border_attr};
    }
    // The sides also run over the corner cells, which is why the corner glyphs are written last.
    for (int r = 0; r < rows; ++r) {
        *w.frame_cell(r, 0) = {g[5], w.border_attr};
        *w.frame_cell(r, cols - 1) = {g[5], w.border_attr};
    }
    *w.frame_cell(0, 0) = {g[0], w.border_attr};
    *w.frame_cell(0, cols - 1) = {g[1], w.border_attr};
    *w.frame_cell(rows - 1, 0) = {g[2], w.border_attr};
    *w.frame_cell(rows - 1, cols - 1) = {g[3], w.border_attr};
}

// Writes text into a border row of the active window between its corners.
void border_text(int frame_row_from_bottom, std::string_view text, int col, uint8_t attr)
{
    // The frame belongs to whichever window is active, so a caller activates the window or uses
    // DrawInto first.
    Window* w = active_window();
    if (!w || w->border() == 0) return;
    int row = frame_row_from_bottom ? w->outer_rows() - 1 : 0;
    for (size_t i = 0; i < text.size(); ++i) {
        int c = col + int(i);
        // Characters left of the first inner column are skipped one by one, so the rest of the
        // text still lands in its place; column 0 and the last column keep their corner glyphs.
        if (c < 1) continue;
        if (c > w->outer_cols() - 2) break;
        *w->frame_cell(row, c) = {uint8_t(text[i]), attr};
    }
    mark_dirty({w->top + row, w->left, w->top + row, w->right});
}

}  // namespace

// Handles start at 1, so 0 finds nothing. The windows are held by pointer, so the result stays
// valid when the list is reordered or grows, until that window is closed.
Window* find_window(WindowHandle handle)
{
    for (auto& w : state().windows)
        if (w->handle == handle) return w.get();
    return nullptr;
}

Window* active_window() { return find_window(state().active); }

// The shadow is two columns wide on the right and one row high below, shifted by one row and two
// columns. A window at 5,10 to 9,30 also marks rows 6..10 of columns 31..32, and row 10 of columns
// 12..30.
void mark_window_dirty(const Window& w)
{
    mark_dirty(w.outer());
    if (w.shadow) {
        mark_dirty({w.top + 1, w.right + 1, w.bottom + 1, w.right + 2});
        mark_dirty({w.bottom + 1, w.left + 2, w.bottom + 1, w.right});
    }
}

void mark_inner_dirty(Window& w, int top, int left, int bottom, int right)
{
    Rect in = w.inner_rect();
    // Inner coordinates become screen ones by adding the inner corner and taking off the view:
    // with the inner area starting on row 3 and view_row 10, inner row 12 is screen row 5.
    Rect r{in.top + top - w.view_row, in.left + left - w.view_col, in.top + bottom - w.view_row,
           in.left + right - w.view_col};
    // Cells scrolled out of view fall outside the inner rectangle and must not mark the border or
    // other parts of the screen.
    mark_dirty(intersect(r, in));
}

void put_inner(Window& w, int row, int col, uint8_t ch, uint8_t attr)
{
    // The limit is the virtual size, not the shown one: a cell outside the view is stored too and
    // appears once the view moves there.
    if (row < 0 || row >= w.virtual_rows || col < 0 || col >= w.virtual_cols) return;
    *w.inner_cell(row, col) = {ch, attr};
    mark_inner_dirty(w, row, col, row, col);
}

void screen_size_changed(int rows, int cols)
{
    State& s = state();
    // The new size has to be in place first, since window_move and on_screen work against it.
    reset_screen(rows, cols);
    // Moving each window to its own position only runs the clamping: one that still fits returns
    // early, and its size is not changed.
    for (auto& w : s.windows) window_move(w->handle, w->top, w->left);
    s.mouse = on_screen(s.mouse.row, s.mouse.col);
}

}  // namespace detail

using namespace detail;

WindowHandle window_open_virtual(int virtual_rows, int virtual_cols, int top, int left, int bottom, int right,
                                 int border, uint8_t border_attr, uint8_t inner_attr)
{
    State& s = state();
    if (bottom < top || right < left) {
        s.error = "window corners out of order";
        return 0;
    }
    // The low four bits hold the style; the centring flags are tested on the full value below.
    int style = border & 0x0F;
    if (style > border_none) style = border_single;
    const int height = bottom - top + 1, width = right - left + 1;
    // Centring replaces the given corner but keeps the size: 11 rows on a screen of 25 start at
    // (25 - 11) / 2 = 7.
    if (border & centre_vertically) top = (s.rows - height) / 2;
    if (border & centre_horizontally) left = (s.cols - width) / 2;

    auto w = std::make_unique<Window>();
    w->handle = s.next_handle++;
    w->style = style;
    // Must come before the virtual size is worked out: fitting may shrink the window or take its
    // border, and both change shown_rows() and shown_cols().
    place(*w, top, left, height, width);
    w->border_attr = border_attr;
    w->inner_attr = inner_attr;
    w->virtual_rows = virtual_rows > 0 ? virtual_rows : w->shown_rows();
    w->virtual_cols = virtual_cols > 0 ? virtual_cols : w->shown_cols();
    // At most 2^24 cells, checked before the buffer is allocated. On failure the window was not
    // yet listed or active, so only its handle number is used up.
    if (size_t(w->virtual_rows) * size_t(w->virtual_cols) > (size_t(1) << 24)) {
        s.error = "window too large";
        return 0;
    }
    w->inner.assign(size_t(w->virtual_rows) * w->virtual_cols, Cell{' ', inner_attr});
    draw_frame(*w);
    mark_window_dirty(*w);
    // The handle is copied out before the push_back below, which leaves w empty.
    s.active = w->handle;
    s.windows.push_back(std::move(w));
    return s.active;
}

WindowHandle window_open(int top, int left, int bottom, int right, int border, uint8_t border_attr,
                         uint8_t inner_attr)
{
    // Virtual sizes of 0 make the inner buffer exactly as large as the shown area.
    return window_open_virtual(0, 0, top, left, bottom, right, border, border_attr, inner_attr);
}

void window_view_from(WindowHandle handle, int virtual_row, int virtual_col)
{
    Window* w = find_window(handle);
    if (!w) return;
    // The view stops where the last row is at the bottom: 100 virtual rows with 20 shown allow
    // 0..80. A buffer smaller than the window stays at 0.
    w->view_row = std::clamp(virtual_row, 0, std::max(0, w->virtual_rows - w->shown_rows()));
    w->view_col = std::clamp(virtual_col, 0, std::max(0, w->virtual_cols - w->shown_cols()));
    mark_dirty(w->inner_rect());
}

void window_close(WindowHandle handle)
{
    State& s = state();
    auto it = std::find_if(s.windows.begin(), s.windows.end(), [&](const auto& w) { return w->handle == handle; });
    if (it == s.windows.end()) return;
    // Marked while the window still exists, because erasing destroys it together with its corners.
    mark_window_dirty(**it);
    s.windows.erase(it);
    if (s.active != handle) return;
    // The window opened before it becomes active, else the newest one left.
    WindowHandle before = 0, newest = 0;
    for (const auto& w : s.windows) {
        // Handles grow with each opening, while the list order changes with window_activate, so
        // age is read from the handle. With 1, 2 and 4 open, closing 2 activates 1, and closing 1
        // activates 4.
        if (w->handle < handle) before = std::max(before, w->handle);
        newest = std::max(newest, w->handle);
    }
    s.active = before ? before : newest;
}

void window_close() { window_close(state().active); }

bool window_activate(WindowHandle handle)
{
    State& s = state();
    auto it = std::find_if(s.windows.begin(), s.windows.end(), [&](const auto& w) { return w->handle == handle; });
    if (it == s.windows.end()) return false;
    std::unique_ptr<Window> w = std::move(*it);
    s.windows.erase(it);
    mark_window_dirty(*w);
    // The end of the list is the front of the screen. The handle stays the same, so the window
    // keeps its age for window_close.
    s.windows.push_back(std::move(w));
    s.active = handle;
    return true;
}

WindowHandle window_active() { return state().active; }
bool window_exists(WindowHandle handle) { return handle != 0 && find_window(handle) != nullptr; }

WindowPosition window_position(WindowHandle handle)
{
    Window* w = find_window(handle);
    if (!w) return {};
    return {w->top, w->left, w->bottom, w->right};
}

void window_move(WindowHandle handle, int top, int left)
{
    State& s = state();
    Window* w = find_window(handle);
    if (!w) return;
    int height = w->outer_rows(), width = w->outer_cols();
    // A window larger than the screen is put at 0 and keeps its size.
    top = std::clamp(top, 0, std::max(0, s.rows - height));
    left = std::clamp(left, 0, std::max(0, s.cols - width));
    if (top == w->top && left == w->left) return;
    // Marked at the old place and again at the new one: the first uncovers what lay below, the
    // second draws the window.
    mark_window_dirty(*w);
    w->top = top;
    w->left = left;
    w->bottom = top + height - 1;
    w->right = left + width - 1;
    mark_window_dirty(*w);
}

void window_resize(WindowHandle handle, int top, int left, int bottom, int right)
{
    Window* w = find_window(handle);
    if (!w || bottom < top || right < left) return;
    // Taken before place() changes the shown size. Only a buffer that matched the window follows
    // it; a separate virtual size stays as it was.
    const bool own_size = w->virtual_rows == w->shown_rows() && w->virtual_cols == w->shown_cols();
    mark_window_dirty(*w);
    place(*w, top, left, bottom - top + 1, right - left + 1);
    draw_frame(*w);
    if (own_size) {
        // What stood inside stays where it fits; new cells are blank.
        const int rows = std::max(w->shown_rows(), 1), cols = std::max(w->shown_cols(), 1);
        std::vector<Cell> inner(size_t(rows) * cols, Cell{' ', w->inner_attr});
        // inner_cell uses the old virtual_cols as its row length, so the old sizes must stay until
        // the copying is done.
        for (int r = 0; r < std::min(rows, w->virtual_rows); ++r)
            for (int c = 0; c < std::min(cols, w->virtual_cols); ++c) inner[size_t(r) * cols + c] = *w->inner_cell(r, c);
        w->inner = std::move(inner);
        w->virtual_rows = rows;
        w->virtual_cols = cols;
    }
    // A grown window may reach past the end of its buffer: with 100 rows, view 80 and 30 rows now
    // shown, the view goes back to 70.
    w->view_row = std::clamp(w->view_row, 0, std::max(0, w->virtual_rows - w->shown_rows()));
    w->view_col = std::clamp(w->view_col, 0, std::max(0, w->virtual_cols - w->shown_cols()));
    mark_window_dirty(*w);
}

// Changes only which window is active, not the stacking order, so a covered window can be written
// to without coming to the front. An unknown handle leaves the active window as it is.
DrawInto::DrawInto(WindowHandle window) : previous_(state().active)
{
    if (find_window(window)) state().active = window;
}

DrawInto::~DrawInto()
{
    // The earlier window may have been closed in the meantime; then the active one is left alone.
    if (find_window(previous_)) state().active = previous_;
}

void window_shadow(uint8_t attr)
{
    Window* w = active_window();
    if (!w) return;
    // Set before marking, as mark_window_dirty adds the shadow's strips only when the flag is on.
    w->shadow = true;
    w->shadow_attr = attr;
    mark_window_dirty(*w);
}

void window_title(std::string_view title, TitlePos position, uint8_t attr)
{
    Window* w = active_window();
    if (!w) return;
    int len = int(title.size()), cols = w->outer_cols();
    int col = 1;
    if (position == TitlePos::centre) col = (cols - len) / 2;
    // The last character ends just inside the corner: with 40 columns and 5 characters it starts
    // at 34 and ends on 38.
    if (position == TitlePos::right) col = cols - 1 - len;
    // A title that is too long starts at column 1, so it loses its end and not its beginning.
    border_text(0, title, std::max(col, 1), attr);
}

void window_bottom_text(std::string_view text, int col, uint8_t attr) { border_text(1, text, col, attr); }

void window_set_cursor(int row, int col)
{
    Window* w = active_window();
    if (!w) return;
    // Only negative values are corrected; no upper limit is applied here.
    w->cursor_row = std::max(row, 0);
    w->cursor_col = std::max(col, 0);
}

int window_cursor_row()
{
    Window* w = active_window();
    return w ? w->cursor_row : 0;
}

int window_cursor_col()
{
    Window* w = active_window();
    return w ? w->cursor_col : 0;
}

void cursor_show() { state().cursor_visible = true; }
void cursor_hide() { state().cursor_visible = false; }
bool cursor_visible() { return state().cursor_visible; }

}  // namespace koz::ui
