// frame_check: reads what a program wrote to a terminal of ROWS x COLS (as
// tmux's pipe-pane saw it) and tells how often each cell was written, to
// show that a stretch of output is one frame: every cell once, none twice
// (no blank frame first, no second frame after).
//
//   frame_check ROWS COLS < bytes
//
// Prints "written=<cells written at least once> twice=<cells written more
// than once> clears=<erase commands> rows=<first>-<last> cols=<first>-<last>"
// (the rows and columns of the cells written; -1--1 for none). Understands what a frame is made of:
// cursor addressing (CSI H), moves along the row (CSI C), clearing to the end
// of the row (CSI K, which writes the rest of the row's cells), carriage return,
// line feed and UTF-8 glyphs, with the wrap of an xterm-like terminal; other
// escape sequences (colours, modes) write no cell and are skipped.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: frame_check ROWS COLS < bytes\n");
        return 2;
    }
    const int rows = std::atoi(argv[1]), cols = std::atoi(argv[2]);
    if (rows <= 0 || cols <= 0) return 2;
    std::string in((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    std::vector<int> writes(size_t(rows) * cols, 0);
    int row = 0, col = 0, clears = 0;
    bool pending_wrap = false;
    size_t i = 0;
    auto params = [&](size_t from, size_t to, int index, int fallback) {
        int n = 0, value = -1;
        for (size_t p = from; p <= to; ++p) {
            if (p == to || in[p] == ';') {
                if (n == index) return value < 0 ? fallback : value;
                ++n;
                value = -1;
            } else if (in[p] >= '0' && in[p] <= '9') {
                value = (value < 0 ? 0 : value * 10) + (in[p] - '0');
            }
        }
        return fallback;
    };
    while (i < in.size()) {
        const unsigned char c = static_cast<unsigned char>(in[i]);
        if (c == 0x1B && i + 1 < in.size() && in[i + 1] == '[') {
            size_t end = i + 2;
            while (end < in.size() && !(in[end] >= 0x40 && in[end] <= 0x7E)) ++end;
            if (end >= in.size()) break;
            const char final = in[end];
            const bool private_mode = in[i + 2] == '?' || in[i + 2] == '>';
            if (!private_mode && final == 'H') {
                row = std::min(params(i + 2, end, 0, 1), rows) - 1;
                col = std::min(params(i + 2, end, 1, 1), cols) - 1;
                pending_wrap = false;
            } else if (!private_mode && final == 'C') {
                col = std::min(col + params(i + 2, end, 0, 1), cols - 1);
                pending_wrap = false;
            } else if (!private_mode && final == 'K' && params(i + 2, end, 0, 0) == 0) {
                // Clear to the end of the row: the blanks of the frame's row.
                for (int c2 = col; c2 < cols; ++c2) ++writes[size_t(row) * cols + c2];
            } else if (!private_mode && (final == 'J' || final == 'K' || final == 'X')) {
                ++clears;
            }
            i = end + 1;
        } else if (c == 0x1B) {
            // ESC ( B and the like take one more byte; ESC = and ESC > none.
            i += i + 1 < in.size() && (in[i + 1] == '(' || in[i + 1] == ')') ? 3 : 2;
        } else if (c == '\r') {
            col = 0;
            pending_wrap = false;
            ++i;
        } else if (c == '\n') {
            row = std::min(row + 1, rows - 1);
            pending_wrap = false;
            ++i;
        } else if (c < 0x20 || c == 0x7F) {
            ++i;
        } else {
            size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            if (pending_wrap) {
                row = std::min(row + 1, rows - 1);
                col = 0;
                pending_wrap = false;
            }
            ++writes[size_t(row) * cols + col];
            if (col + 1 < cols) ++col;
            else pending_wrap = true;
            i += length;
        }
    }
    int written = 0, twice = 0;
    int first_row = -1, last_row = -1, first_col = -1, last_col = -1;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const int n = writes[size_t(r) * cols + c];
            if (n == 0) continue;
            ++written;
            if (n > 1) ++twice;
            if (first_row < 0) first_row = r;
            last_row = r;
            if (first_col < 0 || c < first_col) first_col = c;
            if (c > last_col) last_col = c;
        }
    std::printf("written=%d twice=%d clears=%d rows=%d-%d cols=%d-%d\n", written, twice, clears, first_row, last_row,
                first_col, last_col);
    return 0;
}
