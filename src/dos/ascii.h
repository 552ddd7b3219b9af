// ASCII case, as DOS folded names: only the letters a..z and A..Z change;
// the other CP437 letters stay as they are.
#pragma once

#include <string_view>

namespace koz::dos {

constexpr char ascii_upper(char ch) { return (ch >= 'a' && ch <= 'z') ? char(ch - 'a' + 'A') : ch; }
constexpr char ascii_lower(char ch) { return (ch >= 'A' && ch <= 'Z') ? char(ch - 'A' + 'a') : ch; }

// Returns true when two texts are equal without regard to ASCII case.
constexpr bool same_without_case(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (ascii_upper(a[i]) != ascii_upper(b[i])) return false;
    return true;
}

// Returns true when part occurs in text without regard to ASCII case (an
// empty part occurs everywhere).
constexpr bool contains_without_case(std::string_view text, std::string_view part)
{
    if (part.size() > text.size()) return false;
    for (size_t i = 0; i + part.size() <= text.size(); ++i)
        if (same_without_case(text.substr(i, part.size()), part)) return true;
    return false;
}

}  // namespace koz::dos
