// The ways out: the quit dialog and the orderly exit.
#include "config/config_file.h"
#include "config/dialog_position.h"
#include "dos/cp437.h"
#include "dos/drives.h"
#include "dos/environment.h"
#include "dos/files.h"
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

void note_cwd_file()
{
    shell.cwd_file.clear();
    const auto name = dos::get_env("KOZ_CWD_FILE");
    if (!name || name->empty()) return;
    if (name->front() == '/') {
        shell.cwd_file = *name;
        return;
    }
    const std::string start = dos::host_working_directory();
    if (!start.empty()) shell.cwd_file = start + (start.back() == '/' ? "" : "/") + *name;
}

namespace {

// Where the shell that started koz should go: not checked, since a shell
// function that finds no directory named there stays where it was.
void write_cwd_file()
{
    if (shell.cwd_file.empty()) return;
    const std::string here = dos::current_host_directory();
    if (!here.empty()) dos::write_file_atomic(shell.cwd_file, here.data(), here.size());
}

}  // namespace

void leave_program()
{
    save_config();
    write_cwd_file();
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
