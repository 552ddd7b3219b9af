// Whether two names are one file, as the commands that overwrite must know
// before they write (a copy onto its source, a Join onto a segment).
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "dos/files.h"
#include "dos/internal.h"

namespace koz::dos {

namespace {

// Examines what a name refers to, links followed. Returns false when it
// names nothing; `error` is set when it exists but cannot be examined.
bool examine(const PathRef& name, struct stat& st, Error& error)
{
    detail::Located at;
    if (detail::locate(name, at) != Error::none || !at.exists || !at.dir.valid()) return false;
    if (fstatat(at.dir.get(), at.leaf.c_str(), &st, 0) == 0) return true;
    // A dangling link (or one in a loop) leads to no file.
    if (errno != ENOENT && errno != ELOOP) error = detail::error_from_errno(errno, Error::access_denied);
    return false;
}

}  // namespace

Error same_file(const PathRef& a, const PathRef& b, bool& same)
{
    same = false;
    Error error = Error::none;
    struct stat sa, sb;
    if (!examine(a, sa, error) || !examine(b, sb, error)) return error;
    same = detail::file_id(sa) == detail::file_id(sb);
    return Error::none;
}

}  // namespace koz::dos
