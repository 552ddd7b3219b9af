// Drawing entries of the file list on the page and the current entry's
// details in the status row.
#pragma once

namespace koz {

// The two ways of drawing an entry.
enum class EntryLook {
    normal,  // in the Dirs, Hidden or Files colour
    bar,     // highlighted: the cursor bar in the Pointer colour, with the details in the status row
};

// Draws entry index at its place on the page (row (index - top) mod
// list_rows + 2, column ((index - top) div list_rows) * column_width of the
// active window) with the given look. An entry outside the page or the list
// is not drawn. Text never goes past the list area (column screen_cols - 16),
// and a layout line never over its column's vertical line.
void draw_entry(int index, EntryLook look);

// Draws every entry of the page normal, then the cursor's entry as the bar.
void draw_page();

}  // namespace koz
