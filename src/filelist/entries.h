// The entries of the current directory as the file selection screen lists them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace koz {

struct FileEntry {
    uint8_t attr = 0;
    uint16_t time = 0;   // DOS packed time
    uint16_t date = 0;   // DOS packed date
    int64_t size = 0;
    std::string name;    // the whole name (CP437)
    char display[22] = {};  // 21 characters and a NUL, fixed columns (see make_display)
    bool marked = false;
};

inline constexpr int max_entries = 1499;

// The listed entries in display order (at most max_entries).
extern std::vector<FileEntry> file_list;
// Display texts of entries a command unmarked after processing them.
extern std::vector<std::string> remembered_marks;

inline constexpr unsigned char mark_glyph = 0xFE;
inline constexpr unsigned char remembered_glyph = 0xF8;

}  // namespace koz
