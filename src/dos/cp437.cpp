#include "dos/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

namespace koz::dos {

namespace {

// The screen glyph of every byte: blank for 0x00, the IBM glyphs for the
// control codes and 0x7F, ASCII as it is, then the upper half of the code page.
constexpr std::array<char32_t, 256> glyphs = [] {
    std::array<char32_t, 256> g{};
    constexpr char32_t low[32] = {
        0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
        0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
        0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
        0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    };
    constexpr char32_t high[128] = {
        0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
        0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
        0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
        0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
        0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
        0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
        0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
        0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
        0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
        0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
        0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
        0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
        0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
        0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
        0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
        0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
    };
    for (int i = 0; i < 32; ++i) g[size_t(i)] = low[i];
    for (int i = 32; i < 127; ++i) g[size_t(i)] = char32_t(i);
    g[0x7F] = 0x2302;
    for (int i = 0; i < 128; ++i) g[size_t(128 + i)] = high[i];
    return g;
}();

using Pair = std::pair<char32_t, unsigned char>;

// Glyphs above ASCII sorted by code point, for the way back.
const std::array<Pair, 160>& reverse_table()
{
    // Built on the first call and shared afterwards; the language makes that initialization
    // thread-safe.
    static const std::array<Pair, 160> table = [] {
        std::array<Pair, 160> t{};
        size_t n = 0;
        // Byte 0 is left out because its glyph is the blank, which ASCII 0x20 already stands for.
        // The 31 control codes, 0x7F and the 128 upper bytes fill the 160 entries exactly.
        for (int b = 1; b < 32; ++b) t[n++] = {glyphs[size_t(b)], static_cast<unsigned char>(b)};
        t[n++] = {glyphs[0x7F], 0x7F};
        for (int b = 128; b < 256; ++b) t[n++] = {glyphs[size_t(b)], static_cast<unsigned char>(b)};
        // The binary search in unicode_to_cp437 depends on this order.
        std::sort(t.begin(), t.begin() + long(n));
        return t;
    }();
    return table;
}

}  // namespace

// Encodes without checking: surrogates and values above 0x10FFFF have to be kept out by the
// caller, as utf32_to_utf8 does. For example, 0x2302 becomes E2 8C 82.
void append_utf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// Returns the length of the sequence at `i`, or 0 at the end of the string and for a malformed or
// cut-off sequence. `c` means something only when the result is not 0, since it may be partly
// filled before a refusal.
size_t decode_utf8(std::string_view s, size_t i, char32_t& c)
{
    if (i >= s.size()) return 0;
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    size_t len;
    char32_t min;
    if (b0 < 0x80) {
        c = b0;
        return 1;
    } else if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2, c = b0 & 0x1F, min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3, c = b0 & 0x0F, min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4, c = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) return 0;
        c = (c << 6) | (b & 0x3F);
    }
    // `min` refuses overlong forms: E0 80 80 decodes to 0, below 0x800. The upper limit is still
    // needed after the lead byte check, as F4 90 80 80 would give 0x110000.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return len;
}

char32_t cp437_to_unicode(unsigned char byte) { return glyphs[byte]; }

// Returns -1 when the code page lacks the character. Values below 0x80 map to themselves, so both
// U+0001 and the glyph 0x263A give byte 1.
int unicode_to_cp437(char32_t ch)
{
    if (ch < 0x80) return int(ch);
    const auto& table = reverse_table();
    // The comparison looks at code points only, so the 0 in the searched pair plays no part.
    auto it = std::lower_bound(table.begin(), table.end(), Pair{ch, 0},
                               [](const Pair& a, const Pair& b) { return a.first < b.first; });
    if (it != table.end() && it->first == ch) return it->second;
    return -1;
}

std::string utf8_to_cp437(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        unsigned char b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            out += char(b);
            ++i;
            continue;
        }
        char32_t c;
        size_t len = decode_utf8(utf8, i, c);
        if (len == 0) {
            out += '?';  // a byte that is no UTF-8: one '?' per byte
            ++i;
            continue;
        }
        int cp = unicode_to_cp437(c);
        out += cp < 0 ? '?' : char(cp);
        i += len;
    }
    return out;
}

// Gives the offset in `utf8` where the first `characters` bytes of utf8_to_cp437's result end, or
// the whole length if there are fewer. For C3 A9 61 and one character it is 2, so a cut there
// never splits a sequence.
size_t utf8_bytes_of_cp437_prefix(std::string_view utf8, size_t characters)
{
    size_t i = 0;
    for (size_t n = 0; n < characters && i < utf8.size(); ++n) {
        if (static_cast<unsigned char>(utf8[i]) < 0x80) {
            ++i;
            continue;
        }
        char32_t c;
        const size_t len = decode_utf8(utf8, i, c);
        i += len == 0 ? 1 : len;  // as utf8_to_cp437: one '?' per byte that is no UTF-8
    }
    return i;
}

// Control codes stay control codes here, so line breaks survive; utf8_to_cp437 turns the result
// back into the same bytes.
std::string cp437_to_utf8(std::string_view cp437)
{
    std::string out;
    out.reserve(cp437.size() + cp437.size() / 2);
    for (char ch : cp437) {
        unsigned char b = static_cast<unsigned char>(ch);
        if (b < 0x80) {
            out += ch;  // ASCII and the control codes as they are
        } else {
            append_utf8(out, glyphs[b]);
        }
    }
    return out;
}

// Control codes become visible glyphs instead: 0x0A gives 0x25D9, and a zero byte gives a blank.
std::string cp437_to_utf8_glyphs(std::string_view cp437)
{
    std::string out;
    out.reserve(cp437.size() * 2);
    for (char ch : cp437) append_utf8(out, glyphs[static_cast<unsigned char>(ch)]);
    return out;
}

// For each position in utf8_to_cp437's result, holds the character that became '?' for want of a
// code page byte, and 0 elsewhere, also for malformed bytes. "a", U+4E00, "b" gives 0, 0x4E00, 0.
// The result is empty when no character was lost that way.
std::u32string stand_in_glyphs(std::string_view utf8)
{
    std::u32string out;
    size_t i = 0, n = 0;  // n: bytes of the rendering so far
    while (i < utf8.size()) {
        if (static_cast<unsigned char>(utf8[i]) < 0x80) {
            ++i, ++n;
            continue;
        }
        char32_t c;
        const size_t len = decode_utf8(utf8, i, c);
        if (len != 0 && unicode_to_cp437(c) < 0) {
            // Fills the positions since the last stored character with 0, so that `c` lands at
            // index n; `out` is never longer than n here, so nothing is cut off.
            out.resize(n, 0);
            out += c;
        }
        i += len == 0 ? 1 : len;
        ++n;
    }
    if (!out.empty()) out.resize(n, 0);
    return out;
}

std::string utf32_to_utf8(std::u32string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) append_utf8(out, c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) ? char32_t(0xFFFD) : c);
    return out;
}

}  // namespace koz::dos
