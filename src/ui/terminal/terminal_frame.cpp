// Writing a frame: the runs the toolkit reports changed, reached by the
// cheapest of cursor addressing, a move along the row, a carriage return
// with a line feed, or writing the unchanged cells in between again; the
// colours set only where they change (a blank shows no foreground, so a
// blank never changes it).
#include "ui/terminal/terminal_frame.h"

#include <algorithm>
#include <string_view>

#include "dos/cp437.h"

namespace koz::ui::terminal_detail {
namespace {

// The glyph of every CP437 byte, as the terminal takes it. No byte of a cell
// reaches the terminal as a control character.
struct Glyphs {
    std::string text[256];
    Glyphs()
    {
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            text[b] = dos::cp437_to_utf8_glyphs(std::string_view(&byte, 1));
        }
    }
};

const std::string& glyph(uint8_t ch)
{
    static const Glyphs glyphs;
    return glyphs.text[ch];
}

bool blank(uint8_t ch) { return ch == ' ' || ch == 0x00 || ch == 0xFF; }

// A select-graphic-rendition sequence and nothing else: "\033[" numbers "m".
bool plain_sgr(std::string_view text)
{
    if (text.size() < 4 || text.substr(0, 2) != "\033[" || text.back() != 'm') return false;
    for (char c : text.substr(2, text.size() - 3))
        if (!(c >= '0' && c <= '9') && c != ';' && c != ':') return false;
    return true;
}

// Appends an attribute change; two plain SGR sequences in a row become one
// ("\033[97m\033[44m" is "\033[97;44m"), as every terminal that speaks them
// reads them.
void add_sgr(std::string& out, size_t& last_sgr, const std::string& part)
{
    if (part.empty()) return;
    if (last_sgr != std::string::npos && plain_sgr(part) && plain_sgr(std::string_view(out).substr(last_sgr))) {
        out.pop_back();  // the 'm'
        out += ';';
        out.append(part, 2);
        return;
    }
    last_sgr = plain_sgr(part) ? out.size() : std::string::npos;
    out += part;
}

}  // namespace

void FrameWriter::set_caps(TerminalCaps caps)
{
    caps_ = std::move(caps);
    forget();
}

void FrameWriter::forget()
{
    row_ = col_ = -1;
    look_known_ = false;
    cursor_shown_ = -1;
}

void FrameWriter::write(const Frame& frame, int rows, int cols, const Palette& palette, bool all, std::string& out)
{
    frame_ = &frame;
    palette_ = &palette;
    out_ = &out;
    rows_ = rows;
    cols_ = cols;
    const int shown_rows = std::min(rows, frame.rows), shown_cols = std::min(cols, frame.cols);
    if (all) {
        for (int r = 0; r < shown_rows; ++r) write_run(r, 0, shown_cols);
    } else {
        for (const Run& run : frame.changed) {
            if (run.row >= shown_rows || run.col >= shown_cols) continue;
            write_run(run.row, run.col, std::min(run.length, shown_cols - run.col));
        }
    }
    place_cursor(frame.cursor);
    frame_ = nullptr;
    out_ = nullptr;
}

Look FrameWriter::look_of(const Cell& cell) const { return palette_->look(cell.attr, frame_->monochrome); }

bool FrameWriter::fits_look(const Cell& cell) const
{
    if (!look_known_) return false;
    const Look want = look_of(cell);
    if (want == look_) return true;
    // A blank shows only its background: the foreground (and bold) may be
    // anything, unless reverse video shows the foreground as the background.
    if (!blank(cell.ch) || want.reverse || look_.reverse) return false;
    return want.bg == look_.bg;
}

int FrameWriter::clearable_from(const Cell* cells, int col, int end) const
{
    if (caps_.clear_to_end.empty() || frame_->cols < cols_ || !blank(cells[cols_ - 1].ch)) return end;
    // One background for the whole tail of the row, which el can paint: the
    // default one, or any where the terminal clears in the current one. The
    // tail's blanks behind the run are shown already and come out the same.
    const Look tail = look_of(cells[cols_ - 1]);
    if (tail.reverse || (tail.bg >= 0 && !caps_.back_color_erase)) return end;
    auto same_blank = [&](const Cell& cell) {
        if (!blank(cell.ch)) return false;
        const Look look = look_of(cell);
        return !look.reverse && look.bg == tail.bg;
    };
    int from = cols_;
    while (from > col && same_blank(cells[from - 1])) --from;
    return from < end && end - from > int(caps_.clear_to_end.size()) ? from : end;
}

void FrameWriter::write_run(int row, int col, int length)
{
    const Cell* cells = frame_->cells + size_t(row) * frame_->cols;
    const int clear_from = clearable_from(cells, col, col + length);
    if (clear_from < col + length) {
        for (int c = col; c < clear_from; ++c) {
            move_to(row, c);
            set_look(cells[c]);
            *out_ += glyph(cells[c].ch);
            after_glyph();
        }
        // The blanks to the end of the row in one step; the cursor stays.
        move_to(row, clear_from);
        set_look(cells[clear_from]);
        *out_ += caps_.clear_to_end;
        return;
    }
    for (int c = col; c < col + length; ++c) {
        // Writing the last cell of the screen would scroll a terminal that
        // wraps at once; such a terminal keeps what it showed there.
        if (caps_.auto_margins && !caps_.newline_glitch && row == rows_ - 1 && c == cols_ - 1) break;
        move_to(row, c);
        set_look(cells[c]);
        *out_ += glyph(cells[c].ch);
        after_glyph();
    }
}

void FrameWriter::after_glyph()
{
    if (++col_ < cols_) return;
    if (!caps_.auto_margins) {
        col_ = cols_ - 1;  // stays on the last column
    } else if (caps_.newline_glitch) {
        col_ = -1;  // the wrap waits for the next character
    } else {
        row_ = row_ + 1 < rows_ ? row_ + 1 : -1;
        col_ = 0;
    }
}

void FrameWriter::move_to(int row, int col)
{
    if (row == row_ && col == col_) return;
    std::string best = caps_.expand(caps_.cursor_address, row, col);
    if (row_ >= 0 && col == 0 && (row == row_ || row == row_ + 1)) {
        const std::string_view step = row == row_ ? "\r" : "\r\n";
        if (step.size() < best.size()) best = step;
    }
    if (row == row_ && col_ >= 0 && col > col_) {
        if (!caps_.column_forward.empty()) {
            std::string forward = caps_.expand(caps_.column_forward, col - col_, 0);
            if (forward.size() < best.size()) best = std::move(forward);
        }
        // The cells in between as they stand, when they need no other look.
        const Cell* cells = frame_->cells + size_t(row) * frame_->cols;
        std::string again;
        bool fits = true;
        for (int c = col_; c < col && fits && again.size() < best.size(); ++c) {
            fits = fits_look(cells[c]);
            again += glyph(cells[c].ch);
        }
        if (fits && again.size() < best.size()) best = std::move(again);
    }
    *out_ += best;
    row_ = row;
    col_ = col;
}

void FrameWriter::set_look(const Cell& cell)
{
    if (fits_look(cell)) return;
    const Look want = look_of(cell);
    Look now = look_;
    // Bold and reverse can only be taken off all at once, colours with them.
    size_t last_sgr = std::string::npos;
    if (!look_known_ || (now.bold && !want.bold) || (now.reverse && !want.reverse) || (now.fg >= 0 && want.fg < 0) ||
        (now.bg >= 0 && want.bg < 0)) {
        add_sgr(*out_, last_sgr, caps_.attributes_off);
        now = Look{};
    }
    if (want.bold && !now.bold) add_sgr(*out_, last_sgr, caps_.bold);
    if (want.reverse && !now.reverse) add_sgr(*out_, last_sgr, caps_.reverse);
    if (want.fg >= 0 && want.fg != now.fg && !caps_.foreground.empty())
        add_sgr(*out_, last_sgr, caps_.expand(caps_.foreground, want.fg, 0));
    if (want.bg >= 0 && want.bg != now.bg && !caps_.background.empty())
        add_sgr(*out_, last_sgr, caps_.expand(caps_.background, want.bg, 0));
    look_ = want;
    look_known_ = true;
}

void FrameWriter::place_cursor(CursorState cursor)
{
    if (cursor.visible) {
        move_to(std::clamp(cursor.row, 0, rows_ - 1), std::clamp(cursor.col, 0, cols_ - 1));
        if (cursor_shown_ != 1) *out_ += caps_.cursor_visible;
        cursor_shown_ = 1;
    } else if (cursor_shown_ != 0) {
        *out_ += caps_.cursor_invisible;
        cursor_shown_ = 0;
    }
}

}  // namespace koz::ui::terminal_detail
