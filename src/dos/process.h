// Running the command interpreter and ending the process.
#pragma once

#include <string_view>

namespace koz::dos {

// Runs "shell -c -- text" (shell = command_shell(): the interpreter, or
// /bin/sh where that is no POSIX shell) in the host working directory and
// waits for it, ignoring SIGINT and SIGQUIT meanwhile as system() does. The
// text is CP437 and is handed over as UTF-8. Returns the exit status, or -1
// when it could not be started. Handing over the terminal is the toolkit's.
int run_interpreter(std::string_view command_text);

// The same for a command that is host text already: its bytes reach the
// interpreter as they are (names spliced in as their exact host bytes stay
// exact, whatever their encoding). A NUL byte: -1, nothing is run.
int run_host_interpreter(std::string_view host_text);

// Runs the user's own interpreter (comspec(), whatever shell it is)
// interactively, without arguments, and waits for it.
int run_interactive_shell();

// Ends the process with a code (std::exit). Tests replace the handler so the
// program's exits can be observed; the handler must not return.
[[noreturn]] void exit_process(int code);
using ExitHandler = void (*)(int code);
void set_exit_handler(ExitHandler handler);

}  // namespace koz::dos
