// Any bytes as KOZ.CNF: loading, upgrading and reading every text must stay
// inside the image, and every number comes out in range.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "config/config_file.h"

namespace {

template <size_t N>
size_t length_of(const koz::TextSlot<N>& slot)
{
    return slot.view().size();
}

template <size_t N, size_t Rows>
size_t length_of(const koz::TextSlot<N> (&table)[Rows])
{
    size_t total = 0;
    for (const koz::TextSlot<N>& slot : table) total += length_of(slot);
    return total;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static koz::ConfigImage image;
    koz::load_config_from_bytes(image, data, size);
    size_t total = length_of(image.version_tag) + length_of(image.editor_command) +
                   length_of(image.viewer_command) + length_of(image.arc_tool_command) +
                   length_of(image.print_command) + length_of(image.legacy_macros) +
                   length_of(image.ext_command_bindings) + length_of(image.ext_viewer_bindings) +
                   length_of(image.go_back_history) + length_of(image.reserved_text) +
                   length_of(image.user_macros) + length_of(image.line_layout);
    total += size_t(koz::layout_column_width(image.line_layout.view()));
    // Every number leaves the load in the range the program works with.
    const int width = image.column_width, lines = image.preferred_lines, pointer = image.pointer_type;
    if (width < koz::narrowest_column_width || width > koz::widest_column_width) __builtin_trap();
    if (std::string_view("NESDA").find(image.sort_key) == std::string_view::npos || image.sort_key == '\0')
        __builtin_trap();
    if (lines != 25 && lines != 43 && lines != 50) __builtin_trap();
    if (pointer < 0 || pointer > 2) __builtin_trap();
    for (int slot = 0; slot < 25; ++slot) {
        if (image.dialog_rows[slot] < 0 || image.dialog_cols[slot] < 0) __builtin_trap();
        if (slot >= 15 && (image.dialog_rows[slot] != 0 || image.dialog_cols[slot] != 0)) __builtin_trap();
    }
    if ((image.swap_mode != 0 && image.swap_mode != 1) || (image.lowercase_names != 0 && image.lowercase_names != 1))
        __builtin_trap();
    // Keeps the work from being optimised away.
    volatile size_t sink = total;
    (void)sink;
    return 0;
}
