#include "ui/keys.h"

#include <cctype>

namespace koz::ui::key {
namespace {

// US keyboard scan codes of the letters a..z.
constexpr uint8_t letter_scan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
                                     0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// Scan codes of the other keys of the main block, by the character they type
// (shifted or not).
uint8_t symbol_scan(unsigned char ch)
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

}  // namespace

uint16_t alt_letter(char letter)
{
    int i = std::tolower(static_cast<unsigned char>(letter)) - 'a';
    if (i < 0 || i >= 26) return 0;
    return uint16_t(letter_scan[i] << 8);
}

uint16_t ctrl_letter(char letter)
{
    int i = std::tolower(static_cast<unsigned char>(letter)) - 'a';
    if (i < 0 || i >= 26) return 0;
    return uint16_t(letter_scan[i] << 8 | (i + 1));
}

uint16_t alt_digit(char digit)
{
    if (digit < '0' || digit > '9') return 0;
    if (digit == '0') return 0x8100;
    return uint16_t((0x78 + digit - '1') << 8);
}

uint16_t of_char(unsigned char ch)
{
    // A terminal cannot tell the keypad's + and - from the main keys; the
    // viewer and the calculator want the keypad codes.
    if (ch == '+') return keypad_plus;
    if (ch == '-') return keypad_minus;
    if (std::isalpha(ch)) return uint16_t(letter_scan[std::tolower(ch) - 'a'] << 8 | ch);
    return uint16_t(symbol_scan(ch) << 8 | ch);
}

}  // namespace koz::ui::key
