// The ways out: the quit dialog and the orderly exit.
#include "config/config_file.h"
#include "config/dialog_position.h"
#include "dos/cp437.h"
#include "dos/environment.h"
#include "dos/process.h"
#include "shell/startup.h"
#include "state/state.h"
#include "ui/lists.h"
#include "ui/toolkit.h"

namespace koz {

void quit_dialog()
{
    const int answer = button_dialog(dialog_slot::quit, 8, 40, "\n Quit KOZ ?", 3, {"Yes", "No"}, 1);
    // Esc and the right button end the program just as Yes does.
    if (answer != 1) leave_program();
}

void leave_program()
{
    save_config();
    if (shell.screen_rows != shell.start_rows) ui::set_screen_lines(shell.start_rows);
    ui::set_bright_backgrounds(false);
    ui::cursor_show();
    ui::shutdown();
    if (!dos::get_env("windir") && dos::dos_version().major < 10) {
        if (auto command = dos::get_env("ZAWENTEXIT")) dos::run_interpreter(dos::utf8_to_cp437(*command));
    }
    exit_program(ExitCode::done);
}

}  // namespace koz
