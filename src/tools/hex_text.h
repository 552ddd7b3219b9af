// The hex text of Asciify and Binify: printable characters stand for
// themselves, every other byte (and every byte that is itself one of the
// sixteen digits) is two upper-case hexadecimal digits, and a CR LF follows
// as soon as a line holds more than 70 characters. No header, no trailer, no
// line end of its own at the end.
#pragma once

#include <cstddef>
#include <cstdint>

namespace koz {

// The digit string of the pairs.
inline constexpr char hex_digits[] = "0123456789ABCDEF";
// A line end is written once a line holds more than this many characters.
inline constexpr int hex_line_limit = 70;

// Asciify: bytes to hex text, in pieces of any size.
class HexEncoder {
public:
    // The most characters encode() writes for n bytes.
    static constexpr size_t max_text(size_t n) { return 2 * n + 2 * (2 * n / (hex_line_limit + 1) + 1); }

    // Writes the hex text of n bytes to out, which holds max_text(n)
    // characters; the line goes on from the last call. Returns the number of
    // characters written.
    size_t encode(const uint8_t* in, size_t n, char* out);

private:
    int line_length_ = 0;
};

// Binify: hex text back to bytes, in pieces of any size. A character up to
// 0x20 or from 0x7F is skipped; a digit starts a pair whose second character
// is whatever comes next (one that is no digit, the end of the text
// included, counts as 16); any other character is itself.
class HexDecoder {
public:
    // Writes the bytes of n characters to out, which holds n bytes; a pair
    // may go on into the next call. Returns the number of bytes written.
    size_t decode(const uint8_t* in, size_t n, uint8_t* out);
    // The end of the text: a pair still open ends with it. out holds one
    // byte. Returns the number of bytes written (0 or 1).
    size_t finish(uint8_t* out);
    // Pairs whose sum exceeded 255 (written as its low 8 bits) since the
    // last call: the Input errors.
    uint64_t take_input_errors();

private:
    int pending_ = -1;  // the first digit's part (value x 16) of an open pair
    uint64_t input_errors_ = 0;
};

}  // namespace koz
