// A: the attribute dialog and the masks it builds, applied to the marked
// entries.
#include <array>
#include <cstdint>
#include <string>

#include "config/config_image.h"
#include "config/dialog_position.h"
#include "dos/files.h"
#include "dos/find.h"
#include "fileops/commands.h"
#include "filelist/entries.h"
#include "selection/screen.h"
#include "state/help_categories.h"
#include "state/state.h"
#include "ui/form.h"
#include "ui/toolkit.h"

namespace koz {

namespace {

// The new attribute of an entry is (old AND keep) OR set: bits 0x40 and 0x80
// are always cleared.
struct AttributeMasks {
    uint8_t set = 0;
    uint8_t keep = 0x3F;
};

struct AttributeRow {
    const char* label;
    uint8_t bit;
};

constexpr std::array<AttributeRow, 6> attribute_rows = {{
    {"Archive  :", dos::attr::archive},
    {"Readonly :", dos::attr::read_only},
    {"Hidden   :", dos::attr::hidden},
    {"System   :", dos::attr::system},
    {"Subdir   :", dos::attr::directory},
    {"Label    :", dos::attr::label},
}};

constexpr int dialog_rows = 13, dialog_cols = 31;
constexpr int default_row = 8, default_col = 30;
constexpr int first_row = 4, label_col = 1, field_col = 12;

// The dialog: every answer "=", or with nothing marked "+" for each bit the
// current entry has. Esc leaves the masks as they start.
AttributeMasks attribute_dialog(const FileEntry* current)
{
    const ui::WindowHandle window = open_slot_dialog(dialog_slot::attributes, default_row, default_col, dialog_rows,
                                                     dialog_cols, ui::border_single, config.color_input, ui::dialog_shadow);
    ui::window_title("[ File Attributes ]", ui::TitlePos::centre, config.color_input);
    AttributeMasks masks;
    std::array<std::string, attribute_rows.size()> answers;
    ui::print_at(1, 1, config.color_input, "Use + to set, - to unset");
    ui::print_at(2, 1, config.color_input, " or = to leave unchanged");
    ui::Form form(config.color_input, config.color_pointer);
    for (size_t i = 0; i < attribute_rows.size(); ++i) {
        const AttributeRow& row = attribute_rows[i];
        answers[i].assign(1, shell.marked_count == 0 && current && (current->attr & row.bit) ? '+' : '=');
        ui::print_at(first_row + int(i), label_col, config.color_input, row.label);
        form.add_field(first_row + int(i), field_col, &answers[i], "<+-=>", help_category::attributes);
    }
    if (form.run() == 0) {
        for (size_t i = 0; i < attribute_rows.size(); ++i) {
            if (answers[i] == "+") masks.set |= attribute_rows[i].bit;
            if (answers[i] == "-") masks.keep &= uint8_t(~attribute_rows[i].bit);
        }
    }
    store_dialog_corner(dialog_slot::attributes, window);
    ui::window_close(window);
    return masks;
}

// The list shows the new bits at once, whatever the disk makes of them.
void apply_attributes(FileEntry& entry, const AttributeMasks& masks)
{
    entry.attr = uint8_t((entry.attr & masks.keep) | masks.set);
    dos::set_attributes(dos::listed(entry.host_name), entry.attr);  // not checked: the next read shows it
}

}  // namespace

Redraw attr_key()
{
    const AttributeMasks masks = attribute_dialog(current_entry());
    ui::cursor_hide();
    for_each_marked([&masks](int index) { apply_attributes(file_list[size_t(index)], masks); },
                    {.markable = Markable::all_entries});
    draw_panel();
    return Redraw::none;
}

}  // namespace koz
