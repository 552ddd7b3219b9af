// The copy and move engines over directory handles: the copy is written
// into a temporary file beside its destination and renamed over it when
// whole; the temporary file is made, renamed and removed through the handle
// of the directory that holds it, so nothing else of that name is ever
// touched.
#include "dos/copy.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "dos/internal.h"

namespace koz::dos {

namespace {

// The temporary file of the copy under way, for a signal that ends the
// program meanwhile: the handle of its folder and its name, written before
// `unfinished_set` says they are there.
volatile sig_atomic_t unfinished_set = 0;
int unfinished_dir = -1;
char unfinished_name[NAME_MAX + 1];

// Keeps the registration of one temporary file while it lives: the file is
// removed unless it was renamed into place (kept()).
class Unfinished {
public:
    Unfinished(int dir, const std::string& name) : dir_(dir), name_(name)
    {
        std::memcpy(unfinished_name, name.c_str(), name.size() + 1);
        unfinished_dir = dir;
        unfinished_set = 1;
    }
    ~Unfinished()
    {
        unfinished_set = 0;
        if (!kept_) unlinkat(dir_, name_.c_str(), 0);
    }
    Unfinished(const Unfinished&) = delete;
    Unfinished& operator=(const Unfinished&) = delete;
    void kept()
    {
        unfinished_set = 0;
        kept_ = true;
    }
    const char* name() const { return name_.c_str(); }

private:
    int dir_;
    std::string name_;
    bool kept_ = false;
};

// What is at the destination's name, and so how the copy takes its place.
struct Target {
    enum class Kind { new_name, file, link } kind = Kind::new_name;
    struct stat old = {};  // the file replaced (Kind::file)
    CopyEnd end = CopyEnd::copied;  // same_file or not_opened when it is not to be copied to
    Error error = Error::none;
    CopyFault fault = CopyFault::none;
};

Target refused(Error error, CopyFault fault)
{
    Target t;
    t.end = CopyEnd::not_opened;
    t.error = error;
    t.fault = fault;
    return t;
}

}  // namespace

namespace detail {

CopyFault destination_fault(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR: return CopyFault::no_folder;
    case EROFS: return CopyFault::read_only;
    case EISDIR: return CopyFault::directory_there;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ: return CopyFault::bad_name;
    default: return CopyFault::denied;
    }
}

}  // namespace detail

namespace {

// Looks at the destination's name `leaf` in `dir` (never through a link at
// it) and decides whether and how the copy may replace it. A name known to
// be free (`may_exist` false) is made without a look: should something take
// it meanwhile, the final rename or link refuses.
Target examine_target(int dir, const std::string& leaf, bool may_exist, const detail::FileId& source)
{
    Target t;
    if (!may_exist) return t;
    struct stat st;
    if (fstatat(dir, leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) return t;
        return refused(detail::error_from_errno(errno, Error::access_denied), detail::destination_fault(errno));
    }
    if (S_ISLNK(st.st_mode)) {
        // Replaced, not written through; but a link to the source is the
        // source, and one to a directory names where DOS would not create.
        struct stat target;
        if (fstatat(dir, leaf.c_str(), &target, 0) == 0) {
            if (detail::file_id(target) == source) {
                t.end = CopyEnd::same_file;
                return t;
            }
            if (S_ISDIR(target.st_mode)) return refused(Error::access_denied, CopyFault::directory_there);
        }
        t.kind = Target::Kind::link;
        return t;
    }
    if (detail::file_id(st) == source) {
        t.end = CopyEnd::same_file;
        return t;
    }
    // DOS refuses to create over a directory or a read-only file.
    if (S_ISDIR(st.st_mode)) return refused(Error::access_denied, CopyFault::directory_there);
    if (!S_ISREG(st.st_mode)) return refused(Error::access_denied, CopyFault::denied);
    if (!(st.st_mode & S_IWUSR)) return refused(Error::access_denied, CopyFault::read_only);
    t.kind = Target::Kind::file;
    t.old = st;
    return t;
}

// The replacement of an old file takes its permission bits and, where the
// host lets the copier give them, its owner and group (root always).
void take_over(int fd, const struct stat& old)
{
    detail::take_owner(fd, old);
    fchmod(fd, old.st_mode & 0777);
}

}  // namespace

namespace {

// Closes a copy's file. A failed close can be the first news of a failed
// write (network file systems write back late).
bool closed(detail::Fd& out, CopyResult& result)
{
    if (close(out.release()) == 0 || errno == EINTR) return true;
    result.end = CopyEnd::failed;
    result.error = Error::write_fault;
    return false;
}

enum class Named { yes, no, cannot };

// A new name, the fast way: an unnamed file, linked under the name once
// whole. `cannot` when this host makes or links no unnamed file (nothing
// was written then; the caller takes the named way).
Named copy_unnamed(int in, const struct stat& source, int dir, const char* leaf, mode_t mode, CopyResult& result,
                   const CopyProgress& progress)
{
    detail::Fd out = detail::create_unnamed(dir, mode);
    if (!out.valid()) return Named::cannot;
    if (!detail::copy_bytes(in, out.get(), source, result, progress)) return Named::no;  // it goes with `out`
    detail::FileId made;
    detail::file_id_of(out.get(), made);
    if (int error = detail::link_unnamed(out.get(), dir, leaf)) {
        if (error != EEXIST) return Named::cannot;
        // Taken meanwhile: what took it stays.
        result.end = CopyEnd::failed;
        result.error = Error::access_denied;
        return Named::no;
    }
    if (closed(out, result)) return Named::yes;
    // Named but not whole after all: the name goes again, if it is still ours.
    struct stat there;
    if (fstatat(dir, leaf, &there, AT_SYMLINK_NOFOLLOW) == 0 && detail::file_id(there) == made) unlinkat(dir, leaf, 0);
    return Named::no;
}

// The named way: a temporary file whose name says what it is, renamed over
// the destination once whole and closed (a replacement always goes this way).
bool copy_named(int in, const struct stat& source, int dir, const std::string& leaf, const Target& target, mode_t mode,
                CopyResult& result, const CopyProgress& progress)
{
    std::string temp_name;
    detail::Fd out = detail::create_temporary(dir, leaf, mode, temp_name);
    if (!out.valid()) {
        result.end = CopyEnd::not_opened;
        result.error = detail::error_from_errno(errno, Error::access_denied);
        result.fault = detail::destination_fault(errno);
        return false;
    }
    Unfinished temp(dir, temp_name);
    if (target.kind == Target::Kind::file) take_over(out.get(), target.old);
    if (!detail::copy_bytes(in, out.get(), source, result, progress) || !closed(out, result)) return false;
    // An old file or a link is replaced in one step; a name that was free is
    // never taken from whatever may have appeared there meanwhile.
    const int renamed = target.kind == Target::Kind::new_name
                            ? detail::rename_no_replace(dir, temp.name(), dir, leaf.c_str())
                            : (renameat(dir, temp.name(), dir, leaf.c_str()) == 0 ? 0 : errno);
    if (renamed != 0) {
        // A name the host cannot make: nothing was made, as for a create.
        const CopyFault fault = detail::destination_fault(renamed);
        result.end = fault == CopyFault::bad_name ? CopyEnd::not_opened : CopyEnd::failed;
        result.error = detail::error_from_errno(renamed, Error::access_denied);
        result.fault = fault == CopyFault::bad_name ? fault : CopyFault::none;
        return false;
    }
    temp.kept();
    return true;
}

}  // namespace

namespace detail {

CopyResult copy_open_file(int in, const struct stat& source, int to_dir, const std::string& to_leaf, bool may_exist,
                          const CopyProgress& progress)
{
    CopyResult result;
    const Target target = examine_target(to_dir, to_leaf, may_exist, file_id(source));
    if (target.end != CopyEnd::copied) {
        result.end = target.end;
        result.error = target.error;
        result.fault = target.fault;
        return result;
    }
    // A new name: a new file's permissions (0666 less the umask) with the
    // source's execute bits. A replacement: the old file's (take_over).
    const mode_t mode = target.kind == Target::Kind::file ? 0600 : 0666 | (source.st_mode & 0111);
    if (target.kind == Target::Kind::new_name) {
        const Named named = copy_unnamed(in, source, to_dir, to_leaf.c_str(), mode, result, progress);
        if (named == Named::yes) result.end = CopyEnd::copied;
        if (named != Named::cannot) return result;
    }
    if (copy_named(in, source, to_dir, to_leaf, target, mode, result, progress)) result.end = CopyEnd::copied;
    return result;
}

void source_not_opened(int dir, const std::string& leaf, int error, CopyResult& result)
{
    result.end = CopyEnd::not_opened;
    result.error = error == ENOENT ? Error::file_not_found : error_from_errno(error, Error::access_denied);
    if (error == ENOENT || error == ENOTDIR) {
        result.fault = CopyFault::source_gone;
        return;
    }
    // The opener refuses a FIFO, socket or device as it refuses no
    // permission (EACCES); a link not followed fails with ELOOP.
    struct stat st;
    const bool not_file = error == ELOOP || error == EISDIR ||
                          (fstatat(dir, leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(st.st_mode) &&
                           !S_ISLNK(st.st_mode)) ||
                          (fstatat(dir, leaf.c_str(), &st, 0) == 0 && !S_ISREG(st.st_mode));
    result.fault = not_file ? CopyFault::source_not_file : CopyFault::source_denied;
}

}  // namespace detail

CopyResult copy_file(const PathRef& from, const PathRef& to, const CopyProgress& progress)
{
    CopyResult result;
    detail::Located src;
    if (detail::locate(from, src) != Error::none || !src.exists || src.ends_in_dot) {
        result.error = src.parent_exists ? Error::file_not_found : Error::path_not_found;
        result.fault = src.ends_in_dot && src.exists ? CopyFault::source_not_file : CopyFault::source_gone;
        return result;
    }
    struct stat source;
    detail::Fd in(detail::open_regular_file(src.dir.get(), src.leaf.c_str(), O_RDONLY, 0, source));
    if (!in.valid()) {
        detail::source_not_opened(src.dir.get(), src.leaf, errno, result);
        return result;
    }
    detail::Located dst;
    if (detail::locate(to, dst) != Error::none || !dst.parent_exists) {
        result.error = Error::path_not_found;
        result.fault = CopyFault::no_folder;
        return result;
    }
    if (dst.ends_in_dot || dst.parts.empty()) {
        result.error = Error::access_denied;
        result.fault = CopyFault::directory_there;
        return result;
    }
    if (dst.forbidden_new_name) {
        result.error = Error::cannot_make;
        result.fault = CopyFault::bad_name;
        return result;
    }
    return detail::copy_open_file(in.get(), source, dst.dir.get(), dst.leaf, dst.exists, progress);
}

void remove_unfinished_copy()
{
    if (!unfinished_set) return;
    unfinished_set = 0;
    unlinkat(unfinished_dir, unfinished_name, 0);
}

Error rename_replacing(const PathRef& from, const PathRef& to)
{
    detail::Located src;
    if (detail::locate(from, src) != Error::none) return Error::path_not_found;
    if (!src.exists || src.ends_in_dot) return src.parent_exists ? Error::file_not_found : Error::path_not_found;
    struct stat st;
    if (fstatat(src.dir.get(), src.leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return detail::error_from_errno(errno, Error::file_not_found);
    if (S_ISDIR(st.st_mode)) return Error::access_denied;

    detail::Located dst;
    if (detail::locate(to, dst) != Error::none) return Error::path_not_found;
    if (dst.letter != src.letter) return Error::not_same_device;
    if (dst.ends_in_dot || dst.parts.empty()) return Error::access_denied;
    if (!dst.parent_exists) return Error::path_not_found;
    if (dst.forbidden_new_name) return Error::cannot_make;
    const int from_dir = src.dir.get();
    const int to_dir = dst.dir.get();
    const char* from_leaf = src.leaf.c_str();
    const char* to_leaf = dst.leaf.c_str();

    struct stat there;
    if (fstatat(to_dir, to_leaf, &there, AT_SYMLINK_NOFOLLOW) == 0) {
        struct stat target;
        const bool reaches = fstatat(to_dir, to_leaf, &target, 0) == 0;
        if (reaches && S_ISDIR(target.st_mode)) return Error::access_denied;
        // DOS could not delete a read-only destination, so the rename failed.
        if (S_ISREG(there.st_mode) && !(there.st_mode & S_IWUSR)) return Error::access_denied;
        // The name itself is replaced, a link there as a link.
        if (renameat(from_dir, from_leaf, to_dir, to_leaf) != 0) return detail::error_from_errno(errno, Error::access_denied);
        return Error::none;
    }
    // Nothing there: nothing may be replaced either, should something appear.
    if (int error = detail::rename_no_replace(from_dir, from_leaf, to_dir, to_leaf))
        return detail::error_from_errno(error, Error::access_denied);
    return Error::none;
}

}  // namespace koz::dos
