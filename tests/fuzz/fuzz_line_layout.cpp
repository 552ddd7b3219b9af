// Arbitrary bytes as a line layout and an entry: building the line and its
// column width must never fail, and the line never passes 255 characters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "config/config_file.h"
#include "filelist/display.h"
#include "filelist/layout.h"

using namespace koz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // First 16 bytes: attr, time, date, size, lowercase flag; then the name up
    // to a NUL; the rest is the layout.
    if (size < 16) return 0;
    FileEntry entry;
    entry.attr = data[0];
    entry.time = uint16_t(data[1] | (data[2] << 8));
    entry.date = uint16_t(data[3] | (data[4] << 8));
    uint64_t raw_size = 0;
    for (int i = 0; i < 8; ++i) raw_size |= uint64_t(data[5 + i]) << (8 * i);
    entry.size = int64_t(raw_size);
    bool lowercase = data[13] & 1;
    std::string_view rest(reinterpret_cast<const char*>(data + 16), size - 16);
    size_t nul = rest.find('\0');
    entry.name = std::string(rest.substr(0, nul));
    std::string_view layout = nul == std::string_view::npos ? std::string_view() : rest.substr(nul + 1);

    make_display(entry);
    if (entry.display[display_length] != '\0') std::abort();
    if (data[14] & 1) entry.display[mark_position] = char(mark_glyph);

    std::string line = build_layout_line(entry, layout, lowercase);
    if (line.size() > max_layout_line) std::abort();
    int width = layout_column_width(layout);
    if (width < 1 || width > 255) std::abort();

    // The configured layout slot holds at most 35 characters.
    config.line_layout.set(layout);
    config.lowercase_names = lowercase ? 1 : 0;
    if (build_layout_line(entry).size() > max_layout_line) std::abort();
    return 0;
}
