// The extension bindings and the commands that run a configured program on
// the current entry: Enter, X, S, E, Z and P.
#pragma once

#include <string_view>

#include "config/config_image.h"
#include "exec/macros.h"
#include "filelist/entries.h"
#include "selection/helpers.h"

namespace koz {

using BindingTable = TextSlot<75>[44];

// Returns true when a binding row's pattern (its first three characters; a
// missing character matches nothing) matches a three-character extension as
// the display text shows it: '*' at position 0, 1 or 2 stands for '?' there
// and behind it, '?' matches any character, letters compare in upper case.
bool binding_matches(std::string_view row, std::string_view extension);

// Returns the index of the first row of a binding table whose pattern matches
// the entry's extension (display positions 9 to 11), or -1 when none does.
int find_binding(const BindingTable& table, const FileEntry& entry);

// The binding Enter, X or S chooses: row by row the command binding first,
// then (with viewers) the viewer binding of the same row.
struct BindingChoice {
    enum class Kind { none, command, viewer } kind = Kind::none;
    int row = -1;
};
BindingChoice choose_binding(const FileEntry& entry, bool commands, bool viewers);

// Enter on a file or the volume label: the first matching command or viewer
// binding, else the Viewer setting with the name. Returns reread after a
// binding, screen after the Viewer setting, none without a current entry or
// on a directory (the loop enters directories itself).
Redraw execute_key();
// X: the command bindings, else the entry's own name run as a command
// (./name, so only the file of the current directory can run). Returns reread; none
// without an entry or on a directory.
Redraw execute_x_key();
// S on a file: the viewer bindings, else the Viewer setting. Returns reread;
// none on the volume label, a directory or without an entry.
Redraw show_key();
// E on a file: the Editor setting and the name. Returns reread; none on the
// volume label, a directory or without an entry.
Redraw edit_key();
// Z on any entry: the ArcTool setting and the name. Returns reread; none
// without an entry.
Redraw zip_key();
// P on a file: the Print setting, expanded, with the name appended when
// print_appends_name. Returns screen; none when the entry is not a file.
Redraw print_key();

// Returns true when P appends a blank and the entry's name to the Print
// setting: unless the setting already contains the name or "<F2>" (without
// regard to case).
bool print_appends_name(std::string_view print_setting, std::string_view name);

}  // namespace koz
