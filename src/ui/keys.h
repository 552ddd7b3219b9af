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

namespace detail {

// US keyboard scan codes of the letters a..z.
inline constexpr uint8_t letter_scan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                            0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                            0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// The letter's place in the alphabet (either case), or -1.
constexpr int letter_index(unsigned char ch)
{
    if (ch >= 'a' && ch <= 'z') return ch - 'a';
    if (ch >= 'A' && ch <= 'Z') return ch - 'A';
    return -1;
}

// Scan codes of the other keys of the main block, by the character they type
// (shifted or not).
constexpr uint8_t symbol_scan(unsigned char ch)
{
    switch (ch) {
    case '1': case '!': return 0x02;
    case '2': case '@': return 0x03;
    case '3': case '#': return 0x04;
    case '4': case '$': return 0x05;
    case '5': case '%': return 0x06;
    case '6': case '^': return 0x07;
    case '7': case '&': return 0x08;
    case '8': case '*': return 0x09;
    case '9': case '(': return 0x0A;
    case '0': case ')': return 0x0B;
    case '-': case '_': return 0x0C;
    case '=': case '+': return 0x0D;
    case '[': case '{': return 0x1A;
    case ']': case '}': return 0x1B;
    case ';': case ':': return 0x27;
    case '\'': case '"': return 0x28;
    case '`': case '~': return 0x29;
    case '\\': case '|': return 0x2B;
    case ',': case '<': return 0x33;
    case '.': case '>': return 0x34;
    case '/': case '?': return 0x35;
    case ' ': return 0x39;
    case '\r': return 0x1C;
    case '\t': return 0x0F;
    case 0x08: return 0x0E;
    case 0x1B: return 0x01;
    default: return 0;
    }
}

}  // namespace detail

// Alt-letters: scan code of the letter, character 0 (Alt-A 0x1E00, Alt-Q 0x1000);
// 0 for anything but a letter.
constexpr uint16_t alt_letter(char letter)
{
    const int i = detail::letter_index(static_cast<unsigned char>(letter));
    return i < 0 ? 0 : uint16_t(detail::letter_scan[i] << 8);
}

// Ctrl-letters: scan code of the letter, character 1..26 (Ctrl-S 0x1F13); 0
// for anything but a letter.
constexpr uint16_t ctrl_letter(char letter)
{
    const int i = detail::letter_index(static_cast<unsigned char>(letter));
    return i < 0 ? 0 : uint16_t(detail::letter_scan[i] << 8 | (i + 1));
}

// Alt-digits: Alt-1 0x7800 .. Alt-9 0x8000, Alt-0 0x8100; 0 for anything else.
constexpr uint16_t alt_digit(char digit)
{
    if (digit < '0' || digit > '9') return 0;
    if (digit == '0') return 0x8100;
    return uint16_t((0x78 + digit - '1') << 8);
}

// The key code of a typed CP437 character with its US-keyboard scan code
// ('a' 0x1E61, 'A' 0x1E41, '1' 0x0231, '+' 0x4E2B, '-' 0x4A2D); characters
// without a key of their own get scan code 0. A terminal cannot tell the
// keypad's + and - from the main keys; the viewer and the calculator want
// the keypad codes.
constexpr uint16_t of_char(unsigned char ch)
{
    if (ch == '+') return keypad_plus;
    if (ch == '-') return keypad_minus;
    if (const int i = detail::letter_index(ch); i >= 0) return uint16_t(detail::letter_scan[i] << 8 | ch);
    return uint16_t(detail::symbol_scan(ch) << 8 | ch);
}

inline constexpr uint16_t alt_a = alt_letter('A'), alt_b = alt_letter('B'), alt_j = alt_letter('J'),
                          alt_k = alt_letter('K'), alt_q = alt_letter('Q'), alt_s = alt_letter('S');
static_assert(alt_a == 0x1E00 && alt_q == 0x1000 && ctrl_letter('S') == 0x1F13 && of_char('Q') == 0x1051);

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
