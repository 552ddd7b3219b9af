// Marking entries for commands, and the marks a command leaves behind.
#pragma once

#include <cstdint>
#include <string>

namespace koz {

enum class MarkHow : int {
    for_command = 1,  // marked for the running command only: no glyph
    toggle = 2,
    unmark = 3,
};

// Which entries a mark may take: files only (Space, F10, F4 and most
// commands), or directories and the volume label too (the commands that work
// on those: rename, attributes, delete).
enum class Markable { files, all_entries };

// Marks or unmarks entry index of file_list and keeps marked_count and
// marked_bytes. A directory or the volume label is left alone unless
// markable is all_entries. Toggling an unmarked entry marks it with the glyph
// 0xFE; unmarking an entry that showed 0xFE remembers it. An index outside
// the list, marking an entry that is marked already, or unmarking one that
// is not marked, changes nothing.
void set_mark(int index, MarkHow how, Markable markable = Markable::files);

// Empties remembered_marks and clears shell.temp_mark.
void forget_remembered_marks();

// Returns the key text remembered_marks holds for an entry (its display text
// and its name); read_directory compares with it.
std::string remembered_key(const char* display, const std::string& name);

}  // namespace koz
