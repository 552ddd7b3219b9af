// Page G. The colours are edited as three-digit texts and converted back when
// the page is completed; the chart shows every attribute in itself, so a
// number can be chosen by sight.
#include "settings/general_page.h"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "state/state.h"
#include "ui/form.h"

namespace koz {
namespace {

constexpr uint8_t bright_background = 0x80;
constexpr int colour_count = 12, program_count = 4;
constexpr int colours_help = 25, programs_help = 26;
constexpr int program_width = 34;

// Eight rows with the border leave six inside, just enough for twelve colours at two to a row. By
// default the window starts at row 16, below the chart, which ends at row 13.
constexpr PageWindow general_window{"[ General ]", 8, 76, dialog_slot::settings_general, 16, 0,
                                    " [Esc]=Exit [PgDn]=NextPage", 20, page_attr};

// The chart: rows 0 to 13, columns 1 to 74 of the screen.
constexpr int chart_top = 0, chart_left = 1, chart_bottom = 13, chart_right = 74;

// The member pointer lets one table serve both the loop that fills the fields and the loop that
// stores them. An entry's index also fixes its place on the page.
struct ColourField {
    const char* label;
    uint8_t ConfigImage::*field;
};
// In field order: two to a row, the first at column 1, the second at column 15.
constexpr ColourField colour_fields[colour_count] = {
    {"Files  :", &ConfigImage::color_files},     {"Lines  :", &ConfigImage::color_lines},
    {"Dirs   :", &ConfigImage::color_dirs},      {"Hidden :", &ConfigImage::color_hidden},
    {"Pointer:", &ConfigImage::color_pointer},   {"Input  :", &ConfigImage::color_input},
    {"Attrln.:", &ConfigImage::color_attrln},    {"Attrib.:", &ConfigImage::color_attrib},
    {"Disk   :", &ConfigImage::color_disk},      {"Info   :", &ConfigImage::color_info},
    {"Keys   :", &ConfigImage::color_keys},      {"Hotkeys:", &ConfigImage::color_hotkeys},
};

struct ProgramField {
    const char* label;
    TextSlot<41> ConfigImage::*field;
};
constexpr ProgramField program_fields[program_count] = {
    {"Editor :", &ConfigImage::editor_command},
    {"Viewer :", &ConfigImage::viewer_command},
    {"ArcTool:", &ConfigImage::arc_tool_command},
    {"Print  :", &ConfigImage::print_command},
};

// Every attribute value as "%3d" in that very attribute, in three blocks of
// eight columns.
ui::WindowHandle open_colour_chart()
{
    const ui::WindowHandle chart =
        ui::window_open(chart_top, chart_left, chart_bottom, chart_right, ui::border_single, page_attr, page_attr);
    if (!chart) fatal_exit(Fatal::toolkit);
    ui::window_shadow(ui::dialog_shadow);
    ui::window_title("[ Color Values]", ui::TitlePos::left, page_attr);
    for (int i = 0; i < 256; ++i) {
        // Each block holds 96 values, twelve rows of eight, and the last one only 64. Value 100 is
        // in the second block: row (100 % 96) / 8 = 0, column 4 * 3 + 24 = 36.
        ui::printf_at((i % 96) / 8, (i % 8) * 3 + (i / 96) * 24, uint8_t(i), "%3d", i);
    }
    return chart;
}

// Pads on the right to the three places of the "###" field, so 7 becomes "7" and two blanks;
// colour_of stops at the first blank when it reads the text back.
std::string colour_text(uint8_t value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%-3d", value);
    return text;
}

}  // namespace

// Reducing after each digit gives the same low byte as reducing at the end and keeps a long row of
// digits from overflowing: 999 goes 9, 99, 231.
uint8_t colour_of(std::string_view field)
{
    size_t at = 0;
    while (at < field.size() && field[at] == ' ') ++at;
    unsigned low_byte = 0;  // only the low byte counts, so it is all that is kept
    for (; at < field.size() && field[at] >= '0' && field[at] <= '9'; ++at)
        low_byte = (low_byte * 10 + unsigned(field[at] - '0')) % 256;
    return uint8_t(low_byte);
}

// Only bit 7 of the five colours changes, and it is cleared as well as set, so a bright background
// goes away again when Files loses its own.
void follow_files_background(ConfigImage& image)
{
    const bool bright = (image.color_files & bright_background) != 0;
    for (uint8_t* colour : {&image.color_lines, &image.color_attrln, &image.color_attrib, &image.color_dirs,
                            &image.color_hidden}) {
        if (bright) *colour = uint8_t(*colour | bright_background);
        else *colour = uint8_t(*colour & ~bright_background);
    }
}

PageEnd general_page()
{
    // The chart is opened first because print_at names no window: the labels and fields below must
    // land in the page window, opened last.
    const ui::WindowHandle chart = open_colour_chart();
    const ui::WindowHandle window = open_page_window(general_window);

    std::array<std::string, colour_count> colours;
    // The form is given pointers to these texts, so the vector is filled completely before the
    // first address is taken and must not grow until the form has ended.
    std::vector<FieldCopy> programs;
    programs.reserve(program_count);
    for (const ProgramField& program : program_fields)
        programs.emplace_back((config.*program.field).view(), program_width);
    ui::Form form = page_form();
    for (int i = 0; i < colour_count; ++i) {
        // For i = 5 this gives row 2 and label column 15, with the input field at column 24.
        const int row = i / 2, label_col = i % 2 ? 15 : 1;
        ui::print_at(row, label_col, label_attr, colour_fields[i].label);
        colours[size_t(i)] = colour_text(config.*colour_fields[i].field);
        form.add_field(row, label_col + 9, &colours[size_t(i)], "###", colours_help);
    }
    for (int i = 0; i < program_count; ++i) {
        ui::print_at(i, 30, label_attr, program_fields[i].label);
        form.add_field(i, 39, &programs[size_t(i)].text, std::string(program_width, '*'), programs_help,
                       ui::field_edit);
    }

    const PageEnd end = run_page_form(form);
    // PgUp stores the fields just as PgDn does; only Esc skips this block.
    if (end != PageEnd::esc) {
        for (int i = 0; i < colour_count; ++i) config.*colour_fields[i].field = colour_of(colours[size_t(i)]);
        // Has to follow the loop above, since it reads the new Files value and corrects what was
        // typed for the others: with Files at 30, a Lines value of 151 is stored as 23.
        follow_files_background(config);
        // An unchanged program is skipped, but an edited one replaces the whole setting, including
        // any part beyond the 34 characters shown.
        for (int i = 0; i < program_count; ++i)
            if (auto text = programs[size_t(i)].put_back()) (config.*program_fields[i].field).set(*text);
    }
    close_page_window(general_window, window);
    ui::window_close(chart);
    return end;
}

}  // namespace koz
