// What the toolkit needs of a display: a terminal (ncursesw) or memory (tests).
#pragma once

#include <cstdint>
#include <ctime>
#include <span>
#include <string>

namespace koz::ui {

// One screen cell: a CP437 byte and a DOS attribute byte, and where the
// CP437 byte is a stand-in for a host character it lacks (a name's '?'),
// that character, which is what the display draws.
struct Cell {
    uint8_t ch = ' ';
    uint8_t attr = 0x07;
    // 0: ch's own CP437 glyph. A character two columns wide stands in the
    // first of two cells; the second holds wide_tail.
    char32_t glyph = 0;
    static constexpr char32_t wide_tail = 0xFFFFFFFF;
    friend bool operator==(const Cell&, const Cell&) = default;
};

// One input event as a backend delivers it.
struct Event {
    enum class Kind : uint8_t {
        none,        // nothing arrived within the timeout
        key,         // code: a key code (ui/keys.h)
        mouse,       // code: mouse_left_press .. wheel_right (no doubles: the toolkit times those); row, col
        mouse_move,  // the pointer moved (with or without a button held); row, col
        resize,      // the screen size changed; ask rows()/cols()
        paste,       // text the terminal bracketed as a paste; text (UTF-8)
    };
    Kind kind = Kind::none;
    uint16_t code = 0;
    int row = 0;
    int col = 0;
    std::string text = {};
};

// Cursor as the backend shows it.
struct CursorState {
    bool visible = false;
    int row = 0;
    int col = 0;
    friend bool operator==(const CursorState&, const CursorState&) = default;
};

// Cells of one row that changed: row, first column and how many.
struct Run {
    int row = 0;
    int col = 0;
    int length = 0;
};

// One presentation of the screen: every cell, and which of them changed
// since the last one (found once, by the toolkit, as it composes).
struct Frame {
    const Cell* cells = nullptr;  // rows x cols, row-major
    int rows = 0;
    int cols = 0;
    std::span<const Run> changed;  // in row order, left to right
    bool all = false;             // every cell is to be sent: what the display shows is unknown
    CursorState cursor;
    // The cells are already mapped to normal (0x07), bright (0x0F) and
    // reverse (0x70): show them without colours.
    bool monochrome = false;
};

class Backend {
public:
    virtual ~Backend() = default;

    // Takes the display (terminal modes, mouse reporting, alternate screen).
    // Returns false with error_text() set when that fails.
    virtual bool start() = 0;
    // Gives the display back as it was found. Safe to call twice.
    virtual void stop() = 0;
    virtual std::string error_text() const = 0;

    virtual int rows() const = 0;
    virtual int cols() const = 0;

    // Shows the frame's changed cells (every cell when frame.all, or when
    // the backend itself no longer knows what the display shows) and its
    // cursor.
    virtual void present(const Frame& frame) = 0;

    // Waits at most timeout_ms (0: only what is already there, negative: until
    // an event arrives) for one event.
    virtual Event read_event(int timeout_ms) = 0;

    // Milliseconds of a monotonic clock.
    virtual uint64_t now_ms() = 0;
    // Local wall-clock time for the clock of the status panel.
    virtual std::tm local_time() = 0;
    // Milliseconds of the wall clock since the epoch (local_time's second and
    // the part of it that has passed).
    virtual uint64_t wall_clock_ms() = 0;

    // Motion without a button held reported (true) or only presses,
    // releases, the wheel and drags (false, the state after start()).
    virtual void report_pointer_motion(bool /*on*/) {}

    virtual void bell() = 0;

    // True while the Alt key is held, where the host can tell (Linux console).
    virtual bool alt_held() { return false; }
    virtual bool alt_known() const { return false; }
    // Asks the display to change its size; true when it did.
    virtual bool request_size(int /*rows*/, int /*cols*/) { return false; }
    // True when the display can be asked to change its number of lines.
    virtual bool can_resize() const { return false; }
    // True when the display shows colours (else everything is monochrome).
    virtual bool has_colors() const { return true; }

    // Gives the display to a child program (cooked mode, cursor shown, mouse
    // reporting off, the user's screen back); clear_screen clears it and puts
    // the cursor on row 1, column 0.
    virtual void suspend(bool clear_screen) = 0;
    // While suspended: writes text (CP437) as it stands and reads one key or
    // mouse button in raw mode without taking the display back.
    virtual void suspended_write(const std::string& text) = 0;
    virtual uint16_t suspended_read_key() = 0;
    // Takes the display back; the next present() sends every cell, and
    // nothing is shown before it (no blank screen in between).
    virtual void resume() = 0;
};

}  // namespace koz::ui
