// What koz sets in the terminal while it has it and how it gives it back:
// the modes (mouse, bracketed paste, Alt keys as ESC prefixes), the screen
// as found, and the terminal taken again after a stop.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ui/key_decoder.h"
#include "ui/terminal/terminal_restore.h"
#include "ui/terminal/terminal_state.h"

namespace koz::ui::terminal_detail {
namespace {

bool set_in_environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Inside GNU screen on this host screen has waited for the rest of a key
// already (about 300 ms for a lone Esc) and passes each key on whole.
constexpr int screen_escape_wait_ms = 25;

bool inside_gnu_screen() { return set_in_environment("STY") && !set_in_environment("TMUX"); }

}  // namespace

// The wait for the rest of a key's sequence: ESCDELAY in milliseconds where
// it is set (as curses programs read it), else our default.
int escape_wait_from_environment()
{
    const char* value = std::getenv("ESCDELAY");
    if (value == nullptr || *value == '\0') return inside_gnu_screen() ? screen_escape_wait_ms : default_escape_wait_ms;
    char* end = nullptr;
    const long ms = std::strtol(value, &end, 10);
    if (*end != '\0' || ms < 0) return default_escape_wait_ms;
    return int(std::min(ms, 60000L));
}

// GNU screen holds a lone Esc back while the program asks for mouse
// reports, until the next key comes: there the mouse is off unless
// KOZ_MOUSE=on asks for it (KOZ_MOUSE=off turns it off anywhere). Inside
// tmux (TMUX set) tmux reads the keys, whatever TERM says.
bool mouse_wanted(const std::string& term)
{
    const char* choice = std::getenv("KOZ_MOUSE");
    if (choice && std::strcmp(choice, "on") == 0) return true;
    if (choice && std::strcmp(choice, "off") == 0) return false;
    if (set_in_environment("TMUX")) return true;
    return !inside_gnu_screen() && term.rfind("screen", 0) != 0;
}

// The alternate screen, keypad mode and our modes go out with the first
// frame, in its write: the terminal shows nothing in between.
void TerminalBackend::take_terminal(bool save_meta)
{
    terminal_detail::set_raw_tty();
    pending_ = enter_ + modes_on(save_meta);
    entered_ = false;
    writer_.forget();
    redraw_all_ = true;
    suspended_ = false;
    terminal_detail::arm({});  // until the first frame only the tty is ours
}

// What was never sent is not undone: leaving an alternate screen never
// entered would put the cursor back to where nothing saved it.
void TerminalBackend::give_back_terminal()
{
    if (entered_) write_all(modes_off_ + leave_);
    terminal_detail::restore_tty();
    terminal_detail::disarm();
    pending_.clear();
    entered_ = false;
}

// What leaving costs depends on the size: without an alternate screen the
// screen is cleared and the cursor goes to its bottom row, where the shell's
// prompt then follows.
void TerminalBackend::follow_size()
{
    const std::string screen_back = cap_string("rmcup");
    leave_.clear();
    if (writer_.glyphs().uses_acs()) leave_ += cap_string("rmacs");
    leave_ += cap_string("sgr0") + cap_string("cnorm") + cap_string("rmkx");
    if (screen_back.empty()) leave_ += cap_string("clear") + cap_expand(cap_string("cup"), rows_ - 1, 0);
    leave_ += screen_back;
}

// Button-event tracking (1002) reports presses, releases and drags; any-event
// tracking (1003) adds every move of the pointer. SGR form (1006) either way.
// Pastes bracketed (2004); Alt keys as an ESC prefix (1036, metaSendsEscape:
// a stock xterm sends Alt-letters as 8-bit characters), the terminal's own
// setting saved first and restored when we give the terminal back.
std::string TerminalBackend::modes_on(bool save_meta) const
{
    std::string modes = save_meta ? "\033[?1036s\033[?" : "\033[?";
    if (mouse_) modes += pointer_motion_ ? "1003;1006;" : "1002;1006;";
    return modes + "2004;1036h" + keys_on_;
}

void TerminalBackend::report_pointer_motion(bool on)
{
    if (on == pointer_motion_) return;
    pointer_motion_ = on;
    if (!started_ || suspended_ || !mouse_) return;  // taking the terminal sets the mode
    if (!entered_) pending_ = enter_ + modes_on();
    else write_all(on ? "\033[?1003h" : "\033[?1003l\033[?1002h");
}

// Stopped with the terminal given back, it is taken as at the start; stopped
// as it stood (SIGSTOP), the shell may still have set the tty for itself.
// Either way the screen goes out whole again. What the decoder holds stays:
// those are keys read from the terminal, maybe a moment ago, after the
// continue (a sequence left half by the stop ends by its wait as any does).
void TerminalBackend::continue_after_stop(bool given_back)
{
    if (!started_ || suspended_) return;  // a child has the terminal; resume() takes it
    take_terminal(given_back || !entered_);
    int r, c;
    if (window_size(r, c) && (r != rows_ || c != cols_)) resize_pending_ = true;
    continued_ = true;
}

void TerminalBackend::remember(const Frame& frame)
{
    if (frame.cells == shown_.data()) return;
    const size_t cells = size_t(frame.rows) * size_t(frame.cols);
    if (frame.rows != shown_rows_ || frame.cols != shown_cols_ || shown_.size() != cells || frame.all) {
        shown_.assign(frame.cells, frame.cells + cells);
        shown_rows_ = frame.rows;
        shown_cols_ = frame.cols;
    } else {
        for (const Run& run : frame.changed) {
            const size_t at = size_t(run.row) * size_t(frame.cols) + size_t(run.col);
            if (run.row < 0 || run.row >= frame.rows || run.col < 0 || run.length <= 0 ||
                run.col + run.length > frame.cols)
                continue;
            std::copy(frame.cells + at, frame.cells + at + size_t(run.length), shown_.begin() + long(at));
        }
    }
    shown_cursor_ = frame.cursor;
    shown_monochrome_ = frame.monochrome;
}

}  // namespace koz::ui::terminal_detail
