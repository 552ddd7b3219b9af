// Writing a frame: the runs the toolkit reports changed, reached by the
// cheapest of cursor addressing, a move along the row, a carriage return
// with a line feed, or writing the unchanged cells in between again; the
// colours set only where they change (a blank shows no foreground, so a
// blank never changes it).
#include "ui/terminal/terminal_frame.h"

#include <algorithm>
#include <string_view>


namespace koz::ui::terminal_detail {
namespace {

bool blank(const Cell& cell) { return cell.glyph == 0 && (cell.ch == ' ' || cell.ch == 0x00 || cell.ch == 0xFF); }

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

FrameWriter::FrameWriter() = default;

void FrameWriter::set_caps(TerminalCaps caps)
{
    caps_ = std::move(caps);
    // The ANSI form "CSI row ; col H", whose column may be left out where it
    // is the first (ECMA-48: a missing parameter is 1).
    ansi_address_ = caps_.expand && caps_.expand(caps_.cursor_address, 4, 0) == "\033[5;1H" &&
                    caps_.expand(caps_.cursor_address, 4, 6) == "\033[5;7H";
    off_ends_acs_ = !caps_.acs_off.empty() && caps_.attributes_off.find(caps_.acs_off) != std::string::npos;
    forget();
}

std::string FrameWriter::address(int row, int col) const
{
    if (ansi_address_ && col == 0) return row == 0 ? "\033[H" : "\033[" + std::to_string(row + 1) + "H";
    return caps_.expand(caps_.cursor_address, row, col);
}

void FrameWriter::set_glyphs(Glyphs glyphs)
{
    glyphs_ = std::move(glyphs);
    forget();
}

void FrameWriter::forget()
{
    row_ = col_ = -1;
    look_known_ = false;
    cursor_shown_ = -1;
    acs_shown_ = -1;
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
    if (!blank(cell) || want.reverse || look_.reverse) return false;
    return want.bg == look_.bg;
}

int FrameWriter::clearable_from(const Cell* cells, int col, int end) const
{
    if (caps_.clear_to_end.empty() || frame_->cols < cols_ || !blank(cells[cols_ - 1])) return end;
    // One background for the whole tail of the row, which el can paint: the
    // default one, or any where the terminal clears in the current one. The
    // tail's blanks behind the run are shown already and come out the same.
    const Look tail = look_of(cells[cols_ - 1]);
    if (tail.reverse || (tail.bg >= 0 && !caps_.back_color_erase)) return end;
    auto same_blank = [&](const Cell& cell) {
        if (!blank(cell)) return false;
        const Look look = look_of(cell);
        return !look.reverse && look.bg == tail.bg;
    };
    int from = cols_;
    while (from > col && same_blank(cells[from - 1])) --from;
    return from < end && end - from > int(caps_.clear_to_end.size()) ? from : end;
}

bool FrameWriter::wide_head(const Cell* cells, int col) const
{
    const int shown_cols = std::min(cols_, frame_->cols);
    return cells[col].glyph != 0 && cells[col].glyph != Cell::wide_tail && col + 1 < shown_cols &&
           cells[col + 1].glyph == Cell::wide_tail;
}

void FrameWriter::write_run(int row, int col, int length)
{
    const Cell* cells = row_cells(row);
    int end = col + length;
    // A character two cells wide goes out whole: a run that starts on its
    // second cell or ends on its first takes the other one too.
    if (col > 0 && cells[col].glyph == Cell::wide_tail && wide_head(cells, col - 1)) --col;
    if (end > col && wide_head(cells, end - 1)) ++end;
    const int clear_from = clearable_from(cells, col, end);
    for (int c = col; c < clear_from;) {
        const int columns = wide_head(cells, c) ? 2 : 1;
        // Writing the last cell of the screen would scroll a terminal that
        // wraps at once.
        if (caps_.auto_margins && !caps_.newline_glitch && row == rows_ - 1 && c + columns >= cols_) {
            if (c == cols_ - 1) put_last_cell(row, cells);
            break;
        }
        move_to(row, c);
        set_look(cells[c]);
        c += put_cell(cells, c);
    }
    if (clear_from < end) {
        // The blanks to the end of the row in one step; the cursor stays.
        move_to(row, clear_from);
        set_look(cells[clear_from]);
        *out_ += caps_.clear_to_end;
    }
}

int FrameWriter::put_cell(const Cell* cells, int col)
{
    const Cell& cell = cells[col];
    int columns = 1;
    if (cell.glyph == 0) {
        const Glyph& glyph = glyphs_.of_byte(cell.ch);
        set_acs(glyph.acs);
        *out_ += glyph.text;
    } else {
        set_acs(false);
        if (cell.glyph == Cell::wide_tail) *out_ += '?';  // the half of a character whose first half is not there
        else glyphs_.append_char(*out_, cell.glyph, columns = wide_head(cells, col) ? 2 : 1);
    }
    after_glyph(columns);
    return columns;
}

bool FrameWriter::put_last_cell(int row, const Cell* cells)
{
    const int last = cols_ - 1;
    if (caps_.insert_char.empty() || last < 1 || frame_->cols < cols_ || wide_head(cells, last - 1) ||
        cells[last].glyph == Cell::wide_tail)
        return false;
    move_to(row, last - 1);
    set_look(cells[last]);
    put_cell(cells, last);
    move_to(row, last - 1);
    *out_ += caps_.insert_char;
    set_look(cells[last - 1]);
    put_cell(cells, last - 1);
    row_ = col_ = -1;
    return true;
}

void FrameWriter::set_acs(bool on)
{
    if (!glyphs_.uses_acs() || acs_shown_ == int(on)) return;
    *out_ += on ? caps_.acs_on : caps_.acs_off;
    acs_shown_ = int(on);
}

bool FrameWriter::rewritable(const Cell& cell) const
{
    if (cell.glyph != 0 || !fits_look(cell)) return false;
    return !glyphs_.uses_acs() || acs_shown_ == int(glyphs_.of_byte(cell.ch).acs);
}

void FrameWriter::after_glyph(int columns)
{
    col_ += columns;
    // Past the last column terminals differ (and their descriptions may
    // not say how): the next cell is addressed afresh.
    if (col_ >= cols_) row_ = col_ = -1;
}

void FrameWriter::move_to(int row, int col)
{
    if (row == row_ && col == col_) return;
    std::string best = address(row, col);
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
        const Cell* cells = row_cells(row);
        std::string again;
        bool fits = true;
        for (int c = col_; c < col && fits && again.size() < best.size(); ++c) {
            fits = rewritable(cells[c]);
            again += glyphs_.of_byte(cells[c].ch).text;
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
        if (off_ends_acs_) acs_shown_ = 0;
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
