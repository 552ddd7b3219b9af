// The terminal backend: the terminal description (terminfo, through
// ncursesw's low level) says how to address the cursor and set colours; the
// toolkit says which cells changed; each frame goes out in one write. The
// keyboard bytes are read here too (curses' own key and mouse decoding cannot
// tell enough keys apart and mangles SGR mouse reports inside tmux).
#include "ui/terminal/terminal_backend.h"

#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cwchar>
#include <string>

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "ui/key_decoder.h"
#include "ui/keys.h"
#include "ui/terminal/terminal_glyphs.h"
#include "ui/terminal/terminal_keys.h"
#include "ui/terminal/terminal_restore.h"
#include "ui/terminal/terminal_state.h"

namespace koz::ui {
namespace terminal_detail {

void write_all(std::string_view bytes)
{
    output_begin();
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(1, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // the terminal is gone: nothing more to tell it
        done += size_t(n);
    }
    output_end();
}

bool window_size(int& rows, int& cols)
{
    struct winsize ws;
    if (ioctl(1, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return false;
    rows = ws.ws_row;
    cols = ws.ws_col;
    return true;
}

namespace {

int wcwidth_of(char32_t ch) { return ::wcwidth(wchar_t(ch)); }

}  // namespace

bool TerminalBackend::start()
{
    if (started_) return true;
    error_.clear();
    if (!isatty(0) || !isatty(1)) {
        error_ = "not a terminal";
        return false;
    }
    const char* term = std::getenv("TERM");
    if (term == nullptr || *term == '\0') {
        error_ = "TERM is not set";
        return false;
    }
    // The screen is written in the locale's character set: UTF-8, or an
    // 8-bit set. The C and POSIX locales get UTF-8 (C.UTF-8, which also
    // tells the width of every character).
    std::setlocale(LC_ALL, "");
    const Charset charset = locale_charset();
    if (charset.utf8 && !locale_is_utf8()) std::setlocale(LC_ALL, "C.UTF-8");
    // Numbers keep the DOS form (a decimal point) whatever the user's locale.
    std::setlocale(LC_NUMERIC, "C");

    if (!load_terminal_description(term)) {
        error_ = std::string("cannot use terminal type ") + term;
        return false;
    }
    TerminalCaps caps;
    caps.cursor_address = cap_string("cup");
    if (caps.cursor_address.empty()) {
        // A terminal that cannot address the cursor (dumb) cannot show a screen.
        free_terminal_description();
        error_ = std::string("cannot use terminal type ") + term;
        return false;
    }
    caps.column_forward = cap_string("cuf");
    caps.foreground = cap_string("setaf");
    caps.background = cap_string("setab");
    caps.attributes_off = cap_string("sgr0");
    caps.bold = cap_string("bold");
    caps.reverse = cap_string("rev");
    caps.cursor_invisible = cap_string("civis");
    caps.cursor_visible = cap_string("cnorm");
    caps.clear_to_end = cap_string("el");
    caps.insert_char = cap_string("ich1");
    if (caps.insert_char.empty()) caps.insert_char = cap_expand(cap_string("ich"), 1, 0);
    caps.acs_on = cap_string("smacs");
    caps.acs_off = cap_string("rmacs");
    caps.back_color_erase = cap_flag("bce");
    caps.auto_margins = cap_flag("am");
    caps.newline_glitch = cap_flag("xenl");
    caps.expand = cap_expand;
    const bool settable = !caps.foreground.empty() && !caps.background.empty();
    palette_.setup(settable ? cap_number("colors") : 0);
    const bool acs_known = !caps.acs_on.empty() && !caps.acs_off.empty();
    writer_.set_caps(std::move(caps));
    Glyphs glyphs;
    glyphs.setup(charset, acs_known && !charset.utf8 ? cap_string("acsc") : std::string(), wcwidth_of);
    writer_.set_glyphs(std::move(glyphs));

    terminal_detail::install_handlers();
    terminal_detail::save_tty();

    rows_ = 25;
    cols_ = 80;
    int r = 0, c = 0;
    if (window_size(r, c)) {
        rows_ = r;
        cols_ = c;
    } else if (cap_number("lines") > 0 && cap_number("cols") > 0) {
        rows_ = cap_number("lines");
        cols_ = cap_number("cols");
    }

    std::string name = term;
    linux_console_ = name == "linux" || name.rfind("linux-", 0) == 0;
    pointer_motion_ = false;
    mouse_ = mouse_wanted(name);
    // Bracketed paste off; either mouse mode off (which one is on depends on
    // what uses the pointer by then); the Alt key as the terminal had it.
    modes_off_ = mouse_ ? "\033[?2004;1006;1003;1002l" : "\033[?2004l";
    modes_off_ += "\033[?1036r";
    keys_on_.clear();
    if (!linux_console_) {
        keys_on_ = "\033[>4;1m";  // modifyOtherKeys: Ctrl-Enter and friends
        modes_off_ += "\033[>4m";
    }
    enter_ = cap_string("smcup") + cap_string("smkx");
    if (writer_.glyphs().uses_acs()) enter_ += cap_string("enacs");
    follow_size();

    fresh_decoder_ = KeyDecoder();
    fresh_decoder_.escape_wait_ms = escape_wait_from_environment();
    if (!charset.utf8) fresh_decoder_.set_eight_bit_input(charset.high_half);
    terminal_detail::add_terminfo_keys(fresh_decoder_);
    decoder_ = fresh_decoder_;
    shown_.clear();

    alt_known_ = false;
    if (linux_console_) {
        char arg = 6;  // TIOCL_GETSHIFTSTATE
        alt_known_ = ioctl(0, TIOCLINUX, &arg) == 0;
    }

    started_ = true;
    take_terminal();
    return true;
}

void TerminalBackend::stop()
{
    if (!started_) return;
    if (!suspended_) give_back_terminal();
    terminal_detail::disarm();
    free_terminal_description();
    started_ = false;
    suspended_ = false;
}

void TerminalBackend::quit(int sig)
{
    terminal_detail::before_leaving();
    stop();
    _exit(128 + sig);
}

void TerminalBackend::act_on_signals()
{
    if (int sig = terminal_detail::quit_signal()) quit(sig);
    if (terminal_detail::take_resize()) resize_pending_ = true;
    bool given_back = false;
    if (terminal_detail::take_continue(given_back)) continue_after_stop(given_back);
}

Event TerminalBackend::take_resize()
{
    resize_pending_ = false;
    int r, c;
    if (window_size(r, c)) {
        rows_ = r;
        cols_ = c;
    }
    follow_size();
    if (entered_) terminal_detail::arm(modes_off_ + leave_);
    // The terminal may have moved or wrapped what it showed.
    writer_.forget();
    redraw_all_ = true;
    Event e;
    e.kind = Event::Kind::resize;
    return e;
}

void TerminalBackend::present(const Frame& frame)
{
    if (!started_ || suspended_) return;
    act_on_signals();
    remember(frame);
    continued_ = false;
    frame_.swap(pending_);
    pending_.clear();
    writer_.write(frame, rows_, cols_, palette_, frame.all || redraw_all_, frame_);
    redraw_all_ = false;
    if (!frame_.empty()) write_all(frame_);
    frame_.clear();
    if (!entered_) {
        entered_ = true;
        terminal_detail::arm(modes_off_ + leave_);
    }
}

Event TerminalBackend::read_event(int timeout_ms)
{
    if (!started_) return {};
    uint64_t deadline = now_ms() + uint64_t(timeout_ms < 0 ? 0 : timeout_ms);
    char buffer[4096];
    for (;;) {
        act_on_signals();
        if (resize_pending_) return take_resize();
        if (continued_ && !shown_.empty()) {
            Frame again;
            again.cells = shown_.data();
            again.rows = shown_rows_;
            again.cols = shown_cols_;
            again.all = true;
            again.cursor = shown_cursor_;
            again.monochrome = shown_monochrome_;
            present(again);
        }
        uint64_t now = now_ms();
        Event e = decoder_.next(now);
        if (e.kind != Event::Kind::none) return e;
        // Past the deadline one more look takes what is already there.
        int wait = -1;
        bool last_look = timeout_ms >= 0 && now >= deadline;
        if (timeout_ms >= 0) wait = last_look ? 0 : int(deadline - now);
        int hint = decoder_.wait_hint_ms(now);
        if (!last_look && hint >= 0 && (wait < 0 || hint < wait)) wait = hint < 1 ? 1 : hint;
        struct pollfd fd = {0, POLLIN, 0};
        int ready = poll(&fd, 1, wait);
        if (ready < 0) {
            if (errno == EINTR) continue;
            quit(SIGHUP);
        }
        if (ready == 0) {
            if (last_look) return {};
            continue;
        }
        ssize_t n = ::read(0, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) quit(SIGHUP);  // the terminal went away
        decoder_.feed(std::string_view(buffer, size_t(n)), now_ms());
    }
}

uint64_t TerminalBackend::now_ms()
{
    using namespace std::chrono;
    return uint64_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::tm TerminalBackend::local_time()
{
    // The second of wall_clock_ms(), which times the clock's wake-up: time()
    // reads a coarser clock that is still on the old second just after it.
    const std::time_t t = std::time_t(wall_clock_ms() / 1000);
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

uint64_t TerminalBackend::wall_clock_ms()
{
    using namespace std::chrono;
    return uint64_t(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

void TerminalBackend::bell()
{
    if (!started_ || suspended_) return;
    const std::string bel = cap_string("bel");
    write_all(bel.empty() ? "\a" : bel);
}

bool TerminalBackend::alt_held()
{
    if (!alt_known_) return false;
    char arg = 6;  // TIOCL_GETSHIFTSTATE: bit 3 is Alt
    return ioctl(0, TIOCLINUX, &arg) == 0 && (arg & 0x08);
}

bool TerminalBackend::request_size(int, int)
{
    // No terminal here could be shown to honour a resize request reliably
    // (tmux, screen and the console ignore it; xterm-likes often refuse).
    return false;
}

}  // namespace terminal_detail

std::unique_ptr<Backend> make_terminal_backend()
{
    return std::make_unique<terminal_detail::TerminalBackend>();
}

}  // namespace koz::ui
