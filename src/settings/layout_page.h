// Page L, "[ Line Layout ]": the layout specifier of the user's view.
#pragma once

#include "settings/page.h"

namespace koz {

// Opens page L and runs it; a completed page stores line_layout in config
// (Esc leaves it as it was). The window is closed again.
PageEnd layout_page();

}  // namespace koz
