// The hex text of Asciify and Binify: what each byte becomes, where the line
// ends go, and how text is read back, also when it is damaged.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tools/hex_text.h"

namespace koz {
namespace {

// Checks the hex text in memory, without files, by feeding HexEncoder and HexDecoder either whole
// strings or pieces of a chosen size. One encoder or decoder object serves all pieces of a text,
// because the length of the current line and a half-read pair must carry over from call to call.
// The helpers collect the output into strings, and the tests compare these with hand-made tables
// or with the result of a single call. Decoding needs a closing finish() for a digit left without
// its partner.
std::string encode_in_pieces(const std::string& bytes, size_t piece)
{
    HexEncoder encoder;
    std::string text;
    for (size_t at = 0; at < bytes.size(); at += piece) {
        const size_t n = std::min(piece, bytes.size() - at);
        // max_text(n) gives the room for the worst case; the buffer is then cut to the count that
        // encode returns.
        std::string out(HexEncoder::max_text(n), '\0');
        out.resize(encoder.encode(reinterpret_cast<const uint8_t*>(bytes.data() + at), n, out.data()));
        text += out;
    }
    return text;
}

// A piece longer than the input makes it a single call; empty input makes no call and gives empty
// text.
std::string encode(const std::string& bytes) { return encode_in_pieces(bytes, bytes.size() + 1); }

struct Decoded {
    std::string bytes;
    uint64_t input_errors = 0;
};

// Decodes with one decoder, so a pair may be split between two pieces.
Decoded decode_in_pieces(const std::string& text, size_t piece)
{
    HexDecoder decoder;
    Decoded d;
    for (size_t at = 0; at < text.size(); at += piece) {
        const size_t n = std::min(piece, text.size() - at);
        // As many bytes as characters is enough room, since a character yields at most one byte.
        std::string out(n, '\0');
        out.resize(decoder.decode(reinterpret_cast<const uint8_t*>(text.data() + at), n,
                                  reinterpret_cast<uint8_t*>(out.data())));
        d.bytes += out;
    }
    uint8_t last = 0;
    if (decoder.finish(&last)) d.bytes += char(last);
    // Taken after finish(), which can add an error of its own: the text F is completed there as
    // 240 + 16.
    d.input_errors = decoder.take_input_errors();
    return d;
}

Decoded decode(const std::string& text) { return decode_in_pieces(text, text.size() + 1); }

std::string zeros(size_t n) { return std::string(n, '\0'); }

// Digits 0-9 and A-F must be written as pairs although they are printable, or the decoder would
// take them for halves of a pair. Lower-case a to f stay as they are, because the format's digits
// are upper case.
TEST(hex_text, bytes_become_themselves_or_two_upper_case_digits)
{
    struct Case {
        std::string bytes;
        std::string text;
    } cases[] = {
        {"", ""},
        {"AZ", "41Z"},
        {" ", "20"},
        {"az!~", "az!~"},
        {"0123456789ABCDEF", "30313233343536373839414243444546"},
        {"G\x7F\xFF\t\r\n", "G7FFF090D0A"},
        {zeros(35), std::string(70, '0')},
        {zeros(36), std::string(72, '0') + "\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(encode(c.bytes), c.text) << c.text;
}

TEST(hex_text, every_byte_value_is_a_literal_exactly_when_printable_and_no_digit)
{
    for (int b = 0; b < 256; ++b) {
        const std::string text = encode(std::string(1, char(b)));
        const bool printable = b >= 0x21 && b <= 0x7E;
        const bool digit = (b >= '0' && b <= '9') || (b >= 'A' && b <= 'F');
        if (printable && !digit) {
            EXPECT_EQ(text, std::string(1, char(b))) << b;
        } else {
            EXPECT_EQ(text, (std::string{hex_digits[b >> 4], hex_digits[b & 15]})) << b;
        }
        // Reading the text back shows that the two forms cannot be confused for any byte value.
        EXPECT_EQ(decode(text).bytes, std::string(1, char(b))) << b;
    }
}

// The length is tested after a whole byte has been written, so a pair is not split by a line end
// and a line can reach 72: 70 characters plus a pair.
TEST(hex_text, a_line_ends_once_it_holds_more_than_70_characters)
{
    const std::string x70(70, 'x');
    struct Case {
        std::string bytes;
        std::string text;
    } cases[] = {
        {x70, x70},                                    // 70: no line end
        {x70 + "y", x70 + "y\r\n"},                    // 71 after a literal
        {std::string(69, 'x') + " ", std::string(69, 'x') + "20\r\n"},  // 71 after a pair
        {x70 + " ", x70 + "20\r\n"},                   // 72 after a pair
        {x70 + "yz", x70 + "y\r\nz"},                  // the next line starts empty
    };
    for (const Case& c : cases) EXPECT_EQ(encode(c.bytes), c.text) << c.bytes.size();
}

TEST(hex_text, text_made_in_pieces_is_the_text_made_at_once)
{
    std::string bytes;
    for (int i = 0; i < 5000; ++i) bytes += char((i * 7919) >> 3);
    const std::string whole = encode(bytes);
    for (size_t piece : {1, 2, 35, 71, 4096}) EXPECT_EQ(encode_in_pieces(bytes, piece), whole) << piece;
    // Pieces of one character cut through each pair and each line end, the hardest case for the
    // state kept between calls.
    for (size_t piece : {1, 3, 71, 4096}) EXPECT_EQ(decode_in_pieces(whole, piece).bytes, bytes) << piece;
    // Every line but the last holds 71 or 72 characters.
    size_t start = 0;
    for (size_t end; (end = whole.find("\r\n", start)) != std::string::npos; start = end + 2)
        EXPECT_TRUE(end - start == 71 || end - start == 72) << start;
    // The last line may end without a line end, so it can be shorter than 71, or empty.
    EXPECT_LE(whole.size() - start, 72u);
}

// The first character of a pair must be a digit 0-9 or A-F; whatever follows is taken as the
// second and counts as 16 if it is no such digit. So 1a is 1 * 16 + 16 = 32, a space. In 4, CR,
// LF, 1 the CR completes the pair to 80, the letter P, the LF is skipped, and the 1 ends as 32.
// The literal before 41 is split in two because a hex escape would otherwise swallow those digits.
TEST(hex_text, damaged_text_decodes_as_the_dos_program_read_it)
{
    struct Case {
        std::string text;
        std::string bytes;
        uint64_t input_errors;
    } cases[] = {
        {"1a", " ", 0},                  // a lower-case digit counts as 16: 0x20, not 0x1A
        {"4\r\n1", "P ", 0},             // a line end inside a pair is its second character
        {"1", " ", 0},                   // the end of the text counts as 16
        {"FZ", std::string(1, '\0'), 1}, // 240 + 16 exceeds 255: its low 8 bits
        {"F", std::string(1, '\0'), 1},
        {"FF", "\xFF", 0},
        {" \t\r\n\x7F\xFF" "41", "A", 0},  // blanks and bytes from 0x7F are skipped
        {"hello, world", "hello,world", 0},
        {"F!F?", std::string("\x00\x00", 2), 2},
    };
    for (const Case& c : cases) {
        const Decoded d = decode(c.text);
        EXPECT_EQ(d.bytes, c.bytes) << c.text;
        EXPECT_EQ(d.input_errors, c.input_errors) << c.text;
    }
}

}  // namespace
}  // namespace koz
