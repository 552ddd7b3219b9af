// The grammar of ECMA-48 decides where a sequence ends; the tables of
// key_sequences.cpp decide what it means, so an unknown or malformed
// sequence is dropped whole instead of leaking as loose keys.
#include "ui/key_grammar.h"

#include <algorithm>
#include <vector>

#include "dos/cp437.h"
#include "ui/keys.h"

namespace koz::ui::key_sequences {
namespace {

constexpr long bracketed_paste_start = 200;

bool parameter_byte(unsigned char c) { return c >= 0x30 && c <= 0x3F; }
bool intermediate_byte(unsigned char c) { return c >= 0x20 && c <= 0x2F; }
bool final_byte(unsigned char c) { return c >= 0x40 && c <= 0x7E; }
// A control a terminal may let slip into a sequence (ESC is not one: it
// starts a sequence of its own).
bool control_byte(unsigned char c) { return (c < 0x20 && c != 0x1B) || c == 0x7F; }

Parse control_at(size_t index)
{
    Parse p{true, index, {}};
    p.control_inside = true;
    return p;
}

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

// The meaning of a well-formed CSI sequence without private marker or
// intermediate bytes: its parameters and final byte.
Parse csi_key(size_t length, const std::vector<long>& p, unsigned char final)
{
    if (final == '~' || final == '^' || final == '$' || final == '@') {
        long number = param(p, 0, 0);
        if (final == '~' && number == bracketed_paste_start && p.size() == 1) {
            Parse start{true, length, {}};
            start.event.kind = Event::Kind::paste;
            return start;
        }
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

// s starts with ESC '['. Parameter and intermediate bytes are taken in any
// order up to the final byte (ECMA-48 wants the parameters first: a sequence
// that mixes them is read to its end and dropped).
Parse parse_csi(std::string_view s, const ParseContext& context)
{
    if (s.size() < 3) return context.flush ? key_of(2, alt_of_char('[')) : incomplete();
    unsigned char first = s[2];
    if (first == '[') {  // Linux console F1..F5: ESC [ [ A..E
        if (s.size() < 4) return context.flush ? key_of(s.size(), 0) : incomplete();
        unsigned char c = s[3];
        if (c >= 'A' && c <= 'E') return key_of(4, key::f(c - 'A' + 1));
        return key_of(c >= 0x20 && c < 0x7F ? 4 : 3, 0);
    }
    if (first == 'M') {  // X10 mouse: ESC [ M b x y, each byte + 32
        if (s.size() < 6) return context.flush ? key_of(s.size(), 0) : incomplete();
        return mouse_of(6, uint8_t(s[3]) - 32, uint8_t(s[4]) - 32, uint8_t(s[5]) - 32, true, *context.x10_button,
                        true);
    }
    const char marker = first == '<' || first == '=' || first == '>' || first == '?' ? char(first) : 0;
    size_t i = marker ? 3 : 2;
    const size_t params_begin = i;
    size_t params_end = std::string_view::npos;  // where the first intermediate byte stands
    bool misordered = false;
    for (; i < s.size(); ++i) {
        const unsigned char c = s[i];
        if (parameter_byte(c)) {
            misordered = misordered || params_end != std::string_view::npos;
            continue;
        }
        if (!intermediate_byte(c)) break;
        // rxvt ends its Shift-keys with '$' right after the number.
        if (c == '$' && marker == 0 && params_end == std::string_view::npos && !misordered) break;
        if (params_end == std::string_view::npos) params_end = i;
    }
    if (i >= s.size()) return context.flush ? key_of(s.size(), 0) : incomplete();
    const unsigned char final = s[i];
    if (control_byte(final)) return control_at(i);
    if (!final_byte(final) && final != '$') return key_of(i, 0);  // broken off by ESC or a byte above ASCII
    const size_t length = i + 1;
    if (params_end == std::string_view::npos) params_end = i;
    if (misordered) return key_of(length, 0);
    const std::vector<long> p = numbers_of(s.substr(params_begin, params_end - params_begin));
    if (marker == '<') {
        if (params_end != i || (final != 'M' && final != 'm')) return key_of(length, 0);
        return mouse_of(length, param(p, 0, 0), param(p, 1, 1), param(p, 2, 1), final == 'M', *context.x10_button,
                        false);
    }
    if (marker != 0 || params_end != i) return key_of(length, 0);  // replies and sequences of no key
    return csi_key(length, p, final);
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
        if (control_byte(final)) return control_at(i);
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

Parse character_key(size_t length, char32_t ch)
{
    int byte = dos::unicode_to_cp437(ch);
    if (byte <= 0) return key_of(length, 0);  // CP437 lacks it: dropped
    return key_of(length, key::of_char(uint8_t(byte)));
}

// A UTF-8 character: its CP437 byte, or nothing when CP437 lacks it. One
// whose rest never came (a read cut apart on a slow link) is a '?'.
Parse parse_utf8(std::string_view s, bool flush)
{
    unsigned char lead = s[0];
    size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (lead < 0xC2 || lead > 0xF4) return key_of(1, 0);  // stray continuation or impossible lead
    char32_t cp = lead & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        if (k >= s.size()) return flush ? key_of(s.size(), key::of_char('?')) : incomplete();
        unsigned char c = s[k];
        if ((c & 0xC0) != 0x80) return key_of(k, 0);
        cp = (cp << 6) | (c & 0x3F);
    }
    static constexpr char32_t smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < smallest[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return key_of(n, 0);
    return character_key(n, cp);
}

}  // namespace

Parse parse(std::string_view s, const ParseContext& context)
{
    unsigned char b = s[0];
    if (b >= 0x80) {
        if (context.eight_bit) return character_key(1, (*context.eight_bit)[b - 0x80]);
        return parse_utf8(s, context.flush);
    }
    if (b != 0x1B) return key_of(1, b < 0x20 || b == 0x7F ? control_code(b) : key::of_char(b));
    if (s.size() < 2) return context.flush ? key_of(1, key::esc) : incomplete();
    unsigned char c = s[1];
    if (c == '[') return parse_csi(s, context);
    if (c == 'O') return parse_ss3(s, context.flush);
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

}  // namespace koz::ui::key_sequences
