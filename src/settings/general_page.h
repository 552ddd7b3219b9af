// Page G, "[ General ]": the twelve colours beside the colour chart, and the
// four programs.
#pragma once

#include <cstdint>
#include <string_view>

#include "config/config_image.h"
#include "settings/page.h"

namespace koz {

// Opens the colour chart and page G and runs the page; a completed page
// stores its colours and programs in config (Esc leaves config as it was).
// Both windows are closed again.
PageEnd general_page();

// A colour field's number: its leading digits (blanks before them skipped),
// 0 when there are none; only the low byte is kept (300 is 44).
uint8_t colour_of(std::string_view field);

// Lines, Attrln., Attrib., Dirs and Hidden take the bright-background bit of
// Files; the other colours keep theirs.
void follow_files_background(ConfigImage& image);

}  // namespace koz
