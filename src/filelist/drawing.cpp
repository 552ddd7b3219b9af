/*
 * Paints the visible part of the file list from the page position held in shell. A page is drawn
 * entry by entry in the normal look, then the cursor's entry again as the bar, which also fills
 * the status row. Each entry's place follows from its distance to the top entry, and its text
 * comes either from the user's line layout or from the fixed display text. Printing goes through
 * the clipping helpers, so a long text stops at the edge of the list area.
 */
#include "filelist/drawing.h"

#include <string>
#include <string_view>

#include "config/config_image.h"
#include "filelist/details.h"
#include "filelist/entries.h"
#include "filelist/layout.h"
#include "filelist/shown_names.h"
#include "filelist/types.h"
#include "state/state.h"
#include "ui/toolkit.h"

namespace koz {

namespace {

// Prints text from col, cut before column limit (exclusive).
void print_clipped(int row, int col, int limit, uint8_t attr, std::string_view text)
{
    // Must come first: with col past limit, the difference below would turn into a huge size_t and
    // nothing would be cut.
    if (col < 0 || col >= limit) return;
    if (text.size() > size_t(limit - col)) text = text.substr(0, size_t(limit - col));
    if (!text.empty()) ui::print_at(row, col, attr, text);
}

// The same for a text with host characters, cut in columns.
void print_clipped(int row, int col, int limit, uint8_t attr, ui::GlyphText text)
{
    if (col < 0 || col >= limit) return;
    if (text.columns() > limit - col) text.fit(limit - col);
    if (!text.text.empty()) ui::print_at(row, col, attr, text);
}

// The list area ends one column before the panel separator.
int list_limit()
{
    return shell.screen_cols - 15;
}

// The order of the tests decides: a hidden directory gets the directory colour, while a label,
// which never counts as a directory, gets the hidden one.
uint8_t entry_color(const FileEntry& entry, EntryLook look)
{
    if (look == EntryLook::bar) return config.color_pointer;
    if (is_directory(entry)) return config.color_dirs;
    if (is_system(entry) || is_hidden(entry) || is_read_only(entry) || is_label(entry)) return config.color_hidden;
    return config.color_files;
}

// The one-column details: date, and on 80 columns time, attributes, type.
void draw_details(const FileEntry& entry, int row, int col, uint8_t attr)
{
    // The two-blank gaps are printed in the entry's colour too, so the bar runs unbroken from the
    // display text through the details.
    int limit = list_limit();
    print_clipped(row, col + 21, limit, attr, "  ");
    print_clipped(row, col + 23, limit, attr, date_da(entry.date));
    print_clipped(row, col + 33, limit, attr, "  ");
    if (shell.screen_cols < 80) return;
    print_clipped(row, col + 35, limit, attr, time_ti(entry.time));
    print_clipped(row, col + 43, limit, attr, "  ");
    print_clipped(row, col + 45, limit, attr, attribute_letters(entry.attr));
    print_clipped(row, col + 51, limit, attr, "  ");
    print_clipped(row, col + 53, limit, attr, entry_type(entry));
}

void draw_status_values(const FileEntry& entry)
{
    int row = shell.screen_rows - 2;
    int limit = list_limit();
    uint8_t attr = config.color_attrib;
    print_clipped(row, 5, limit, attr, date_da(entry.date));
    print_clipped(row, 23, limit, attr, time_ti(entry.time));
    if (shell.screen_cols < 80) return;
    print_clipped(row, 39, limit, attr, attribute_letters(entry.attr));
    // Width 13 cuts the display text before its size column, so the size is shown here; the wider
    // built-in views have it in the list and show the type instead.
    if (layout_mode() || config.column_width == 13)
        print_clipped(row, 54, limit, attr,
                      std::string_view(entry.display + size_column_position, size_column_length));
    else
        print_clipped(row, 54, limit, attr, entry_type(entry));
}

}  // namespace

void draw_entry(int index, EntryLook look)
{
    // draw_page passes the cursor unchecked, so this test also covers an empty list.
    if (index < 0 || index > shell.last || size_t(index) >= file_list.size()) return;
    if (index < shell.top || index > shell.top + shell.page_size - 1) return;
    // list_rows is the divisor below.
    if (shell.list_rows <= 0) return;

    const FileEntry& entry = file_list[size_t(index)];
    int width = config.column_width;
    if (width < 1) width = 1;
    int offset = index - shell.top;
    // Entries run down a column before the next one starts. With 20 rows, width 22 and top 40,
    // entry 65 has offset 25 and lands on row 7, column 22.
    int row = offset % shell.list_rows + 2;
    int col = (offset / shell.list_rows) * width;
    uint8_t attr = entry_color(entry, look);
    int limit = list_limit();

    if (layout_mode()) {
        int column_end = col + width - 1;  // the column's vertical line
        print_clipped(row, col, column_end < limit ? column_end : limit, attr, shown_layout_line(entry));
    } else {
        // Width 13 shows 12 positions, a directory's or label's last one a glyph of its kind.
        const size_t length = width == 13 ? 12 : display_length;
        // At width 13 the "<DIR>" or "<LBL>" text falls outside the 12 positions, so a glyph in
        // position 11 tells the kind; the name is cut to 11 to leave room for it.
        const bool kind_glyph = width == 13 && (is_label(entry) || is_directory(entry));
        const char glyph = is_label(entry) ? char(0x14) : char(0xAF);
        if (!may_show_host_characters(entry)) {
            // Most names: the display text as it stands.
            std::string_view text(entry.display, length);
            print_clipped(row, col, limit, attr, kind_glyph ? text.substr(0, 11) : text);
        } else {
            ui::GlyphText text = shown_display(entry, int(length));
            if (kind_glyph) text.fit(11);
            print_clipped(row, col, limit, attr, std::move(text));
        }
        if (kind_glyph) print_clipped(row, col + 11, limit, attr, std::string_view(&glyph, 1));
    }
    // A page as long as one column of rows means a single column, which leaves the space to its
    // right free for the details.
    if (!layout_mode() && shell.page_size == shell.list_rows) draw_details(entry, row, col, attr);

    if (look == EntryLook::bar) draw_status_values(entry);
}

// The loop stops at the last entry, so on a short page the rows below it are left as they were.
// The bar comes last because the loop has just drawn the cursor's entry in the normal look.
void draw_page()
{
    int end = shell.top + shell.page_size - 1;
    for (int i = shell.top; i <= end && i <= shell.last; ++i) draw_entry(i, EntryLook::normal);
    draw_entry(shell.cursor, EntryLook::bar);
}

}  // namespace koz
