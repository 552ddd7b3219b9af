// Giving the terminal back on every way out: the signal handlers, the saved
// tty modes and the precomputed reset string behind terminal_emergency_restore().
#pragma once

#include <string>

namespace koz::ui::terminal_detail {

// Installs the handlers once: every signal that ends the program from
// outside (SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, the
// timers, the real-time signals, ...) only sets a flag (the event loop acts
// on it), SIGPIPE and SIGXFSZ make the write fail instead, SIGWINCH sets the
// resize flag, faults and limits that dump core restore the terminal and die
// as they would have; atexit restores too. SIGTSTP gives the terminal back
// and stops; SIGCONT sets the flag that take_continue reads.
// Must run before curses is set up, so that curses leaves these signals to us.
void install_handlers();

// Saves the tty modes of fd 0 as the ones to restore. Returns false when fd 0
// is not a terminal.
bool save_tty();
// The saved modes with the keyboard raw: no line editing, no echo, no signal
// keys, no flow control, Enter as 13; a line feed written is a line feed.
void set_raw_tty();
// The saved modes again (a child program gets the tty as the user had it).
void restore_tty();

// From now on an emergency restore writes reset (at most 1 KB is kept) and
// sets the saved tty modes.
void arm(const std::string& reset);
// The terminal is already given back (orderly stop, child program running).
void disarm();

// Runs the function set_before_leaving gave, once.
void before_leaving();

// Output to the terminal is under way: a stop (SIGTSTP) waits until it is
// done, so the terminal is never given back in the middle of a sequence.
void output_begin();
void output_end();

// The quit signal that arrived, or 0.
int quit_signal();
// True once after the program was continued (SIGCONT); given_back tells
// whether it had given the terminal back when it stopped (SIGTSTP) rather
// than being stopped with it as it stood (SIGSTOP).
bool take_continue(bool& given_back);
// True once after each SIGWINCH.
bool take_resize();

}  // namespace koz::ui::terminal_detail
