// The go-back list: directories the commands were given in, newest first.
#include <string>

#include "config/config_image.h"
#include "dos/drives.h"
#include "selection/helpers.h"
#include "state/state.h"

namespace koz {

void remember_directory()
{
    const std::string& dir = shell.current_dir;
    auto& slots = config.go_back_history;
    constexpr int count = 10;
    // A directory that does not fit a slot is not remembered rather than cut.
    if (dir.size() > sizeof(slots[0].bytes) - 1) return;
    auto& hosts = shell.go_back_host_paths;
    const std::string host = dos::current_host_directory();
    if (slots[0].view() == dir) {
        hosts[0] = host;
        return;
    }
    int from = count - 1;  // the slot that is dropped or moved to the front
    for (int k = count - 1; k >= 1; --k) {
        if (slots[k].view() == dir) {
            from = k;
            break;
        }
    }
    for (int k = from; k >= 1; --k) {
        slots[k] = slots[k - 1];
        hosts[size_t(k)] = std::move(hosts[size_t(k - 1)]);
    }
    slots[0].set(dir);
    hosts[0] = host;
}

}  // namespace koz
