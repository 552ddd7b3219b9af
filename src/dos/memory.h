// The host's memory, where DOS had the BIOS memory size and the free
// conventional memory.
#pragma once

#include <cstdint>
#include <string_view>

#include "dos/error.h"

namespace koz::dos {

struct MemorySize {
    uint64_t total_kb = 0;      // all memory of the host
    uint64_t available_kb = 0;  // what programs can still get without swapping
};

// Reads the host's memory figures. Returns read_fault (out unchanged) when
// the host does not tell them.
Error host_memory(MemorySize& out);

// The figures of a /proc/meminfo text: MemTotal, and MemAvailable (MemFree
// on kernels without it). Returns false (out unchanged) without MemTotal.
bool parse_meminfo(std::string_view text, MemorySize& out);

}  // namespace koz::dos
