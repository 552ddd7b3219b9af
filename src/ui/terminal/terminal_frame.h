// Turns the toolkit's changed cells into terminal output: cursor addressing,
// colours and attributes from the terminal description's capabilities, the
// fewest bytes that reach each run, all of a frame in one buffer. Knows no
// curses: the capabilities come in as strings and an expander.
#pragma once

#include <functional>
#include <string>

#include "ui/backend.h"
#include "ui/terminal/terminal_glyphs.h"
#include "ui/terminal/terminal_palette.h"

namespace koz::ui::terminal_detail {

// What a frame is written with, from the terminal description.
struct TerminalCaps {
    std::string cursor_address;  // cup (row, column), required
    std::string column_forward;  // cuf (columns), may be empty
    std::string foreground;      // setaf (colour); empty without colours
    std::string background;      // setab (colour)
    std::string attributes_off;  // sgr0
    std::string bold;
    std::string reverse;         // rev
    std::string cursor_invisible;  // civis
    std::string cursor_visible;    // cnorm
    std::string clear_to_end;      // el, may be empty
    std::string insert_char;       // ich1 (or ich of 1), may be empty
    std::string acs_on;            // smacs: the alternate character set on
    std::string acs_off;           // rmacs
    bool back_color_erase = false;  // bce: el clears in the current background
    // am without xenl: writing the last column of the last row would scroll.
    // Where the cursor stands after the last column is never relied on.
    bool auto_margins = true;    // am: writing the last column moves the cursor on
    bool newline_glitch = true;  // xenl: ... only once the next character comes
    // Expands a capability with its parameters (tiparm on the real terminal).
    std::function<std::string(const std::string& cap, int p1, int p2)> expand;
};

class FrameWriter {
public:
    FrameWriter();
    void set_caps(TerminalCaps caps);
    // The glyphs to write (UTF-8 until told otherwise, host characters as '?'
    // without a width function).
    void set_glyphs(Glyphs glyphs);
    const Glyphs& glyphs() const { return glyphs_; }
    // The terminal's cursor, colours and attributes are unknown from now on
    // (at start, after a child program, after a resize).
    void forget();
    // Appends to out the bytes that show the frame's changed runs (every cell
    // when all) on a terminal of rows x cols, and put its cursor right.
    void write(const Frame& frame, int rows, int cols, const Palette& palette, bool all, std::string& out);

private:
    TerminalCaps caps_;
    bool ansi_address_ = false;
    bool off_ends_acs_ = false;  // sgr0 takes the alternate character set off too
    Glyphs glyphs_;
    const Frame* frame_ = nullptr;
    const Palette* palette_ = nullptr;
    std::string* out_ = nullptr;
    int rows_ = 0, cols_ = 0;
    // Where the terminal's cursor is: -1 unknown (so after the last column).
    int row_ = -1, col_ = -1;
    int acs_shown_ = -1;  // the alternate character set: 0 off, 1 on, -1 unknown
    Look look_;
    bool look_known_ = false;
    int cursor_shown_ = -1;  // 0, 1, or -1 unknown

    Look look_of(const Cell& cell) const;
    // True when cell shows right in the terminal's current look.
    bool fits_look(const Cell& cell) const;
    const Cell* row_cells(int row) const { return frame_->cells + size_t(row) * frame_->cols; }
    // True when the cell at col is the first of a character two cells wide
    // whose second cell is shown too.
    bool wide_head(const Cell* cells, int col) const;
    void write_run(int row, int col, int length);
    // Writes the cell at col (the cursor is there, in its look); returns the
    // columns it took.
    int put_cell(const Cell* cells, int col);
    // The bottom-right cell of a terminal that would scroll on it: written
    // one cell to the left, then pushed there by inserting the cell before
    // it. False when the terminal cannot insert (the cell stays as it was).
    bool put_last_cell(int row, const Cell* cells);
    void set_acs(bool on);
    // True when the cell can be written again as it stands to move along the row.
    bool rewritable(const Cell& cell) const;
    // Where a run whose end lies in the blanks that end its row (in one
    // background that el can give) may stop and clear the row's rest
    // instead; the run's end when it cannot or when that is not shorter.
    int clearable_from(const Cell* cells, int col, int end) const;
    // The cursor address of a cell (cup, in its shortest form).
    std::string address(int row, int col) const;
    void move_to(int row, int col);
    void set_look(const Cell& cell);
    void after_glyph(int columns);
    void place_cursor(CursorState cursor);
};

}  // namespace koz::ui::terminal_detail
