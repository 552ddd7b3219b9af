// The sort, include, drive and go-back dialogs.
#include "filelist/choices.h"

#include <algorithm>
#include <string>
#include <vector>

#include "config/config_image.h"
#include "config/dialog_position.h"
#include "dos/ascii.h"
#include "dos/drives.h"
#include "state/help_categories.h"
#include "state/state.h"
#include "ui/form.h"
#include "ui/keys.h"
#include "ui/lists.h"
#include "ui/toolkit.h"

namespace koz {

void ask_sort_mode()
{
    const int choice = button_dialog(dialog_slot::sort, 9, 68, "\n Sort by :", 3,
                                     {"Name", "Extension", "Size", "Date+Time", "As on disk"}, 1);
    if (choice >= 0 && choice < 5) live_sort_key = "NESDA"[choice];
}

void ask_include_mask()
{
    ui::WindowHandle window =
        open_slot_dialog(dialog_slot::include, 1, 1, 5, 32, ui::border_single, config.color_input, ui::dialog_shadow);
    ui::window_puts("\n Include : ");
    ui::key_flush();
    // The question starts empty: typing a mask is quicker than editing the old one.
    std::string mask;
    ui::Form form(config.color_input, config.color_input);
    form.add_field(ui::window_cursor_row(), ui::window_cursor_col(), &mask, "************", help_category::include_mask);
    // The mask is a name pattern only: a path in it would list another
    // directory under this one's title, and the commands would then act on
    // names that are not here.
    form.key_reader = [] {
        for (;;) {
            const uint16_t key = ui::key_wait();
            const unsigned char ch = ui::key::char_of(key);
            if (ch != '\\' && ch != '/' && ch != ':') return key;
            ui::beep();
        }
    };
    const bool cursor_was_visible = ui::cursor_visible();
    ui::cursor_show();
    if (form.run() != 0) mask.clear();
    if (!cursor_was_visible) ui::cursor_hide();
    shell.include_mask = mask.empty() ? "*.*" : mask;
    store_dialog_corner(dialog_slot::include, window);
    ui::window_close(window);
}

namespace {

// The box that stays on the main window until the list is drawn again.
void draw_reading_disk_box()
{
    const uint8_t files = config.color_files;
    const uint8_t input = config.color_input;
    ui::window_box(11, 22, 13, 58, ui::border_none, files);
    ui::window_fill(11, 22, 13, 58, ' ', files);
    ui::window_fill(9, 20, 15, 60, ' ', files);
    ui::window_box(10, 21, 14, 59, ui::border_double, input);
    ui::window_fill(11, 22, 13, 58, ' ', input);
    ui::print_at(12, 34, input, "Reading Disk...");
    ui::print_at(15, 22, 7, std::string(39, ' '));
    for (int row = 11; row <= 14; ++row) ui::print_at(row, 60, 7, " ");
}

// A pick list at a dialog slot: Input colour, the bar in the Pointer colour, a
// shadow and a title once open; where it stands when it closes (it may have
// been dragged) is where it reopens.
ui::PickList slot_pick_list(int slot, int default_row, int default_col, int height, int width, const char* title,
                            std::vector<std::string> items)
{
    const DialogCorner at = dialog_corner(slot, default_row, default_col);
    ui::PickList list;
    list.top = at.row;
    list.left = at.col;
    list.bottom = at.row + height - 1;
    list.right = at.col + width - 1;
    list.border = ui::border_single;
    list.border_attr = config.color_input;
    list.text_attr = config.color_input;
    list.bar_attr = config.color_pointer;
    list.first = 0;
    list.items = std::move(items);
    list.on_open = [title] {
        ui::window_shadow(ui::dialog_shadow);
        ui::window_title(title, ui::TitlePos::left, config.color_input);
    };
    list.on_close = [slot] { store_dialog_corner(slot, ui::window_active()); };
    return list;
}

}  // namespace

void select_drive()
{
    const int count = std::clamp<int>(shell.drive_count, 1, 26);
    std::vector<std::string> items;
    for (int i = 0; i < count; ++i) items.push_back(std::string(1, char('A' + i)) + ":");
    ui::PickList list = slot_pick_list(dialog_slot::drive, 1, 1, count / 4 + 3, 20, "[ Select drive: ]", std::move(items));
    ui::key_flush();
    shell.drive_list_open = true;
    const int choice = ui::pick_list(list);
    shell.drive_list_open = false;
    draw_reading_disk_box();
    ui::flush(true);
    if (choice >= 0 && drive_exists(char('A' + choice))) dos::set_current_drive(char('A' + choice));
}

GoBack choose_goback()
{
    std::vector<std::string> items;
    size_t widest = 0;
    for (const auto& slot : config.go_back_history) {
        if (slot.view().empty()) break;
        items.push_back(slot.str());
        widest = std::max(widest, slot.view().size());
    }
    if (items.empty()) return {};
    const int height = int(items.size()) + 2;
    ui::PickList list = slot_pick_list(dialog_slot::go_back, 3, 1, height, int(std::max<size_t>(widest, 15)) + 2,
                                       "[ Go Back To: ]", std::move(items));
    ui::key_flush();
    const int choice = ui::pick_list(list);
    if (choice < 0) return {};
    return {list.items[size_t(choice)], shell.go_back_host_paths[size_t(choice)]};
}

void go_back_to(const GoBack& entry)
{
    const std::string& directory = entry.directory;
    if (directory.empty()) return;
    const char letter = dos::ascii_upper(directory[0]);
    if (drive_exists(letter)) dos::set_current_drive(letter);
    if (directory.size() <= 2) return;
    // Made in this run: the very directory, by its exact names, while the
    // drive table still shows it so.
    const dos::PathText exact = dos::dos_path_text_from_host(entry.host_path);
    if (!entry.host_path.empty() && exact.text() == directory) {
        dos::change_directory(exact.part(2));
        return;
    }
    dos::change_directory(directory.substr(2));
}

}  // namespace koz
