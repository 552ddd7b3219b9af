#include "calc/keypad.h"

#include <string>

namespace koz {
namespace {

struct Button {
    char ch;
    uint8_t scan;
};

// Each button's character and the scan code of the key that types it.
constexpr Button buttons[keypad_rows][keypad_cols] = {
    {{'1', 0x02}, {'2', 0x03}, {'3', 0x04}, {'4', 0x05}, {'5', 0x06}},
    {{'6', 0x07}, {'7', 0x08}, {'8', 0x09}, {'9', 0x0A}, {'0', 0x0B}},
    {{'+', 0x4E}, {'-', 0x4A}, {'*', 0x37}, {'/', 0x35}, {'%', 0x06}},
    {{'(', 0x0A}, {')', 0x0B}, {decimal_separator, 0x34}, {'C', 0x2E}, {'=', 0x0D}},
};

// Window rows and columns of the buttons.
constexpr int first_row = 4, row_step = 2;
constexpr int first_col = 2, col_step = 3;
// Where the Calculator window stands by design: clicks are measured as if it
// stood there.
constexpr int home_top = 5, home_left = 40;
// Screen position of the first button with the window at its place (inside
// the border).
constexpr int first_button_row = home_top + 1 + first_row, first_button_col = home_left + 1 + first_col;

}  // namespace

std::optional<ButtonPosition> button_of_char(unsigned char ch)
{
    if (ch >= 'a' && ch <= 'z') ch = static_cast<unsigned char>(ch - 'a' + 'A');
    for (int r = 0; r < keypad_rows; ++r)
        for (int c = 0; c < keypad_cols; ++c)
            if (buttons[r][c].ch == char(ch)) return ButtonPosition{r, c};
    return std::nullopt;
}

char button_char(ButtonPosition b) { return buttons[b.row][b.col].ch; }

uint16_t button_key(ButtonPosition b)
{
    const Button& button = buttons[b.row][b.col];
    const char ch = button.ch == 'C' ? 'c' : button.ch;
    return uint16_t(button.scan << 8 | uint8_t(ch));
}

std::optional<ButtonPosition> button_at(int row, int col, ui::WindowPosition calculator)
{
    const int r = row - calculator.top + home_top - first_button_row;
    const int c = col - calculator.left + home_left - first_button_col;
    if (r < 0 || c < 0 || r % row_step != 0 || c % col_step != 0) return std::nullopt;
    if (r / row_step >= keypad_rows || c / col_step >= keypad_cols) return std::nullopt;
    return ButtonPosition{r / row_step, c / col_step};
}

void draw_button(ButtonPosition b, uint8_t attr)
{
    ui::print_at(first_row + row_step * b.row, first_col + col_step * b.col, attr, std::string(1, button_char(b)));
}

void draw_keypad()
{
    for (int r = 0; r < keypad_rows; ++r)
        for (int c = 0; c < keypad_cols; ++c) draw_button({r, c}, button_attr);
}

}  // namespace koz
