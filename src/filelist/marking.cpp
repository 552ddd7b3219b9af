#include "filelist/marking.h"

#include <string>

#include "filelist/display.h"
#include "filelist/entries.h"
#include "state/state.h"

namespace koz {

std::string remembered_key(const char* display, const std::string& name)
{
    std::string key(display, display_length);
    key += name;
    return key;
}

void forget_remembered_marks()
{
    remembered_marks.clear();
    shell.temp_mark = false;
}

void set_mark(int index, MarkHow how, Markable markable)
{
    if (index < 0 || index > shell.last || size_t(index) >= file_list.size()) return;
    FileEntry& entry = file_list[size_t(index)];
    if (!is_plain_file(entry) && markable != Markable::all_entries) return;

    char& mark = entry.display[mark_position];
    switch (how) {
    case MarkHow::toggle:
        if (!entry.marked) {
            entry.marked = true;
            mark = char(mark_glyph);
            shell.marked_count += 1;
            shell.marked_bytes += entry.size;
            return;
        }
        [[fallthrough]];
    case MarkHow::unmark: {
        // Unmarking what is not marked would drive the counters below zero.
        if (!entry.marked) return;
        bool showed_mark = static_cast<unsigned char>(mark) == mark_glyph;
        entry.marked = false;
        // As the read built it, so the remembered text matches the next read
        // (an extension may begin with a blank on this host).
        mark = plain_mark_char(entry);
        if (showed_mark)
            remembered_marks.push_back(remembered_key(entry.display, entry.name));
        shell.marked_count -= 1;
        shell.marked_bytes -= entry.size;
        return;
    }
    case MarkHow::for_command:
        if (entry.marked) return;
        entry.marked = true;
        shell.marked_count += 1;
        shell.marked_bytes += entry.size;
        return;
    }
}

}  // namespace koz
