// The table pages. The first page of a table shows ten rows above its help
// lines; the second and third reuse the window as it stands and put seventeen
// rows over everything, help lines included.
#include "settings/table_pages.h"

#include <string>
#include <vector>

#include "config/config_file.h"
#include "config/config_image.h"

namespace koz {
namespace {

constexpr int table_rows = 44;
constexpr int line_width = 74;
constexpr int help_row = 12;
constexpr const char* legend = " [Esc]=Exit [PgUp/PgDn]";

struct TableLook {
    PageWindow window;
    int help_category;
    TextSlot<75> (ConfigImage::*rows)[table_rows];
    const char* help[4];  // rows 12 to 15 of the first page
    int help_width[4];    // each padded with blanks to it (0: as it stands)
};

constexpr const char* binding_extension =
    "The first THREE letters on each line should form a common file extension";
constexpr const char* binding_when = "command(s) should be executed when, in the file selection screen, the";

constexpr TableLook looks[] = {
    {{"[ User Macro's ]", 19, 78, dialog_slot::settings_pages, 1, 1, legend, 45, page_attr},
     66,
     &ConfigImage::user_macros,
     {"The first word on each line is the NAME of the [Y]our-command macro.",
      "The rest of the line must be a DOS command, or commands separated by",
      "a caret (^).  The following substitutions will take place :",
      "F1 = FILE   F2 = FILE.EXT   F7 = D:  F8 = SUBDIR   F9 = D:SUBDIR"},
     {0, 0, 68, 0}},
    {{"[ Extension-to-Command bindings ]", 19, 78, dialog_slot::settings_pages, 1, 1, legend, 45, page_attr},
     28,
     &ConfigImage::ext_command_bindings,
     {binding_extension, "like BAT EXE COM DOC etc. The remainder of the line specifies what", binding_when,
      "\"X\" key is pressed while pointing to a file with this extension."},
     {73, 73, 73, 73}},
    {{"[ Extension-to-Viewer bindings ]", 19, 78, dialog_slot::settings_pages, 1, 1, legend, 45, viewer_page_attr},
     29,
     &ConfigImage::ext_viewer_bindings,
     {binding_extension, "like DOC WP ANS PCX  etc. The remainder of the line specifies what", binding_when,
      "\"S\" key is pressed while pointing to a file with this extension."},
     {73, 73, 73, 73}},
};

// The table rows of a page: 0-9 on rows 1-10, then 10-26 and 27-43 on rows 0-16.
struct PagePart {
    int first, count, window_row;
};
constexpr PagePart parts[3] = {{0, 10, 1}, {10, 17, 0}, {27, 17, 0}};

PageEnd run_part(const TableLook& look, int part)
{
    const PagePart& p = parts[part];
    TextSlot<75>* rows = config.*look.rows;
    std::vector<FieldCopy> lines;
    lines.reserve(size_t(p.count));
    for (int i = 0; i < p.count; ++i) lines.emplace_back(rows[p.first + i].view(), line_width);
    ui::Form form = page_form();
    for (int i = 0; i < p.count; ++i)
        form.add_field(p.window_row + i, 1, &lines[size_t(i)].text, std::string(line_width, '*'), look.help_category);
    const PageEnd end = run_page_form(form);
    if (end == PageEnd::esc) return end;
    for (int i = 0; i < p.count; ++i)
        if (auto text = lines[size_t(i)].put_back()) rows[p.first + i].set(*text);
    return end;
}

}  // namespace

TableEnd table_pages(Table table)
{
    const TableLook& look = looks[int(table)];
    for (;;) {
        const ui::WindowHandle window = open_page_window(look.window);
        for (int i = 0; i < 4; ++i) {
            std::string line = look.help[i];
            if (look.help_width[i] > 0) line.resize(size_t(look.help_width[i]), ' ');
            ui::print_at(help_row + i, 1, label_attr, line);
        }
        PageEnd end = run_part(look, 0);
        if (end == PageEnd::esc || end == PageEnd::pgup) {
            close_page_window(look.window, window);
            return end == PageEnd::esc ? TableEnd::esc : TableEnd::back;
        }
        save_config();
        for (int part = 1; part < 3 && end == PageEnd::completed; ++part) {
            end = run_part(look, part);
            if (end == PageEnd::completed) save_config();
        }
        close_page_window(look.window, window);
        if (end == PageEnd::esc) return TableEnd::esc;
        if (end == PageEnd::completed) return TableEnd::completed;
        // PgUp on the second or third page: the first page again.
    }
}

}  // namespace koz
