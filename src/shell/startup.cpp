// Start-up in its fixed order.
#include "shell/startup.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "config/config_file.h"
#include "dos/cp437.h"
#include "dos/drives.h"
#include "dos/environment.h"
#include "dos/files.h"
#include "dos/process.h"
#include "shell/main_loop.h"
#include "state/help_categories.h"
#include "state/state.h"
#include "ui/keys.h"
#include "ui/toolkit.h"

namespace koz {
namespace {

constexpr const char* config_name = "KOZ.CNF";
constexpr const char* help_name = "KOZ.MSG";

// The environment checks run before anything is drawn.
void check_environment()
{
    if (!dos::comspec()) {
        std::perror("Geen COMSPEC");
        exit_program(ExitCode::environment);
    }
    if (!dos::temp_dir()) {
        std::perror("Geen TEMP=//TMP=");
        exit_program(ExitCode::environment);
    }
}

// The start-up and exit hooks run only where neither MS-Windows nor an OS/2
// DOS box would run them.
void run_hook(const char* variable)
{
    if (dos::get_env("windir") || dos::dos_version().major >= 10) return;
    if (auto command = dos::get_env(variable)) dos::run_interpreter(dos::utf8_to_cp437(*command));
}

// KOZ.MSG: next to the executable, then the install's share/koz, then PATH.
std::string locate_help_file()
{
    const std::string exe = dos::executable_dir();
    if (!exe.empty()) {
        for (const std::string& candidate : {exe + "/" + help_name, exe + "/../share/koz/" + help_name}) {
            if (dos::host_file_exists(candidate)) return candidate;
        }
    }
    return dos::search_path(help_name);
}

void set_up_help()
{
    ui::help_set_key(ui::key::f3);
    ui::help_set_colors(config.color_files, config.color_lines, config.color_attrln, config.color_attrib,
                        config.color_pointer);
    ui::help_set_open_hook([] { ui::window_shadow(7); });
    ui::help_push_category(help_category::file_selection);
}

}  // namespace

void locate_config_file()
{
    // Never the current directory: a KOZ.CNF left in any folder (an unpacked
    // archive, a cloned repository) would choose the commands koz runs.
    std::string xdg = dos::xdg_config_home();
    std::string xdg_dir = xdg.empty() ? std::string() : xdg + "/koz";
    std::string candidate = xdg_dir.empty() ? std::string() : xdg_dir + "/" + config_name;
    if (!candidate.empty() && dos::host_file_exists(candidate)) {
        shell.config_path = candidate;
        return;
    }
    std::string on_path = dos::search_path(config_name);
    if (!on_path.empty()) {
        shell.config_path = on_path;
        return;
    }
    // Missing everywhere: it is created in the XDG folder. Without a home
    // there is no place for it, which shows as a file that cannot be created;
    // so does a folder that cannot be made.
    if (!xdg_dir.empty()) dos::make_host_directories(xdg_dir);
    shell.config_path = candidate;
}

int program_main(int argc, char** argv, ui::Backend& backend)
{
    errno = 0;
    check_environment();
    note_cwd_file();  // before the drive table may move the host working directory
    dos::load_drive_table();
    locate_config_file();
    load_config();

    run_hook("ZAWENTINIT");
    const std::string help_path = locate_help_file();
    ui::Options options;
    options.graphic_pointer = config.pointer_type == 1;
    if (!ui::init(backend, options)) fatal_exit(Fatal::toolkit);
    if (!help_path.empty()) ui::help_open(help_path);
    shell.screen_rows = ui::screen_rows();
    shell.screen_cols = ui::screen_cols();
    ui::set_bright_backgrounds(true);
    shell.start_rows = shell.screen_rows;
    ui::hotkey_install(ui::key::alt_q, quit_dialog);
    ui::set_pointer_kind(config.pointer_type == 1 ? ui::PointerKind::graphic
                         : config.pointer_type == 2 ? ui::PointerKind::windows
                                                    : ui::PointerKind::block);
    ui::set_mouse_mode(1);
    shell.find_name.clear();
    shell.drive_count = dos::drive_count();

    ui::cursor_hide();
    parse_command_line(argc, argv);
    apply_screen_height();
    for (auto& slot : shell.command_history) slot.clear();
    for (auto& slot : shell.dest_history) slot.clear();
    set_up_help();
    open_main_window();
    ui::mouse_move(20, shell.screen_cols - 12);
    shell.cursor = 0;
    shell.top = 0;
    main_loop();
}

}  // namespace koz
