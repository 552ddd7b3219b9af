/*
 * Turns host names into the CP437 text a listing shows, and takes DOS paths apart or puts them
 * together. The listing helpers share one conversion, which masks characters that would read as
 * path syntax. Splitting and the root test look at the text alone, while full_path and
 * resolve_name consult the host and answer failure with an empty text.
 */
#include "dos/paths.h"

#include <string>

#include "dos/cp437.h"
#include "dos/internal.h"

namespace koz::dos {

namespace detail {

void append_listed_name(std::string& out, std::string_view host_name)
{
    size_t start = out.size();
    bool ascii = true;
    for (char c : host_name) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii) out.append(host_name);  // the common case: no conversion
    else out += utf8_to_cp437(host_name);
    // A backslash is legal in a host name but would separate components here: "a\b" shows as
    // "a?b", its length unchanged. Text already in out before start stays untouched.
    for (size_t i = start; i < out.size(); ++i) {
        if (out[i] == '\\') out[i] = '?';
    }
    // "C:X" would read as a drive-relative path.
    if (out.size() - start >= 2 && out[start + 1] == ':') {
        char c = out[start];
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) out[start + 1] = '?';
    }
}

void append_shown_name(std::string& out, std::u32string& glyphs, std::string_view host_name)
{
    const size_t at = out.size();
    append_listed_name(out, host_name);
    const std::u32string stand_ins = stand_in_glyphs(host_name);
    if (stand_ins.empty()) return;
    glyphs.resize(at, 0);
    glyphs += stand_ins;
}

std::string listed_name(std::string_view host_name)
{
    std::string out;
    append_listed_name(out, host_name);
    return out;
}

}  // namespace detail

PathParts split_path(std::string_view path)
{
    PathParts parts;
    if (path.size() >= 2 && path[1] == ':') {
        char c = path[0];
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            parts.drive = std::string(path.substr(0, 2));
            path.remove_prefix(2);
        }
    }
    size_t slash = path.find_last_of("\\/");
    if (slash != std::string_view::npos) {
        parts.dir = std::string(path.substr(0, slash + 1));
        path.remove_prefix(slash + 1);
    }
    // Split at the last dot, ".." would become name "." and extension ".".
    if (path == "." || path == "..") {
        parts.name = std::string(path);
        return parts;
    }
    // The last dot decides: "A.B.HTML" gives "A.B" and ".HTM", ".profile" an empty name and
    // ".pro".
    size_t dot = path.rfind('.');
    std::string_view name = dot == std::string_view::npos ? path : path.substr(0, dot);
    std::string_view ext = dot == std::string_view::npos ? std::string_view() : path.substr(dot);
    parts.name = std::string(name.substr(0, 8));
    parts.ext = std::string(ext.substr(0, 4));
    return parts;
}

std::string full_path(const PathRef& name)
{
    detail::Located at;
    if (detail::locate(name, at) != Error::none) return std::string();
    std::string out = std::string(1, at.letter) + ":\\";
    // Separators go only between components, so a root stays "C:\" as is_root expects.
    for (size_t i = 0; i < at.dos_parts.size(); ++i) {
        if (i) out += '\\';
        out += at.dos_parts[i];
    }
    return out;
}

bool is_root(std::string_view dos_dir)
{
    return dos_dir.size() == 3 && dos_dir[1] == ':' && dos_dir[2] == '\\';
}

std::string resolve_name(const std::string& host_dir, std::string_view cp437_name)
{
    detail::Fd dir = detail::open_host_directory(host_dir);
    std::string host;
    // The result can go unread: host is cleared first and filled only when one entry is found.
    if (dir.valid()) detail::resolve_name_at(dir.get(), cp437_name, host);
    return host;
}

}  // namespace koz::dos
