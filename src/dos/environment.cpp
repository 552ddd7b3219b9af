/*
 * Answers questions about the host's surroundings from environment variables, /proc and the file
 * system. Variables are read through get_env, and lookups with several candidate names go through
 * first_set, so the order of the names is the order of preference. No answer is cached, so a
 * changed variable shows at the next call. Failure comes back as nothing, an empty text or false,
 * not as an error code.
 */
#include "dos/environment.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace koz::dos {

namespace {

// A variable set to an empty text still counts as set and ends the search: with TEMP empty and
// TMP=/var/tmp, temp_dir() gives the empty text.
std::optional<std::string> first_set(std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        if (auto value = get_env(name)) return value;
    }
    return std::nullopt;
}

// stat follows links, so a link to a file counts and a dangling one does not. Execute permission
// is not looked at.
bool is_file(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

}  // namespace

std::optional<std::string> get_env(const char* name)
{
    if (!name) return std::nullopt;
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    // Copied, since a later setenv may invalidate the pointer getenv gave.
    return std::string(value);
}

std::optional<std::string> comspec() { return first_set({"COMSPEC", "SHELL"}); }

bool is_posix_shell(std::string_view interpreter)
{
    const size_t slash = interpreter.rfind('/');
    // "/usr/bin/bash" gives "bash". The comparison below is exact, so "bash -l" is not in the
    // family.
    const std::string_view base = slash == std::string_view::npos ? interpreter : interpreter.substr(slash + 1);
    static constexpr std::string_view family[] = {"sh",   "dash", "bash", "ash",  "busybox",
                                                  "ksh",  "mksh", "yash", "posh", "zsh"};
    for (std::string_view member : family) {
        if (base == member) return true;
    }
    return false;
}

std::optional<std::string> command_shell()
{
    std::optional<std::string> interpreter = comspec();
    // An empty COMSPEC is set but names no shell, so it too ends up as /bin/sh.
    if (interpreter && !is_posix_shell(*interpreter)) interpreter = fallback_command_shell;
    return interpreter;
}

std::optional<std::string> temp_dir()
{
    if (auto named = first_set({"TEMP", "TMP", "TMPDIR"})) return named;
    // Most hosts set none of them: the DOS program needed TEMP for its swap
    // file, which does not exist here, so the host's own folder will do.
    struct stat st;
    if (stat(fallback_temp_dir, &st) == 0 && S_ISDIR(st.st_mode)) return std::string(fallback_temp_dir);
    return std::nullopt;
}

DosVersion dos_version() { return DosVersion{0, 0}; }

std::string search_path(std::string_view file)
{
    if (file.empty()) return std::string();
    auto path = get_env("PATH");
    if (!path) return std::string();
    std::string_view list = *path;
    size_t i = 0;
    // For "/bin:/usr/bin" (13 characters) i goes 0, 5, 14; setting j to the size for the last
    // element is what ends the loop.
    while (i <= list.size()) {
        size_t j = list.find(':', i);
        if (j == std::string_view::npos) j = list.size();
        std::string dir(list.substr(i, j - i));
        // An empty or relative element would make the answer depend on the
        // current directory, where anyone may have left a file of that name.
        if (!dir.empty() && dir[0] == '/') {
            std::string candidate = dir + (dir.back() == '/' ? "" : "/") + std::string(file);
            if (is_file(candidate)) return candidate;
        }
        i = j + 1;
    }
    return std::string();
}

std::string home_dir() { return get_env("HOME").value_or(std::string()); }

std::string xdg_config_home()
{
    // A relative XDG_CONFIG_HOME is to be ignored.
    auto xdg = get_env("XDG_CONFIG_HOME");
    if (xdg && !xdg->empty() && (*xdg)[0] == '/') return *xdg;
    std::string home = home_dir();
    if (home.empty()) return std::string();
    return home + (home.back() == '/' ? "" : "/") + ".config";
}

std::string executable_dir()
{
    std::vector<char> buffer(PATH_MAX);
    for (;;) {
        // readlink adds no terminator and cuts a long path silently, so a completely filled buffer
        // may hold a cut path and is doubled for another try.
        ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) return std::string();
        if (size_t(n) < buffer.size()) {
            std::string path(buffer.data(), size_t(n));
            size_t slash = path.rfind('/');
            if (slash == std::string::npos) return std::string();
            // A program directly in the root keeps the "/", where substr would give an empty text,
            // which means failure here.
            return slash == 0 ? std::string("/") : path.substr(0, slash);
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::string host_working_directory()
{
    std::vector<char> buffer(PATH_MAX);
    for (;;) {
        if (getcwd(buffer.data(), buffer.size())) return std::string(buffer.data());
        // Only ERANGE means the buffer was too small; retrying on another error would never end.
        if (errno != ERANGE) return std::string();
        buffer.resize(buffer.size() * 2);
    }
}

bool make_host_directories(const std::string& host_path)
{
    if (host_path.empty()) return false;
    struct stat st;
    // Starting at 1 passes over a leading '/': "/a/b" tries "/a", then "/a/b".
    size_t i = 1;
    while (i <= host_path.size()) {
        size_t j = host_path.find('/', i);
        if (j == std::string::npos) j = host_path.size();
        std::string prefix = host_path.substr(0, j);
        // A failed mkdir is not reported here, as another process may have just made the
        // directory; the stat at the end decides.
        if (!prefix.empty() && stat(prefix.c_str(), &st) != 0) mkdir(prefix.c_str(), 0777);
        i = j + 1;
    }
    return stat(host_path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace koz::dos
