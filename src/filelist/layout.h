// The user-defined line layout: an entry's text built from two-letter elements.
#pragma once

#include <string>
#include <string_view>

#include "filelist/entries.h"
#include "ui/glyph_text.h"

namespace koz {

inline constexpr size_t max_layout_line = 255;

// Returns true when column_width is none of the fixed widths 13, 22, 66, so
// the line layout draws the entries.
bool layout_mode();

// Returns the entry's text for config.line_layout (see the overload).
std::string build_layout_line(const FileEntry& entry);

// Returns the entry's text for a layout: upper-case element pairs (NA NE MK SP
// DA DB DC TI TJ TK AT TY SI SJ) each followed by a width (a number above 255
// counts as 255, no number gives nothing); anything else is skipped one
// character at a time, and a pair that ends the text is not read. The line is
// at most 255 characters. NA and TY are lowered when lowercase is set. Any
// text gives a line; nothing fails.
std::string build_layout_line(const FileEntry& entry, std::string_view layout, bool lowercase);

// Returns the line of config.line_layout as the list draws it: the same
// columns, with NA and NE showing the name's host characters (a width counts
// columns; a two-column character cut by it shows '?').
ui::GlyphText shown_layout_line(const FileEntry& entry);

}  // namespace koz
