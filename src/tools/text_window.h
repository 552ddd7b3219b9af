// A window of running text, as the report of Split and Join: text goes at the
// window cursor, '\n' starts the next row, and at the last row the text
// scrolls up (the DOS toolkit's way).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/toolkit.h"

namespace koz {

class TextWindow {
public:
    TextWindow() = default;
    ~TextWindow() { close(); }
    TextWindow(const TextWindow&) = delete;
    TextWindow& operator=(const TextWindow&) = delete;

    // Takes over a window just opened (active, cleared, cursor at 0,0) with
    // rows inside its border, in attribute attr.
    void adopt(ui::WindowHandle window, int rows, uint8_t attr);
    bool is_open() const { return window_ != 0; }
    ui::WindowHandle handle() const { return window_; }

    // Text at a row and column, the cursor left where it is.
    void print_at(int row, int col, std::string_view text, uint8_t attr);
    void print_at(int row, int col, std::string_view text) { print_at(row, col, text, attr_); }
    // Text at the window cursor (which a form may have moved) in the
    // window's attribute.
    void write(std::string_view text);
    // Closes the window (nothing when it is not open).
    void close();

private:
    ui::WindowHandle window_ = 0;
    int rows_ = 0;
    uint8_t attr_ = 0x07;
};

}  // namespace koz
