// The entries of the current directory as the file selection screen lists them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace koz {

struct FileEntry {
    uint8_t attr = 0;
    uint16_t time = 0;   // DOS packed time
    uint16_t date = 0;   // DOS packed date
    int64_t size = 0;
    std::string name;    // the whole name (CP437)
    std::string host_name;  // the exact host bytes: every operation on the entry names it by this (dos::listed)
    char display[22] = {};  // 21 characters and a NUL, fixed columns (see make_display)
    bool marked = false;
};

inline constexpr int max_entries = 1499;

// The listed entries in display order (at most max_entries).
extern std::vector<FileEntry> file_list;
// Entries a command unmarked after processing them (at most max_entries).
// Each text is the 21-character display text followed by the whole name: on
// this host many long names share one display text, and only the entries the
// command really processed may come back with the remembered glyph.
extern std::vector<std::string> remembered_marks;

inline constexpr unsigned char mark_glyph = 0xFE;
inline constexpr unsigned char remembered_glyph = 0xF8;

// Positions inside FileEntry::display.
inline constexpr int display_length = 21;
inline constexpr int mark_position = 8;
inline constexpr int extension_position = 9;
inline constexpr int size_column_position = 12;
inline constexpr int size_column_length = 9;

// The entry at the cursor, or nullptr when there is none (an empty list).
const FileEntry* current_entry();

// Returns true for an index of file_list that is neither a directory nor the
// volume label; false for those and for an index outside the list.
bool is_plain_file(int index);

// Returns true when the entry has the directory bit (and not the label bit).
bool is_directory(const FileEntry& entry);
// Returns true when the entry is the volume label.
bool is_label(const FileEntry& entry);

// When shell.find_name is set, the first entry whose name equals it without
// regard to ASCII case becomes the cursor, the page moves so that it shows,
// and find_name is emptied. Returns true when an entry was found; otherwise
// nothing changes and find_name stays set.
bool find_entry_by_name();

// Returns true when two names are equal without regard to ASCII case.
bool same_name(std::string_view a, std::string_view b);

}  // namespace koz
