#include "filelist/entries.h"

#include "dos/find.h"
#include "state/state.h"

namespace koz {

std::vector<FileEntry> file_list;
std::vector<std::string> remembered_marks;

const FileEntry* current_entry()
{
    if (shell.cursor < 0 || shell.cursor > shell.last || size_t(shell.cursor) >= file_list.size()) return nullptr;
    return &file_list[size_t(shell.cursor)];
}

bool is_label(const FileEntry& entry)
{
    return (entry.attr & dos::attr::label) != 0;
}

bool is_directory(const FileEntry& entry)
{
    return !is_label(entry) && (entry.attr & dos::attr::directory) != 0;
}

bool is_plain_file(int index)
{
    if (index < 0 || size_t(index) >= file_list.size()) return false;
    const FileEntry& entry = file_list[size_t(index)];
    return (entry.attr & (dos::attr::label | dos::attr::directory)) == 0;
}

static char ascii_upper(char c)
{
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

bool same_name(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (ascii_upper(a[i]) != ascii_upper(b[i])) return false;
    return true;
}

bool find_entry_by_name()
{
    if (shell.find_name.empty()) return false;
    int count = int(file_list.size());
    int last = shell.last < count ? shell.last : count - 1;
    for (int i = 0; i <= last; ++i) {
        if (!same_name(file_list[size_t(i)].name, shell.find_name)) continue;
        int page_size = shell.page_size;
        int top = shell.top;
        shell.cursor = int16_t(i);
        if (i < top) top = i;
        if (i > top + page_size - 1) top = i;
        if (top > last - page_size + 1) top = last - page_size + 1;
        if (top < 0) top = 0;
        shell.top = int16_t(top);
        shell.find_name.clear();
        return true;
    }
    return false;
}

}  // namespace koz
