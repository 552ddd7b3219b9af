// Turns the bytes a terminal sends into key codes and mouse events: a pure,
// table-driven decoder fed bytes with the time they arrived.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "ui/backend.h"

namespace koz::ui {

class KeyDecoder {
public:
    KeyDecoder();

    // Adds a sequence a terminal description defines (terminfo key strings)
    // for a key code. Built-in sequences of xterm, tmux, screen, rxvt and the
    // Linux console are always known.
    void add_sequence(std::string_view bytes, uint16_t code);

    // Feeds bytes that arrived at now_ms.
    void feed(std::string_view bytes, uint64_t now_ms);
    // Takes the next complete event; a lone Esc (or an incomplete sequence)
    // is released once escape_wait_ms have passed since its last byte.
    // Returns Kind::none when nothing is complete yet.
    Event next(uint64_t now_ms);
    // True while bytes wait for the rest of a sequence.
    bool pending() const;
    // Milliseconds until next() may release a waiting Esc, or -1.
    int wait_hint_ms(uint64_t now_ms) const;

    // True when the built-in rules or an added sequence already read these
    // bytes as exactly one key or mouse event (terminfo strings that are
    // known need not be added, and must not change a known meaning).
    bool knows(std::string_view bytes) const;

    int escape_wait_ms = 40;

private:
    std::string buffer_;
    uint64_t last_byte_ms_ = 0;
    std::deque<Event> ready_;
    std::map<std::string, uint16_t, std::less<>> added_;
    size_t longest_added_ = 0;
    bool skipping_ = false;       // inside an overlong sequence: drop until its final byte
    uint16_t x10_button_ = 0;     // the button an X10 release refers to
    void decode(bool flush_incomplete);
};

}  // namespace koz::ui
