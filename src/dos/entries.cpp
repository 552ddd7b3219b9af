#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "dos/cp437.h"
#include "dos/files.h"
#include "dos/internal.h"

namespace koz::dos {

namespace {

// The entry a name resolves to, or the DOS error when it does not exist.
Error existing(const PathRef& name, detail::ResolvedPath& r, struct stat& st)
{
    if (!detail::resolve_path(name, r)) return Error::path_not_found;
    if (!r.exists || r.ends_in_dot) return r.parent_exists ? Error::file_not_found : Error::path_not_found;
    if (lstat(r.host().c_str(), &st) != 0) return detail::error_from_errno(errno, Error::file_not_found);
    return Error::none;
}

// The last component of a DOS path as typed (a listed name is one already).
std::string_view last_component(const PathRef& ref)
{
    std::string_view path = ref.text();
    if (ref.is_listed()) return path;
    if (path.size() >= 2 && path[1] == ':') path.remove_prefix(2);
    size_t cut = path.find_last_of("\\/");
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

bool same_entry(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Renames without ever replacing what is at `to`. Returns 0 or an errno value.
int rename_no_replace(const std::string& from, const std::string& to, bool is_dir)
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    int error = errno;
    if (error != EINVAL && error != ENOSYS && error != ENOTSUP) return error;
    // The file system cannot refuse a replacement itself. A hard link fails
    // when the name is taken, so link and unlink never replace either.
    if (!is_dir) {
        if (link(from.c_str(), to.c_str()) == 0) {
            if (unlink(from.c_str()) == 0) return 0;
            int e = errno;
            unlink(to.c_str());
            return e;
        }
        if (errno == EEXIST) return EEXIST;
    }
    struct stat st;
    if (lstat(to.c_str(), &st) == 0) return EEXIST;
    if (rename(from.c_str(), to.c_str()) != 0) return errno;
    return 0;
}

}  // namespace

Error delete_file(const PathRef& name)
{
    detail::ResolvedPath r;
    struct stat st;
    Error e = existing(name, r, st);
    if (e != Error::none) return e;
    // lstat: a link is removed as a link, whatever it points at.
    if (S_ISDIR(st.st_mode)) return Error::access_denied;
    if (!S_ISLNK(st.st_mode) && !(st.st_mode & S_IWUSR)) return Error::access_denied;  // read-only, as in DOS
    if (unlink(r.host().c_str()) != 0) return detail::error_from_errno(errno, Error::access_denied);
    return Error::none;
}

Error rename_file(const PathRef& from, const PathRef& to)
{
    detail::ResolvedPath src;
    struct stat src_st;
    Error e = existing(from, src, src_st);
    if (e != Error::none) return e;
    if (src.parts.empty()) return Error::access_denied;  // a root cannot be renamed

    detail::ResolvedPath dst;
    if (!detail::resolve_path(to, dst)) return Error::path_not_found;
    if (dst.letter != src.letter) return Error::not_same_device;
    if (dst.ends_in_dot || dst.parts.empty()) return Error::access_denied;
    if (!dst.parent_exists) return Error::path_not_found;

    std::string src_host = src.host();
    std::string dst_host = dst.host();
    if (dst.exists) {
        // The new name is taken, unless it found the entry itself through
        // another spelling: then only the spelling (the case) changes.
        struct stat dst_st;
        if (lstat(dst_host.c_str(), &dst_st) != 0) return Error::access_denied;
        bool itself = same_entry(src_st, dst_st) && src.parent_host() == dst.parent_host() &&
                      dst.parts.back() == src.parts.back();
        if (!itself) return Error::access_denied;
        std::string_view typed = last_component(to);
        std::string new_name = to.is_listed() ? std::string(typed) : cp437_to_utf8(typed);
        if (typed == src.dos_parts.back() || new_name == src.parts.back()) return Error::none;  // nothing to change
        std::string new_host = dst.parent_host();
        if (new_host.back() != '/') new_host += '/';
        new_host += new_name;
        struct stat other;
        if (lstat(new_host.c_str(), &other) == 0) {
            // A file system that ignores case finds the entry itself under
            // the new spelling; anything else is another entry.
            if (!same_entry(other, src_st)) return Error::access_denied;
            if (rename(src_host.c_str(), new_host.c_str()) != 0) return detail::error_from_errno(errno, Error::access_denied);
        } else {
            int error = rename_no_replace(src_host, new_host, S_ISDIR(src_st.st_mode));
            if (error) return error == EEXIST ? Error::access_denied : detail::error_from_errno(error, Error::access_denied);
        }
        if (S_ISDIR(src_st.st_mode)) detail::directory_renamed(src_host, new_host);
        return Error::none;
    }
    int error = rename_no_replace(src_host, dst_host, S_ISDIR(src_st.st_mode));
    if (error) return error == EEXIST ? Error::access_denied : detail::error_from_errno(error, Error::access_denied);
    if (S_ISDIR(src_st.st_mode)) detail::directory_renamed(src_host, dst_host);
    return Error::none;
}

Error make_directory(const PathRef& name)
{
    detail::ResolvedPath r;
    if (!detail::resolve_path(name, r)) return Error::path_not_found;
    if (r.exists || r.ends_in_dot) return Error::access_denied;  // the name is taken
    if (!r.parent_exists) return Error::path_not_found;
    if (mkdir(r.host().c_str(), 0777) != 0) return detail::error_from_errno(errno, Error::access_denied);
    return Error::none;
}

Error remove_directory(const PathRef& name)
{
    detail::ResolvedPath r;
    if (!detail::resolve_path(name, r)) return Error::path_not_found;
    if (r.exists && r.ends_in_dot) {
        // "\", "." or "X\..": a root stays, and so does a directory someone stands in.
        return !r.parts.empty() && detail::holds_current_directory(r.host()) ? Error::current_directory
                                                                             : Error::access_denied;
    }
    struct stat st;
    Error e = existing(name, r, st);
    if (e != Error::none) return e;
    std::string host = r.host();
    if (S_ISLNK(st.st_mode)) {
        // A link to a directory lists as a directory; it goes as a link and
        // what it points at stays untouched.
        struct stat target;
        if (stat(host.c_str(), &target) != 0 || !S_ISDIR(target.st_mode)) return Error::access_denied;
        if (detail::holds_current_directory(host)) return Error::current_directory;
        if (unlink(host.c_str()) != 0) return detail::error_from_errno(errno, Error::access_denied);
        return Error::none;
    }
    if (!S_ISDIR(st.st_mode)) return Error::path_not_found;
    if (detail::holds_current_directory(host)) return Error::current_directory;
    if (rmdir(host.c_str()) != 0) return detail::error_from_errno(errno, Error::access_denied);
    return Error::none;
}

}  // namespace koz::dos
