// The text-mode window toolkit: one screen of cells, a stack of windows that
// put back what they covered, input with pushed keys, an idle hook and hot
// keys, the mouse, help, shell-out and video switches. Single-threaded; one
// toolkit per process. Rows and columns count from 0; inside a window they are
// those of its inner area. Every text is CP437.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>

#include "ui/backend.h"
#include "ui/glyph_text.h"

namespace koz::ui {

// ---- set-up -------------------------------------------------------------

struct Options {
    bool graphic_pointer = true;  // false: block pointer (the terminal's pointer either way)
};

// Initialises the toolkit over a backend (which it starts). Returns false with
// error_text() set when the display cannot be taken. The backend must outlive
// the toolkit.
bool init(Backend& backend, const Options& options = {});
// Closes every window, gives the display back. Safe to call twice and from
// exit paths.
void shutdown();
bool initialised();

// The toolkit's text for its last error ("window does not fit", ...).
std::string error_text();

// Screen size now (follows the terminal).
int screen_rows();
int screen_cols();

// ---- windows --------------------------------------------------------------

using WindowHandle = int;  // 0: none / failure

// Border argument: low 4 bits the style, 0 single line, 1 double, 2 single
// horizontal with double vertical, 3 double horizontal with single vertical,
// 4 thick block, 5 none; flags: centre on the screen.
inline constexpr int border_single = 0, border_double = 1, border_none = 5;
inline constexpr int centre_horizontally = 0x20;
inline constexpr int centre_vertically = 0x40;

// Opens a window over rows top..bottom, columns left..right (outer corners,
// screen coordinates, border included). A window that does not fit the screen
// is moved to fit and clipped when larger than the screen. The new window is
// active; it is cleared in inner_attr and its cursor is at 0,0. Returns 0
// when it cannot be opened (error_text() says why).
WindowHandle window_open(int top, int left, int bottom, int right, int border, uint8_t border_attr,
                         uint8_t inner_attr);
// A scrollable window: inner area of virtual_rows x virtual_cols, of which the
// part that fits the given corners is shown, from window_view_from().
WindowHandle window_open_virtual(int virtual_rows, int virtual_cols, int top, int left, int bottom, int right,
                                 int border, uint8_t border_attr, uint8_t inner_attr);
void window_view_from(WindowHandle window, int virtual_row, int virtual_col);

// Closes the active window (the cells below come back); the window opened
// before it that is still open becomes active.
void window_close();
void window_close(WindowHandle window);
// Brings a window to the front and makes it active.
bool window_activate(WindowHandle window);
WindowHandle window_active();
bool window_exists(WindowHandle window);

struct WindowPosition { int top = 0; int left = 0; int bottom = 0; int right = 0; };
// Current outer corners of a window (after moving, fitting or dragging).
WindowPosition window_position(WindowHandle window);
// Moves a window so that its top-left corner is at row, col (kept on screen).
void window_move(WindowHandle window, int top, int left);
// Gives a window new outer corners (fitted to the screen as at opening),
// keeping its place among the others: a window below a dialog stays below
// it. What its inner area held stays where it still fits; the rest is blank.
// The border is drawn again, without its title and bottom text.
void window_resize(WindowHandle window, int top, int left, int bottom, int right);
// For its lifetime, drawing goes into a window that stays where it is among
// the others (the screen below an open dialog); the window active before is
// active again afterwards.
class DrawInto {
public:
    explicit DrawInto(WindowHandle window);
    ~DrawInto();
    DrawInto(const DrawInto&) = delete;
    DrawInto& operator=(const DrawInto&) = delete;

private:
    WindowHandle previous_;
};
// Follows the mouse with the window while the left button is held (the pointer
// grabbed the top border); returns when the button is released.
void window_drag(WindowHandle window);

// Shadow of the active window: the two columns to its right and the row below
// it show what is below in the given attribute.
void window_shadow(uint8_t attr);
// The shadow the program's dialogs cast: dark grey on black. no_shadow, where
// a shadow attribute is asked for, opens a window without one.
inline constexpr uint8_t dialog_shadow = 0x08;
inline constexpr uint8_t no_shadow = 0;
enum class TitlePos { left, centre, right };
void window_title(std::string_view title, TitlePos position, uint8_t attr);
// Text in the bottom border, starting at a column of the border.
void window_bottom_text(std::string_view text, int col, uint8_t attr);

// Drawing in the active window, clipped at its inner area.
void window_clear();                       // inner attribute, cursor to 0,0
void window_clear(uint8_t attr);
// The rows of the inner area move up by one, whatever drew them (a form's
// fields too); the last row is blank in the inner attribute. The cursor stays.
void window_scroll_up();
void window_fill(int top, int left, int bottom, int right, uint8_t ch, uint8_t attr);
void window_box(int top, int left, int bottom, int right, int style, uint8_t attr);
// Lines of line style 0 (single) or 1 (double); crossings with lines already
// drawn become junctions.
void window_hline(int row, int col, int length, int style, uint8_t attr);
void window_vline(int row, int col, int length, int style, uint8_t attr);

// The window cursor: where window_puts writes, and the text cursor's place.
void window_set_cursor(int row, int col);
int window_cursor_row();
int window_cursor_col();
void cursor_show();
void cursor_hide();
bool cursor_visible();

// ---- output ---------------------------------------------------------------

void print_at(int row, int col, uint8_t attr, std::string_view text);
// The same with host characters: glyphs beside text, one per byte (0: the
// byte's own glyph; empty: none). A character two columns wide takes two
// cells; where its second half would fall outside the window, what is inside
// shows '?'.
void print_at(int row, int col, uint8_t attr, std::string_view text, std::u32string_view glyphs);
void print_at(int row, int col, uint8_t attr, const GlyphText& text);
// Cells laid out already: one per byte of text, beside each its glyph as a
// cell holds it (0, a host character, or Cell::wide_tail for the second cell
// of a two-column one). A pair not whole, or a character that cannot stand
// in a cell of its own, shows '?'.
void print_cells(int row, int col, uint8_t attr, std::string_view text, std::u32string_view glyphs);
void printf_at(int row, int col, uint8_t attr, const char* format, ...) __attribute__((format(printf, 4, 5)));
// At the window cursor in the inner attribute; '\n' starts a new line at
// column 0; text past the right edge is clipped.
void window_puts(std::string_view text);
void window_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Writes at screen coordinates into whatever window shows there.
void screen_print(int row, int col, uint8_t attr, std::string_view text);
// Reads a composed screen cell (what the user sees).
Cell screen_cell(int row, int col);

// Sends the screen to the display now (the toolkit also does so whenever it
// waits for input). Long work may call it often: it sends at most about 20
// frames a second unless force is set.
void flush(bool force = false);
// Forgets what the display shows, so the next flush sends every cell.
void redraw_all();

// ---- input ----------------------------------------------------------------

// Waits for the next key or mouse code. Pushed keys come first, then the
// display's events. The idle hook runs before each wait and after each event
// (so what it draws goes out with the frame the wait shows), and again when it
// asked for a wake-up (idle_wake_after_ms); otherwise the wait sleeps until
// something arrives. Hot keys run their function and the wait goes on; the
// help key opens help. A screen resize while waiting is returned as key_resize,
// also one that a hot key's dialog or the help window took while it was up;
// the windows have been fitted to the new screen and the resize hook has run
// by then. A new size is never a key: callers lay their dialog out again.
uint16_t key_wait();
inline constexpr uint16_t key_resize = 0xFFFF;
// A paste (text the terminal bracketed as pasted) for the form field being
// edited: a form's key reader gets it from key_wait and passes it on
// unchanged. Nowhere else does key_wait return it: any other wait drops the
// paste, so it never runs a command or answers a question.
inline constexpr uint16_t key_paste = 0xFFFE;

// True when a key or mouse code is waiting.
bool key_ready();
// Drops type-ahead: pushed keys and pending display input.
void key_flush();
// Appends a key to the queue (read before new display input).
void key_push(uint16_t key);
void key_push_text(std::string_view text);  // each character as its key code

// The idle hook runs while key_wait waits (and once before it returns a key
// that was already waiting). It may peek at the first waiting event, drop it,
// push keys and draw. Returns nothing; an empty function removes it.
void set_idle_hook(std::function<void()> hook);
std::function<void()> idle_hook();
// Runs inside key_wait when it is about to return key_resize, before the
// caller sees it: the program lays out the screen below its dialogs at the
// new size there. It may draw (into any window, see DrawInto) but must not
// wait for keys. An empty function removes it.
void set_resize_hook(std::function<void()> hook);
// For idle hooks: asks for the next call of the hook after at most ms
// milliseconds (at least 1), though no event arrives: the clock's next
// second, the next step of an edge scroll, a poll of the Alt key. The
// earliest request of a call wins; requests are forgotten each time the hook
// runs, so a hook that wants to be woken again asks again. Without a request
// the wait sleeps until an event arrives: nothing runs while nothing changes.
void idle_wake_after_ms(int ms);
// Milliseconds until the clock's time text (clock_time_text) changes, 1..1000:
// the wake-up an idle hook asks for to keep a clock exact.
int clock_ms_to_next_second();
// For idle hooks: fetches display input into the queue without waiting and
// returns the first waiting code, or 0 when none.
uint16_t key_peek();
void key_drop();  // drops the first waiting code

// How long work (a copy, a deletion, a search, the tools) learns that the
// user wants it stopped: Esc or the right button, waiting behind any other
// type-ahead, which stays. The first look is at once; later ones at most
// every few milliseconds, so a look costs nothing next to the work.
class StopKeys {
public:
    // True once Esc or a right button press has come (taken from the queue;
    // the press's release is not passed on); it stays true from then on.
    bool pressed();

private:
    uint64_t last_look_us_ = 0;
    bool looked_ = false;
    bool pressed_ = false;
};

// Waits for one of the letters (exact characters); Enter gives enter_letter
// (0: ignored), Esc and the right button give 0.
char accept_letter(std::string_view letters, char enter_letter);

// Waits until the user answers a message: a key, or a mouse button coming up
// (its press, the wheel and a new screen size are not an answer, so the
// release of the press does not reach the next reader). Returns that code.
uint16_t wait_for_any_key();

// Waits until the left button comes up and takes its release (one already
// waiting too). Keys and other codes that arrive meanwhile are not lost:
// they wait their turn, in order, for the next key_wait.
void wait_for_left_release();

// Hot keys: called from inside any key_wait; the key is then not returned.
void hotkey_install(uint16_t key, std::function<void()> function);
void hotkey_remove(uint16_t key);

// ---- mouse ----------------------------------------------------------------

enum class PointerKind { graphic, block, windows };
struct MousePosition { int row = 0; int col = 0; };
// True once the display has reported a mouse event (a terminal does not tell
// beforehand whether it reports them).
bool mouse_present();
MousePosition mouse_position();          // last known, screen coordinates
bool mouse_left_held();
void mouse_move(int row, int col);       // records the position (a terminal cannot move its pointer)
void mouse_show();
void mouse_hide();
void set_pointer_kind(PointerKind kind);
PointerKind pointer_kind();
// Mouse modes: 0 off, other values on; set returns the previous mode.
int set_mouse_mode(int mode);
// Reports of pointer motion without a button held are asked of the terminal
// only while something uses them (over ssh each report is a packet): a block
// pointer (Options::graphic_pointer false), which follows the mouse, and each
// caller between want_pointer_motion(true) and want_pointer_motion(false),
// such as edge scrolling, which needs the pointer's position between presses.
// Otherwise the terminal reports presses, releases, the wheel and motion with
// a button held (dragging). Calls nest: each true needs its false.
void want_pointer_motion(bool on);
// True while the terminal is asked for motion without a button.
bool pointer_motion_reported();
// A command acted on a button's press: its release is not passed on, so that
// the screen below does not take it for a key of its own.
void swallow_release_of(uint16_t press_code);

// ---- video ----------------------------------------------------------------

void set_bright_backgrounds(bool on);   // instead of blinking
void set_bios_writes(bool on);          // accepted; nothing to do on a terminal
void set_monochrome(bool on);           // normal, bright, reverse
bool monochrome();
enum class Adapter { other, ega, vga };
// VGA where the display can be asked to change its number of lines.
Adapter adapter();
// Asks for a number of lines; true when the screen has them afterwards.
bool set_screen_lines(int lines);

// Speaker: a short tone (the terminal's bell).
void beep();

// The Alt key held alone, where the host can tell (the Linux console):
// alt_key_known() is false elsewhere and alt_key_held() then always false.
bool alt_key_known();
bool alt_key_held();

// Date and time texts of the clock: "dd-mm-yyyy" and "hh:mm:ss".
std::string clock_date_text();
std::string clock_time_text();

// ---- help -----------------------------------------------------------------

// Opens the help file (KOZ.MSG format, see data/KOZ.MSG). false when missing.
bool help_open(const std::string& host_path);
void help_set_key(uint16_t key);   // F3
// Colours of the help window: text, border, title, highlighted words, bar.
void help_set_colors(uint8_t text, uint8_t border, uint8_t title, uint8_t highlight, uint8_t bar);
// Runs after the help window has opened (the program gives it a shadow).
void help_set_open_hook(std::function<void()> hook);
void help_push_category(int category);
void help_set_category(int category);
int help_category();
// Shows the topic of the current category and waits for Esc.
void help_show();
// The text of a topic, or empty when the file has none.
std::string help_topic_text(int category);

// ---- shell-out --------------------------------------------------------------

// Saves the toolkit's state and gives the display to a child program.
void shell_out_begin(bool clear_screen);
// While given away: writes text and reads one key (a mouse button counts).
void shell_out_write(const std::string& text);
uint16_t shell_out_read_key();
// Takes the display back; the next frame (of the screen that follows, the
// re-read list say) sends every cell, and nothing is sent before it.
void shell_out_end();

}  // namespace koz::ui
