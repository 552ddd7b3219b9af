// The go-back list: directories the commands were given in, newest first.
#include <string>

#include "config/config_image.h"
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
    if (slots[0].view() == dir) return;
    int from = count - 1;  // the slot that is dropped or moved to the front
    for (int k = count - 1; k >= 1; --k) {
        if (slots[k].view() == dir) {
            from = k;
            break;
        }
    }
    for (int k = from; k >= 1; --k) slots[k] = slots[k - 1];
    slots[0].set(dir);
}

}  // namespace koz
