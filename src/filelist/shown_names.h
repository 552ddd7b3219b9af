// An entry's name as the list draws it: the CP437 text the logic uses, and
// where the host name has characters that CP437 lacks, those characters in
// the columns of their stand-ins.
#pragma once

#include "filelist/entries.h"
#include "ui/glyph_text.h"

namespace koz {

// Returns false when the entry's name has no host characters to show (no
// stand-in '?'): the list then draws its CP437 texts as they stand.
inline bool may_show_host_characters(const FileEntry& entry) { return entry.name.find('?') != std::string::npos; }

// Returns the entry's whole name (its ASCII letters lowered when lowercase is
// set) with its host characters.
ui::GlyphText shown_name(const FileEntry& entry, bool lowercase);

// Returns the first `length` positions of the entry's display text (12: base
// name, mark position and extension; 21: and the size column) as drawn, in
// as many columns. Where the name has host characters, the base name's 8
// columns and the extension's 3 are filled by the display text's rules
// counted in columns: a base wider than 8 columns shows its first 7 and '~',
// and a two-column character that a field would cut in half shows '?'. The
// mark position and the size column are the display text's own; so is
// everything of an entry without host characters.
ui::GlyphText shown_display(const FileEntry& entry, int length);

}  // namespace koz
