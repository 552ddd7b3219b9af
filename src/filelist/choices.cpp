// The sort, include, drive and go-back dialogs.
#include "filelist/choices.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "config/config_image.h"
#include "config/dialog_position.h"
#include "dos/drives.h"
#include "shell/state.h"
#include "ui/form.h"
#include "ui/keys.h"
#include "ui/lists.h"
#include "ui/toolkit.h"

namespace koz {

void ask_sort_mode()
{
    ui::WindowHandle window =
        open_slot_dialog(dialog_slot::sort, 1, 1, 9, 68, ui::border_single, config.color_input, 8);
    ui::key_flush();
    ui::window_puts("\n Sort by :");
    ui::ButtonRow row;
    row.row = 3;
    row.labels = {"Name", "Extension", "Size", "Date+Time", "As on disk"};
    row.initial = 1;
    row.attr = config.color_input;
    row.hot_attr = config.color_hotkeys;
    const int choice = ui::button_row(row);
    if (choice >= 0 && choice < 5) live_sort_key = "NESDA"[choice];
    store_dialog_corner(dialog_slot::sort, window);
    ui::window_close(window);
}

void ask_include_mask()
{
    ui::WindowHandle window =
        open_slot_dialog(dialog_slot::include, 1, 1, 5, 32, ui::border_single, config.color_input, 8);
    ui::window_puts("\n Include : ");
    ui::key_flush();
    // The question starts empty: typing a mask is quicker than editing the old one.
    std::string mask;
    ui::Form form(config.color_input, config.color_input);
    form.add_field(ui::window_cursor_row(), ui::window_cursor_col(), &mask, "************", 47);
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

}  // namespace

void select_drive()
{
    const int count = std::clamp<int>(shell.drive_count, 1, 26);
    ui::PickList list;
    for (int i = 0; i < count; ++i) list.items.push_back(std::string(1, char('A' + i)) + ":");
    const DialogCorner at = dialog_corner(dialog_slot::drive, 1, 1);
    list.top = at.row;
    list.left = at.col;
    list.bottom = at.row + count / 4 + 2;
    list.right = at.col + 19;
    list.border = ui::border_single;
    list.border_attr = config.color_input;
    list.text_attr = config.color_input;
    list.bar_attr = config.color_pointer;
    list.first = 0;
    list.on_open = [] {
        ui::window_shadow(8);
        ui::window_title("[ Select drive: ]", ui::TitlePos::left, config.color_input);
    };
    // Where the list stands when it closes is where it reopens (it may have been dragged).
    list.on_close = [] { store_dialog_corner(dialog_slot::drive, ui::window_active()); };
    ui::key_flush();
    shell.drive_list_open = true;
    const int choice = ui::pick_list(list);
    shell.drive_list_open = false;
    draw_reading_disk_box();
    ui::flush(true);
    if (choice >= 0 && drive_exists(char('A' + choice))) dos::set_current_drive(char('A' + choice));
}

std::string choose_goback()
{
    ui::PickList list;
    size_t widest = 0;
    for (const auto& slot : config.go_back_history) {
        if (slot.view().empty()) break;
        list.items.push_back(slot.str());
        widest = std::max(widest, slot.view().size());
    }
    if (list.items.empty()) return {};
    const DialogCorner at = dialog_corner(dialog_slot::go_back, 3, 1);
    list.top = at.row;
    list.left = at.col;
    list.bottom = at.row + int(list.items.size()) + 1;
    list.right = at.col + int(std::max<size_t>(widest, 15)) + 1;
    list.border = ui::border_single;
    list.border_attr = config.color_input;
    list.text_attr = config.color_input;
    list.bar_attr = config.color_pointer;
    list.first = 0;
    list.on_open = [] {
        ui::window_shadow(8);
        ui::window_title("[ Go Back To: ]", ui::TitlePos::left, config.color_input);
    };
    list.on_close = [] { store_dialog_corner(dialog_slot::go_back, ui::window_active()); };
    ui::key_flush();
    const int choice = ui::pick_list(list);
    return choice < 0 ? std::string() : list.items[size_t(choice)];
}

void go_back_to(const std::string& directory)
{
    if (directory.empty()) return;
    const char letter = char(std::toupper(static_cast<unsigned char>(directory[0])));
    if (drive_exists(letter)) dos::set_current_drive(letter);
    if (directory.size() > 2) dos::change_directory(directory.substr(2));
}

}  // namespace koz
