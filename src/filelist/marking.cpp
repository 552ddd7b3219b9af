#include "filelist/marking.h"

#include <string>

#include "dos/find.h"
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

// Rename, attributes and delete work on directories and the label too.
static bool key_allows_directories(uint16_t key)
{
    switch (char(key & 0xFF)) {
    case 'R': case 'r': case 'A': case 'a': case 'D': case 'd':
        return true;
    default:
        return false;
    }
}

void set_mark(int index, MarkHow how)
{
    if (index < 0 || index > shell.last || size_t(index) >= file_list.size()) return;
    FileEntry& entry = file_list[size_t(index)];
    if ((entry.attr & (dos::attr::directory | dos::attr::label)) && !key_allows_directories(shell.last_key))
        return;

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
        if (showed_mark && remembered_marks.size() < size_t(max_entries))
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

void set_mark(int index, int how)
{
    if (how >= 1 && how <= 3) set_mark(index, MarkHow(how));
}

}  // namespace koz
