#include "filelist/types.h"

#include <cstring>

#include "dos/find.h"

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

char ascii_upper(char c)
{
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

}  // namespace

std::string entry_type(const FileEntry& entry)
{
    if (entry.attr & dos::attr::label) return "LABEL  ";
    if (entry.attr & dos::attr::directory) return "SUBDIR ";
    if ((entry.attr & dos::attr::system) || same_name(entry.name, "CONFIG.SYS")) return "SYSTEM ";

    char extension[3];
    for (int i = 0; i < 3; ++i) extension[i] = ascii_upper(entry.display[extension_position + i]);
    for (const TypeRow& row : type_table) {
        size_t count = std::strlen(row.extensions) / 3;
        for (size_t k = 0; k < count; ++k)
            if (std::memcmp(row.extensions + 3 * k, extension, 3) == 0) return row.type;
    }
    return "DATA   ";
}

}  // namespace koz
