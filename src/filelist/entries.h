// The entries of the current directory as the file selection screen lists them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dos/find.h"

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

// The DOS list held at most this many entries; here the list holds every
// entry, and lists up to this size sort exactly as the DOS program did.
inline constexpr int exchange_sort_entries = 1499;

// The listed entries in display order: every entry of the directory.
extern std::vector<FileEntry> file_list;
// Entries a command unmarked after processing them (every one of them).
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

// The bits of the entry's DOS attribute byte, by name. A directory is an
// entry with the directory bit that is not the volume label.
inline bool is_label(const FileEntry& entry) { return (entry.attr & dos::attr::label) != 0; }
inline bool is_directory(const FileEntry& entry) { return !is_label(entry) && (entry.attr & dos::attr::directory); }
inline bool is_plain_file(const FileEntry& entry) { return !(entry.attr & (dos::attr::label | dos::attr::directory)); }
inline bool is_read_only(const FileEntry& entry) { return (entry.attr & dos::attr::read_only) != 0; }
inline bool is_hidden(const FileEntry& entry) { return (entry.attr & dos::attr::hidden) != 0; }
inline bool is_system(const FileEntry& entry) { return (entry.attr & dos::attr::system) != 0; }

// Counts the reads of file_list (read_directory adds one): what was found out
// about the list holds until the next read.
extern unsigned list_reads;

// When shell.find_name is set, the first entry whose name equals it without
// regard to ASCII case becomes the cursor, the page moves so that it shows,
// and find_name is emptied. Returns true when an entry was found; otherwise
// nothing changes and find_name stays set.
bool find_entry_by_name();

}  // namespace koz
