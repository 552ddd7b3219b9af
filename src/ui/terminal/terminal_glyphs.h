// What the terminal is sent for each glyph: UTF-8, or the 8-bit character
// set of its locale, with line drawing through the terminal's alternate
// character set where that set has no box characters and the nearest ASCII
// for any other glyph it lacks. Knows no curses: the terminal description's
// acsc comes in as a string.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace koz::ui::terminal_detail {

// The character set the terminal takes and sends.
struct Charset {
    bool utf8 = true;
    // An 8-bit set: the Unicode character of each byte 0x80..0xFF, 0 where
    // the byte is no printable character of the set.
    std::array<char32_t, 128> high_half{};
};

// The locale's character set (setlocale must have run). The C and POSIX
// locales count as UTF-8: terminals here are nearly always UTF-8.
Charset locale_charset();
// True when the locale's character set is UTF-8 itself.
bool locale_is_utf8();

// How one CP437 glyph is written.
struct Glyph {
    std::string text;
    bool acs = false;  // in the terminal's alternate character set
};

class Glyphs {
public:
    Glyphs() { setup(Charset{}, {}, nullptr); }
    // acs_chars: the description's acsc, pairs of a VT100 line-drawing code
    // and the terminal's byte for it (empty: none). width: the columns the
    // terminal's locale shows a character in (wcwidth), -1 for none.
    void setup(const Charset& charset, std::string_view acs_chars, std::function<int(char32_t)> width);

    // Returns the glyph of a CP437 byte.
    const Glyph& of_byte(uint8_t ch) const { return bytes_[ch]; }
    // Appends a host character that the toolkit gave `columns` cells: itself
    // where the terminal shows it in just that many, else '?' in each.
    void append_char(std::string& out, char32_t ch, int columns) const;
    // True when some glyph goes out in the alternate character set.
    bool uses_acs() const { return uses_acs_; }

private:
    Glyph bytes_[256];
    bool utf8_ = true;
    bool uses_acs_ = false;
    std::array<char32_t, 128> high_half_{};
    std::function<int(char32_t)> width_;

    // The set's byte for a character (ASCII is in every set), or 0.
    uint8_t byte_in_set(char32_t ch) const;
};

}  // namespace koz::ui::terminal_detail
