// Code page 437 inside, UTF-8 outside: every text of the program is CP437 bytes.
#pragma once

#include <string>
#include <string_view>

namespace koz::dos {

// Returns the Unicode glyph of a CP437 byte (0x00 is a blank, 0x01-0x1F and 0x7F
// the IBM glyphs).
char32_t cp437_to_unicode(unsigned char byte);

// Returns the CP437 byte of a Unicode character, or -1 when CP437 lacks it.
// The control glyphs map back as well (U+263A gives 0x01).
int unicode_to_cp437(char32_t ch);

// Host name or text (UTF-8) to CP437. Characters CP437 lacks and bytes that are
// not valid UTF-8 become '?'. Control characters (below 0x20, 0x7F) are kept as
// the same byte values.
std::string utf8_to_cp437(std::string_view utf8);

// The number of bytes at the start of a UTF-8 text whose CP437 form
// (utf8_to_cp437) is its first `characters` characters: where a host name is
// cut when its rendering is cut.
size_t utf8_bytes_of_cp437_prefix(std::string_view utf8, size_t characters);

// CP437 to UTF-8 for names, paths and command lines handed to the host. Bytes
// below 0x20 and 0x7F stay control characters (a name may hold them).
std::string cp437_to_utf8(std::string_view cp437);

// CP437 to UTF-8 as glyphs: every byte becomes its screen glyph, never a control.
std::string cp437_to_utf8_glyphs(std::string_view cp437);

// The host characters behind a CP437 rendering: for host text (UTF-8) that
// utf8_to_cp437 renders one byte per character (a valid sequence or a byte
// that is none), returns one entry per byte of that rendering: the character
// where CP437 lacks it (the byte is a stand-in '?'), 0 where the byte is the
// character itself or a byte that is no UTF-8. Returns an empty text when no
// character is missing (every ASCII text, most names).
std::u32string stand_in_glyphs(std::string_view utf8);

// Unicode characters to UTF-8 (values that are no character become U+FFFD).
std::string utf32_to_utf8(std::u32string_view text);
// Appends the UTF-8 form of one Unicode character (a valid one).
void append_utf8(std::string& out, char32_t ch);

// Decodes one UTF-8 sequence at text[at]; returns its length with the
// character, or 0 when the bytes there are not valid UTF-8 (an ASCII byte is
// a sequence of 1; overlong forms, surrogates, values above U+10FFFF and a
// sequence cut by the end of the text are not valid).
size_t decode_utf8(std::string_view text, size_t at, char32_t& ch);

}  // namespace koz::dos
