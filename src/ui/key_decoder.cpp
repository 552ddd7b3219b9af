// Terminal bytes to BIOS key codes, mouse events and pastes: the grammar
// (key_grammar.cpp) reads one key at a time; here the bytes wait for their
// rest, terminfo's sequences win, and a bracketed paste is gathered whole.
#include "ui/key_decoder.h"

#include <algorithm>

#include "dos/cp437.h"
#include "ui/key_grammar.h"
#include "ui/key_sequences.h"
#include "ui/keys.h"

namespace koz::ui {
namespace {

using namespace key_sequences;

// A sequence longer than this is garbage: its bytes are dropped up to its end.
constexpr size_t longest_sequence = 64;

constexpr std::string_view paste_end = "\033[201~";
// What a paste keeps: far more than any field takes.
constexpr size_t longest_paste = 64 * 1024;

// The length of the longest end of text that begins the paste's end marker.
size_t paste_end_prefix(std::string_view text)
{
    for (size_t n = std::min(text.size(), paste_end.size() - 1); n > 0; --n)
        if (paste_end.substr(0, n) == text.substr(text.size() - n)) return n;
    return 0;
}

}  // namespace

KeyDecoder::KeyDecoder() = default;

void KeyDecoder::add_sequence(std::string_view bytes, uint16_t code)
{
    if (bytes.empty() || bytes.size() > longest_sequence) return;
    added_[std::string(bytes)] = code;
    longest_added_ = std::max(longest_added_, bytes.size());
}

void KeyDecoder::set_eight_bit_input(const std::array<char32_t, 128>& high_half)
{
    eight_bit_ = true;
    high_half_ = high_half;
}

bool KeyDecoder::knows(std::string_view bytes) const
{
    if (bytes.empty()) return false;
    if (added_.find(bytes) != added_.end()) return true;
    uint16_t x10 = x10_button_;
    Parse p = parse(bytes, {false, &x10, eight_bit_ ? &high_half_ : nullptr});
    return p.complete && !p.control_inside && p.length == bytes.size() &&
           (p.event.kind == Event::Kind::key || p.event.kind == Event::Kind::mouse ||
            p.event.kind == Event::Kind::mouse_move);
}

void KeyDecoder::feed(std::string_view bytes, uint64_t now_ms)
{
    if (bytes.empty()) return;
    buffer_.append(bytes);
    last_byte_ms_ = now_ms;
    decode(false);
}

void KeyDecoder::add_paste_text(std::string_view bytes)
{
    if (!eight_bit_) {
        paste_.append(bytes.substr(0, longest_paste - std::min(paste_.size(), longest_paste)));
        return;
    }
    for (unsigned char b : bytes) {
        if (paste_.size() >= longest_paste) return;
        const char32_t ch = b < 0x80 ? char32_t(b) : high_half_[b - 0x80];
        if (ch != 0 || b == 0) dos::append_utf8(paste_, ch);
    }
}

void KeyDecoder::end_paste()
{
    in_paste_ = false;
    if (!paste_.empty()) {
        Event e;
        e.kind = Event::Kind::paste;
        e.text = std::move(paste_);
        ready_.push_back(std::move(e));
    }
    paste_.clear();
}

size_t KeyDecoder::take_paste(size_t pos, bool flush_incomplete)
{
    const std::string_view rest(buffer_.data() + pos, buffer_.size() - pos);
    const size_t end = rest.find(paste_end);
    if (end != std::string_view::npos) {
        add_paste_text(rest.substr(0, end));
        end_paste();
        return pos + end + paste_end.size();
    }
    // A piece of the end marker may still be on its way.
    const size_t keep = flush_incomplete ? 0 : paste_end_prefix(rest);
    add_paste_text(rest.substr(0, rest.size() - keep));
    if (flush_incomplete) end_paste();
    return buffer_.size() - keep;
}

void KeyDecoder::decode(bool flush_incomplete)
{
    size_t pos = 0;
    while (pos < buffer_.size()) {
        if (in_paste_) {
            pos = take_paste(pos, flush_incomplete);
            if (in_paste_) break;
            continue;
        }
        std::string_view rest(buffer_.data() + pos, buffer_.size() - pos);
        unsigned char b = rest[0];
        if (skipping_) {
            if (b >= 0x20 && b <= 0x3F) {
                ++pos;
                continue;
            }
            if ((b < 0x20 && b != 0x1B) || b == 0x7F) {
                // Acted on; the overlong sequence goes on.
                ready_.push_back({Event::Kind::key, control_code(b), 0, 0});
                ++pos;
                continue;
            }
            skipping_ = false;
            if (b >= 0x40 && b <= 0x7E) {
                ++pos;
                continue;
            }
        }
        // A sequence the terminal description defines wins where it covers
        // at least what the grammar reads.
        size_t added_length = 0;
        uint16_t added_code = 0;
        for (size_t n = std::min(rest.size(), longest_added_); n > 0 && added_length == 0; --n) {
            auto it = added_.find(rest.substr(0, n));
            if (it != added_.end()) added_length = n, added_code = it->second;
        }
        if (!flush_incomplete && added_length == 0 && rest.size() < longest_added_) {
            auto it = added_.lower_bound(rest);
            if (it != added_.end() && it->first.compare(0, rest.size(), rest) == 0) break;  // more may come
        }
        Parse p = parse(rest, {flush_incomplete, &x10_button_, eight_bit_ ? &high_half_ : nullptr});
        if (p.control_inside) {
            // The control is a key now; the sequence is read on without it.
            const unsigned char control = rest[p.length];
            ready_.push_back({Event::Kind::key, control_code(control), 0, 0});
            buffer_.erase(pos + p.length, 1);
            continue;
        }
        if (!p.complete) {
            if (rest.size() <= longest_sequence) break;
            // No terminal sends this much without ending it: drop it and
            // whatever still belongs to it.
            skipping_ = true;
            pos += rest.size();
            break;
        }
        if (added_length != 0 && added_length >= p.length) {
            pos += added_length;
            if (added_code != 0) ready_.push_back({Event::Kind::key, added_code, 0, 0});
            continue;
        }
        pos += std::max<size_t>(p.length, 1);
        if (p.event.kind == Event::Kind::paste) in_paste_ = true;
        else if (p.event.kind != Event::Kind::none) ready_.push_back(p.event);
    }
    buffer_.erase(0, pos);
}

Event KeyDecoder::next(uint64_t now_ms)
{
    if (ready_.empty() && pending()) {
        decode(false);
        if (ready_.empty() && pending() && now_ms >= last_byte_ms_ + uint64_t(std::max(0, wait_ms()))) {
            decode(true);
            if (in_paste_) end_paste();  // its end never came
        }
    }
    if (ready_.empty()) return {};
    Event e = std::move(ready_.front());
    ready_.pop_front();
    return e;
}

bool KeyDecoder::pending() const
{
    return !buffer_.empty() || in_paste_;
}

int KeyDecoder::wait_hint_ms(uint64_t now_ms) const
{
    if (!ready_.empty()) return 0;
    if (!pending()) return -1;
    uint64_t wait = uint64_t(std::max(0, wait_ms()));
    uint64_t elapsed = now_ms >= last_byte_ms_ ? now_ms - last_byte_ms_ : 0;
    return elapsed >= wait ? 0 : int(wait - elapsed);
}

}  // namespace koz::ui
