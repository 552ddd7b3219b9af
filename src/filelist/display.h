// The fixed 21-character display text of an entry and the size texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "filelist/entries.h"

namespace koz {

// A name as the display text splits it: at its last dot, a leading dot
// belonging to the base; "." and ".." (dots) are all base.
struct DisplayName {
    std::string_view base;
    std::string_view extension;
    size_t extension_at = 0;  // where the extension starts in the name
    bool dots = false;
};
DisplayName split_display_name(std::string_view name);

// Builds entry.display from its name, attributes and size: base name in 0-7
// (a base longer than 8 shows its first 7 and '~'), '.' in 8 when there is an
// extension, the extension cut to 3 in 9-11, the size column in 12-20 and a
// NUL in 21. The name is split at its last dot; a leading dot belongs to the
// base; "." and ".." are copied from position 0. Any name gives a valid text.
void make_display(FileEntry& entry);

// Returns what the mark position of an unmarked entry holds: '.' when the
// name has an extension, a blank otherwise.
char plain_mark_char(const FileEntry& entry);

// Returns the size text of a file: the number up to 999 999, the number of
// kilobytes with "K" up to 999 999 999, then megabytes with "M"; a '.' before
// the last three digits of a number longer than three. Sizes too large for
// nine columns in megabytes go on to "G", "T" and "P", so the text is never
// longer than nine characters. A negative size shows as 0.
std::string size_text(int64_t size);

// Lowers the ASCII letters of a text in place (as DOS lowered names: other
// CP437 letters stay).
void lower_ascii(std::string& text);
void lower_ascii(char* text, size_t length);

}  // namespace koz
