// R, M, T and N: rename, make a directory, touch, and a new file in the
// editor.
#include <ctime>
#include <string>

#include "config/config_image.h"
#include "config/dialog_position.h"
#include "dos/cp437.h"
#include "dos/drives.h"
#include "dos/files.h"
#include "exec/macros.h"
#include "exec/run_command.h"
#include "fileops/commands.h"
#include "fileops/failure_texts.h"
#include "fileops/progress.h"
#include "filelist/entries.h"
#include "selection/screen.h"
#include "state/help_categories.h"
#include "state/state.h"
#include "ui/form.h"
#include "ui/toolkit.h"

namespace koz {

namespace {

constexpr int to_column = 5, to_width = 74;
constexpr int mkdir_column = 17, mkdir_width = 62;
constexpr int name_rows = 5, name_cols = 32;

// The file's DOS time stamp becomes now: seconds in the 2-second unit. A file
// that cannot be opened for writing (a read-only one) keeps its time.
void touch_entry(const FileEntry& entry)
{
    const dos::PathRef name = dos::listed(entry.host_name);
    dos::Handle handle = 0;
    if (dos::open_file(name, dos::OpenMode::read_write, handle) != dos::Error::none) return;
    uint16_t date = 0, time = 0;
    dos::to_dos_time(std::time(nullptr), date, time);
    dos::set_file_time(name, dos::from_dos_time(date, time));
    dos::close_file(handle);
}

// The 12-character file name question of N, at slot 4; Esc gives an empty
// name. It starts empty.
std::string ask_file_name()
{
    const ui::WindowHandle window = open_slot_dialog(dialog_slot::new_file, 1, 1, name_rows, name_cols,
                                                     ui::border_single, config.color_input, ui::dialog_shadow);
    ui::window_puts("\n Filename: ");
    ui::key_flush();
    std::string name;
    ui::Form form(config.color_input, config.color_input);
    form.add_field(ui::window_cursor_row(), ui::window_cursor_col(), &name, std::string(12, '*'),
                   help_category::new_file);
    const bool cursor_was_visible = ui::cursor_visible();
    ui::cursor_show();
    if (form.run() != 0) name.clear();
    if (!cursor_was_visible) ui::cursor_hide();
    store_dialog_corner(dialog_slot::new_file, window);
    ui::window_close(window);
    return name;
}

// The name the editor gets: the typed name as the layer resolves it (an
// existing file in any case, a new one as DOS would store it), relative to
// the current directory where it lies in it. Empty when it names nothing
// inside a drive (above a drive's root, a drive that is not there), which
// fails as "path not found" does.
std::string editor_name(const std::string& typed)
{
    std::string host = dos::host_path(typed);
    if (host.empty()) return host;
    std::string here = dos::current_host_directory();
    if (here.empty() || here.back() != '/') here += '/';
    if (host.size() > here.size() && host.compare(0, here.size(), here) == 0) return host.substr(here.size());
    return host;
}

// Whether a refusal of a new name is the name being there already.
bool name_taken(const dos::PathText& name)
{
    uint8_t attr = 0;
    return dos::get_attributes(name, attr) == dos::Error::none;
}

}  // namespace

Redraw rename_key()
{
    const FileEntry* current = current_entry();
    const PromptHistory history = dest_history_prompt();
    std::string typed;
    if (title_prompt("To :", to_column, current ? current->name : std::string(), to_width, help_category::rename,
                     &history, -1, typed) != PromptEnd::enter) {
        return Redraw::none;
    }
    // The name offered is the current entry's own, kept exact; so are the
    // names the placeholders give.
    const dos::PathText answer = current && typed == current->name && !current->host_name.empty()
                                     ? dos::PathText().append_exact(current->host_name)
                                     : dos::PathText(typed);
    for_each_marked(
        [&answer](int index) {
            const FileEntry& entry = file_list[size_t(index)];
            if (is_label(entry)) {
                // The user answers the program that changes the volume label.
                run_command("label", {.clear_screen = true, .pause = true, .swap = false});
                return;
            }
            dos::PathText name = answer;
            if (!expand_macros(name)) return;
            const dos::Error renamed = dos::rename_file(dos::listed(entry.host_name), name);
            if (renamed != dos::Error::none)
                show_failure(failure_text(NotDone::renamed, renamed, entry.name, name_taken(name)));
        },
        {.markable = Markable::all_entries});
    return Redraw::reread;
}

Redraw mkdir_key()
{
    std::string name;
    if (title_row_form("Make Directory :", mkdir_column, mkdir_width, help_category::make_directory, true, name) !=
            PromptEnd::enter ||
        name.empty()) {
        draw_title_row();
        return Redraw::none;
    }
    dos::PathText path(name);
    if (!expand_macros(path)) {
        draw_title_row();
        return Redraw::none;
    }
    const dos::Error made = dos::make_directory(path);
    // An existing name is found again, after the box that says so.
    if (made != dos::Error::none) show_failure(failure_text(NotDone::made, made, path.text(), name_taken(path)));
    shell.find_name = path.text();
    return Redraw::reset;
}

Redraw touch_key()
{
    for_each_marked([](int index) {
        if (is_plain_file(index)) touch_entry(file_list[size_t(index)]);
    });
    draw_panel();
    return Redraw::reread;
}

Redraw new_file_key()
{
    const std::string name = ask_file_name();
    if (name.empty()) {
        draw_title_row();
        return Redraw::none;
    }
    const dos::Error refused = dos::check_new_name(name);
    const std::string host_name = refused == dos::Error::cannot_make ? std::string() : editor_name(name);
    if (host_name.empty()) {
        // A name DOS never allows, or no such path: nothing is run.
        show_failure(failure_text(NotDone::made, refused == dos::Error::none ? dos::Error::path_not_found : refused, name));
        draw_title_row();
        return Redraw::none;
    }
    run_command(config.editor_command.view(), {.swap = true}, CommandNames{nullptr, host_name});
    ui::cursor_hide();
    return Redraw::reset;
}

}  // namespace koz
