// The right panel: the status panel with its counters and clock, and the two
// key legends.
#include <cstdio>
#include <string>

#include "config/config_image.h"
#include "selection/screen.h"
#include "state/state.h"
#include "ui/toolkit.h"

namespace koz {
namespace {

// Puts a dot before every digit that has a multiple of three digits from itself to the end:
// 1234567 gets one with six left and one with three left, giving 1.234.567.
std::string grouped(uint64_t value)
{
    std::string digits = std::to_string(value);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += '.';
        out += digits[i];
    }
    return out;
}

// One panel row: the text is drawn whole, then each hot part is drawn over it in the hotkey color
// at its offset. A negative offset means there is no such part.
struct LegendRow {
    int row;
    const char* text;
    struct Hot { int offset; const char* letters; } hot[2];
};

// The rows must agree with legend_key in click.cpp, which turns a clicked row and panel half into
// a key by position alone. Moving an entry here without changing it there makes a click give the
// wrong key.
constexpr LegendRow letter_legend[] = {
    {2, "Attr   B/W", {{0, "A"}, {7, "B"}}},        {3, "Copy   Delete", {{0, "C"}, {7, "D"}}},
    {4, "Edit   FMask", {{0, "E"}, {7, "F"}}},      {5, "GrMou  Height", {{0, "G"}, {7, "H"}}},
    {6, "Info   J calc", {{0, "I"}, {7, "J"}}},     {7, "Keys   tgLcase", {{0, "K"}, {9, "L"}}},
    {8, "Mkdir  NewFile", {{0, "M"}, {7, "N"}}},    {9, "cOmmd  Print", {{1, "O"}, {7, "P"}}},
    {10, "Quit   Rename", {{0, "Q"}, {7, "R"}}},    {11, "Show   Touch", {{0, "S"}, {7, "T"}}},
    {12, "UsrCfg moVe", {{0, "U"}, {9, "V"}}},      {13, "Width  eXecute", {{0, "W"}, {8, "X"}}},
    {14, "Your   ZipView", {{0, "Y"}, {7, "Z"}}},   {15, " ", {{-1, ""}, {-1, ""}}},
    {16, "1Name  2Nm.Ext", {{0, "1"}, {7, "2"}}},   {17, "3Help! 4ReMark", {{0, "3"}, {7, "4"}}},
    {18, "5Fresh 6Sort", {{0, "5"}, {7, "6"}}},     {19, "7Drive 8Mark", {{0, "7"}, {7, "8"}}},
    {20, "9Back  0MrkAll", {{0, "9"}, {7, "0"}}},   {21, "11Swap 12", {{0, "11"}, {7, "12"}}},
    {22, "<Ins> View", {{0, "<Ins>"}, {-1, ""}}},
};

// The Alt legend: letters in pairs on rows 2 to 14, the function-key digits on
// rows 16 to 21, and the names of the Alt commands that exist.
void draw_alt_legend(int col)
{
    const uint8_t keys = config.color_keys;
    const uint8_t hot = config.color_hotkeys;
    ui::print_at(2, col, keys, "Asciify Binify");
    ui::print_at(6, col + 8, keys, "Join");
    ui::print_at(7, col, keys, "Keys");
    ui::print_at(11, col, keys, "Split");
    ui::print_at(16, col, keys, "1Swap");
    // Drawn after the command names, so that the hot letters land on their initials. Row 2 + i
    // gets the pair starting at 'A' + 2 * i: i = 5 puts K and L on row 7, over the K of "Keys".
    for (int i = 0; i < 13; ++i) {
        ui::print_at(2 + i, col, hot, std::string(1, char('A' + 2 * i)));
        ui::print_at(2 + i, col + 8, hot, std::string(1, char('B' + 2 * i)));
    }
    static const char* const digits[6][2] = {{"1", "2"}, {"3", "4"}, {"5", "6"}, {"7", "8"}, {"9", "0"}, {"11", "12"}};
    for (int i = 0; i < 6; ++i) {
        ui::print_at(16 + i, col, hot, digits[i][0]);
        ui::print_at(16 + i, col + 8, hot, digits[i][1]);
    }
}

// Clears nothing beforehand: the numbers are padded to 14 characters and both mode texts are 14
// long, so each new text covers the old one.
void draw_marked_figures(int col)
{
    ui::print_at(11, col, config.color_info, format_number(shell.marked_count));
    ui::print_at(12, col, config.color_info, format_number(shell.marked_bytes));
    ui::print_at(15, col, config.color_info, shell.mode_letter == ModeLetter::multi_file ? "     MultiFile" : "    SingleFile");
}

}  // namespace

// Gives the number right-aligned in 14 columns, the width of the panel.
std::string format_number(int64_t value)
{
    const bool negative = value < 0;
    // Negated as an unsigned value, because the lowest int64_t has no positive counterpart.
    uint64_t magnitude = negative ? uint64_t(0) - uint64_t(value) : uint64_t(value);
    std::string text = grouped(magnitude);
    // Too wide for the column: the value in K, then in M, rather than cut.
    if (text.size() + (negative ? 1 : 0) > 14) text = grouped(magnitude / 1024) + "K";
    // Divides the full magnitude again, not the K value. For positive numbers this starts at
    // 10.240.000.000.000, whose K form would take 15 characters; it shows as 9.765.625M.
    if (text.size() + (negative ? 1 : 0) > 14) text = grouped(magnitude / (1024 * 1024)) + "M";
    // The sign goes on before the padding, so that it stands next to the digits and is counted in
    // the width.
    if (negative) text = "-" + text;
    if (text.size() < 14) text.insert(0, 14 - text.size(), ' ');
    return text;
}

// The part matters only on the status page, where the marked figures can be refreshed without
// clearing the panel. On a legend page either part draws the whole legend again.
void draw_panel(PanelPart part)
{
    const int rows = shell.screen_rows;
    const int col = shell.screen_cols - 14;
    if (shell.panel_page == PanelPage::status && part == PanelPart::marked_figures) {
        draw_marked_figures(col);
        return;
    }
    if (shell.panel_page == PanelPage::status) {
        const uint8_t disk = config.color_disk;
        const uint8_t info = config.color_info;
        ui::window_fill(2, col, rows - 2, col + 13, ' ', disk);
        ui::print_at(2, col, disk, "Files/Bytes   ");
        // shell.last is the index of the last entry and negative for an empty list, so -1 shows as
        // 0.
        ui::print_at(3, col, info, format_number(shell.last + 1));
        ui::print_at(4, col, info, format_number(shell.listed_bytes));
        ui::print_at(6, col, disk, "Disk/Free     ");
        ui::print_at(7, col, info, format_number(int64_t(shell.disk_total)));
        ui::print_at(8, col, info, format_number(int64_t(shell.disk_free)));
        ui::print_at(10, col, disk, "Marked/Bytes ");
        ui::print_at(14, col, disk, "Mode/Keys    ");
        draw_marked_figures(col);
        ui::print_at(16, col, info, "     Press 'K'");
        ui::print_at(19, col, disk, "Date/Time    ");
        // The fill above wiped the date and time. write_clock skips a time text it has already
        // written, so without this they would stay blank until the next second.
        reset_clock();
        return;
    }
    ui::window_fill(2, col, rows - 2, col + 13, ' ', config.color_keys);
    if (shell.panel_page == PanelPage::alt_keys) {
        draw_alt_legend(col);
        return;
    }
    for (const LegendRow& line : letter_legend) {
        ui::print_at(line.row, col, config.color_keys, line.text);
        for (const auto& hot : line.hot) {
            if (hot.offset >= 0) ui::print_at(line.row, col + hot.offset, config.color_hotkeys, hot.letters);
        }
    }
}

}  // namespace koz
