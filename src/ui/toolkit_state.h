// The toolkit's one global state and the helpers its pieces share. Not part
// of the toolkit's interface: only src/ui/*.cpp include it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/backend.h"
#include "ui/toolkit.h"

namespace koz::ui::detail {

struct Rect {
    int top = 0, left = 0, bottom = -1, right = -1;  // inclusive; empty when bottom < top
    bool empty() const { return bottom < top || right < left; }
};
Rect intersect(const Rect& a, const Rect& b);

// One open window: a frame buffer of its outer size (its border cells; the
// inner part of it is unused) and an inner buffer of its virtual size.
struct Window {
    WindowHandle handle = 0;
    int top = 0, left = 0, bottom = 0, right = 0;  // outer corners on the screen
    int style = border_none;
    uint8_t border_attr = 0x07;
    uint8_t inner_attr = 0x07;
    std::vector<Cell> frame;  // outer_rows() x outer_cols()
    int virtual_rows = 0, virtual_cols = 0;
    std::vector<Cell> inner;  // virtual_rows x virtual_cols
    int view_row = 0, view_col = 0;
    int cursor_row = 0, cursor_col = 0;
    bool shadow = false;
    uint8_t shadow_attr = 0x08;

    int border() const { return style == border_none ? 0 : 1; }
    int outer_rows() const { return bottom - top + 1; }
    int outer_cols() const { return right - left + 1; }
    int shown_rows() const { return outer_rows() - 2 * border(); }
    int shown_cols() const { return outer_cols() - 2 * border(); }
    Rect outer() const { return {top, left, bottom, right}; }
    Rect inner_rect() const { return {top + border(), left + border(), bottom - border(), right - border()}; }
    Cell* inner_cell(int row, int col) { return &inner[size_t(row) * virtual_cols + col]; }
    Cell* frame_cell(int row, int col) { return &frame[size_t(row) * outer_cols() + col]; }
    // The cell shown at a screen position inside the window's outer corners.
    Cell shown_cell(int row, int col) const;
};

struct State {
    Backend* backend = nullptr;
    bool initialised = false;
    std::string error;

    int rows = 25, cols = 80;
    std::vector<Cell> base;      // the screen below every window
    std::vector<Cell> composed;  // what the user sees
    // Per cell, the attribute of the window (or border) it belongs to: what
    // the monochrome mapping sets a highlight off against.
    std::vector<uint8_t> owner_attr;
    std::vector<Rect> dirty;     // to be composed again
    // The one diff: cells whose composed value changed since the last
    // present, and per row the first and last of them (first > last: none).
    std::vector<uint8_t> touched;
    std::vector<int> touched_first, touched_last;
    std::vector<Run> runs;       // handed to the backend
    std::vector<Cell> mono_cells;  // the composed cells in the monochrome mapping
    bool send_all = true;        // the display's copy is unknown: send every cell
    bool presented_mono = false;
    uint64_t last_present_ms = 0;
    bool presented_once = false;
    CursorState last_cursor;

    std::vector<std::unique_ptr<Window>> windows;  // oldest (bottom) to newest (front)
    WindowHandle active = 0;
    WindowHandle next_handle = 1;
    bool cursor_visible = false;

    std::deque<uint16_t> queue;
    // The texts of the key_paste codes in the queue, in their order.
    std::deque<std::string> pastes;
    bool paste_wanted = false;  // a form field reads the next key (paste.cpp)
    std::string paste_taken;    // the paste key_wait handed to that field
    std::function<void()> idle_hook;
    bool in_idle_hook = false;
    std::function<void()> resize_hook;
    bool in_resize_hook = false;
    int wake_ms = -1;  // the idle hook's earliest wake-up request, -1: none
    struct HotKey {
        std::function<void()> function;
        bool running = false;
    };
    std::map<uint16_t, HotKey> hotkeys;

    MousePosition mouse;
    bool mouse_reported = false;  // the display has sent a mouse event since init
    bool left_held = false, right_held = false, middle_held = false;
    struct LastPress {
        uint64_t ms = 0;
        int row = -1, col = -1;
        bool valid = false;
    };
    LastPress last_press[3];  // left, right, middle
    bool swallow_release[3] = {false, false, false};
    bool mouse_shown = true;
    PointerKind pointer = PointerKind::graphic;
    int mouse_mode = 1;
    bool block_pointer = false;   // Options::graphic_pointer false: follows the mouse
    int motion_requests = 0;      // want_pointer_motion(true) not yet undone
    bool motion_reported = false; // what the backend was last told

    bool bright_backgrounds = false;
    bool bios_writes = false;
    bool monochrome = false;

    bool shelled_out = false;

};

State& state();

// ---- screen (screen.cpp) ----
void reset_screen(int rows, int cols);   // new size, base blanks, everything dirty
void mark_dirty(const Rect& rect);       // screen coordinates, clipped here
void mark_all_dirty();
void compose_dirty();
// Composes and hands what changed (and the cursor) to the backend, every
// cell when the display's copy is unknown; nothing when nothing changed.
void present_changes();
CursorState cursor_state();

// The block pointer (Options::graphic_pointer false): the cell under the
// mouse shown in reverse colours, once the display has reported the mouse.
bool block_pointer_shown();
// Marks the cell the block pointer stands on dirty (nothing without one).
void mark_pointer_dirty();
// The display reported the pointer at a position.
void move_pointer(MousePosition at);

// ---- windows (windows.cpp) ----
Window* find_window(WindowHandle handle);
Window* active_window();
// Marks the shown part of a window's inner rectangle (inner coordinates) dirty.
void mark_inner_dirty(Window& window, int top, int left, int bottom, int right);
// Marks a window's outer corners and its shadow dirty.
void mark_window_dirty(const Window& window);
// Writes one cell into the active window's inner buffer (clipped).
void put_inner(Window& window, int row, int col, uint8_t ch, uint8_t attr);

// A new screen size: the screen is set up anew, every window that no longer
// fits is moved so that it does (clipped when larger than the screen), the
// mouse stays on the screen.
void screen_size_changed(int rows, int cols);

// ---- input (input.cpp) ----
// Mouse positions from the display are brought onto the screen here, once,
// where events are made: a terminal may report any number, or a cell of the
// larger screen it had a moment ago. Nothing behind the toolkit sees one
// outside the screen.
MousePosition on_screen(int row, int col);
// Fetches one backend event into the queue (timeout as read_event). Returns
// true when something (a code or a move) arrived.
bool fetch_event(int timeout_ms);
// Turns a backend event into the queue's code (0 for moves, which are not
// queued); resizes are handled here.
uint16_t translate_event(const Event& event);
// The release of a button (0 left, 1 right, 2 middle) that ended a dialog on
// its press is not passed on; nor does the next press make a double-click.
void swallow_release(int button);
void forget_double_click();
// Tells the backend whether motion without a button is wanted now.
void update_pointer_motion();

// ---- pastes (paste.cpp) ----
// Queues a paste's text; returns key_paste for the queue (0 for an empty one).
uint16_t queue_paste(std::string text);
// The first waiting paste leaves the queue: handed to the field that wants
// it (true) or dropped.
bool hand_out_paste(bool wanted);
void drop_waiting_paste();
void drop_all_pastes();
// For one key_wait: takes the wish of the form field that called it, so a
// wait nested inside (a hot key's dialog) gets no paste.
class PasteWish {
public:
    PasteWish();
    ~PasteWish();
    bool wanted() const { return wanted_; }

private:
    bool wanted_;
};
// Reads a key for a form field (a paste comes as key_paste); the text of
// that paste.
uint16_t read_key_for_field(const std::function<uint16_t()>& reader, bool pastes);
std::string take_paste();

// ---- help (help.cpp) ----
uint16_t help_key_code();
bool help_showing();

}  // namespace koz::ui::detail
