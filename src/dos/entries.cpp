#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "dos/ascii.h"
#include "dos/cp437.h"
#include "dos/files.h"
#include "dos/internal.h"

namespace koz::dos {

namespace {

// The entry a name locates, or the DOS error when it does not exist; `st`
// describes the entry itself (a link as a link).
Error existing(const PathRef& name, detail::Located& at, struct stat& st)
{
    if (detail::locate(name, at) != Error::none) return Error::path_not_found;
    if (!at.exists || at.ends_in_dot) return at.parent_exists ? Error::file_not_found : Error::path_not_found;
    if (fstatat(at.dir.get(), at.leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return detail::error_from_errno(errno, Error::file_not_found);
    return Error::none;
}

bool same_entry(const struct stat& a, const struct stat& b) { return detail::file_id(a) == detail::file_id(b); }

// Gives an entry another spelling of its name in its directory. The host
// renames an entry onto itself by doing nothing, and a file system that
// ignores case finds the entry under the new spelling: so by way of a
// temporary name. Returns 0 or an errno value (the old name kept).
int respell(int dir, const std::string& from, const std::string& to)
{
    std::string temp;
    int error = EEXIST;
    for (int attempt = 0; attempt < 10 && error == EEXIST; ++attempt) {
        temp = detail::temporary_name(from);
        error = detail::rename_no_replace(dir, from.c_str(), dir, temp.c_str());
    }
    if (error) return error;
    error = detail::rename_no_replace(dir, temp.c_str(), dir, to.c_str());
    if (error) renameat(dir, temp.c_str(), dir, from.c_str());
    return error;
}

Error rename_error(int error)
{
    return error == EEXIST ? Error::access_denied : detail::error_from_errno(error, Error::access_denied);
}

}  // namespace

Error delete_file(const PathRef& name)
{
    detail::Located at;
    struct stat st;
    Error e = existing(name, at, st);
    if (e != Error::none) return e;
    // A link is removed as a link, whatever it points at.
    if (S_ISDIR(st.st_mode)) return Error::access_denied;
    if (!S_ISLNK(st.st_mode) && !(st.st_mode & S_IWUSR)) return Error::access_denied;  // read-only, as in DOS
    if (unlinkat(at.dir.get(), at.leaf.c_str(), 0) != 0) return detail::error_from_errno(errno, Error::access_denied);
    return Error::none;
}

Error delete_open_file(const PathRef& name, Handle handle)
{
    detail::Located at;
    struct stat st;
    Error e = existing(name, at, st);
    if (e != Error::none) return e;
    detail::FileId open;
    if (!detail::file_id_of(handle, open)) return Error::invalid_handle;
    if (!(detail::file_id(st) == open)) return Error::access_denied;
    if (unlinkat(at.dir.get(), at.leaf.c_str(), 0) != 0) return detail::error_from_errno(errno, Error::access_denied);
    return Error::none;
}

Error rename_file(const PathRef& from, const PathRef& to)
{
    detail::Located src;
    struct stat src_st;
    Error e = existing(from, src, src_st);
    if (e != Error::none) return e;
    if (src.parts.empty()) return Error::access_denied;  // a root cannot be renamed

    detail::Located dst;
    if (detail::locate(to, dst) != Error::none) return Error::path_not_found;
    if (dst.letter != src.letter) return Error::not_same_device;
    if (dst.ends_in_dot || dst.parts.empty()) return Error::access_denied;
    if (!dst.parent_exists) return Error::path_not_found;
    if (dst.forbidden_new_name) return Error::cannot_make;

    const bool is_dir = S_ISDIR(src_st.st_mode);
    std::string new_leaf = dst.leaf;
    if (dst.exists) {
        // The new name is taken, unless it is the entry itself under another
        // spelling (a file system that ignores case finds it so): then only
        // the spelling changes.
        struct stat dst_st;
        if (fstatat(dst.dir.get(), dst.leaf.c_str(), &dst_st, AT_SYMLINK_NOFOLLOW) != 0) return Error::access_denied;
        // The same file (device and inode), or, where the file system gives
        // each spelling a number of its own (FAT through FUSE), a spelling
        // that no entry has and that the file system found all the same.
        detail::FileId src_dir, dst_dir;
        const bool itself = detail::file_id_of(src.dir.get(), src_dir) && detail::file_id_of(dst.dir.get(), dst_dir) &&
                            src_dir == dst_dir && same_without_case(dst.leaf, src.leaf) &&
                            (same_entry(src_st, dst_st) || !detail::is_listed_at(dst.dir.get(), dst.leaf));
        if (!itself) return Error::access_denied;
        new_leaf = dst.written_leaf;
        // Nothing to change; nor where the typed name is only the entry's
        // rendering (its characters CP437 lacks would be lost).
        if (new_leaf == src.leaf || !same_without_case(new_leaf, src.leaf)) return Error::none;
        if (int error = respell(src.dir.get(), src.leaf, new_leaf)) return rename_error(error);
    } else if (int error = detail::rename_no_replace(src.dir.get(), src.leaf.c_str(), dst.dir.get(), dst.leaf.c_str())) {
        return rename_error(error);
    }
    if (is_dir) {
        dst.parts.back() = new_leaf;
        detail::directory_renamed(src.host(), dst.host());
    }
    return Error::none;
}

Error check_new_name(const PathRef& name)
{
    detail::Located at;
    if (detail::locate(name, at) != Error::none || !at.parent_exists) return Error::path_not_found;
    return at.forbidden_new_name ? Error::cannot_make : Error::none;
}

Error make_directory(const PathRef& name)
{
    detail::Located at;
    if (detail::locate(name, at) != Error::none) return Error::path_not_found;
    if (at.exists || at.ends_in_dot) return Error::access_denied;  // the name is taken
    if (!at.parent_exists) return Error::path_not_found;
    if (at.forbidden_new_name) return Error::cannot_make;
    if (mkdirat(at.dir.get(), at.leaf.c_str(), 0777) != 0) return detail::error_from_errno(errno, Error::access_denied);
    return Error::none;
}

Error remove_directory(const PathRef& name)
{
    detail::Located at;
    if (detail::locate(name, at) != Error::none) return Error::path_not_found;
    if (at.exists && at.ends_in_dot) {
        // "\", "." or "X\..": a root stays, and so does a directory someone stands in.
        detail::FileId id;
        return !at.parts.empty() && detail::file_id_of(at.dir.get(), id) && detail::holds_current_directory(id)
                   ? Error::current_directory
                   : Error::access_denied;
    }
    struct stat st;
    Error e = existing(name, at, st);
    if (e != Error::none) return e;
    if (S_ISLNK(st.st_mode)) {
        // A link to a directory lists as a directory; it goes as a link and
        // what it points at stays untouched (a drive standing in it too).
        struct stat target;
        if (fstatat(at.dir.get(), at.leaf.c_str(), &target, 0) != 0 || !S_ISDIR(target.st_mode)) return Error::access_denied;
        if (unlinkat(at.dir.get(), at.leaf.c_str(), 0) != 0) return detail::error_from_errno(errno, Error::access_denied);
        return Error::none;
    }
    if (!S_ISDIR(st.st_mode)) return Error::path_not_found;
    if (detail::holds_current_directory(detail::file_id(st))) return Error::current_directory;
    if (unlinkat(at.dir.get(), at.leaf.c_str(), AT_REMOVEDIR) != 0)
        return detail::error_from_errno(errno, Error::access_denied);
    return Error::none;
}

}  // namespace koz::dos
