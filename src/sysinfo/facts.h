// The facts the information screen shows: those of DOS and its memory
// managers as the toolkit gathered them at start, and this host's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "dos/environment.h"

namespace koz {

struct SystemFacts {
    dos::DosVersion dos;               // 0.0: no DOS at all (this host)
    std::optional<std::string> ver;    // VER: the DR-DOS version text
    bool windows = false;              // windir is set
    bool multitasker = false;          // DesqView or MS-Windows answered
    bool mouse = false;
    int pointer_type = 1;              // 1 graphics, 0 block, 2 blinking for MS-Windows
    int swap_mode = 1;
    std::optional<uint64_t> memory_kb; // MEM; nothing when the host does not tell
    std::optional<uint64_t> free_kb;   // free
    bool hma = false;
    int hma_figure = 0;                // 0x0FFF when the HMA could be requested
    bool xms = false;
    int xms_free_kb = 0;               // the largest free block
    bool dpmi = false;
    bool vcpi = false;
    bool ems = false;
    int ems_total_pages = 0;           // of 16 KB
    int ems_free_pages = 0;
};

// The facts of this host, read anew: the DOS version of the layer (0.0),
// VER and windir, whether the terminal has reported mouse events, pointer_type
// and swap_mode, the host's memory and its available memory. DesqView, HMA,
// XMS, DPMI, VCPI and EMS do not exist here. Never fails: what cannot be read
// stays absent.
SystemFacts host_system_facts();

}  // namespace koz
