// Name resolution inside a directory handle: what a typed name, or a name
// the program built from listed entries, names on the host.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <string>

#include "dos/ascii.h"
#include "dos/cp437.h"
#include "dos/internal.h"

namespace koz::dos::detail {

namespace {

constexpr size_t npos = std::string::npos;

// Reads the names of a directory handle ("." and ".." left out) and hands
// each to `look` until it answers true.
template <typename Look>
void each_name(int dir, Look look)
{
    Fd readable = open_for_reading(dir, ".");
    DIR* listing = readable.valid() ? fdopendir(readable.get()) : nullptr;
    if (!listing) return;
    readable.release();  // closedir closes it
    while (dirent* entry = readdir(listing)) {
        std::string_view host_name = entry->d_name;
        if (host_name == "." || host_name == "..") continue;
        if (look(host_name)) break;
    }
    closedir(listing);
}

}  // namespace

std::string_view without_trailing_dots(std::string_view name)
{
    if (name == "." || name == "..") return name;
    while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.remove_suffix(1);
    return name;
}

Resolved resolve_name_at(int dir, std::string_view cp437_name, std::string& host)
{
    host.clear();
    if (cp437_name.empty() || dir < 0) return Resolved::none;
    if (cp437_name == "." || cp437_name == "..") {
        host.assign(cp437_name);
        return Resolved::found;
    }
    std::string typed = cp437_to_utf8(cp437_name);
    bool usable = typed.find('/') == npos && typed.find('\0') == npos;
    struct stat st;
    if (usable && fstatat(dir, typed.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        host = std::move(typed);
        return Resolved::found;
    }
    std::string by_case;
    std::string by_rendering;
    int renderings = 0;
    std::string rendered;
    each_name(dir, [&](std::string_view host_name) {
        if (usable && same_without_case(host_name, typed)) {
            by_case = std::string(host_name);
            return true;  // matches without regard to case come before renderings
        }
        rendered.clear();
        append_listed_name(rendered, host_name);
        if (same_without_case(rendered, cp437_name) && renderings++ == 0) by_rendering = std::string(host_name);
        return false;
    });
    if (!by_case.empty()) {
        host = std::move(by_case);
        return Resolved::found;
    }
    // Two entries that show alike: the text names neither.
    if (renderings > 1) return Resolved::ambiguous;
    if (renderings == 1) {
        host = std::move(by_rendering);
        return Resolved::found;
    }
    // DOS never stores trailing dots and blanks: "README." is README.
    std::string_view stripped = without_trailing_dots(cp437_name);
    if (!stripped.empty() && stripped.size() < cp437_name.size()) return resolve_name_at(dir, stripped, host);
    return Resolved::none;
}

bool is_listed_at(int dir, std::string_view host_name)
{
    bool listed = false;
    each_name(dir, [&](std::string_view name) { return listed = name == host_name; });
    return listed;
}

bool resolve_built_at(int dir, const std::string& host, std::string& found)
{
    found.clear();
    if (host.empty() || dir < 0 || host.find('/') != npos || host.find('\0') != npos) return false;
    struct stat st;
    if (fstatat(dir, host.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        found = host;
        return true;
    }
    // ASCII letters without regard to case, as DOS compares names; every
    // other byte as it is, so a character CP437 lacks stays itself.
    each_name(dir, [&](std::string_view name) {
        if (!same_without_case(name, host)) return false;
        found = std::string(name);
        return true;
    });
    return !found.empty();
}

}  // namespace koz::dos::detail
