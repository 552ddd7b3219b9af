// The calculator's keypad: 20 buttons in four rows of five inside the
// Calculator window, typed or clicked.
#pragma once

#include <cstdint>
#include <optional>

#include "calc/calculator_state.h"
#include "ui/toolkit.h"

namespace koz {

inline constexpr int keypad_rows = 4, keypad_cols = 5;
inline constexpr uint8_t button_attr = 0x1F;
inline constexpr uint8_t highlighted_attr = 0x4F;
// The decimal separator of the display and the '.' button.
inline constexpr char decimal_separator = '.';

// The button whose character a key types (letters in either case), or
// nothing.
std::optional<ButtonPosition> button_of_char(unsigned char ch);
char button_char(ButtonPosition button);
// The key code a click on the button stands for: its character with the scan
// code of the key that types it ('C' as 'c').
uint16_t button_key(ButtonPosition button);

// The button under a screen position, for the Calculator window whose
// top-left corner is at the given place; nothing beside the buttons.
std::optional<ButtonPosition> button_at(int row, int col, ui::WindowPosition calculator);

// Draws every button in the button colour in the active window.
void draw_keypad();
// Draws one button in a colour in the active window.
void draw_button(ButtonPosition button, uint8_t attr);

}  // namespace koz
