/*
 * Builds a 256-entry table that says which bytes to send for each CP437 byte, and encodes single
 * host characters outside that table. The locale's codeset is first turned into a Charset, and
 * setup() then fills the table from it and from the acsc pairs. Outside UTF-8 each glyph takes the
 * first form that works: a byte of the set, a line-drawing code, then plain ASCII. Later lookups
 * only read what setup() stored, so a changed locale or terminal needs another setup().
 */
#include "ui/terminal/terminal_glyphs.h"

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include <langinfo.h>

#include "dos/cp437.h"

namespace koz::ui::terminal_detail {
namespace {

// The nearest ASCII of every CP437 glyph, for a set that lacks it and a
// terminal whose alternate character set has nothing better.
constexpr char nearest_ascii_low[33] = " oo******oo*****><|!PS_|^v><L-^v";
// Indexed by the byte less 0x80: 0xCD is entry 0x4D, the '=' in the 0xC0 row.
constexpr char nearest_ascii_high[129] =
    "CueaaaaceeeiiiAA"   // 0x80
    "EaAooouuyOUcLYPf"   // 0x90
    "aiounNao?--%%!<>"   // 0xA0
    "###|+++++++|++++"   // 0xB0
    "++++-++++++++=++"   // 0xC0
    "+++++++++++#####"   // 0xD0
    "aBGpSsutFOOd8fen"   // 0xE0
    "=+><()/~o..vn2# ";  // 0xF0

// A literal that is too short would still compile, its missing entries filled with NULs; these
// checks catch that.
static_assert(std::string_view(nearest_ascii_low).size() == 32);
static_assert(std::string_view(nearest_ascii_high).size() == 128);

char nearest_ascii(uint8_t ch)
{
    if (ch < 0x20) return nearest_ascii_low[ch];
    if (ch == 0x7F) return '^';
    if (ch < 0x80) return char(ch);
    return nearest_ascii_high[ch - 0x80];
}

// The VT100 line-drawing codes that show a CP437 glyph, best first: double
// lines as the single ones, shades as the checker board.
const char* acs_codes(uint8_t ch)
{
    // Each letter of a result is an alternative, not a sequence. For 0xB0 "ha" means h if the
    // terminal has it, else a; an empty string sends the glyph on to its ASCII form.
    switch (ch) {
    case 0xB3: case 0xBA: return "x";
    case 0xC4: case 0xCD: return "q";
    case 0xDA: case 0xC9: case 0xD5: case 0xD6: return "l";
    case 0xBF: case 0xBB: case 0xB7: case 0xB8: return "k";
    case 0xC0: case 0xC8: case 0xD3: case 0xD4: return "m";
    case 0xD9: case 0xBC: case 0xBD: case 0xBE: return "j";
    case 0xC3: case 0xCC: case 0xC6: case 0xC7: return "t";
    case 0xB4: case 0xB9: case 0xB5: case 0xB6: return "u";
    case 0xC2: case 0xCB: case 0xD1: case 0xD2: return "w";
    case 0xC1: case 0xCA: case 0xCF: case 0xD0: return "v";
    case 0xC5: case 0xCE: case 0xD7: case 0xD8: return "n";
    case 0xB0: return "ha";
    case 0xB1: case 0xB2: return "a";
    case 0xDB: case 0xFE: return "0";
    case 0xF8: return "f";
    case 0xF1: return "g";
    case 0xF9: case 0xFA: case 0x07: return "~";
    case 0xF3: return "y";
    case 0xF2: return "z";
    case 0xE3: return "{";
    case 0x9C: return "}";
    case 0x04: return "`";
    case 0x18: case 0x1E: return "-";
    case 0x19: case 0x1F: return ".";
    case 0x1A: case 0x10: return "+";
    case 0x1B: case 0x11: return ",";
    default: return "";
    }
}

bool names_utf8(const char* codeset)
{
    return std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0;
}

bool names_ascii(const char* codeset)
{
    return std::strcmp(codeset, "ANSI_X3.4-1968") == 0 || std::strcmp(codeset, "ASCII") == 0 ||
           std::strcmp(codeset, "US-ASCII") == 0;
}

}  // namespace

// Stricter than locale_charset(): an ASCII locale gives false here, though its Charset has utf8
// set.
bool locale_is_utf8()
{
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr && names_utf8(codeset);
}

Charset locale_charset()
{
    Charset charset;
    const char* codeset = nl_langinfo(CODESET);
    if (codeset == nullptr || names_utf8(codeset) || names_ascii(codeset)) return charset;
    charset.utf8 = false;
    // A multibyte set other than UTF-8: only ASCII is sure to come out right.
    if (MB_CUR_MAX != 1) return charset;
    // Each byte is decoded alone from a fresh state, so one failure can't affect the next. In ISO
    // 8859-1 byte 0xE9 gives U+00E9, stored at index 0x69; bytes that fail keep 0.
    for (int b = 0x80; b < 0x100; ++b) {
        const char byte = char(b);
        wchar_t ch = 0;
        std::mbstate_t state{};
        // C1 controls (ISO 8859's 0x80..0x9F) are no characters to show.
        if (std::mbrtowc(&ch, &byte, 1, &state) == 1 && ch >= 0xA0) charset.high_half[size_t(b - 0x80)] = char32_t(ch);
    }
    return charset;
}

void Glyphs::setup(const Charset& charset, std::string_view acs_chars, std::function<int(char32_t)> width)
{
    utf8_ = charset.utf8;
    high_half_ = charset.high_half;
    width_ = std::move(width);
    uses_acs_ = false;
    char acs[128] = {};
    // A code left without its partner at the end is ignored, and codes from 128 up are skipped
    // because they would index past acs.
    for (size_t i = 0; i + 1 < acs_chars.size(); i += 2)
        if (uint8_t(acs_chars[i]) < 128) acs[uint8_t(acs_chars[i])] = acs_chars[i + 1];
    for (int b = 0; b < 256; ++b) {
        Glyph& glyph = bytes_[b];
        glyph = {};
        const char32_t ch = dos::cp437_to_unicode(uint8_t(b));
        if (utf8_) {
            dos::append_utf8(glyph.text, ch);
            continue;
        }
        if (const uint8_t in_set = byte_in_set(ch)) {
            glyph.text = char(in_set);
            continue;
        }
        // Stops at the first code the terminal maps, since text is then no longer empty.
        for (const char* code = acs_codes(uint8_t(b)); *code && glyph.text.empty(); ++code)
            if (acs[uint8_t(*code)] != 0) glyph = {std::string(1, acs[uint8_t(*code)]), true};
        if (glyph.acs) uses_acs_ = true;
        else glyph.text = nearest_ascii(uint8_t(b));
    }
}

uint8_t Glyphs::byte_in_set(char32_t ch) const
{
    if (ch >= 0x20 && ch < 0x7F) return uint8_t(ch);
    // Also keeps 0 from matching the unused entries of high_half_, which are 0 themselves.
    if (ch < 0xA0) return 0;
    for (size_t i = 0; i < high_half_.size(); ++i)
        if (high_half_[i] == ch) return uint8_t(0x80 + i);
    return 0;
}

void Glyphs::append_char(std::string& out, char32_t ch, int columns) const
{
    const bool valid = ch != 0 && ch <= 0x10FFFF && !(ch >= 0xD800 && ch <= 0xDFFF);
    // The width must equal the cells given, or the rest of the row would shift. Without a width
    // function even ASCII falls through to '?' here.
    if (valid && utf8_ && width_ && width_(ch) == columns) {
        dos::append_utf8(out, ch);
        return;
    }
    if (valid && !utf8_ && columns == 1) {
        if (const uint8_t in_set = byte_in_set(ch)) {
            out += char(in_set);
            return;
        }
    }
    // A negative count is raised to 0, as it would otherwise become a huge size_t.
    out.append(size_t(std::max(columns, 0)), '?');
}

}  // namespace koz::ui::terminal_detail
