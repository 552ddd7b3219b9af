#include "dos/disk.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include "dos/drives.h"

namespace koz::dos {

Error disk_space(char letter, uint64_t& total, uint64_t& free)
{
    total = 0;
    free = 0;
    const Drive* drive = find_drive(letter);
    if (!drive) return Error::invalid_drive;
    struct stat st;
    if (stat(drive->host_root.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return Error::not_ready;
    struct statvfs vfs;
    if (statvfs(drive->host_root.c_str(), &vfs) != 0) return Error::not_ready;
    uint64_t unit = vfs.f_frsize ? vfs.f_frsize : vfs.f_bsize;
    total = uint64_t(vfs.f_blocks) * unit;
    free = uint64_t(vfs.f_bavail) * unit;  // what this user may still write
    return Error::none;
}

}  // namespace koz::dos
