#include "state/state.h"

#include <cstdio>

#include "dos/disk.h"
#include "dos/process.h"

namespace koz {

ShellState shell;

const char* const usage_text =
    "Use:  KOZ [-switches] path\n\n\t -b = BIOS screen-updates\n\t -m = Monochrome\n\t path like d:subdir*.doc\n";

bool drive_exists(char letter)
{
    if (letter >= 'a' && letter <= 'z') letter = char(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z') return true;
    uint64_t total = 0, free = 0;
    return dos::disk_space(letter, total, free) == dos::Error::none;
}

void fatal_exit(int code)
{
    if (code == 0) return;
    std::string toolkit_text;
    if (code == 1) toolkit_text = ui::error_text();
    ui::shutdown();
    switch (code) {
    case 1:
        std::printf("\a%s\a", toolkit_text.c_str());
        std::fflush(stdout);
        dos::exit_process(255);
    case 2:
        std::printf("\n%s\n", usage_text);
        std::fflush(stdout);
        dos::exit_process(2);
    case 4:
    default:
        std::printf("\n%s\n", "conffile not o.k. !?!");
        std::fflush(stdout);
        dos::exit_process(4);
    }
}

}  // namespace koz
