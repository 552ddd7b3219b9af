// Turns the bytes a terminal sends into key codes, mouse events and pastes: a
// pure, table-driven decoder fed bytes with the time they arrived.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "ui/backend.h"

namespace koz::ui {

// The wait for the rest of a sequence when ESCDELAY does not say: an Esc
// alone still acts at once to the eye, and the pieces of a key that an ssh
// link delivers apart with ordinary jitter still make one key.
inline constexpr int default_escape_wait_ms = 100;
// A bracketed paste whose end does not come within this is over.
inline constexpr int paste_wait_ms = 3000;

class KeyDecoder {
public:
    KeyDecoder();

    // Adds a sequence a terminal description defines (terminfo key strings)
    // for a key code. Built-in sequences of xterm, tmux, screen, rxvt and the
    // Linux console are always known; an added one of the same length wins.
    void add_sequence(std::string_view bytes, uint16_t code);

    // The terminal sends characters in an 8-bit set: the Unicode characters
    // of its bytes 0x80..0xFF (0: no character). Otherwise it sends UTF-8.
    void set_eight_bit_input(const std::array<char32_t, 128>& high_half);

    // Feeds bytes that arrived at now_ms.
    void feed(std::string_view bytes, uint64_t now_ms);
    // Takes the next complete event; a lone Esc (or an incomplete sequence)
    // is released once escape_wait_ms have passed since its last byte. A
    // bracketed paste is one event of Kind::paste with its text in UTF-8.
    // Returns Kind::none when nothing is complete yet.
    Event next(uint64_t now_ms);
    // True while bytes wait for the rest of a sequence or a paste.
    bool pending() const;
    // Milliseconds until next() may release what waits, or -1.
    int wait_hint_ms(uint64_t now_ms) const;

    // True when the built-in rules or an added sequence already read these
    // bytes as exactly one key or mouse event (terminfo strings that are
    // known need not be added, and must not change a known meaning).
    bool knows(std::string_view bytes) const;

    int escape_wait_ms = default_escape_wait_ms;

private:
    std::string buffer_;
    uint64_t last_byte_ms_ = 0;
    std::deque<Event> ready_;
    std::map<std::string, uint16_t, std::less<>> added_;
    size_t longest_added_ = 0;
    bool skipping_ = false;       // inside an overlong sequence: drop until its final byte
    uint16_t x10_button_ = 0;     // the button an X10 release refers to
    bool eight_bit_ = false;
    std::array<char32_t, 128> high_half_{};
    bool in_paste_ = false;       // between the start and the end of a bracketed paste
    std::string paste_;           // its text so far (UTF-8)

    void decode(bool flush_incomplete);
    // Takes the paste's bytes from pos on; returns the position after them.
    size_t take_paste(size_t pos, bool flush_incomplete);
    void add_paste_text(std::string_view bytes);
    void end_paste();
    int wait_ms() const { return in_paste_ ? paste_wait_ms : escape_wait_ms; }
};

}  // namespace koz::ui
