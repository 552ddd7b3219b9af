// The file type of an entry, by its extension and attributes.
#pragma once

#include <string>

#include "filelist/entries.h"

namespace koz {

// Returns the 7-character type text: the label gives "LABEL  ", a directory
// "SUBDIR ", the system attribute or the name CONFIG.SYS (any case)
// "SYSTEM "; otherwise the type of the extension in display positions 9-11
// ("PROGRAM", "ARCHIVE", ...), or "DATA   " when none matches.
std::string entry_type(const FileEntry& entry);

}  // namespace koz
