// Numbers from KOZ.CNF brought into the ranges the program works with, once,
// at load: whatever a damaged or foreign file holds, nothing behind this
// needs its own check. Each value goes where the program's own rule for that
// setting would take it; the repaired image is what the next save writes.
#include <algorithm>
#include <string_view>

#include "config/config_file.h"

namespace koz {
namespace {

constexpr std::string_view sort_letters = "NESDA";
constexpr char default_sort_key = 'E';  // the "Sort by :" dialog starts on Extension
constexpr int16_t screen_heights[] = {25, 43, 50};
constexpr int16_t default_screen_height = 25;
constexpr int16_t graphic_pointer = 1, windows_pointer = 2, block_pointer = 0;
constexpr int first_reserved_slot = 15;

// A built-in view, or the user's layout at the width recompute_column_width
// gives it; anything else is what W turns into 13.
int16_t column_width_in_range(int width, std::string_view layout)
{
    if (is_builtin_view(width) || width == layout_column_width(layout)) return int16_t(width);
    return 13;
}

// The start-up asks for the graphic pointer only for 1 and the idle routine
// shows the blinking cursor only for 2: every other value is the block pointer.
int16_t pointer_type_in_range(int type)
{
    return type == graphic_pointer || type == windows_pointer ? int16_t(type) : block_pointer;
}

}  // namespace

void bring_into_range(ConfigImage& image)
{
    image.column_width = column_width_in_range(image.column_width, image.line_layout.view());
    if (sort_letters.find(image.sort_key) == std::string_view::npos || image.sort_key == '\0')
        image.sort_key = default_sort_key;
    const int16_t lines = image.preferred_lines;
    if (std::find(std::begin(screen_heights), std::end(screen_heights), lines) == std::end(screen_heights))
        image.preferred_lines = default_screen_height;
    image.pointer_type = pointer_type_in_range(image.pointer_type);
    // A window corner is on the screen: a negative row or column is its
    // first one (the toolkit moves a window that does not fit); the reserved
    // slots stay 0.
    constexpr int slots = int(sizeof image.dialog_rows / sizeof image.dialog_rows[0]);
    for (int slot = 0; slot < slots; ++slot) {
        const bool reserved = slot >= first_reserved_slot;
        image.dialog_rows[slot] = reserved ? int16_t(0) : std::max<int16_t>(image.dialog_rows[slot], 0);
        image.dialog_cols[slot] = reserved ? int16_t(0) : std::max<int16_t>(image.dialog_cols[slot], 0);
    }
    // Both switches are read as "not 0", and toggled from there.
    image.swap_mode = int16_t(image.swap_mode != 0 ? 1 : 0);
    image.lowercase_names = int16_t(image.lowercase_names != 0 ? 1 : 0);
}

}  // namespace koz
