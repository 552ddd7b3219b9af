/*
 * Holds the one shared ShellState and the ways out of the process: fatal_exit closes the toolkit,
 * prints its message and ends through exit_program, which hands the number of the ExitCode to
 * dos::exit_process.
 */
#include "state/state.h"

#include <cstdio>

#include "dos/ascii.h"
#include "dos/disk.h"
#include "dos/process.h"

namespace koz {

ShellState shell;

const char* const usage_text =
    "Use:  KOZ [-switches] path\n\n\t -b = BIOS screen-updates\n\t -m = Monochrome\n\t path like d:subdir*.doc\n";

bool drive_exists(char letter)
{
    letter = dos::ascii_upper(letter);
    if (letter < 'A' || letter > 'Z') return true;
    uint64_t total = 0, free = 0;
    // Only the success of the query counts; both figures are dropped.
    return dos::disk_space(letter, total, free) == dos::Error::none;
}

void exit_program(ExitCode code)
{
    dos::exit_process(int(code));
}

void fatal_exit(Fatal code)
{
    if (code == Fatal::none) return;
    std::string toolkit_text;
    // Fetched while the toolkit is still up, because ui::shutdown must come before any printing.
    if (code == Fatal::toolkit) toolkit_text = ui::error_text();
    ui::shutdown();
    // No case needs a break, since exit_program does not return.
    switch (code) {
    case Fatal::toolkit:
        std::printf("\a%s\a\n", toolkit_text.c_str());  // the shell's prompt on a line of its own
        std::fflush(stdout);
        exit_program(ExitCode::toolkit);
    case Fatal::usage:
        std::printf("\n%s\n", usage_text);
        std::fflush(stdout);
        exit_program(ExitCode::usage);
    case Fatal::config_file:
    default:
        std::printf("\n%s\n", "conffile not o.k. !?!");
        std::fflush(stdout);
        exit_program(ExitCode::config_file);
    }
}

}  // namespace koz
