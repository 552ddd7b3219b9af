// KOZ.CNF bytes built at raw file offsets, independent of the ConfigImage struct.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "config/config_image.h"

namespace koz::test {

inline constexpr size_t cnf_size = 11774;

// Offsets of the fields in the file.
namespace at {
inline constexpr size_t version_tag = 0, column_width = 10, sort_key = 12, color_files = 13, color_lines = 14,
                        color_pointer = 15, color_input = 16, color_attrln = 17, color_attrib = 18,
                        color_disk = 19, color_info = 20, color_keys = 21, color_hotkeys = 22,
                        editor_command = 23, viewer_command = 64, arc_tool_command = 105, print_command = 146,
                        legacy_macros = 187, ext_command_bindings = 937, ext_viewer_bindings = 4237,
                        go_back_history = 7537, preferred_lines = 8287, reserved_text = 8289,
                        pointer_type = 8330, dialog_rows = 8332, dialog_cols = 8382, swap_mode = 8432,
                        lowercase_names = 8434, user_macros = 8436, color_dirs = 11736, color_hidden = 11737,
                        line_layout = 11738;
inline constexpr size_t row = 75;  // one row of the binding and macro tables
}  // namespace at

class RawImage {
public:
    RawImage() : bytes(cnf_size, '\0') {}
    explicit RawImage(std::string initial) : bytes(std::move(initial)) { bytes.resize(cnf_size, '\0'); }

    void put8(size_t offset, uint8_t value) { bytes.at(offset) = char(value); }
    void put16(size_t offset, int value)
    {
        bytes.at(offset) = char(value & 0xFF);
        bytes.at(offset + 1) = char((value >> 8) & 0xFF);
    }
    // The text and its NUL; bytes behind it are left alone.
    void put_text(size_t offset, std::string_view text)
    {
        std::memcpy(&bytes.at(offset), text.data(), text.size());
        bytes.at(offset + text.size()) = '\0';
    }
    int get16(size_t offset) const
    {
        return int16_t(uint16_t(uint8_t(bytes.at(offset)) | (uint8_t(bytes.at(offset + 1)) << 8)));
    }
    // The NUL-terminated text at an offset, at most width bytes.
    std::string text(size_t offset, size_t width) const
    {
        std::string s = bytes.substr(offset, width);
        return s.substr(0, s.find('\0'));
    }

    std::string bytes;
};

// The bytes of an image, for comparing with a RawImage.
inline std::string image_bytes(const ConfigImage& image)
{
    return std::string(reinterpret_cast<const char*>(&image), sizeof image);
}

}  // namespace koz::test
