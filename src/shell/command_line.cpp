// The command line: switches and paths, written as DOS paths or host paths.
#include <cstdio>
#include <string>

#include "config/config_image.h"
#include "dos/ascii.h"
#include "dos/cp437.h"
#include "dos/drives.h"
#include "dos/environment.h"
#include "dos/files.h"
#include "dos/find.h"
#include "dos/paths.h"
#include "shell/startup.h"
#include "state/state.h"
#include "ui/toolkit.h"

namespace koz {
namespace {

// A host path ("/home/ann/docs/*.txt", "./x", "~/y") rather than a switch
// group: DOS switches begin with '/' too, so a '/' argument is a host path when
// it names more than one component or something that exists.
bool is_host_path(const std::string& arg)
{
    if (arg.empty()) return false;
    if (arg[0] == '.' || arg[0] == '~') return arg.find('/') != std::string::npos;
    if (arg[0] != '/') return arg.find('/') != std::string::npos && arg.find('\\') == std::string::npos;
    return arg.size() == 1 || arg.find('/', 1) != std::string::npos || dos::host_path_exists(arg);
}

// A host directory as a DOS path on its drive, by its exact host names; the
// root of the first drive for one outside every drive.
dos::PathText on_a_drive(const std::string& host_dir)
{
    dos::PathText path = dos::dos_path_text_from_host(host_dir);
    return path.empty() ? dos::PathText(dos::dos_path_from_host(host_dir)) : path;
}

// Turns a host path into the DOS path of the same place: the directory part on
// its drive by its exact host names, the last component as typed (it may be a
// mask).
dos::PathText dos_argument_from_host(std::string arg)
{
    if (arg[0] == '~') arg = dos::home_dir() + arg.substr(1);
    if (arg[0] != '/') arg = dos::host_working_directory() + "/" + arg;
    if (dos::host_is_directory(arg)) return on_a_drive(dos::host_real_path(arg)).append("\\");
    const size_t slash = arg.rfind('/');
    std::string dir = slash == 0 ? std::string("/") : arg.substr(0, slash);
    dos::PathText dos_dir = on_a_drive(dos::host_real_path(dir));
    if (!dos_dir.empty() && dos_dir.back() != '\\') dos_dir.append("\\");
    return dos_dir.append(dos::utf8_to_cp437(arg.substr(slash + 1)));
}

void apply_switches(const std::string& group)
{
    for (size_t i = 1; i < group.size(); ++i) {
        const char letter = dos::ascii_lower(group[i]);
        if (letter == 'b') {
            ui::set_bios_writes(true);
        } else if (letter == 'm') {
            ui::set_monochrome(true);
        } else {
            // The terminal is given back first so the text lands on the user's screen.
            ui::shutdown();
            std::printf("switch %c is onbekend", group[i]);
            fatal_exit(Fatal::usage);
        }
    }
}

void apply_path(dos::PathText path)
{
    if (path.empty()) return;
    // A whole path that names a directory opens it, whatever its length: the
    // 8.3 split below would cut a long directory name.
    if (path.back() != '\\' && path.back() != ':') {
        uint8_t attr = 0;
        if (dos::get_attributes(path, attr) == dos::Error::none && (attr & dos::attr::directory)) path.append("\\");
    }
    if (path.back() == '\\') path.append("*.*");
    const dos::PathParts parts = dos::split_path(path.text());
    if (parts.drive.size() == 2 && parts.drive[1] == ':' && drive_exists(parts.drive[0])) {
        dos::set_current_drive(parts.drive[0]);
    }
    if (!parts.dir.empty()) {
        dos::PathText dir = path.part(parts.drive.size(), parts.dir.size() - 1);
        if (dir.empty()) dir = dos::PathText("\\");
        dos::change_directory(dir);
    }
    shell.include_mask = parts.name + parts.ext;
    dos::Search search;
    dos::FindRecord found;
    if (!shell.include_mask.empty() &&
        search.first(shell.include_mask, dos::attr::directory, found) == dos::Error::none &&
        found.attr == dos::attr::directory) {
        dos::change_directory(shell.include_mask);
        shell.include_mask = "*.*";
    }
    if (shell.include_mask.empty()) shell.include_mask = "*.*";
}

}  // namespace

void parse_command_line(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        std::string arg = std::string(argv[i]).substr(0, 79);
        if (arg.empty()) continue;
        if (is_host_path(arg)) {
            apply_path(dos_argument_from_host(std::string(argv[i])));
        } else if (arg[0] == '-' || arg[0] == '/') {
            apply_switches(arg);
        } else {
            apply_path(dos::utf8_to_cp437(arg));
        }
    }
    set_find_name_from_cwd();
}

void set_find_name_from_cwd()
{
    shell.current_dir = dos::current_directory();
    if (shell.current_dir.size() <= 3) {
        shell.find_name.clear();
        return;
    }
    shell.find_name = shell.current_dir.substr(shell.current_dir.rfind('\\') + 1);
}

void apply_screen_height()
{
    int preferred = config.preferred_lines;
    const ui::Adapter adapter = ui::adapter();
    if (adapter == ui::Adapter::ega && preferred != 43 && preferred != 25) preferred = 43;
    if (adapter == ui::Adapter::vga && preferred != 50 && preferred != 25) preferred = 50;
    config.preferred_lines = int16_t(preferred);
    const int rows = shell.screen_rows;
    if (shell.screen_cols != 80 || (rows != 25 && rows != 43 && rows != 50) || rows == preferred) return;
    if (ui::set_screen_lines(preferred)) shell.screen_rows = preferred;
}

}  // namespace koz
