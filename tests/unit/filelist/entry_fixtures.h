// Entries made by hand for the file list tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "filelist/display.h"
#include "filelist/entries.h"
#include "state/state.h"

namespace koz::test {

inline constexpr uint8_t archive = 0x20, directory = 0x10, label = 0x08, system_bit = 0x04, hidden = 0x02,
                         read_only = 0x01;

inline uint16_t dos_date(int year, int month, int day)
{
    return uint16_t(((year - 1980) << 9) | (month << 5) | day);
}

inline uint16_t dos_time(int hours, int minutes, int seconds)
{
    // Seconds are stored in steps of two, so 18 becomes 9 and an odd second is lost.
    return uint16_t((hours << 11) | (minutes << 5) | (seconds / 2));
}

inline FileEntry make_entry(std::string name, uint8_t attr = archive, int64_t size = 0, uint16_t date = 0,
                            uint16_t time = 0)
{
    FileEntry entry;
    entry.name = std::move(name);
    entry.attr = attr;
    entry.size = size;
    entry.date = date;
    entry.time = time;
    // Has to follow the assignments, since the text is made from these fields.
    make_display(entry);
    return entry;
}

inline std::string display_of(const FileEntry& entry)
{
    return std::string(entry.display, display_length);
}

// Makes the list the current one, as a read would leave it: nothing marked,
// nothing remembered.
inline void use_list(std::vector<FileEntry> entries)
{
    file_list = std::move(entries);
    ++list_reads;
    // An empty list gives -1, which makes loops up to last run zero times.
    shell.last = int16_t(int(file_list.size()) - 1);
    shell.marked_count = 0;
    shell.marked_bytes = 0;
    remembered_marks.clear();
}

inline std::vector<std::string> names()
{
    std::vector<std::string> out;
    for (const FileEntry& entry : file_list) out.push_back(entry.name);
    return out;
}

}  // namespace koz::test
