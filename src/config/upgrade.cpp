// Bringing an image written by an older version to the current layout.
#include <cstring>
#include <string_view>

#include "config/config_file.h"
#include "config/defaults.h"

namespace koz {
namespace {

// The built-in views were once selected by their total width; such files
// still carry those codes.
void translate_view_codes(ConfigImage& image)
{
    if (image.column_width == 100) image.column_width = 13;
    if (image.column_width == 60) image.column_width = 22;
    if (image.column_width == 20) image.column_width = 66;
}

void add_preferred_lines(ConfigImage& image) { image.preferred_lines = 25; }

void clear_reserved_text(ConfigImage& image) { image.reserved_text.set(""); }

void add_pointer_type(ConfigImage& image) { image.pointer_type = 1; }

void add_dialog_positions(ConfigImage& image)
{
    for (Le16& row : image.dialog_rows) row = 0;
    for (Le16& col : image.dialog_cols) col = 0;
    image.swap_mode = 1;
}

void add_lowercase_names(ConfigImage& image) { image.lowercase_names = 0; }

// The macros grew from 10 rows to 44. An old row of 75 characters without a
// NUL is cut to the 74 a row can hold.
void move_user_macros(ConfigImage& image)
{
    image.color_dirs = 6;
    image.color_hidden = 10;
    constexpr size_t legacy_rows = sizeof image.legacy_macros / sizeof image.legacy_macros[0];
    constexpr size_t rows = sizeof image.user_macros / sizeof image.user_macros[0];
    for (size_t row = 0; row < legacy_rows; ++row) {
        image.user_macros[row].set(image.legacy_macros[row].view());
    }
    for (size_t row = legacy_rows; row < rows; ++row) image.user_macros[row].set(default_macro_filler);
}

void add_line_layout(ConfigImage& image) { image.line_layout.set(default_line_layout); }

struct UpgradeStep {
    std::string_view tag;
    void (*change)(ConfigImage&);
    std::string_view next_tag;
};

// In this order, so that a file of any older version passes every later step.
constexpr UpgradeStep upgrade_steps[] = {
    {"hstd1075", add_preferred_lines, "lines"},
    {"lines", clear_reserved_text, "mover"},
    {"mover", add_pointer_type, "grmouse"},
    {"grmouse", add_dialog_positions, "swapmode"},
    {"swapmode", add_lowercase_names, "lowercase"},
    {"lowercase", move_user_macros, "yyour"},
    {"yyour", add_line_layout, current_version_tag},
};

}  // namespace

void upgrade_config(ConfigImage& image)
{
    translate_view_codes(image);
    for (const UpgradeStep& step : upgrade_steps) {
        // A tag slot without a NUL is ten characters long and matches no step.
        if (image.version_tag.view() != step.tag) continue;
        step.change(image);
        image.version_tag.set(step.next_tag);
    }
    bring_into_range(image);
}

void load_config_from_bytes(ConfigImage& image, const void* bytes, size_t size)
{
    image = ConfigImage{};
    if (bytes != nullptr) std::memcpy(&image, bytes, size < sizeof image ? size : sizeof image);
    upgrade_config(image);
}

}  // namespace koz
