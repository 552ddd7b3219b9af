// KOZ: a file manager for DOS, on a Linux terminal.
#include "shell/startup.h"
#include "ui/terminal/terminal_backend.h"

int main(int argc, char** argv)
{
    auto terminal = koz::ui::make_terminal_backend();
    return koz::program_main(argc, argv, *terminal);
}
