// KOZ: a file manager for DOS, on a Linux terminal.
#include "dos/copy.h"
#include "shell/startup.h"
#include "ui/terminal/terminal_backend.h"

int main(int argc, char** argv)
{
    auto terminal = koz::ui::make_terminal_backend();
    // A copy cut short by a signal leaves no partial file behind.
    koz::ui::set_before_leaving(koz::dos::remove_unfinished_copy);
    return koz::program_main(argc, argv, *terminal);
}
