// KOZ.CNF: the settings record, byte for byte the content of the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace koz {

// A little-endian 16-bit field of the image (the record is packed, so no
// field may need alignment).
class Le16 {
public:
    constexpr Le16() = default;
    constexpr Le16(int16_t value) { set(value); }
    constexpr operator int16_t() const { return int16_t(uint16_t(bytes_[0] | (bytes_[1] << 8))); }
    constexpr Le16& operator=(int16_t value) { set(value); return *this; }
    constexpr void set(int16_t value)
    {
        bytes_[0] = uint8_t(uint16_t(value) & 0xFF);
        bytes_[1] = uint8_t(uint16_t(value) >> 8);
    }

private:
    uint8_t bytes_[2] = {0, 0};
};

// A text slot: a NUL-terminated string inside a fixed number of bytes. Bytes
// behind the NUL carry no meaning and are kept as they are. A slot without a
// NUL is read only up to its end.
template <size_t N>
struct TextSlot {
    char bytes[N] = {};
    // The text up to the first NUL, never past the slot.
    std::string_view view() const;
    std::string str() const { return std::string(view()); }
    // Stores text cut to N - 1 characters and a NUL; bytes behind it stay.
    void set(std::string_view text);
};

template <size_t N>
std::string_view TextSlot<N>::view() const
{
    size_t length = 0;
    while (length < N && bytes[length] != '\0') ++length;
    return std::string_view(bytes, length);
}

template <size_t N>
void TextSlot<N>::set(std::string_view text)
{
    size_t length = text.size() < N - 1 ? text.size() : N - 1;
    for (size_t i = 0; i < length; ++i) bytes[i] = text[i];
    bytes[length] = '\0';
}

struct ConfigImage {
    TextSlot<10> version_tag;                 //     0
    Le16 column_width;                        //    10
    char sort_key;                            //    12
    uint8_t color_files;                      //    13
    uint8_t color_lines;                      //    14
    uint8_t color_pointer;                    //    15
    uint8_t color_input;                      //    16
    uint8_t color_attrln;                     //    17
    uint8_t color_attrib;                     //    18
    uint8_t color_disk;                       //    19
    uint8_t color_info;                       //    20
    uint8_t color_keys;                       //    21
    uint8_t color_hotkeys;                    //    22
    TextSlot<41> editor_command;              //    23
    TextSlot<41> viewer_command;              //    64
    TextSlot<41> arc_tool_command;            //   105
    TextSlot<41> print_command;               //   146
    TextSlot<75> legacy_macros[10];           //   187
    TextSlot<75> ext_command_bindings[44];    //   937
    TextSlot<75> ext_viewer_bindings[44];     //  4237
    TextSlot<75> go_back_history[10];         //  7537
    Le16 preferred_lines;                     //  8287
    TextSlot<41> reserved_text;               //  8289
    Le16 pointer_type;                        //  8330
    Le16 dialog_rows[25];                     //  8332
    Le16 dialog_cols[25];                     //  8382
    Le16 swap_mode;                           //  8432
    Le16 lowercase_names;                     //  8434
    TextSlot<75> user_macros[44];             //  8436
    uint8_t color_dirs;                       // 11736
    uint8_t color_hidden;                     // 11737
    TextSlot<36> line_layout;                 // 11738
};

inline constexpr size_t config_image_size = 11774;

// The image in force, one global; the sort letter in force during the run.
extern ConfigImage config;
extern char live_sort_key;

// The column widths that select the built-in views; any other column_width
// is the user's line layout.
inline constexpr bool is_builtin_view(int width) { return width == 13 || width == 22 || width == 66; }

// Dialog position slots of dialog_rows / dialog_cols.
namespace dialog_slot {
inline constexpr int info = 0, attributes = 1, settings_general = 2, settings_pages = 3, new_file = 4,
                     pointer = 5, swap = 6, drive = 7, include = 8, sort = 9, quit = 10, delete_confirm = 11,
                     user_macro = 12, go_back = 13, report = 14;
}

}  // namespace koz
