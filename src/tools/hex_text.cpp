// Table-driven: one look-up per byte or character, so the conversions keep
// up with the disk.
#include "tools/hex_text.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace koz {

namespace {

constexpr bool is_digit_char(unsigned c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// Asciify: what a byte becomes, both characters written always and the
// output moved on by its length, so no branch depends on the data.
struct Unit {
    char text[2];
    uint8_t length;
};
constexpr std::array<Unit, 256> units = [] {
    std::array<Unit, 256> table{};
    for (unsigned b = 0; b < 256; ++b) {
        if (b >= 0x21 && b <= 0x7E && !is_digit_char(b))
            table[b] = {{char(b), 0}, 1};
        else
            table[b] = {{hex_digits[b >> 4], hex_digits[b & 0x0F]}, 2};
    }
    return table;
}();

// Binify: what a character does as the first of a pair (its digit's part,
// or -1 when it starts none), as the second (its digit value, 16 for any
// other character), and alone (1 when it is written as itself: printable
// and no digit; the rest are skipped).
struct CharRoles {
    std::array<int, 256> first{};
    std::array<int, 256> second{};
    std::array<uint8_t, 256> alone{};
};
constexpr CharRoles roles = [] {
    CharRoles table;
    for (unsigned c = 0; c < 256; ++c) {
        table.first[c] = -1;
        table.second[c] = 16;
        table.alone[c] = c >= 0x21 && c <= 0x7E && !is_digit_char(c);
    }
    for (int v = 0; v < 16; ++v) {
        const uint8_t digit = uint8_t(hex_digits[v]);
        table.first[digit] = v * 16;
        table.second[digit] = v;
    }
    return table;
}();

}  // namespace

size_t HexEncoder::encode(const uint8_t* in, size_t n, char* out)
{
    char* o = out;
    int line = line_length_;
    size_t i = 0;
    while (i < n) {
        // Bytes that cannot take the line past its limit, then the one that may.
        const size_t end = std::min(n, i + size_t(hex_line_limit - line) / 2);
        for (; i < end; ++i) {
            const Unit& u = units[in[i]];
            std::memcpy(o, u.text, 2);
            o += u.length;
            line += u.length;
        }
        if (i == n) break;
        const Unit& u = units[in[i++]];
        std::memcpy(o, u.text, 2);
        o += u.length;
        line += u.length;
        if (line > hex_line_limit) {
            std::memcpy(o, "\r\n", 2);
            o += 2;
            line = 0;
        }
    }
    line_length_ = line;
    return size_t(o - out);
}

size_t HexDecoder::decode(const uint8_t* in, size_t n, uint8_t* out)
{
    uint8_t* o = out;
    int pending = pending_;
    uint64_t errors = 0;
    for (size_t i = 0; i < n; ++i) {
        const uint8_t c = in[i];
        // Without branches on the text (they would go wrong every few
        // characters): a pair ends here when one is open (mask -1), else
        // this character may start one or stand for itself.
        const int mask = ~(pending >> 31);
        const int sum = pending + roles.second[c];
        errors += unsigned((sum & mask) >> 8);  // only 240 + 16 passes 255
        *o = uint8_t(c ^ ((c ^ sum) & mask));
        o += (mask & 1) | roles.alone[c];
        pending = roles.first[c] | mask;
    }
    pending_ = pending;
    input_errors_ += errors;
    return size_t(o - out);
}

size_t HexDecoder::finish(uint8_t* out)
{
    if (pending_ < 0) return 0;
    const int sum = pending_ + 16;
    input_errors_ += sum > 255;
    out[0] = uint8_t(sum);
    pending_ = -1;
    return 1;
}

uint64_t HexDecoder::take_input_errors()
{
    const uint64_t errors = input_errors_;
    input_errors_ = 0;
    return errors;
}

}  // namespace koz
