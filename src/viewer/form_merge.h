// Form merge: the lines of <basename>.frm laid over the data rows, so that
// the labels and separators of the form show around the data fields.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dos/path_text.h"

namespace koz::viewer {

struct ViewerState;

inline constexpr int max_form_lines = 99;
inline constexpr size_t form_piece = 253;  // a longer line comes in pieces of this many bytes

// The form file's name for a viewed file: its name cut at the first '.',
// followed by ".frm".
std::string form_file_name(std::string_view file_name);
// The form file of the viewed file: its exact host name's base and ".frm"
// (".frm" in any case), as a built path.
dos::PathText form_file_path(const ViewerState& v);

// The form table from the bytes of a form file read as text: lines without
// their line end (LF, or CR LF), a line longer than form_piece in pieces,
// at most max_form_lines; a Ctrl-Z ends the text, as DOS text files end.
std::vector<std::string> form_lines(std::string_view text);

// Loads the form table for the viewed file from the current directory (the
// name found exactly, then without regard to case); a form file that is
// missing or cannot be read leaves the table empty.
void load_form_table(ViewerState& v);

// Lays the form line at the running form index over the completed row and
// moves the running form index on (back to 0 after the last line).
void overlay_row(ViewerState& v);

}  // namespace koz::viewer
