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

// Marks or unmarks entry index of file_list and keeps marked_count and
// marked_bytes. Directories and the volume label are left alone unless
// shell.last_key is R, A or D (either case). Toggling an unmarked entry marks
// it with the glyph 0xFE; unmarking an entry that showed 0xFE remembers it
// (at most max_entries remembered). An index outside the list, marking an
// entry that is marked already, or unmarking one that is not marked, changes
// nothing.
void set_mark(int index, MarkHow how);
// The same with how as the number 1, 2 or 3; any other number does nothing.
void set_mark(int index, int how);

// Empties remembered_marks and clears shell.temp_mark.
void forget_remembered_marks();

// Returns the key text remembered_marks holds for an entry (its display text
// and its name); read_directory compares with it.
std::string remembered_key(const char* display, const std::string& name);

}  // namespace koz
