// Texts shared by the defaults of a new file and the upgrade chain.
#pragma once

#include <string_view>

namespace koz {

inline constexpr std::string_view default_line_layout = "NA15 SJ4 MK1 DC6 SP1 TI5";
inline constexpr std::string_view default_macro_filler = "? rem leeg";
inline constexpr std::string_view current_version_tag = "weergave";

}  // namespace koz
