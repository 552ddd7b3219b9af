// Key codes: BIOS scan code << 8 | character; the grey keys of the extended
// keyboard carry 0xE0 as character; mouse events are the toolkit's 0xD4xx.
#pragma once

#include <cstdint>

namespace koz::ui::key {

inline constexpr uint16_t esc = 0x011B;
inline constexpr uint16_t enter = 0x1C0D;
inline constexpr uint16_t ctrl_enter = 0x1C0A;  // also Ctrl-J
inline constexpr uint16_t keypad_enter = 0xE00D;
inline constexpr uint16_t tab = 0x0F09;
inline constexpr uint16_t shift_tab = 0x0F00;
inline constexpr uint16_t backspace = 0x0E08;
inline constexpr uint16_t space = 0x3920;

inline constexpr uint16_t home = 0x4700;
inline constexpr uint16_t up = 0x4800;
inline constexpr uint16_t pgup = 0x4900;
inline constexpr uint16_t left = 0x4B00;
inline constexpr uint16_t keypad5 = 0x4C00;
inline constexpr uint16_t right = 0x4D00;
inline constexpr uint16_t end = 0x4F00;
inline constexpr uint16_t down = 0x5000;
inline constexpr uint16_t pgdn = 0x5100;
inline constexpr uint16_t ins = 0x5200;
inline constexpr uint16_t del = 0x5300;

inline constexpr uint16_t grey_home = 0x47E0;
inline constexpr uint16_t grey_up = 0x48E0;
inline constexpr uint16_t grey_pgup = 0x49E0;
inline constexpr uint16_t grey_left = 0x4BE0;
inline constexpr uint16_t grey_right = 0x4DE0;
inline constexpr uint16_t grey_end = 0x4FE0;
inline constexpr uint16_t grey_down = 0x50E0;
inline constexpr uint16_t grey_pgdn = 0x51E0;
inline constexpr uint16_t grey_ins = 0x52E0;
inline constexpr uint16_t grey_del = 0x53E0;

inline constexpr uint16_t ctrl_left = 0x7300;
inline constexpr uint16_t ctrl_right = 0x7400;
inline constexpr uint16_t ctrl_end = 0x7500;
inline constexpr uint16_t ctrl_pgdn = 0x7600;
inline constexpr uint16_t ctrl_home = 0x7700;
inline constexpr uint16_t ctrl_pgup = 0x8400;
inline constexpr uint16_t ctrl_up = 0x8D00;
inline constexpr uint16_t ctrl_down = 0x9100;

inline constexpr uint16_t keypad_minus = 0x4A2D;  // plain '-' arrives as this
inline constexpr uint16_t keypad_plus = 0x4E2B;   // plain '+' arrives as this
inline constexpr uint16_t keypad_star = 0x372A;
inline constexpr uint16_t keypad_slash = 0xE02F;

// The form's clear-to-end-of-field key (Ctrl-U).
inline constexpr uint16_t clear_to_end = 0x1615;

// Function keys: F1..F10 are 0x3B00..0x4400, F11 0x8500, F12 0x8600.
constexpr uint16_t f(int n) { return n <= 10 ? uint16_t((0x3A + n) << 8) : uint16_t((0x84 + n - 10) << 8); }
constexpr uint16_t shift_f(int n) { return n <= 10 ? uint16_t((0x53 + n) << 8) : uint16_t((0x86 + n - 10) << 8); }
constexpr uint16_t ctrl_f(int n) { return n <= 10 ? uint16_t((0x5D + n) << 8) : uint16_t((0x88 + n - 10) << 8); }
constexpr uint16_t alt_f(int n) { return n <= 10 ? uint16_t((0x67 + n) << 8) : uint16_t((0x8A + n - 10) << 8); }
inline constexpr uint16_t f1 = f(1), f2 = f(2), f3 = f(3), f4 = f(4), f5 = f(5), f6 = f(6), f7 = f(7),
                          f8 = f(8), f9 = f(9), f10 = f(10), f11 = f(11), f12 = f(12);
inline constexpr uint16_t alt_f1 = alt_f(1), alt_f3 = alt_f(3);

// Alt-letters: scan code of the letter, character 0 (Alt-A 0x1E00, Alt-Q 0x1000).
uint16_t alt_letter(char letter);
// Ctrl-letters: scan code of the letter, character 1..26 (Ctrl-S 0x1F13).
uint16_t ctrl_letter(char letter);
// Alt-digits: Alt-1 0x7800 .. Alt-9 0x8000, Alt-0 0x8100.
uint16_t alt_digit(char digit);
// The key code of a typed CP437 character with its US-keyboard scan code
// ('a' 0x1E61, 'A' 0x1E41, '1' 0x0231, '+' 0x4E2B, '-' 0x4A2D); characters
// without a key of their own get scan code 0.
uint16_t of_char(unsigned char ch);

inline constexpr uint16_t alt_a = 0x1E00, alt_b = 0x3000, alt_j = 0x2400, alt_k = 0x2500,
                          alt_q = 0x1000, alt_s = 0x1F00;

// Mouse events.
inline constexpr uint16_t mouse_left_press = 0xD431;
inline constexpr uint16_t mouse_right_press = 0xD432;
inline constexpr uint16_t mouse_middle_press = 0xD434;
inline constexpr uint16_t mouse_left_release = 0xD441;
inline constexpr uint16_t mouse_right_release = 0xD442;
inline constexpr uint16_t mouse_middle_release = 0xD444;
inline constexpr uint16_t mouse_left_double = 0xD421;
inline constexpr uint16_t mouse_right_double = 0xD422;
inline constexpr uint16_t mouse_middle_double = 0xD424;
inline constexpr uint16_t wheel_up = 0xD450;
inline constexpr uint16_t wheel_down = 0xD451;
inline constexpr uint16_t wheel_left = 0xD452;
inline constexpr uint16_t wheel_right = 0xD453;

constexpr bool is_mouse(uint16_t code) { return (code & 0xFF00) == 0xD400; }
constexpr unsigned char char_of(uint16_t code) { return code & 0xFF; }
constexpr unsigned char scan_of(uint16_t code) { return code >> 8; }

}  // namespace koz::ui::key
