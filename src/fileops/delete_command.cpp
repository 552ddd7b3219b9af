// D: the confirmation dialog, the deletion of each marked entry, and the
// "Deleting:" window of a recursive deletion.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "config/config_image.h"
#include "config/dialog_position.h"
#include "dos/files.h"
#include "dos/tree.h"
#include "fileops/commands.h"
#include "fileops/failure_texts.h"
#include "fileops/progress.h"
#include "fileops/tree_transfer.h"
#include "filelist/entries.h"
#include "state/state.h"
#include "ui/toolkit.h"

namespace koz {

namespace {

// The three questions of the confirmation dialog.
enum class DeleteQuestion { files, directory, once_more };
// The answers are the buttons in their order ("Yes", "No", "Recursive").
enum class DeleteAnswer { yes = 0, no = 1, recursive = 2 };

constexpr int confirm_rows = 9, confirm_cols = 47, confirm_button_row = 4;

DeleteAnswer confirm_delete(DeleteQuestion question)
{
    std::string text;
    std::vector<std::string> buttons = {"Yes", "No", "Recursive"};
    switch (question) {
    case DeleteQuestion::files: {
        char line[64];
        std::snprintf(line, sizeof line, "\n About to delete %d file(s)", shell.marked_count ? shell.marked_count : 1);
        text = std::string(line) + "\n Are you sure ?";
        buttons.pop_back();
        break;
    }
    case DeleteQuestion::directory: text = "\n About to delete a directory and its contents\n Are you sure ?"; break;
    case DeleteQuestion::once_more:
        text = "\n Please choose 'Recursive' once more if you\n are REALLY sure ...";
        break;
    }
    const int chosen = button_dialog(dialog_slot::delete_confirm, confirm_rows, confirm_cols, text.c_str(),
                                     confirm_button_row, std::move(buttons), int(DeleteAnswer::no));
    switch (chosen) {
    case int(DeleteAnswer::yes): return DeleteAnswer::yes;
    case int(DeleteAnswer::recursive): return DeleteAnswer::recursive;
    default: return DeleteAnswer::no;  // No, Esc or the right button
    }
}

// Deletes one marked entry; false when a tree deletion was stopped.
bool delete_entry(const FileEntry& entry, DeleteAnswer answer, ui::StopKeys& stop)
{
    // The directory itself and its parent are never deleted, in any way.
    if (entry.host_name == "." || entry.host_name == "..") return true;
    const dos::PathRef name = dos::listed(entry.host_name);
    // A file that cannot go simply stays: the re-read list shows it.
    if (!is_directory(entry)) {
        dos::delete_file(name);
        return true;
    }
    if (answer == DeleteAnswer::recursive) return delete_tree_shown(name, &stop);
    const dos::Error removed = dos::remove_directory(name);
    bool empty = true;
    if (removed == dos::Error::access_denied && dos::directory_is_empty(name, empty) == dos::Error::none && !empty)
        show_failure(not_empty_text(entry.name));
    else if (removed != dos::Error::none)
        show_failure(failure_text(NotDone::deleted, removed, entry.name));
    return true;
}

}  // namespace

Redraw delete_key()
{
    const FileEntry* entry = current_entry();
    DeleteAnswer answer;
    if (entry && is_directory(*entry) && shell.marked_count == 0) {
        answer = confirm_delete(DeleteQuestion::directory);
        if (answer == DeleteAnswer::recursive) answer = confirm_delete(DeleteQuestion::once_more);
    } else {
        answer = confirm_delete(DeleteQuestion::files);
    }
    if (answer == DeleteAnswer::no) return Redraw::none;
    ui::StopKeys stop;
    const bool done = for_each_marked_until(
        [answer, &stop](int index) { return !stop.pressed() && delete_entry(file_list[size_t(index)], answer, stop); },
        {.markable = Markable::all_entries});
    if (!done) show_failure(delete_stopped_text);
    return Redraw::reread;
}

}  // namespace koz
