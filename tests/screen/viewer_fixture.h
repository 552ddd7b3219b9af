// Fixtures of the viewer's screen scenarios: files on drive C (the program
// starts in C:\ with the cursor on the first entry; Ins opens it) and
// readers of the viewer's rows and status line.
#pragma once

#include <string>
#include <string_view>

#include "screen/harness.h"

namespace koz::test {

inline constexpr uint8_t status_attr = 0x71;
inline constexpr uint8_t match_attr = 0x0E;
inline const std::string eof_mark = "\xAE";

// Writes a file into the root of drive C; returns its host path.
inline std::string put_file(const Scenario& s, std::string_view name, std::string_view bytes)
{
    return s.drives.dir.write("C/" + std::string(name), bytes);
}

inline std::string trimmed(std::string text)
{
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// A row of a shown screen without its trailing blanks.
inline std::string row_of(const ui::MemoryBackend::Screen& shown, int row) { return trimmed(shown.row_text(row)); }

// The status line's numbers and tag: the row up to its blanks before "F1=Help".
inline std::string status_of(const ui::MemoryBackend::Screen& shown, int row = 24)
{
    std::string text = shown.row_text(row);
    const size_t help = text.rfind("F1=Help");
    if (help != std::string::npos) text.resize(help);
    return trimmed(text);
}

// n lines "line 1" .. "line n", each ended by CR LF.
inline std::string numbered_lines(int n)
{
    std::string text;
    for (int i = 1; i <= n; ++i) text += "line " + std::to_string(i) + "\r\n";
    return text;
}

// Offset of "line n" in numbered_lines().
inline int64_t offset_of_line(int n) { return int64_t(numbered_lines(n - 1).size()); }

}  // namespace koz::test
