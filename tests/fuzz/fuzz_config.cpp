// Any bytes as KOZ.CNF: loading, upgrading and reading every text must stay
// inside the image.
#include <cstddef>
#include <cstdint>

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
    // Keeps the work from being optimised away.
    volatile size_t sink = total;
    (void)sink;
    return 0;
}
