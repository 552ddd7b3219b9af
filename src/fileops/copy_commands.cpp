// C and V: the destination prompt, then the walk over the marked files.
#include <string>

#include "exec/macros.h"
#include "fileops/commands.h"
#include "fileops/copy_move.h"
#include "fileops/progress.h"
#include "filelist/entries.h"
#include "state/help_categories.h"
#include "state/state.h"

namespace koz {

namespace {

inline constexpr const char* to_label = "To :";
inline constexpr int to_column = 5;
inline constexpr int to_width = 74;

enum class Operation { copy, move };

Redraw copy_or_move(Operation operation)
{
    const bool copy = operation == Operation::copy;
    if (const FileEntry* entry = current_entry()) shell.find_name = entry->name;
    // Copy offers the newest destination at once; Move starts empty.
    const PromptHistory history = dest_history_prompt();
    std::string typed;
    const int help = copy ? help_category::copy : help_category::move;
    if (title_prompt(to_label, to_column, std::string(), to_width, help, &history, copy ? 0 : -1, typed) !=
        PromptEnd::enter) {
        return Redraw::none;
    }
    // A directory under the cursor with nothing marked goes with its whole
    // tree; marked directories there are none (Space and F10 leave them).
    const FileEntry* current = current_entry();
    const bool tree = shell.marked_count == 0 && current && is_directory(*current) && current->host_name != "." &&
                      current->host_name != "..";
    DestinationMemo memo;
    ui::StopKeys stop;
    const bool done = for_each_marked_until(
        [&](int index) {
            if (stop.pressed()) return false;
            dos::PathText destination(typed);
            if (!expand_macros(destination)) return true;
            const FileEntry& entry = file_list[size_t(index)];
            const Transfer t = copy ? copy_file(entry, destination, &memo, &stop)
                                    : move_file(entry, destination, &memo, &stop);
            return t != Transfer::stopped;
        },
        {.markable = tree ? Markable::all_entries : Markable::files});
    if (!done) show_failure(copy ? copy_stopped_text : move_stopped_text);
    return Redraw::reread;
}

}  // namespace

Redraw copy_key() { return copy_or_move(Operation::copy); }

Redraw move_key() { return copy_or_move(Operation::move); }

}  // namespace koz
