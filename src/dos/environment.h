// Environment variables, the DOS version and the PATH search.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace koz::dos {

// Returns a variable's value (as the host has it), or nothing when unset.
std::optional<std::string> get_env(const char* name);

// COMSPEC, else SHELL. Nothing when neither is set.
std::optional<std::string> comspec();
// The shell the commands run through: comspec() where its base name is one of
// the POSIX family (sh, dash, bash, ash, busybox, ksh, mksh, yash, posh, zsh),
// else /bin/sh, since every command is quoted for a POSIX shell (fish would
// read a quoted backquote differently, tcsh not at all). Nothing when neither
// COMSPEC nor SHELL is set.
inline constexpr const char* fallback_command_shell = "/bin/sh";
std::optional<std::string> command_shell();
bool is_posix_shell(std::string_view interpreter);
// TEMP, else TMP, else TMPDIR, else "/tmp" when it is a directory. Nothing
// when none is set and there is no such directory.
inline constexpr const char* fallback_temp_dir = "/tmp";
std::optional<std::string> temp_dir();

// The DOS version the layer reports: 0.0 (no DOS, no OS/2 box).
struct DosVersion { int major = 0; int minor = 0; };
DosVersion dos_version();

// Returns the host path of the file in the first directory of PATH (split at
// ':'; empty and relative elements are skipped, so the current directory is
// never searched) that holds it (a directory of that name does not count), or
// an empty text.
std::string search_path(std::string_view file);

// $HOME, or empty when unset.
std::string home_dir();
// $XDG_CONFIG_HOME, else ~/.config; empty when no home is known.
std::string xdg_config_home();
// Directory of the running executable (host path), or empty.
std::string executable_dir();
// The host working directory.
std::string host_working_directory();
// Host paths outside the drive table (command-line arguments): whether
// something exists there, whether it is a directory (links followed), and the
// path with links and "." / ".." resolved (the path itself when that fails).
bool host_path_exists(const std::string& host_path);
bool host_is_directory(const std::string& host_path);
std::string host_real_path(const std::string& host_path);
// Makes a host directory and its parents; true when it exists afterwards.
bool make_host_directories(const std::string& host_path);

}  // namespace koz::dos
