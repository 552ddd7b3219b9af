/*
 * Both queries zero their results, then turn a drive letter or path into an open directory handle
 * for measure(), so the figures are those of the file system mounted there.
 */
#include "dos/disk.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include "dos/internal.h"

namespace koz::dos {

namespace {

Error measure(int dir, uint64_t& total, uint64_t& free)
{
    struct statvfs vfs;
    if (dir < 0 || fstatvfs(dir, &vfs) != 0) return Error::not_ready;
    // Block counts are in f_frsize units; f_bsize stands in where that is 0.
    uint64_t unit = vfs.f_frsize ? vfs.f_frsize : vfs.f_bsize;
    total = uint64_t(vfs.f_blocks) * unit;
    free = uint64_t(vfs.f_bavail) * unit;  // what this user may still write
    return Error::none;
}

}  // namespace

Error disk_space(char letter, uint64_t& total, uint64_t& free)
{
    total = 0;
    free = 0;
    detail::DriveBase base;
    // drive_base takes 0 as the current drive, so 0 is refused first.
    if (letter == 0 || !detail::drive_base(letter, base)) return Error::invalid_drive;
    detail::Fd root = detail::open_host_directory(*base.root);
    if (!root.valid()) return Error::not_ready;
    return measure(base.cwd_handle >= 0 ? base.cwd_handle : root.get(), total, free);
}

Error disk_space_of(const PathRef& where, uint64_t& total, uint64_t& free)
{
    total = 0;
    free = 0;
    detail::Located at;
    if (detail::locate(where, at) != Error::none || !at.parent_exists) return Error::path_not_found;
    struct stat st;
    // Flags 0 follow a link, so a linked directory counts by its target.
    if (at.exists && at.leaf != "." && fstatat(at.dir.get(), at.leaf.c_str(), &st, 0) == 0 && S_ISDIR(st.st_mode)) {
        detail::Fd dir = detail::open_located_directory(at);
        if (dir.valid()) return measure(dir.get(), total, free);
    }
    // A file, or a name still to be created, is measured through its parent.
    return measure(at.dir.get(), total, free);
}

}  // namespace koz::dos
