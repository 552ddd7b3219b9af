// The settings pages of the U command: colours and programs, the line layout,
// the user macros and both binding tables, saved page by page.
#pragma once

#include "selection/helpers.h"

namespace koz {

// Runs the pages from page G: PgDn (or Enter on a page's last field) goes to
// the next page, PgUp back to the pages the flow names, Esc ends the
// settings. Every completed page is stored in config and KOZ.CNF is saved
// (page L also recomputes column_width), so Esc never loses an earlier page.
// Ends through fatal_exit when a window cannot be opened or KOZ.CNF cannot
// be written.
void settings_pages();
// settings_pages as the key table runs it: the text cursor hidden, the
// screen drawn again from the top of the list in the new colours, layout and
// width.
Redraw settings_key();

}  // namespace koz
