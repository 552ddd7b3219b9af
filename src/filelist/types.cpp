/*
 * Gives an entry its fixed-width type text. The attribute tests come before the extension table,
 * so a directory called OLD.ZIP is still "SUBDIR ".
 */
#include "filelist/types.h"

#include <cstring>

#include "dos/ascii.h"

namespace koz {

namespace {

struct TypeRow {
    const char* type;
    const char* extensions;  // three characters each, blank-padded
};

// First matching row wins.
const TypeRow type_table[] = {
    {"BATFILE", "BATBTMCMD"},
    {"PROGRAM", "EXEOVLCOM"},
    {"ARCHIVE", "ZIPAR ARJHYPPAKSDNARCZOOLZH"},
    {"DRIVER ", "SYSDRV"},
    {"SHEET  ", "WK1WKSWKQWQ1WR1"},
    {"CONFIG ", "CNFINIPIF"},
    {"PICTURE", "PCXWPGIMGPICCLPCUTBMPRLETIF"},
    {"SOUND  ", "WAVVOC"},
};

}  // namespace

std::string entry_type(const FileEntry& entry)
{
    if (is_label(entry)) return "LABEL  ";
    if (is_directory(entry)) return "SUBDIR ";
    if (is_system(entry) || dos::same_without_case(entry.name, "CONFIG.SYS")) return "SYSTEM ";

    // Raised to capitals to match the table, because the display text may have been lowered when
    // the list was read.
    char extension[3];
    for (int i = 0; i < 3; ++i) extension[i] = dos::ascii_upper(entry.display[extension_position + i]);
    for (const TypeRow& row : type_table) {
        // "BATBTMCMD" has 9 characters and so holds 3 extensions. Stepping by 3 prevents a match
        // across two of them, such as "ATB".
        size_t count = std::strlen(row.extensions) / 3;
        for (size_t k = 0; k < count; ++k)
            if (std::memcmp(row.extensions + 3 * k, extension, 3) == 0) return row.type;
    }
    return "DATA   ";
}

}  // namespace koz
