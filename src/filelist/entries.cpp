#include "filelist/entries.h"

#include <algorithm>

#include "dos/ascii.h"
#include "filelist/position.h"
#include "state/state.h"

namespace koz {

std::vector<FileEntry> file_list;
std::vector<std::string> remembered_marks;

const FileEntry* current_entry()
{
    if (shell.cursor < 0 || shell.cursor > shell.last || size_t(shell.cursor) >= file_list.size()) return nullptr;
    return &file_list[size_t(shell.cursor)];
}

bool is_plain_file(int index)
{
    if (index < 0 || size_t(index) >= file_list.size()) return false;
    return is_plain_file(file_list[size_t(index)]);
}

namespace {

// A name looked for in vain stays set for the next read; until that read the
// answer stays the same, so a list of a million entries is not searched again
// at every redraw.
struct Missing {
    std::string name;
    unsigned read = 0;
    bool known = false;
} missing;

}  // namespace

unsigned list_reads = 0;

bool find_entry_by_name()
{
    if (shell.find_name.empty()) return false;
    if (missing.known && missing.read == list_reads && missing.name == shell.find_name) return false;
    const int last = std::min(shell.last, int(file_list.size()) - 1);
    for (int i = 0; i <= last; ++i) {
        if (!dos::same_without_case(file_list[size_t(i)].name, shell.find_name)) continue;
        // An entry off the page becomes the first of the page, as long as
        // the page does not run past the end.
        int top = shell.top;
        if (i < top || i > top + shell.page_size - 1) top = i;
        top = std::max(std::min(top, last - shell.page_size + 1), 0);
        set_position(i, top);
        shell.find_name.clear();
        return true;
    }
    missing = {shell.find_name, list_reads, true};
    return false;
}

}  // namespace koz
