// What the file operations show while they work and when they fail.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/toolkit.h"

namespace koz {

inline constexpr int progress_bar_cells = 64;
inline constexpr unsigned char bar_done_glyph = 0xB2;  // a shaded block
inline constexpr unsigned char bar_todo_glyph = 0x04;  // a diamond

// The bar for `copied` bytes of a file of `size`: each of the 64 cells
// stands for size / 64 bytes (a file of fewer than 64 bytes has no bar: an
// empty text); the cells done (at most 64) are shaded, the rest diamonds.
std::string progress_bar_text(int64_t size, int64_t copied);

// The copy's progress window: one row on screen row screen_rows - 2, columns
// 0 to 63, no border, in the Files colour, open while the object lives.
class ProgressBar {
public:
    explicit ProgressBar(int64_t size);
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    bool opened() const { return window_ != 0; }
    // Shows the bar for the bytes copied so far when a cell more is done;
    // the terminal gets it at most about 20 times a second.
    void show(int64_t copied);

private:
    ui::WindowHandle window_ = 0;
    int64_t size_;
    int shown_ = -1;  // cells done in the bar on screen
};

// The report window of slot 14 (rows T to T + 5, columns L to L + 70, row 1
// and column 1 when never placed; single border, Input colour, shadow) that
// names what a long command works on: the label ("Deleting:", "Copying:")
// at row 1 and the name, with its host characters, at row 3. Open while the
// object lives; its corner goes back into slot 14 when it closes.
class NameWindow {
public:
    explicit NameWindow(const char* label);
    ~NameWindow();
    NameWindow(const NameWindow&) = delete;
    NameWindow& operator=(const NameWindow&) = delete;

    // Shows a name (drawn into the window wherever it is among the others).
    void show(std::string_view name, std::u32string_view glyphs);

private:
    const char* label_;
    ui::WindowHandle window_ = 0;
};

// A window on rows 5 to 9, columns 1 to 60, single border, black on grey
// (0x70), with the text; it closes at the next key. Ends the program
// (fatal_exit) when the window cannot be opened.
void show_failure(std::string_view text);

// The failure texts of the copy (four dots) and of the rename of a move (two).
extern const char* const copy_failed_text;
extern const char* const rename_failed_text;

}  // namespace koz
