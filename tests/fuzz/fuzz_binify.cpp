// The hex text of Binify and Asciify, fed in pieces of every size: Binify of
// any text never crashes nor writes more than it may, and reads the same
// whatever the pieces; Asciify of any bytes makes lines of 71 or 72
// printable characters (the last no longer) that Binify reads back as those
// bytes exactly.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/hex_text.h"

namespace {

std::string decode(const uint8_t* data, size_t size, size_t piece)
{
    koz::HexDecoder decoder;
    std::string bytes;
    std::vector<uint8_t> out;
    for (size_t at = 0; at < size; at += piece) {
        const size_t n = std::min(piece, size - at);
        out.assign(n + 1, 0xAA);
        const size_t made = decoder.decode(data + at, n, out.data());
        if (made > n || out[n] != 0xAA) std::abort();
        bytes.append(reinterpret_cast<const char*>(out.data()), made);
    }
    uint8_t last[2] = {0, 0xAA};
    const size_t made = decoder.finish(last);
    if (made > 1 || last[1] != 0xAA) std::abort();
    bytes.append(reinterpret_cast<const char*>(last), made);
    return bytes;
}

std::string encode(const uint8_t* data, size_t size, size_t piece)
{
    koz::HexEncoder encoder;
    std::string text;
    std::vector<char> out;
    for (size_t at = 0; at < size; at += piece) {
        const size_t n = std::min(piece, size - at);
        const size_t room = koz::HexEncoder::max_text(n);
        out.assign(room + 1, '\x7F');
        const size_t made = encoder.encode(data + at, n, out.data());
        if (made > room || out[room] != '\x7F') std::abort();
        text.append(out.data(), made);
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    // The first byte chooses the pieces; the rest is text and bytes.
    const size_t piece = size_t(data[0]) % 97 + 1;
    ++data;
    --size;

    const std::string read = decode(data, size, piece);
    if (read != decode(data, size, size + 1)) std::abort();

    const std::string text = encode(data, size, piece);
    if (text != encode(data, size, size + 1)) std::abort();
    size_t line = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\r') {
            if (i + 1 >= text.size() || text[i + 1] != '\n' || (line != 71 && line != 72)) std::abort();
            ++i;
            line = 0;
            continue;
        }
        if (c < 0x21 || c > 0x7E) std::abort();
        ++line;
    }
    if (line > 72) std::abort();
    const std::string back = decode(reinterpret_cast<const uint8_t*>(text.data()), text.size(), piece);
    if (back != std::string(reinterpret_cast<const char*>(data), size)) std::abort();
    return 0;
}
