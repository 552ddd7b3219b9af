// Turns the toolkit's changed cells into terminal output: cursor addressing,
// colours and attributes from the terminal description's capabilities, the
// fewest bytes that reach each run, all of a frame in one buffer. Knows no
// curses: the capabilities come in as strings and an expander.
#pragma once

#include <functional>
#include <string>

#include "ui/backend.h"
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
    bool back_color_erase = false;  // bce: el clears in the current background
    bool auto_margins = true;    // am: writing the last column moves the cursor on
    bool newline_glitch = true;  // xenl: ... only once the next character comes
    // Expands a capability with its parameters (tiparm on the real terminal).
    std::function<std::string(const std::string& cap, int p1, int p2)> expand;
};

class FrameWriter {
public:
    void set_caps(TerminalCaps caps);
    // The terminal's cursor, colours and attributes are unknown from now on
    // (at start, after a child program, after a resize).
    void forget();
    // Appends to out the bytes that show the frame's changed runs (every cell
    // when all) on a terminal of rows x cols, and put its cursor right.
    void write(const Frame& frame, int rows, int cols, const Palette& palette, bool all, std::string& out);

private:
    TerminalCaps caps_;
    const Frame* frame_ = nullptr;
    const Palette* palette_ = nullptr;
    std::string* out_ = nullptr;
    int rows_ = 0, cols_ = 0;
    // Where the terminal's cursor is: -1 unknown. A column of -1 with a
    // known row is the pending wrap after the last column.
    int row_ = -1, col_ = -1;
    Look look_;
    bool look_known_ = false;
    int cursor_shown_ = -1;  // 0, 1, or -1 unknown

    Look look_of(const Cell& cell) const;
    // True when cell shows right in the terminal's current look.
    bool fits_look(const Cell& cell) const;
    void write_run(int row, int col, int length);
    // Where a run whose end lies in the blanks that end its row (in one
    // background that el can give) may stop and clear the row's rest
    // instead; the run's end when it cannot or when that is not shorter.
    int clearable_from(const Cell* cells, int col, int end) const;
    void move_to(int row, int col);
    void set_look(const Cell& cell);
    void after_glyph();
    void place_cursor(CursorState cursor);
};

}  // namespace koz::ui::terminal_detail
