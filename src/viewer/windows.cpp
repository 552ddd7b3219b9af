// The viewer's information windows (help, about, folding) and the message
// window that shows what the DOS viewer wrote to the standard error stream.
#include <iterator>
#include <string>

#include "viewer/viewer_state.h"

namespace koz::viewer {
namespace {

// Draws small modal windows over the viewer: each opens, prints its text, waits for a key and
// closes again. The help, about and folding windows pass their coordinates and a drawing lambda to
// show_window, which owns the window handle throughout. show_message runs the same sequence
// itself, because its size depends on the text and a window that cannot open must still be
// noticed.
constexpr uint8_t border_attr = 0x74;
constexpr uint8_t inner_attr = 0x71;
constexpr int centred = ui::centre_vertically | ui::centre_horizontally;
constexpr const char* release = "6.00";
constexpr int help_lines_count = 18;
// The window holds every line and its border; shown only where it fits
// above the status line (the DOS viewer's 17 lines needed 19 rows).
constexpr int help_needs_rows = help_lines_count + 2;

// Each line gets a three-character prefix in a window 70 columns wide inside, so 67 characters is
// the longest that fits.
constexpr const char* help_lines[] = {
    "Page & scroll with mouse or keys (PgUp/Dn, Home, End, '+', '-')",
    "Del = Skip some columns in the middle (use M-key for more info",
    "Ins = Restore these columns (adjust with ^left and ^right)",
    "A = About this viewer (version)",
    "I = Information about displayed file",
    "V = Variable / Fixed length toggle",
    "L = Length of fixed records & autochange-to-fixed-mode threshold",
    "W = Wrap lines > screen width in text mode",
    "E = End-of-line character : CR, LF, or either",
    "H = Hexadecimal mode",
    "T = Tab-display mode",
    "F = Filter out unprintables",
    "U = UTF-8 text mode toggle (variable mode)",
    "G = Go to some (byte) offset in the file",
    "R = Ruler toggle. (The ruler can be moved)",
    "Z/O = Search / get next",
    "P = Print to file '!.LOG' simultaneously",
    "D = Data & Form merge (uses <basename>.FRM ascii form file)",
};

constexpr const char* folding_lines[] = {
    " Some columns in the middle of the displayed lines can be omitted.",
    " This allows for the display of both the left and right edges of tabular-",
    " type data lines wider than the number of screen columns.",
    " The <del> takes away a few columns each time it is pressed ,",
    " the <ins> re-inserts them.",
    " Ctrl-left / Ctrl-right may be used to adjust the 'folding' offset",
};

// Opens a window, lets draw fill it, waits for any key and closes it.
template <typename Draw>
void show_window(int top, int left, int bottom, int right, int border, uint8_t shadow, Draw draw)
{
    // The border argument carries both the frame style and the centring flags. With no handle,
    // draw is skipped and no key is awaited.
    const ui::WindowHandle window = ui::window_open(top, left, bottom, right, border, border_attr, inner_attr);
    if (!window) return;
    ui::window_shadow(shadow);
    draw();
    ui::wait_for_any_key();
    ui::window_close(window);
}

}  // namespace

void help_window(ViewerState& v)
{
    if (v.text_rows < help_needs_rows) return;
    // Ties the table to the count that sizes the window: 18 lines take rows 0 to 17 inside a frame
    // spanning 0 to 19.
    static_assert(std::size(help_lines) == help_lines_count);
    show_window(0, 0, help_lines_count + 1, 71, ui::border_double | centred, 0x10, [] {
        int row = 0;
        for (const char* line : help_lines) ui::print_at(row++, 0, inner_attr, std::string(" \x04 ") + line);
    });
}

void about_window()
{
    show_window(1, 1, 8, 54, ui::border_single | centred, 0x17, [] {
        ui::print_at(1, 4, inner_attr, std::string("           File Viewer rel ") + release);
    });
}

void folding_window()
{
    // Rows 8 to 15 leave six inside the border, one per folding line; another line needs a larger
    // bottom.
    show_window(8, 1, 15, 76, ui::border_single | centred, 0x10, [] {
        int row = 0;
        for (const char* line : folding_lines) ui::print_at(row++, 0, inner_attr, line);
    });
}

void show_message(const ui::GlyphText& text)
{
    // Two columns for the border and a blank on either side: 20 columns of text give a width of
    // 24.
    const int width = text.columns() + 4;
    // Three rows around the middle: on 25 rows the window spans 11 to 13.
    const int top = ui::screen_rows() / 2 - 1;
    const ui::WindowHandle window =
        ui::window_open(top, 0, top + 2, width - 1, ui::border_single | ui::centre_horizontally, border_attr, inner_attr);
    if (!window) {
        ui::beep();
        return;
    }
    ui::window_shadow(0x10);
    ui::print_at(0, 1, inner_attr, text);
    // Drops keys typed ahead, which would otherwise dismiss the message before it is read.
    ui::key_flush();
    ui::wait_for_any_key();
    ui::window_close(window);
}

}  // namespace koz::viewer
