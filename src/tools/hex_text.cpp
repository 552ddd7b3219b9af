// Table-driven: one look-up per byte or character, so the conversions keep
// up with the disk.
#include "tools/hex_text.h"

#include <array>

namespace koz {

namespace {

constexpr bool is_digit_char(unsigned c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// Asciify: a byte stands for itself when it is printable and no digit.
constexpr std::array<bool, 256> literal_bytes = [] {
    std::array<bool, 256> table{};
    for (unsigned b = 0x21; b <= 0x7E; ++b) table[b] = !is_digit_char(b);
    return table;
}();

// Binify: what a character is.
constexpr uint8_t skipped = 16;  // up to 0x20, from 0x7F: line ends, blanks, tabs
constexpr uint8_t literal = 17;  // printable, no digit: itself
constexpr std::array<uint8_t, 256> char_kinds = [] {
    std::array<uint8_t, 256> table{};
    for (unsigned c = 0; c < 256; ++c) table[c] = c <= 0x20 || c >= 0x7F ? skipped : literal;
    for (unsigned v = 0; v < 16; ++v) table[uint8_t(hex_digits[v])] = uint8_t(v);
    return table;
}();

// The second character of a pair: its digit value, 16 for anything else.
constexpr uint8_t second_value(uint8_t kind) { return kind < 16 ? kind : 16; }

}  // namespace

size_t HexEncoder::encode(const uint8_t* in, size_t n, char* out)
{
    char* o = out;
    int line = line_length_;
    for (size_t i = 0; i < n; ++i) {
        const uint8_t b = in[i];
        if (literal_bytes[b]) {
            *o++ = char(b);
            ++line;
        } else {
            o[0] = hex_digits[b >> 4];
            o[1] = hex_digits[b & 0x0F];
            o += 2;
            line += 2;
        }
        if (line > hex_line_limit) {
            o[0] = '\r';
            o[1] = '\n';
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
        const uint8_t kind = char_kinds[c];
        if (pending >= 0) {
            const int sum = pending + second_value(kind);
            errors += sum > 255;
            *o++ = uint8_t(sum);
            pending = -1;
        } else if (kind < 16) {
            pending = kind * 16;
        } else if (kind == literal) {
            *o++ = c;
        }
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
