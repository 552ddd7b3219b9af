// Free space, 64-bit, of the file system a directory is on.
#pragma once

#include <cstdint>

#include "dos/error.h"
#include "dos/path_ref.h"

namespace koz::dos {

// Size and free space in bytes of the file system that holds a drive's
// current directory (a mount point below the drive's root has its own free
// space, so the root's would be the wrong figure). Returns invalid_drive for
// an unmapped letter, not_ready when its host directory is missing.
Error disk_space(char letter, uint64_t& total, uint64_t& free);

// The same for the file system that a destination will be written on: the
// directory it names, or the directory that holds the file it names (which
// need not exist yet). Returns path_not_found when that directory is missing.
Error disk_space_of(const PathRef& where, uint64_t& total, uint64_t& free);

}  // namespace koz::dos
