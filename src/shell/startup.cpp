#include "shell/startup.h"

#include <cerrno>
#include <cstdio>

#include "config/config_file.h"
#include "dos/drives.h"
#include "dos/environment.h"
#include "dos/files.h"
#include "dos/process.h"
#include "shell/state.h"

namespace koz {
namespace {

constexpr const char* config_name = "KOZ.CNF";

// The environment checks run before anything is drawn.
void check_environment()
{
    if (!dos::comspec()) {
        std::perror("Geen COMSPEC");
        dos::exit_process(1);
    }
    if (!dos::temp_dir()) {
        std::perror("Geen TEMP=//TMP=");
        dos::exit_process(1);
    }
}

}  // namespace

void locate_config_file()
{
    std::string here = dos::host_working_directory();
    std::string xdg = dos::xdg_config_home();
    std::string xdg_dir = xdg.empty() ? std::string() : xdg + "/koz";
    for (const std::string& dir : {here, xdg_dir}) {
        if (dir.empty()) continue;
        std::string candidate = (dir == "/" ? "" : dir) + "/" + config_name;
        if (dos::host_file_exists(candidate)) {
            shell.config_path = candidate;
            return;
        }
    }
    std::string on_path = dos::search_path(config_name);
    if (!on_path.empty()) {
        shell.config_path = on_path;
        return;
    }
    // Missing everywhere: it is created in the XDG folder, or here without a home.
    if (!xdg_dir.empty() && dos::make_host_directories(xdg_dir)) {
        shell.config_path = xdg_dir + "/" + config_name;
    } else {
        shell.config_path = (here == "/" ? "" : here) + "/" + config_name;
    }
}

int program_main(int /*argc*/, char** /*argv*/, ui::Backend& /*backend*/)
{
    errno = 0;
    check_environment();
    dos::load_drive_table();
    locate_config_file();
    load_config();
    dos::exit_process(0);
}

}  // namespace koz
