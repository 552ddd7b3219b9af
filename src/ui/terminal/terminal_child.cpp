// Giving the terminal to a child program and taking it back: our modes off,
// the user's screen and tty modes back, and the child's output stays on that
// screen.
#include <cerrno>
#include <string>

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "dos/cp437.h"
#include "ui/keys.h"
#include "ui/terminal/terminal_restore.h"
#include "ui/terminal/terminal_state.h"

namespace koz::ui::terminal_detail {

void TerminalBackend::suspend(bool clear_screen)
{
    if (!started_ || suspended_) return;
    give_back_terminal();
    // The child's output starts on the second row.
    if (clear_screen) write_all(cap_string("clear") + cap_expand(cap_string("cup"), 1, 0));
    suspended_ = true;
}

void TerminalBackend::suspended_write(const std::string& text)
{
    std::string out;
    size_t begin = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\r' || text[i] == '\n') {
            out += dos::cp437_to_utf8_glyphs(std::string_view(text).substr(begin, i - begin));
            if (i < text.size()) out += text[i];
            begin = i + 1;
        }
    }
    write_all(out);
}

uint16_t TerminalBackend::suspended_read_key()
{
    struct termios saved, raw_mode;
    bool have_tty = tcgetattr(0, &saved) == 0;
    if (have_tty) {
        raw_mode = saved;
        cfmakeraw(&raw_mode);
        raw_mode.c_oflag = saved.c_oflag;  // keep \n -> \r\n for the child's screen
        tcsetattr(0, TCSANOW, &raw_mode);
    }
    // A mouse button counts as a key (where the mouse is reported at all).
    const std::string mouse_on = mouse_ ? "\033[?1000h\033[?1006h" : "";
    const std::string mouse_off = mouse_ ? "\033[?1006l\033[?1000l" : "";
    write_all(mouse_on);
    KeyDecoder decoder = fresh_decoder_;
    uint16_t result = 0;
    uint64_t press_deadline = 0;
    char buffer[256];
    while (true) {
        uint64_t now = now_ms();
        Event e = decoder.next(now);
        if (e.kind == Event::Kind::key) {
            if (result == 0) result = e.code;
            break;
        }
        if (e.kind == Event::Kind::mouse) {
            bool press = (e.code & 0xF0) == 0x30;
            if (result == 0) {
                result = e.code;
                if (!press) break;
                // Wait for the release so it does not arrive once the screen is back.
                press_deadline = now + 500;
            } else if ((e.code & 0xF0) == 0x40) {
                break;
            }
            continue;
        }
        if (e.kind != Event::Kind::none) continue;
        if (result != 0 && now >= press_deadline) break;
        if (int sig = terminal_detail::quit_signal()) {
            write_all(mouse_off);
            if (have_tty) tcsetattr(0, TCSANOW, &saved);
            stop();
            _exit(128 + sig);
        }
        // Stopped and continued meanwhile: the shell had the tty for itself.
        bool given_back = false;
        if (terminal_detail::take_continue(given_back)) {
            if (have_tty) tcsetattr(0, TCSANOW, &raw_mode);
            write_all(mouse_on);
        }
        int wait = decoder.wait_hint_ms(now);
        if (result != 0) wait = int(press_deadline - now);
        struct pollfd fd = {0, POLLIN, 0};
        int ready = poll(&fd, 1, wait);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) continue;
        ssize_t n = ::read(0, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (result == 0) result = key::esc;
            break;
        }
        decoder.feed(std::string_view(buffer, size_t(n)), now_ms());
    }
    write_all(mouse_off);
    if (have_tty) tcsetattr(0, TCSANOW, &saved);
    return result;
}

// Nothing is written here: the alternate screen and the modes go out with
// the next frame, which sends every cell, so the user sees the child's
// screen until the one that follows it is there.
void TerminalBackend::resume()
{
    if (!started_ || !suspended_) return;
    int r, c;
    if (window_size(r, c) && (r != rows_ || c != cols_)) resize_pending_ = true;
    take_terminal();
    decoder_ = fresh_decoder_;
}

}  // namespace koz::ui::terminal_detail
