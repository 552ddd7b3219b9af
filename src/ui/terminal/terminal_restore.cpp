#include "ui/terminal/terminal_restore.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <termios.h>
#include <unistd.h>

#include "ui/terminal/terminal_backend.h"

namespace koz::ui {
namespace {

volatile sig_atomic_t armed = 0;
volatile sig_atomic_t pending_quit = 0;
volatile sig_atomic_t pending_resize = 0;
volatile sig_atomic_t pending_continue = 0;
volatile sig_atomic_t stopped_given_back = 0;
volatile sig_atomic_t writing = 0;
volatile sig_atomic_t stop_deferred = 0;
char reset_bytes[1024];
size_t reset_length = 0;
struct termios saved_tty;
bool have_tty = false;
void (*volatile leaving_cleanup)() = nullptr;

// A crash from a stack overflow still needs a stack to restore on.
alignas(16) char crash_stack[64 * 1024];

// The reset string and the saved tty modes (async-signal safe).
void write_reset()
{
    size_t done = 0;
    while (done < reset_length) {
        ssize_t n = ::write(1, reset_bytes + done, reset_length - done);
        if (n <= 0) break;
        done += size_t(n);
    }
    if (have_tty) tcsetattr(0, TCSANOW, &saved_tty);
}

void on_quit(int sig)
{
    pending_quit = sig;
}

void on_write_failure(int) {}

void on_resize(int)
{
    pending_resize = 1;
}

void on_crash(int sig)
{
    terminal_detail::before_leaving();
    terminal_emergency_restore();
    std::signal(sig, SIG_DFL);
    std::raise(sig);  // delivered with the default action once we return
}

void on_exit()
{
    terminal_detail::before_leaving();
    terminal_emergency_restore();
}

// The reset string and the saved tty modes, the terminal staying armed (the
// program takes it again when it is continued).
void give_back_for_stop()
{
    if (!armed) return;
    write_reset();
    stopped_given_back = 1;
}

// Gives the terminal back, then stops as SIGTSTP would have stopped us; runs
// on when continued.
void stop_now()
{
    give_back_for_stop();
    struct sigaction stop_default, ours;
    std::memset(&stop_default, 0, sizeof stop_default);
    stop_default.sa_handler = SIG_DFL;
    sigemptyset(&stop_default.sa_mask);
    sigaction(SIGTSTP, &stop_default, &ours);
    sigset_t tstp, before;
    sigemptyset(&tstp);
    sigaddset(&tstp, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &tstp, &before);
    raise(SIGTSTP);  // stopped here until SIGCONT
    sigprocmask(SIG_SETMASK, &before, nullptr);
    sigaction(SIGTSTP, &ours, nullptr);
    pending_continue = 1;
}

void on_stop(int)
{
    const int saved_errno = errno;
    if (writing) stop_deferred = 1;
    else stop_now();
    errno = saved_errno;
}

void on_continue(int)
{
    pending_continue = 1;
}

void handle(int sig, void (*handler)(int), int flags)
{
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    sigaction(sig, &action, nullptr);
}

}  // namespace

void set_before_leaving(void (*cleanup)()) { leaving_cleanup = cleanup; }

void terminal_emergency_restore()
{
    if (!armed) return;
    armed = 0;
    write_reset();
}

namespace terminal_detail {

void before_leaving()
{
    void (*cleanup)() = leaving_cleanup;
    leaving_cleanup = nullptr;
    if (cleanup) cleanup();
}

void install_handlers()
{
    static bool installed = false;
    if (installed) return;
    installed = true;
    // SA_RESTART: a resize must not break the blocking calls of other layers
    // (waiting for a child); poll() still wakes up, it is never restarted.
    // Every signal that would end the program from outside (kill, timers,
    // the hang-up of the terminal) ends it through the event loop, which
    // gives the terminal back first.
    for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGIO, SIGPWR,
                    SIGSTKFLT})
        handle(sig, on_quit, SA_RESTART);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) handle(sig, on_quit, SA_RESTART);
    // A write to a pipe nobody reads or past the file size limit fails
    // (EPIPE, EFBIG) and is reported as a failed write; it does not end the
    // program. A handler rather than SIG_IGN, which programs started from
    // here would inherit: they get the default action again.
    for (int sig : {SIGPIPE, SIGXFSZ}) handle(sig, on_write_failure, SA_RESTART);
    handle(SIGWINCH, on_resize, SA_RESTART);
    handle(SIGTSTP, on_stop, SA_RESTART);
    handle(SIGCONT, on_continue, SA_RESTART);
    stack_t stack;
    std::memset(&stack, 0, sizeof stack);
    stack.ss_sp = crash_stack;
    stack.ss_size = sizeof crash_stack;
    bool alt_stack = sigaltstack(&stack, nullptr) == 0;
    // Faults and limits that dump core: the terminal back at once, then the
    // death they would have been.
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGXCPU, SIGSYS, SIGTRAP})
        handle(sig, on_crash, SA_RESETHAND | (alt_stack ? SA_ONSTACK : 0));
    std::atexit(on_exit);
}

bool save_tty()
{
    have_tty = tcgetattr(0, &saved_tty) == 0;
    return have_tty;
}

void set_raw_tty()
{
    if (!have_tty) return;
    struct termios raw = saved_tty;
    raw.c_iflag &= ~tcflag_t(IXON | ICRNL | INLCR | IGNCR | BRKINT | PARMRK | ISTRIP);
    raw.c_lflag &= ~tcflag_t(ICANON | ECHO | ISIG | IEXTEN);
    raw.c_oflag &= ~tcflag_t(ONLCR);  // a frame's line feed is its own, after its own return
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(0, TCSADRAIN, &raw);
}

void restore_tty()
{
    if (have_tty) tcsetattr(0, TCSADRAIN, &saved_tty);
}

void arm(const std::string& reset)
{
    armed = 0;
    reset_length = std::min(reset.size(), sizeof reset_bytes);
    std::memcpy(reset_bytes, reset.data(), reset_length);
    armed = 1;
}

void disarm()
{
    armed = 0;
}

void output_begin()
{
    writing = 1;
}

void output_end()
{
    writing = 0;
    if (stop_deferred) {
        stop_deferred = 0;
        stop_now();
    }
}

int quit_signal()
{
    return pending_quit;
}

bool take_continue(bool& given_back)
{
    if (!pending_continue) return false;
    pending_continue = 0;
    given_back = stopped_given_back;
    stopped_given_back = 0;
    return true;
}

bool take_resize()
{
    if (!pending_resize) return false;
    pending_resize = 0;
    return true;
}

}  // namespace terminal_detail
}  // namespace koz::ui
