/*
 * Lets the user edit the line layout setting in a single field above a fixed table of layout
 * elements. The field works on a copy of the setting, and the copy goes back to config only when
 * the page ends other than by Esc and the text was changed. Saving the file and recomputing the
 * column width are left to the caller.
 */
#include "settings/layout_page.h"

#include <string>

#include "config/config_image.h"

namespace koz {
namespace {

constexpr int layout_help = 7;
constexpr int layout_width = 34;
constexpr int help_width = 67;  // rows 6 to 13 are padded to it

constexpr PageWindow layout_window{"[ Line Layout ]", 17, 73, dialog_slot::settings_pages, 1, 1,
                                   " [Esc]=Exit [PgUp/PgDn]", 45, page_attr};

// Rows 3 to 13 at column 1.
constexpr const char* help_lines[] = {
    "Specify the layout of information of a single file using one or",
    "more of the elements below, each followed by the size to be used.",
    "E.g. : 'NA13SI9' means NAME, 13 characters followed by SIZE 9 chars.",
    "",
    "NA = Name  (DOS,OS2)   max255      TI = Time 17:35:19        max 8",
    "NE = Name+Ext (DOS!)   use 12      TJ = Time 173519          max 6",
    "DA = Date 31-12-1993   use 10      TK = Time  5:35p          max 6",
    "DB = Date 31dec93      max  7      AT = Attributes (LDSHRA)  max 6",
    "DC = Date 931231       max  6      TY = Type (DATA,PROGRAM,) max 7",
    "MK = Mark (file tag)   use  1      SI = Size (or '<dir>')    use 9",
    "SP = Space             max255      SJ = Size in Kb/Mb        use 4",
};
constexpr int first_help_row = 3, first_padded_row = 6;

}  // namespace

PageEnd layout_page()
{
    const ui::WindowHandle window = open_page_window(layout_window);
    ui::print_at(1, 3, label_attr, "Layout Specifier :");
    for (int i = 0; i < int(std::size(help_lines)); ++i) {
        std::string line = help_lines[i];
        // Resizing pads a short line but would also cut one longer than 67. The empty line, index
        // 3, lands on row 6 and becomes 67 blanks in the label colour.
        if (first_help_row + i >= first_padded_row) line.resize(help_width, ' ');
        ui::print_at(first_help_row + i, 1, label_attr, line);
    }
    // The form edits layout.text through a pointer, so this copy must outlive the run.
    FieldCopy layout(config.line_layout.view(), layout_width);
    ui::Form form = page_form();
    form.add_field(1, 22, &layout.text, std::string(layout_width, '*'), layout_help, ui::field_edit);
    const PageEnd end = run_page_form(form);
    if (end != PageEnd::esc) {
        if (auto text = layout.put_back()) config.line_layout.set(*text);
    }
    close_page_window(layout_window, window);
    return end;
}

}  // namespace koz
