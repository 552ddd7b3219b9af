// Drawing into the active window: text, fills, boxes and lines whose
// crossings become junction glyphs. Everything is clipped at the inner area.
#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "ui/toolkit_state.h"

namespace koz::ui {
namespace detail {
namespace {

// Line glyphs as their connections: up, down, left and right, each 0 none,
// 1 single, 2 double; packed two bits each.
constexpr uint8_t conn(int u, int d, int l, int r) { return uint8_t(u | d << 2 | l << 4 | r << 6); }
constexpr uint8_t line_glyph_first = 0xB3;
// Indexed by character code minus 0xB3, so the entries must stay in code order. conn(1, 1, 1, 0)
// packs to 1 + 4 + 16 = 21 and stands for 0xB4.
constexpr uint8_t line_glyphs[] = {
    conn(1, 1, 0, 0), conn(1, 1, 1, 0), conn(1, 1, 2, 0), conn(2, 2, 1, 0), conn(0, 2, 1, 0),  // B3..B7
    conn(0, 1, 2, 0), conn(2, 2, 2, 0), conn(2, 2, 0, 0), conn(0, 2, 2, 0), conn(2, 0, 2, 0),  // B8..BC
    conn(2, 0, 1, 0), conn(1, 0, 2, 0), conn(0, 1, 1, 0), conn(1, 0, 0, 1), conn(1, 0, 1, 1),  // BD..C1
    conn(0, 1, 1, 1), conn(1, 1, 0, 1), conn(0, 0, 1, 1), conn(1, 1, 1, 1), conn(1, 1, 0, 2),  // C2..C6
    conn(2, 2, 0, 1), conn(2, 0, 0, 2), conn(0, 2, 0, 2), conn(2, 0, 2, 2), conn(0, 2, 2, 2),  // C7..CB
    conn(2, 2, 0, 2), conn(0, 0, 2, 2), conn(2, 2, 2, 2), conn(1, 0, 2, 2), conn(2, 0, 1, 1),  // CC..D0
    conn(0, 1, 2, 2), conn(0, 2, 1, 1), conn(2, 0, 0, 1), conn(1, 0, 0, 2), conn(0, 1, 0, 2),  // D1..D5
    conn(0, 2, 0, 1), conn(2, 2, 1, 1), conn(1, 1, 2, 2), conn(1, 0, 1, 0), conn(0, 1, 0, 1),  // D6..DA
};
constexpr int line_glyph_count = int(sizeof line_glyphs);

// Anything but a line glyph yields 0, so a line drawn over text or a blank starts without
// connections.
uint8_t connections_of(uint8_t ch)
{
    if (ch < line_glyph_first || ch >= line_glyph_first + line_glyph_count) return 0;
    return line_glyphs[ch - line_glyph_first];
}

// The reverse lookup needs an exact match. It gives -1 for 0 and for a single arm, which no entry
// has.
int glyph_of(uint8_t connections)
{
    for (int i = 0; i < line_glyph_count; ++i)
        if (line_glyphs[i] == connections) return line_glyph_first + i;
    return -1;
}

// Adds a line's connections (mask of the directions it sets) to a cell.
void merge_line(Window& w, int row, int col, uint8_t add, int style, uint8_t attr)
{
    if (row < 0 || row >= w.virtual_rows || col < 0 || col >= w.virtual_cols) return;
    // Style 1 draws double; all other styles draw single.
    const int level = style == 1 ? 2 : 1;
    // The cell's old arms are kept except where the new line sets its own: those two bits are
    // cleared before the level goes in. A double vertical through 0xC4 turns conn(0, 0, 1, 1) into
    // conn(2, 2, 1, 1), which is 0xD7.
    uint8_t c = connections_of(w.inner_cell(row, col)->ch);
    for (int dir = 0; dir < 4; ++dir)
        if (add & (1 << dir)) c = uint8_t((c & ~(3 << 2 * dir)) | level << 2 * dir);
    int glyph = glyph_of(c);
    if (glyph < 0) {
        // No glyph mixes single and double on one side: the new line's kind wins.
        uint8_t same = 0;
        for (int dir = 0; dir < 4; ++dir)
            if (c & (3 << 2 * dir)) same = uint8_t(same | level << 2 * dir);
        glyph = glyph_of(same);
    }
    // Still no glyph, as for a line's end on a blank cell, where just one arm is set: a straight
    // piece in the direction of the new line.
    if (glyph < 0) glyph = (add & 0x3) ? (level == 2 ? 0xBA : 0xB3) : (level == 2 ? 0xCD : 0xC4);
    put_inner(w, row, col, uint8_t(glyph), attr);
}

constexpr uint8_t dir_up = 1, dir_down = 2, dir_left = 4, dir_right = 8;

// Formats into the stack buffer first and, from 256 characters up, again into a string of the
// length the first pass reported. That pass works on a copy because vsnprintf uses up its va_list.
// A formatting error gives an empty string.
std::string format(const char* fmt, va_list args)
{
    va_list copy;
    va_copy(copy, args);
    char small[256];
    int n = std::vsnprintf(small, sizeof small, fmt, copy);
    va_end(copy);
    if (n < 0) return {};
    if (size_t(n) < sizeof small) return std::string(small, size_t(n));
    // One byte more for the terminator vsnprintf writes; the resize below drops it again.
    std::string out(size_t(n) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), fmt, args);
    out.resize(size_t(n));
    return out;
}

}  // namespace
}  // namespace detail

using namespace detail;

void window_clear(uint8_t attr)
{
    Window* w = active_window();
    if (!w) return;
    std::fill(w->inner.begin(), w->inner.end(), Cell{' ', attr});
    w->cursor_row = w->cursor_col = 0;
    mark_dirty(w->inner_rect());
}

void window_clear()
{
    Window* w = active_window();
    if (w) window_clear(w->inner_attr);
}

// The rows lie one after another in inner, so moving everything behind the first row to the front
// lifts the contents by one row. The last row, now a duplicate, is blanked. The cursor stays where
// it was.
void window_scroll_up()
{
    Window* w = active_window();
    if (!w || w->virtual_rows <= 0) return;
    const auto row_length = std::ptrdiff_t(w->virtual_cols);
    std::move(w->inner.begin() + row_length, w->inner.end(), w->inner.begin());
    std::fill(w->inner.end() - row_length, w->inner.end(), Cell{' ', w->inner_attr});
    mark_dirty(w->inner_rect());
}

void window_fill(int top, int left, int bottom, int right, uint8_t ch, uint8_t attr)
{
    Window* w = active_window();
    if (!w) return;
    top = std::max(top, 0);
    left = std::max(left, 0);
    bottom = std::min(bottom, w->virtual_rows - 1);
    right = std::min(right, w->virtual_cols - 1);
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) *w->inner_cell(r, c) = {ch, attr};
    // A rectangle that clipping left empty, or that came in reversed, wrote nothing and must not
    // be marked.
    if (top <= bottom && left <= right) mark_inner_dirty(*w, top, left, bottom, right);
}

// Overwrites what is there instead of joining it as window_hline and window_vline do. Each glyph
// row holds top left, top right, bottom left, bottom right, horizontal, vertical.
void window_box(int top, int left, int bottom, int right, int style, uint8_t attr)
{
    Window* w = active_window();
    if (!w || bottom < top || right < left) return;
    static constexpr uint8_t glyphs[5][6] = {{0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3},
                                             {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA},
                                             {0xD6, 0xB7, 0xD3, 0xBD, 0xC4, 0xBA},
                                             {0xD5, 0xB8, 0xD4, 0xBE, 0xCD, 0xB3},
                                             {0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB}};
    // Just the low four bits choose the frame, which also keeps a negative style from indexing
    // before the table.
    style &= 0x0F;
    static constexpr uint8_t blanks[6] = {' ', ' ', ' ', ' ', ' ', ' '};
    const uint8_t* g = style < 5 ? glyphs[style] : blanks;  // style 5: an outline of blanks
    for (int c = left + 1; c < right; ++c) {
        put_inner(*w, top, c, g[4], attr);
        put_inner(*w, bottom, c, g[4], attr);
    }
    for (int r = top + 1; r < bottom; ++r) {
        put_inner(*w, r, left, g[5], attr);
        put_inner(*w, r, right, g[5], attr);
    }
    put_inner(*w, top, left, g[0], attr);
    put_inner(*w, top, right, g[1], attr);
    put_inner(*w, bottom, left, g[2], attr);
    put_inner(*w, bottom, right, g[3], attr);
}

// An end cell connects inward only, so a line that starts on a single vertical (0xB3) makes the
// tee 0xC3 and not a cross. A line of length 1 has no inward side and gets both arms.
void window_hline(int row, int col, int length, int style, uint8_t attr)
{
    Window* w = active_window();
    if (!w || length <= 0) return;
    for (int i = 0; i < length; ++i) {
        uint8_t add = 0;
        if (i > 0 || length == 1) add |= dir_left;
        if (i < length - 1 || length == 1) add |= dir_right;
        merge_line(*w, row, col + i, add, style, attr);
    }
}

// The same rule turned upright: a single line ending on 0xC4 adds just its upper arm and gives
// 0xC1.
void window_vline(int row, int col, int length, int style, uint8_t attr)
{
    Window* w = active_window();
    if (!w || length <= 0) return;
    for (int i = 0; i < length; ++i) {
        uint8_t add = 0;
        if (i > 0 || length == 1) add |= dir_up;
        if (i < length - 1 || length == 1) add |= dir_down;
        merge_line(*w, row + i, col, add, style, attr);
    }
}

namespace {

// Writes cells into one row of the active window's inner area, clipped at
// it, and marks what it wrote dirty when done.
class RowWriter {
public:
    explicit RowWriter(int row) : w_(active_window()), row_(row)
    {
        // A row outside the window is treated like no window at all, so the other methods need to
        // test w_ alone.
        if (w_ && (row < 0 || row >= w_->virtual_rows)) w_ = nullptr;
    }
    // One span from the first to the last column written is marked, when the writer goes out of
    // scope.
    ~RowWriter()
    {
        if (w_ && first_ >= 0) mark_inner_dirty(*w_, row_, first_, row_, last_);
    }
    RowWriter(const RowWriter&) = delete;
    RowWriter& operator=(const RowWriter&) = delete;

    bool usable() const { return w_ != nullptr; }
    int cols() const { return w_ ? w_->virtual_cols : 0; }
    // Columns must come in rising order, since first_ is the first one written and last_ the
    // latest, not a minimum and a maximum.
    void put(int col, Cell cell)
    {
        if (!w_ || col < 0 || col >= w_->virtual_cols) return;
        *w_->inner_cell(row_, col) = cell;
        if (first_ < 0) first_ = col;
        last_ = col;
    }

private:
    Window* w_;
    int row_;
    int first_ = -1, last_ = -1;
};

}  // namespace

// Columns left of 0 are skipped, not shifted: "Hello" at column -2 shows "llo" from column 0.
void print_at(int row, int col, uint8_t attr, std::string_view text)
{
    RowWriter out(row);
    if (!out.usable()) return;
    for (size_t i = 0; i < text.size() && col + int(i) < out.cols(); ++i) out.put(col + int(i), {uint8_t(text[i]), attr});
}

// glyphs runs parallel to text, one entry per byte; a missing or zero entry shows the byte itself.
// A wide glyph fills two columns, so c can run ahead of col + i.
void print_at(int row, int col, uint8_t attr, std::string_view text, std::u32string_view glyphs)
{
    if (glyphs.empty()) {
        print_at(row, col, attr, text);
        return;
    }
    RowWriter out(row);
    if (!out.usable()) return;
    int c = col;
    for (size_t i = 0; i < text.size() && c < out.cols(); ++i) {
        const uint8_t ch = uint8_t(text[i]);
        const char32_t g = i < glyphs.size() ? glyphs[i] : 0;
        const int columns = g == 0 ? 1 : glyph_columns(g);
        if (columns == 2) {
            // True for a wide glyph starting in the last column or at column -1. With 80 columns,
            // c = 79 puts the '?' at 79 and c = -1 puts it at 0.
            if (c + 1 >= out.cols() || c + 1 == 0) {
                // Half of it would be outside: what is inside shows '?'.
                out.put(c < 0 ? c + 1 : c, {'?', attr});
            } else {
                out.put(c, {ch, attr, g});
                out.put(c + 1, {ch, attr, Cell::wide_tail});
            }
            c += 2;
            continue;
        }
        // A glyph of no width cannot fill a cell, so '?' stands in and the columns after it keep
        // their places.
        if (columns == 0) out.put(c, {'?', attr});
        else out.put(c, {ch, attr, g});
        ++c;
    }
}

void print_at(int row, int col, uint8_t attr, const GlyphText& text) { print_at(row, col, attr, text.text, text.glyphs); }

// Unlike print_at, one byte is one column here: the caller supplies both halves of a wide glyph,
// the second as Cell::wide_tail, which passes through unchanged.
void print_cells(int row, int col, uint8_t attr, std::string_view text, std::u32string_view glyphs)
{
    RowWriter out(row);
    if (!out.usable()) return;
    for (size_t i = 0; i < text.size() && col + int(i) < out.cols(); ++i) {
        char32_t g = i < glyphs.size() ? glyphs[i] : 0;
        uint8_t ch = uint8_t(text[i]);
        if (g != 0 && g != Cell::wide_tail && glyph_columns(g) == 0) g = 0, ch = '?';
        out.put(col + int(i), {ch, attr, g});
    }
}

// The text goes out as a single row; a '\n' in it is written as a character and starts no new
// line.
void printf_at(int row, int col, uint8_t attr, const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::string text = format(fmt, args);
    va_end(args);
    print_at(row, col, attr, text);
}

void window_puts(std::string_view text)
{
    Window* w = active_window();
    if (!w) return;
    size_t start = 0;
    // With <=, a text ending in '\n' still runs a last, empty line before the loop breaks.
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        std::string_view line = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        print_at(w->cursor_row, w->cursor_col, w->inner_attr, line);
        // Advances by the full length even where the line was clipped, so the cursor can end up
        // beyond the right edge.
        w->cursor_col += int(line.size());
        if (nl == std::string_view::npos) break;
        // DOS toolkit style: a new line at column 0; text below the last row is clipped.
        ++w->cursor_row;
        w->cursor_col = 0;
        start = nl + 1;
    }
}

void window_printf(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::string text = format(fmt, args);
    va_end(args);
    window_puts(text);
}

}  // namespace koz::ui
