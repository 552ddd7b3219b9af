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
constexpr int report_rows = 6, report_cols = 71;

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

// The tree below a directory entry, each name shown in the report window
// (slot 14) as it goes.
void delete_tree_shown(const FileEntry& entry)
{
    const ui::WindowHandle window = open_slot_dialog(dialog_slot::report, 1, 1, report_rows, report_cols,
                                                     ui::border_single, config.color_input, ui::dialog_shadow);
    dos::delete_tree(dos::listed(entry.host_name), [](std::string_view name, std::u32string_view glyphs) {
        ui::window_clear();
        ui::print_at(1, 1, config.color_input, "Deleting:");
        ui::print_at(3, 1, config.color_input, name, glyphs);
        ui::flush();
    });
    ui::window_activate(window);
    store_dialog_corner(dialog_slot::report, window);
    ui::window_close(window);
}

void delete_entry(const FileEntry& entry, DeleteAnswer answer)
{
    // The directory itself and its parent are never deleted, in any way.
    if (entry.host_name == "." || entry.host_name == "..") return;
    const dos::PathRef name = dos::listed(entry.host_name);
    // Nothing is reported: whatever stays shows in the re-read list.
    if (!is_directory(entry)) dos::delete_file(name);
    else if (answer == DeleteAnswer::recursive) delete_tree_shown(entry);
    else dos::remove_directory(name);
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
    for_each_marked([answer](int index) { delete_entry(file_list[size_t(index)], answer); },
                    {.markable = Markable::all_entries});
    return Redraw::reread;
}

}  // namespace koz
