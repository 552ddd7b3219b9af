#include "dos/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "dos/cp437.h"
#include "dos/environment.h"

namespace koz::dos {

namespace {

ExitHandler exit_handler = nullptr;

// Runs the interpreter with its arguments and waits, as system() does: the
// parent ignores SIGINT and SIGQUIT (the child gets them from the terminal),
// the child starts with default dispositions and an empty signal mask.
// Returns the exit status (128 + signal for a child killed by a signal), or
// -1 when it could not be started.
int spawn_and_wait(const std::string& program, const char* const* argv)
{
    std::fflush(nullptr);
    // A pipe closed on exec tells the parent whether exec itself failed.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return -1;

    struct sigaction ignore{}, old_int{}, old_quit{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &old_int);
    sigaction(SIGQUIT, &ignore, &old_quit);
    sigset_t block, old_mask;
    sigemptyset(&block);
    sigaddset(&block, SIGCHLD);
    sigprocmask(SIG_BLOCK, &block, &old_mask);

    pid_t pid = fork();
    if (pid == 0) {
        close(report[0]);
        for (int sig = 1; sig < NSIG; ++sig) {
            if (sig == SIGKILL || sig == SIGSTOP) continue;
            signal(sig, SIG_DFL);
        }
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        execvp(program.c_str(), const_cast<char* const*>(argv));
        int error = errno;
        ssize_t ignored = write(report[1], &error, sizeof error);
        (void)ignored;
        _exit(127);
    }
    close(report[1]);
    int status = -1;
    if (pid > 0) {
        int error = 0;
        ssize_t n;
        do {
            n = read(report[0], &error, sizeof error);
        } while (n < 0 && errno == EINTR);
        int wstatus = 0;
        pid_t done;
        do {
            done = waitpid(pid, &wstatus, 0);
        } while (done < 0 && errno == EINTR);
        if (n > 0 || done != pid) status = -1;
        else if (WIFEXITED(wstatus)) status = WEXITSTATUS(wstatus);
        else if (WIFSIGNALED(wstatus)) status = 128 + WTERMSIG(wstatus);
    }
    close(report[0]);
    sigaction(SIGINT, &old_int, nullptr);
    sigaction(SIGQUIT, &old_quit, nullptr);
    sigprocmask(SIG_SETMASK, &old_mask, nullptr);
    return status;
}

// The name an interpreter is started under: busybox picks its shell by that
// name, any other shell gets its own path.
const char* started_as(const std::string& interpreter)
{
    const size_t slash = interpreter.rfind('/');
    const std::string base = slash == std::string::npos ? interpreter : interpreter.substr(slash + 1);
    return base == "busybox" ? "sh" : interpreter.c_str();
}

}  // namespace

int run_interpreter(std::string_view command_text) { return run_host_interpreter(cp437_to_utf8(command_text)); }

int run_host_interpreter(std::string_view host_text)
{
    const std::optional<std::string> shell = command_shell();
    if (!shell || shell->empty()) return -1;
    // The host would cut the command at a NUL byte and run only its start.
    if (host_text.find('\0') != std::string_view::npos) return -1;
    const std::string text(host_text);
    // "--": a command that begins with '-' is a command, not an option.
    const char* argv[] = {started_as(*shell), "-c", "--", text.c_str(), nullptr};
    return spawn_and_wait(*shell, argv);
}

int run_interactive_shell()
{
    const std::optional<std::string> interpreter = comspec();
    if (!interpreter || interpreter->empty()) return -1;
    const char* argv[] = {started_as(*interpreter), nullptr};
    return spawn_and_wait(*interpreter, argv);
}

void set_exit_handler(ExitHandler handler) { exit_handler = handler; }

void exit_process(int code)
{
    std::fflush(nullptr);
    if (exit_handler) exit_handler(code);
    std::exit(code);  // a handler that returned after all
}

}  // namespace koz::dos
