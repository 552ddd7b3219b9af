// The ways out: the quit dialog and the orderly exit.
#include "config/config_file.h"
#include "config/dialog_position.h"
#include "dos/cp437.h"
#include "dos/environment.h"
#include "dos/process.h"
#include "shell/startup.h"
#include "shell/state.h"
#include "ui/lists.h"
#include "ui/toolkit.h"

namespace koz {

void quit_dialog()
{
    ui::WindowHandle window =
        open_slot_dialog(dialog_slot::quit, 1, 1, 8, 40, ui::border_single, config.color_input, 8);
    ui::key_flush();
    ui::window_puts("\n Quit KOZ ?");
    ui::ButtonRow buttons;
    buttons.row = 3;
    buttons.labels = {"Yes", "No"};
    buttons.initial = 1;
    buttons.attr = config.color_input;
    buttons.hot_attr = config.color_hotkeys;
    const int answer = ui::button_row(buttons);
    store_dialog_corner(dialog_slot::quit, window);
    // Esc and the right button end the program just as Yes does.
    if (answer != 1) leave_program();
    ui::window_close(window);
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
    dos::exit_process(0);
}

}  // namespace koz
