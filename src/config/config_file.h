// Loading, upgrading and saving KOZ.CNF.
#pragma once

#include <cstddef>

#include "config/config_image.h"

namespace koz {

// Fills an image with the settings of a new file (all other bytes zero).
void set_default_config(ConfigImage& image);

// Reads shell.config_path into config: a missing file is created with the
// defaults first (and read back); any length and content is accepted (a short
// file leaves the rest zero); old view codes are translated, the upgrade
// chain runs and every number is brought into range; live_sort_key :=
// sort_key. Ends through fatal_exit(4) when the
// file can be neither read nor created.
void load_config();

// Loads an image from bytes as load_config does after reading the file
// (view codes, upgrade chain, ranges). For tests and the fuzzer.
void load_config_from_bytes(ConfigImage& image, const void* bytes, size_t size);

// Translates old view codes, runs the upgrade chain and brings the numbers
// into range (bring_into_range) on an image.
void upgrade_config(ConfigImage& image);

// Writes config to shell.config_path (sort_key := live_sort_key first),
// atomically: a failed or interrupted save leaves the old file intact. Ends
// through fatal_exit(4) when the file cannot be written.
void save_config();

// column_width := the width that goes with line_layout (sum of its digit runs,
// at least 1, plus 1, plus 1 more for 13, 22 or 66, at most 255); then
// save_config().
void recompute_column_width();

// The width recompute_column_width computes for a layout text.
int layout_column_width(std::string_view layout);
// The narrowest and widest column a layout can have (its computed widths).
inline constexpr int narrowest_column_width = 2, widest_column_width = 255;

// Brings every number of an image into the range the program works with, as
// the program's own rule for each setting would: column_width to 13 (as W)
// unless it is a built-in view or a layout width (2..255); sort_key to 'E'
// unless one of N E S D A; preferred_lines to 25 unless 25, 43 or 50;
// pointer_type to 0 (the block pointer) unless 1 or 2; dialog corners to 0
// where negative, the reserved slots to 0; swap_mode and lowercase_names to
// 0 or 1. The colours take every byte value as they are.
void bring_into_range(ConfigImage& image);

}  // namespace koz
