// This host's facts for the information screen.
#include "sysinfo/facts.h"

#include "config/config_image.h"
#include "dos/memory.h"
#include "ui/toolkit.h"

namespace koz {

SystemFacts host_system_facts()
{
    // Fields not set below, such as hma, xms and ems, keep their absent defaults.
    SystemFacts facts;
    facts.dos = dos::dos_version();
    facts.ver = dos::get_env("VER");
    facts.windows = dos::get_env("windir").has_value();
    facts.mouse = ui::mouse_present();
    facts.pointer_type = config.pointer_type;
    facts.swap_mode = config.swap_mode;
    dos::MemorySize memory;
    if (dos::host_memory(memory) == dos::Error::none) {
        facts.memory_kb = memory.total_kb;
        facts.free_kb = memory.available_kb;
    }
    return facts;
}

}  // namespace koz
