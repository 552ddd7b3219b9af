// The settings of a new KOZ.CNF.
#include <span>
#include <string_view>

#include "config/config_file.h"
#include "config/defaults.h"

namespace koz {
namespace {

// The first rows of each table; every later row holds the filler text.
constexpr std::string_view command_binding_filler = "XXX rem voor deze extensie is nog geen kommando vastgesteld";
constexpr std::string_view command_binding_rows[] = {
    "BAT <F1>",
    "COM <F1>",
    "EXE <F1>",
    "ZIP autokey @13^shez <F2>",
    "ARJ autokey @13^shez <F2>",
    "ZOO autokey @13^shez <F2>",
    "LZH autokey @13^shez <F2>",
    "PNL ppe <F2>",
    "MAK make -f<F2>",
};

constexpr std::string_view viewer_binding_filler = "XXX rem voor deze extensie is nog geen viewer vastgesteld";
constexpr std::string_view viewer_binding_rows[] = {
    "PCX vpic <F2>",
    "TIF vpic <F2>",
    "GIF vpic <F2>",
    "PIC vpic <F2>",
    "ANS atype <F2>",
    "AVT atype <F2>",
};

constexpr std::string_view user_macro_rows[] = {
    "UNZ pkunzip <F2>",
    "E arj e <F2>",
    "CLEAR del *.sym^del *.map^del *.obj^del *.lst",
    "M mem /program>_^! _^del _",
    "FA360 format a:/u /q /4",
    "D diskcopy a: a:",
};

template <size_t N, size_t Rows>
void fill_table(TextSlot<N> (&table)[Rows], std::span<const std::string_view> rows, std::string_view filler)
{
    for (size_t row = 0; row < Rows; ++row) table[row].set(row < rows.size() ? rows[row] : filler);
}

}  // namespace

void set_default_config(ConfigImage& image)
{
    image = ConfigImage{};

    image.version_tag.set(current_version_tag);
    image.column_width = 22;
    image.sort_key = 'E';

    image.color_files = 7;
    image.color_lines = 2;
    image.color_pointer = 0x5F;
    image.color_input = 0x1F;
    image.color_attrln = 6;
    image.color_attrib = 0x0E;
    image.color_disk = 0x2A;
    image.color_info = 0x2F;
    image.color_keys = 0x2A;
    image.color_hotkeys = 0x2F;
    image.color_dirs = 3;
    image.color_hidden = 4;

    // The DOS defaults named programs in c:\util that no host has; a new file
    // here names the user's own editor and pager, which the interpreter expands.
    image.editor_command.set(default_editor_command);
    image.viewer_command.set(default_viewer_command);
    image.arc_tool_command.set(default_arc_tool_command);
    image.print_command.set(default_print_command);

    // legacy_macros, reserved_text and the dialog positions stay zero.
    fill_table(image.ext_command_bindings, command_binding_rows, command_binding_filler);
    fill_table(image.ext_viewer_bindings, viewer_binding_rows, viewer_binding_filler);
    fill_table(image.user_macros, user_macro_rows, default_macro_filler);
    image.go_back_history[0].set("cd .");

    image.preferred_lines = 25;
    image.pointer_type = 1;
    image.swap_mode = 1;
    image.lowercase_names = 0;
    image.line_layout.set(default_line_layout);
}

}  // namespace koz
