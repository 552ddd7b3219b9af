// Free space of a drive, 64-bit.
#pragma once

#include <cstdint>

#include "dos/error.h"

namespace koz::dos {

// Size and free space in bytes of the file system under a drive's root.
// Returns invalid_drive for an unmapped letter, not_ready when its host
// directory is missing.
Error disk_space(char letter, uint64_t& total, uint64_t& free);

}  // namespace koz::dos
