// Where a key's bytes end and what they are: the grammar of ECMA-48 (CSI and
// SS3 sequences), UTF-8 or the 8-bit character set of the locale, and the ESC
// prefix of Alt keys. Internal to the key decoder.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "ui/key_sequences.h"

namespace koz::ui::key_sequences {

// The Unicode characters of the bytes 0x80..0xFF in an 8-bit character set
// (0 where a byte is no printable character of it).
using HighHalf = std::array<char32_t, 128>;

struct ParseContext {
    bool flush = false;              // no more bytes will come: read what is there
    uint16_t* x10_button = nullptr;  // the button an X10 release refers to
    const HighHalf* eight_bit = nullptr;  // the input's 8-bit set; null: UTF-8
};

// Reads the key at the front of s (never empty). A sequence that opens a
// bracketed paste comes back as an event of Kind::paste without text.
Parse parse(std::string_view s, const ParseContext& context);

}  // namespace koz::ui::key_sequences
