// Terminal bytes to BIOS key codes. The grammar of ECMA-48 (CSI and SS3
// sequences) decides where a sequence ends; tables decide what it means, so
// an unknown sequence is dropped whole instead of leaking as loose keys.
#include "ui/key_decoder.h"

#include <algorithm>
#include <vector>

#include "dos/cp437.h"
#include "ui/key_sequences.h"
#include "ui/keys.h"

namespace koz::ui {
namespace {

using namespace key_sequences;

// A sequence longer than this is garbage: its bytes are dropped up to its end.
constexpr size_t longest_sequence = 64;

// Numbers of a CSI parameter string; sub-parameters after ':' are ignored,
// an empty parameter is 0, huge ones are capped.
std::vector<long> numbers_of(std::string_view params)
{
    std::vector<long> out(1, 0);
    bool in_sub = false;
    for (char c : params) {
        if (c == ';') {
            out.push_back(0);
            in_sub = false;
        } else if (c == ':') {
            in_sub = true;
        } else if (c >= '0' && c <= '9' && !in_sub) {
            out.back() = std::min(out.back() * 10 + (c - '0'), 99999999L);
        }
    }
    return out;
}

long param(const std::vector<long>& v, size_t i, long fallback)
{
    return i < v.size() ? v[i] : fallback;
}

// s starts with ESC '['.
Parse parse_csi(std::string_view s, bool flush, uint16_t& x10_button)
{
    if (s.size() < 3) return flush ? key_of(2, alt_of_char('[')) : incomplete();
    unsigned char first = s[2];
    if (first == '[') {  // Linux console F1..F5: ESC [ [ A..E
        if (s.size() < 4) return flush ? key_of(s.size(), 0) : incomplete();
        unsigned char c = s[3];
        if (c >= 'A' && c <= 'E') return key_of(4, key::f(c - 'A' + 1));
        return key_of(c >= 0x20 && c < 0x7F ? 4 : 3, 0);
    }
    if (first == 'M') {  // X10 mouse: ESC [ M b x y, each byte + 32
        if (s.size() < 6) return flush ? key_of(s.size(), 0) : incomplete();
        return mouse_of(6, uint8_t(s[3]) - 32, uint8_t(s[4]) - 32, uint8_t(s[5]) - 32, true, x10_button, true);
    }
    size_t i = 2;
    char marker = 0;
    if (first == '<' || first == '=' || first == '>' || first == '?') marker = char(first), ++i;
    size_t params_begin = i;
    while (i < s.size() && uint8_t(s[i]) >= 0x30 && uint8_t(s[i]) <= 0x3F) ++i;
    size_t params_end = i;
    // rxvt ends Shift-keys with '$', elsewhere an intermediate byte (of
    // replies, which carry a private marker).
    bool dollar_ends = marker == 0;
    while (i < s.size() && uint8_t(s[i]) >= 0x20 && uint8_t(s[i]) <= 0x2F && !(s[i] == '$' && dollar_ends)) ++i;
    if (i >= s.size()) return flush ? key_of(s.size(), 0) : incomplete();
    unsigned char final = s[i];
    if (!(final >= 0x40 && final <= 0x7E) && final != '$') return key_of(i, 0);  // broken off: drop what came
    size_t length = i + 1;
    std::vector<long> p = numbers_of(s.substr(params_begin, params_end - params_begin));
    bool intermediates = i != params_end;

    if (marker == '<') {
        if (final != 'M' && final != 'm') return key_of(length, 0);
        return mouse_of(length, param(p, 0, 0), param(p, 1, 1), param(p, 2, 1), final == 'M', x10_button, false);
    }
    if (marker != 0 || intermediates) return key_of(length, 0);

    if (final == '~' || final == '^' || final == '$' || final == '@') {
        long number = param(p, 0, 0);
        Mods m = mods_of(param(p, 1, 1));
        if (final == '^') m.ctrl = true;
        if (final == '$') m.shift = true;
        if (final == '@') m.ctrl = m.shift = true;
        if (number == 27 && p.size() >= 3) return key_of(length, other_key(p[2], mods_of(p[1])));
        TildeKey k;
        if (!tilde_key(number, k)) return key_of(length, 0);
        if (k.fkey != 0) {
            if (k.shifted) m.shift = true;
            return key_of(length, fkey_code(k.fkey, m));
        }
        return key_of(length, nav_code(k.nav, m));
    }
    if (final == 'u') return key_of(length, other_key(param(p, 0, 0), mods_of(param(p, 1, 1))));
    if (final == 'Z') return key_of(length, key::shift_tab);
    if (final >= 'a' && final <= 'd') {  // rxvt Shift-arrows
        static constexpr uint16_t arrows[4] = {key::up, key::down, key::right, key::left};
        return key_of(length, arrows[final - 'a']);
    }
    NavKey nav;
    if (!nav_of_final(final, nav)) return key_of(length, 0);
    Mods m = mods_of(param(p, 1, 1));
    if (final >= 'P' && final <= 'S') return key_of(length, fkey_code(final - 'P' + 1, m));
    return key_of(length, nav_code(nav, m));
}

// s starts with ESC 'O' (SS3: application cursor and keypad keys).
Parse parse_ss3(std::string_view s, bool flush)
{
    size_t i = 2;
    while (i < s.size() && ((s[i] >= '0' && s[i] <= '9') || s[i] == ';')) ++i;
    if (i >= s.size()) {
        if (!flush) return incomplete();
        return key_of(s.size(), s.size() == 2 ? key::alt_letter('o') : 0);
    }
    unsigned char final = s[i];
    if (!(final >= 0x20 && final <= 0x7E)) {
        if (i == 2) return key_of(2, key::alt_letter('o'));  // Alt-O, then something else
        return key_of(i, 0);
    }
    size_t length = i + 1;
    std::vector<long> p = numbers_of(s.substr(2, i - 2));
    Mods m = mods_of(p.back());
    NavKey nav;
    if (final >= 'P' && final <= 'S') return key_of(length, fkey_code(final - 'P' + 1, m));
    if (nav_of_final(final, nav)) return key_of(length, nav_code(nav, m));
    switch (final) {
    // The keypad in application mode; its digit keys as with Num Lock off.
    case 'M': return key_of(length, key::keypad_enter);
    case 'j': return key_of(length, key::keypad_star);
    case 'k': return key_of(length, key::keypad_plus);
    case 'm': return key_of(length, key::keypad_minus);
    case 'o': return key_of(length, key::keypad_slash);
    case 'n': return key_of(length, key::del);
    case 'p': return key_of(length, key::ins);
    case 'q': return key_of(length, key::end);
    case 'r': return key_of(length, key::down);
    case 's': return key_of(length, key::pgdn);
    case 't': return key_of(length, key::left);
    case 'u': return key_of(length, key::keypad5);
    case 'v': return key_of(length, key::right);
    case 'w': return key_of(length, key::home);
    case 'x': return key_of(length, key::up);
    case 'y': return key_of(length, key::pgup);
    case 'X': return key_of(length, key::of_char('='));
    case 'l': return key_of(length, key::of_char(','));
    case 'I': return key_of(length, key::tab);
    case ' ': return key_of(length, key::space);
    // rxvt Ctrl-arrows
    case 'a': return key_of(length, key::ctrl_up);
    case 'b': return key_of(length, key::ctrl_down);
    case 'c': return key_of(length, key::ctrl_right);
    case 'd': return key_of(length, key::ctrl_left);
    default: return key_of(length, 0);
    }
}

// A UTF-8 character: its CP437 byte, or nothing when CP437 lacks it.
Parse parse_utf8(std::string_view s, bool flush)
{
    unsigned char lead = s[0];
    size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (lead < 0xC2 || lead > 0xF4) return key_of(1, 0);  // stray continuation or impossible lead
    char32_t cp = lead & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        if (k >= s.size()) return flush ? key_of(s.size(), 0) : incomplete();
        unsigned char c = s[k];
        if ((c & 0xC0) != 0x80) return key_of(k, 0);
        cp = (cp << 6) | (c & 0x3F);
    }
    static constexpr char32_t smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < smallest[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return key_of(n, 0);
    int byte = dos::unicode_to_cp437(cp);
    if (byte <= 0) return key_of(n, 0);
    return key_of(n, key::of_char(uint8_t(byte)));
}

// The key at the front of s (never empty).
Parse parse(std::string_view s, bool flush, uint16_t& x10_button)
{
    unsigned char b = s[0];
    if (b >= 0x80) return parse_utf8(s, flush);
    if (b != 0x1B) return key_of(1, b < 0x20 || b == 0x7F ? control_code(b) : key::of_char(b));
    if (s.size() < 2) return flush ? key_of(1, key::esc) : incomplete();
    unsigned char c = s[1];
    if (c == '[') return parse_csi(s, flush, x10_button);
    if (c == 'O') return parse_ss3(s, flush);
    if (c == 0x1B) return key_of(1, key::esc);  // Esc typed twice: the second starts afresh
    if (c >= 0x80) return key_of(1, 0);           // Alt with a non-ASCII character: the character alone
    switch (c) {
    case 0x0D: return key_of(2, 0x1C00);
    case 0x08: case 0x7F: return key_of(2, 0x0E00);
    case 0x09: return key_of(2, 0xA500);
    default: break;
    }
    if (c < 0x20) return key_of(2, control_code(c));
    return key_of(2, alt_of_char(c));
}

}  // namespace

KeyDecoder::KeyDecoder() = default;

void KeyDecoder::add_sequence(std::string_view bytes, uint16_t code)
{
    if (bytes.empty() || bytes.size() > longest_sequence) return;
    added_[std::string(bytes)] = code;
    longest_added_ = std::max(longest_added_, bytes.size());
}

bool KeyDecoder::knows(std::string_view bytes) const
{
    if (bytes.empty()) return false;
    if (added_.find(bytes) != added_.end()) return true;
    uint16_t x10 = x10_button_;
    Parse p = parse(bytes, false, x10);
    return p.complete && p.length == bytes.size() && p.event.kind != Event::Kind::none;
}

void KeyDecoder::feed(std::string_view bytes, uint64_t now_ms)
{
    if (bytes.empty()) return;
    buffer_.append(bytes);
    last_byte_ms_ = now_ms;
    decode(false);
}

void KeyDecoder::decode(bool flush_incomplete)
{
    size_t pos = 0;
    while (pos < buffer_.size()) {
        std::string_view rest(buffer_.data() + pos, buffer_.size() - pos);
        unsigned char b = rest[0];
        if (skipping_) {
            if (b >= 0x20 && b <= 0x3F) {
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
        Parse p = parse(rest, flush_incomplete, x10_button_);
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
        if (p.event.kind != Event::Kind::none) ready_.push_back(p.event);
    }
    buffer_.erase(0, pos);
}

Event KeyDecoder::next(uint64_t now_ms)
{
    if (ready_.empty() && !buffer_.empty()) {
        decode(false);
        if (ready_.empty() && !buffer_.empty() && now_ms >= last_byte_ms_ + uint64_t(std::max(0, escape_wait_ms)))
            decode(true);
    }
    if (ready_.empty()) return {};
    Event e = ready_.front();
    ready_.pop_front();
    return e;
}

bool KeyDecoder::pending() const
{
    return !buffer_.empty();
}

int KeyDecoder::wait_hint_ms(uint64_t now_ms) const
{
    if (!ready_.empty()) return 0;
    if (buffer_.empty()) return -1;
    uint64_t wait = uint64_t(std::max(0, escape_wait_ms));
    uint64_t elapsed = now_ms >= last_byte_ms_ ? now_ms - last_byte_ms_ : 0;
    return elapsed >= wait ? 0 : int(wait - elapsed);
}

}  // namespace koz::ui
