// The terminal backend: curses keeps the screen, we read the keyboard bytes
// ourselves (curses' own key and mouse decoding cannot tell enough keys apart
// and mangles SGR mouse reports inside tmux).
#include "ui/terminal/terminal_backend.h"

#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include "dos/cp437.h"
#include "ui/key_decoder.h"
#include "ui/keys.h"
#include "ui/terminal/terminal_keys.h"
#include "ui/terminal/terminal_palette.h"
#include "ui/terminal/terminal_restore.h"
#include "ui/terminal/terminal_state.h"

namespace koz::ui {
namespace terminal_detail {

void write_all(std::string_view bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(1, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // the terminal is gone: nothing more to tell it
        done += size_t(n);
    }
}


bool window_size(int& rows, int& cols)
{
    struct winsize ws;
    if (ioctl(1, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return false;
    rows = ws.ws_row;
    cols = ws.ws_col;
    return true;
}

}  // namespace terminal_detail

namespace {

std::string cap_string(const char* name)
{
    char* value = tigetstr(const_cast<char*>(name));
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
    std::string out;
    for (const char* p = value; *p; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* close = std::strchr(p, '>');
            if (close) {
                p = close;
                continue;
            }
        }
        out += *p;
    }
    return out;
}

bool locale_is_utf8()
{
    const char* codeset = nl_langinfo(CODESET);
    return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}


}  // namespace

namespace terminal_detail {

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
    // Every glyph is written as a wide character; in a locale that is not
    // UTF-8 curses would blank everything beyond ASCII.
    std::setlocale(LC_ALL, "");
    if (!locale_is_utf8()) std::setlocale(LC_ALL, "C.UTF-8");
    // Numbers keep the DOS form (a decimal point) whatever the user's locale.
    std::setlocale(LC_NUMERIC, "C");

    terminal_detail::install_handlers();
    terminal_detail::save_tty();
    screen_ = newterm(nullptr, stdout, stdin);
    if (screen_ == nullptr) {
        error_ = std::string("cannot use terminal type ") + term;
        return false;
    }
    set_term(screen_);
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    intrflush(stdscr, FALSE);
    typeahead(-1);  // curses must not peek at our input while it draws
    mousemask(0, nullptr);
    palette_.setup();

    std::string name = term;
    linux_console_ = name == "linux" || name.rfind("linux-", 0) == 0;
    // Either mouse mode is turned off: which one is on depends on what uses
    // the pointer by then.
    pointer_motion_ = false;
    modes_off_ = "\033[?1006l\033[?1003l\033[?1002l";
    keys_on_.clear();
    if (!linux_console_) {
        keys_on_ = "\033[>4;1m";  // modifyOtherKeys: Ctrl-Enter and friends
        modes_off_ += "\033[>4m";
    }
    reset_ = modes_off_ + cap_string("sgr0") + cap_string("cnorm") + cap_string("rmkx") + cap_string("rmcup");

    fresh_decoder_ = KeyDecoder();
    terminal_detail::add_terminfo_keys(fresh_decoder_);
    decoder_ = fresh_decoder_;

    alt_known_ = false;
    if (linux_console_) {
        char arg = 6;  // TIOCL_GETSHIFTSTATE
        alt_known_ = ioctl(0, TIOCLINUX, &arg) == 0;
    }

    started_ = true;
    suspended_ = false;
    shown_valid_ = false;
    cursor_valid_ = false;
    // The first present() draws the whole screen; a blank frame before it
    // would only be sent twice.
    erase();
    frame_fd_ = memfd_create("koz-frame", MFD_CLOEXEC);
    terminal_copy_ = frame_fd_ >= 0 ? fcntl(1, F_DUPFD_CLOEXEC, 3) : -1;
    if (terminal_copy_ < 0 && frame_fd_ >= 0) {
        close(frame_fd_);
        frame_fd_ = -1;
    }
    write_all(modes_on());
    terminal_detail::arm(reset_);
    return true;
}

void TerminalBackend::stop()
{
    if (!started_) return;
    if (!suspended_) {
        write_all(modes_off_);
        endwin();
    }
    terminal_detail::disarm();
    for (int* fd : {&frame_fd_, &terminal_copy_}) {
        if (*fd >= 0) close(*fd);
        *fd = -1;
    }
    delscreen(screen_);
    screen_ = nullptr;
    started_ = false;
    suspended_ = false;
}

// Button-event tracking (1002) reports presses, releases and drags; any-event
// tracking (1003) adds every move of the pointer. SGR form (1006) either way.
std::string TerminalBackend::modes_on() const
{
    return std::string(pointer_motion_ ? "\033[?1003h" : "\033[?1002h") + "\033[?1006h" + keys_on_;
}

void TerminalBackend::report_pointer_motion(bool on)
{
    if (on == pointer_motion_) return;
    pointer_motion_ = on;
    if (started_ && !suspended_) write_all(on ? "\033[?1003h" : "\033[?1003l\033[?1002h");
}

void TerminalBackend::quit(int sig)
{
    stop();
    _exit(128 + sig);
}

void TerminalBackend::act_on_signals()
{
    if (int sig = terminal_detail::quit_signal()) quit(sig);
    if (terminal_detail::take_resize()) resize_pending_ = true;
}

Event TerminalBackend::take_resize()
{
    resize_pending_ = false;
    int r, c;
    if (window_size(r, c) && (r != LINES || c != COLS)) resizeterm(r, c);
    shown_valid_ = false;
    Event e;
    e.kind = Event::Kind::resize;
    return e;
}

void TerminalBackend::forget_shown()
{
    shown_valid_ = false;
    cursor_valid_ = false;
    if (started_ && !suspended_) clearok(curscr, TRUE);
}

void TerminalBackend::present(const Cell* cells, int rows, int cols, CursorState cursor, bool monochrome)
{
    if (!started_ || suspended_) return;
    act_on_signals();
    int R = LINES, C = COLS;
    if (!shown_valid_ || shown_rows_ != R || shown_cols_ != C || shown_mono_ != monochrome) {
        shown_.assign(size_t(R) * C, Cell{});
        shown_rows_ = R;
        shown_cols_ = C;
        shown_mono_ = monochrome;
    }
    bool all = !shown_valid_;
    bool changed = false;
    std::vector<cchar_t> run;
    run.reserve(size_t(C));
    for (int r = 0; r < R; ++r) {
        int c = 0;
        while (c < C) {
            auto cell_at = [&](int col) {
                return r < rows && col < cols && cells ? cells[size_t(r) * cols + col] : Cell{};
            };
            Cell* sent = &shown_[size_t(r) * C + c];
            if (!all && cell_at(c) == *sent) {
                ++c;
                continue;
            }
            int start = c;
            run.clear();
            while (c < C) {
                Cell cell = cell_at(c);
                sent = &shown_[size_t(r) * C + c];
                if (!all && cell == *sent) break;
                *sent = cell;
                Look look = palette_.look(cell.attr, monochrome);
                wchar_t glyph[2] = {wchar_t(dos::cp437_to_unicode(cell.ch)), 0};
                cchar_t cc;
                setcchar(&cc, glyph, look.attrs, look.pair, nullptr);
                run.push_back(cc);
                ++c;
            }
            mvadd_wchnstr(r, start, run.data(), int(run.size()));
            changed = true;
        }
    }
    shown_valid_ = true;
    if (cursor.row >= R) cursor.row = R - 1;
    if (cursor.col >= C) cursor.col = C - 1;
    if (cursor.row < 0) cursor.row = 0;
    if (cursor.col < 0) cursor.col = 0;
    bool cursor_changed = !cursor_valid_ || cursor.visible != cursor_.visible ||
                          (cursor.visible && (cursor.row != cursor_.row || cursor.col != cursor_.col));
    if (!changed && !cursor_changed) return;  // nothing to send: not a byte
    if (!cursor_valid_ || cursor.visible != cursor_.visible) curs_set(cursor.visible ? 1 : 0);
    leaveok(stdscr, cursor.visible ? FALSE : TRUE);
    if (cursor.visible) move(cursor.row, cursor.col);
    cursor_ = cursor;
    cursor_valid_ = true;
    send_frame();
}

// Curses writes a frame a line at a time (one write of about a screen width
// each); over a slow link every write may become a packet of its own. The
// frame is collected in a memory file and sent in one write.
void TerminalBackend::send_frame()
{
    if (frame_fd_ < 0) {
        refresh();
        return;
    }
    std::fflush(stdout);
    terminal_detail::frame_redirected(true, terminal_copy_);
    const bool redirected = dup2(frame_fd_, 1) == 1;
    refresh();
    if (redirected) dup2(terminal_copy_, 1);
    terminal_detail::frame_redirected(false, -1);
    const off_t length = lseek(frame_fd_, 0, SEEK_CUR);
    std::string frame(size_t(length > 0 ? length : 0), '\0');
    if (!frame.empty() && pread(frame_fd_, frame.data(), frame.size(), 0) == ssize_t(frame.size())) write_all(frame);
    if (ftruncate(frame_fd_, 0) != 0 || lseek(frame_fd_, 0, SEEK_SET) != 0) {
        close(frame_fd_);  // cannot reuse it: curses writes straight to the terminal from now on
        frame_fd_ = -1;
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
    std::time_t t = std::time(nullptr);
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
    if (started_ && !suspended_) beep();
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
