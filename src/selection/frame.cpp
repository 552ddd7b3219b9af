// The frame, the title row and the status row labels of the file selection screen.
#include <string>

#include "config/config_image.h"
#include "dos/drives.h"
#include "selection/screen.h"
#include "state/state.h"
#include "ui/toolkit.h"

namespace koz {

// Clears the whole window first, so the list, the panel and the title row have to be drawn after
// it. The last 14 columns belong to the panel: the separator stands at cols - 15, and the status
// row's labels stay left of it.
void draw_frame()
{
    const int rows = shell.screen_rows;
    const int cols = shell.screen_cols;
    const int w = config.column_width;
    ui::window_clear(config.color_files);
    ui::window_hline(1, 0, cols, 0, config.color_lines);
    ui::window_hline(rows - 3, 0, cols - 15, 0, config.color_lines);
    ui::window_hline(rows - 1, 0, cols, 0, config.color_lines);
    // The step is the column width, so a width of zero would never leave the loop. With 80 columns
    // and a width of 13 the rules fall at columns 12, 25, 38, 51 and 64.
    if (w > 0) {
        for (int col = w - 1; col <= cols - 15; col += w) ui::window_vline(1, col, rows - 3, 0, config.color_lines);
    }
    ui::window_vline(1, cols - 15, rows - 1, 0, config.color_lines);

    const int status = rows - 2;
    ui::print_at(status, 0, config.color_attrln, std::string(size_t(cols > 15 ? cols - 15 : 0), ' '));
    ui::print_at(status, 0, config.color_attrln, "Date");
    ui::print_at(status, 18, config.color_attrln, "Time");
    if (cols >= 80) {
        ui::print_at(status, 33, config.color_attrln, "Attr");
        const bool size_column = w == 13 || (w != 22 && w != 66);
        ui::print_at(status, 49, config.color_attrln, size_column ? "Size" : "Type");
    }
}

// Also reads the current directory into shell.current_dir, which remember_directory later takes
// its entry from.
void draw_title_row()
{
    const int cols = shell.screen_cols;
    shell.current_dir = dos::current_directory();
    ui::print_at(0, 0, config.color_files, std::string(size_t(cols), ' '));
    const std::string& mask = shell.include_mask;
    ui::GlyphText dir(shell.current_dir, dos::current_directory_glyphs());
    // A directory too long for the row shows its end, so the deepest names stay visible.
    const int room = cols - int(mask.size()) - 2;
    // With 80 columns and the mask "*.*" room is 75, so a longer path shows "..." and its last 72
    // columns. A room of 3 or less could not hold more than the dots.
    if (room > 3 && dir.columns() > room) {
        dir.keep_last(room - 3);
        ui::GlyphText shown("...");
        shown.append(dir);
        dir = std::move(shown);
    }
    ui::print_at(0, 0, config.color_attrib, dir);
    ui::print_at(0, cols - int(mask.size()) - 1, config.color_attrib, mask);
}

}  // namespace koz
