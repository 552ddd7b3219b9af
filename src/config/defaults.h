// Texts shared by the defaults of a new file and the upgrade chain.
#pragma once

#include <string_view>

namespace koz {

inline constexpr std::string_view default_line_layout = "NA15 SJ4 MK1 DC6 SP1 TI5";
inline constexpr std::string_view default_macro_filler = "? rem leeg";
inline constexpr std::string_view current_version_tag = "weergave";

// The program settings of a new file on this host (each fits its 40-byte slot).
inline constexpr std::string_view default_editor_command = "${VISUAL:-${EDITOR:-vi}}";
inline constexpr std::string_view default_viewer_command = "${PAGER:-less}";
inline constexpr std::string_view default_arc_tool_command = "${PAGER:-less}";
inline constexpr std::string_view default_print_command = "lpr";

}  // namespace koz
