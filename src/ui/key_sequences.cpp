#include "ui/key_sequences.h"

#include <algorithm>

#include "dos/cp437.h"
#include "ui/keys.h"

namespace koz::ui::key_sequences {

Parse incomplete()
{
    return {false, 0, {}};
}

Parse key_of(size_t length, uint16_t code)
{
    Parse p{true, length, {}};
    if (code != 0) {
        p.event.kind = Event::Kind::key;
        p.event.code = code;
    }
    return p;
}

// Cursor-block keys by the final byte of CSI / SS3 sequences.
bool nav_of_final(unsigned char final, NavKey& nav)
{
    switch (final) {
    case 'A': nav = {key::up, key::ctrl_up, 0x9800}; return true;
    case 'B': nav = {key::down, key::ctrl_down, 0xA000}; return true;
    case 'C': nav = {key::right, key::ctrl_right, 0x9D00}; return true;
    case 'D': nav = {key::left, key::ctrl_left, 0x9B00}; return true;
    case 'H': nav = {key::home, key::ctrl_home, 0x9700}; return true;
    case 'F': nav = {key::end, key::ctrl_end, 0x9F00}; return true;
    case 'E': case 'G': nav = {key::keypad5, 0x8F00, 0}; return true;
    case 'P': nav = {key::f(1), key::ctrl_f(1), key::alt_f(1)}; return true;
    case 'Q': nav = {key::f(2), key::ctrl_f(2), key::alt_f(2)}; return true;
    case 'R': nav = {key::f(3), key::ctrl_f(3), key::alt_f(3)}; return true;
    case 'S': nav = {key::f(4), key::ctrl_f(4), key::alt_f(4)}; return true;
    default: return false;
    }
}

// Numbers of xterm, tmux, screen, rxvt and the Linux console.
bool tilde_key(long number, TildeKey& k)
{
    switch (number) {
    case 1: case 7: k.nav = {key::home, key::ctrl_home, 0x9700}; return true;
    case 2: k.nav = {key::ins, 0x9200, 0xA200}; return true;
    case 3: k.nav = {key::del, 0x9300, 0xA300}; return true;
    case 4: case 8: k.nav = {key::end, key::ctrl_end, 0x9F00}; return true;
    case 5: k.nav = {key::pgup, key::ctrl_pgup, 0x9900}; return true;
    case 6: k.nav = {key::pgdn, key::ctrl_pgdn, 0xA100}; return true;
    case 11: case 12: case 13: case 14: case 15: k.fkey = int(number) - 10; return true;
    case 17: case 18: case 19: case 20: case 21: k.fkey = int(number) - 11; return true;
    case 23: case 24: k.fkey = int(number) - 12; return true;
    case 25: case 26: k.fkey = int(number) - 22; k.shifted = true; return true;
    case 28: case 29: k.fkey = int(number) - 23; k.shifted = true; return true;
    case 31: case 32: case 33: case 34: k.fkey = int(number) - 24; k.shifted = true; return true;
    default: return false;
    }
}

Mods mods_of(long param)
{
    Mods m;
    if (param < 2) return m;
    long bits = param - 1;
    m.shift = bits & 1;
    m.alt = (bits & 2) || (bits & 8);
    m.ctrl = bits & 4;
    return m;
}

// A keypad or cursor key with modifiers; DOS has no Shift codes for these,
// so Shift gives the plain key.
uint16_t nav_code(const NavKey& nav, Mods m)
{
    if (m.ctrl) return nav.ctrl;
    if (m.alt) return nav.alt;
    return nav.plain;
}

uint16_t fkey_code(int n, Mods m)
{
    if (m.ctrl) return key::ctrl_f(n);
    if (m.alt) return key::alt_f(n);
    if (m.shift) return key::shift_f(n);
    return key::f(n);
}

// Alt with a key of the main block: DOS gives the scan code with character 0
// (the number row has its own Alt codes 0x78..0x83).
uint16_t alt_of_char(unsigned char ch)
{
    if (ch == '+') return 0x8300;
    if (ch == '-') return 0x8200;
    if (ch == ' ') return key::space;
    uint8_t scan = key::scan_of(key::of_char(ch));
    if (scan == 0) return 0;
    if (scan >= 0x02 && scan <= 0x0D) return uint16_t((scan + 0x76) << 8);
    return uint16_t(scan << 8);
}

// A control byte typed on its own.
uint16_t control_code(unsigned char b)
{
    switch (b) {
    case 0x0D: return key::enter;
    case 0x0A: return key::ctrl_enter;
    case 0x09: return key::tab;
    case 0x08: case 0x7F: return key::backspace;
    case 0x00: return 0x0300;  // Ctrl-@ is Ctrl-2 on the keyboard
    case 0x1B: return key::esc;
    case 0x1C: return 0x2B1C;
    case 0x1D: return 0x1B1D;
    case 0x1E: return 0x071E;
    case 0x1F: return 0x0C1F;
    default: return key::ctrl_letter(char('a' + b - 1));
    }
}

// A key reported by number with modifiers (modifyOtherKeys "CSI 27;m;c~",
// tmux's and kitty's "CSI c;m u").
uint16_t other_key(long code, Mods m)
{
    switch (code) {
    case 13: return m.ctrl ? key::ctrl_enter : m.alt ? 0x1C00 : key::enter;
    case 9: return m.ctrl ? 0x9400 : m.alt ? 0xA500 : m.shift ? key::shift_tab : key::tab;
    case 27: return key::esc;
    case 8: case 127: return m.ctrl ? 0x0E7F : m.alt ? 0x0E00 : key::backspace;
    default: break;
    }
    if (code >= 'A' && code <= 'Z') code += 'a' - 'A', m.shift = true;
    if (code >= 'a' && code <= 'z') {
        if (m.ctrl) return key::ctrl_letter(char(code));
        if (m.alt) return key::alt_letter(char(code));
        return key::of_char(uint8_t(m.shift ? code - 'a' + 'A' : code));
    }
    if (code >= 0x20 && code < 0x7F) {
        if (m.alt) return alt_of_char(uint8_t(code));
        if (m.ctrl) {
            if (code == '2' || code == '@') return 0x0300;
            if (code == '6' || code == '^') return 0x071E;
            if (code == '-' || code == '_') return 0x0C1F;
            if (code == '[') return key::esc;
            if (code == '\\') return 0x2B1C;
            if (code == ']') return 0x1B1D;
            return 0;
        }
        return key::of_char(uint8_t(code));
    }
    if (code >= 0xA0 && code <= 0x10FFFF && !m.ctrl && !m.alt) {
        int cp = dos::unicode_to_cp437(char32_t(code));
        if (cp >= 0x80) return key::of_char(uint8_t(cp));
    }
    return 0;  // kitty's function keys and the like: not keys of a PC keyboard
}

// One mouse report (SGR or X10 button byte, 1-based position).
Parse mouse_of(size_t length, long b, long x, long y, bool press, uint16_t& x10_button, bool x10)
{
    Parse p{true, length, {}};
    p.event.row = int(std::max(0L, y - 1));
    p.event.col = int(std::max(0L, x - 1));
    if (b & 128) return p;  // buttons 8..11
    if (b & 64) {
        if (!press) return p;
        static constexpr uint16_t wheel[4] = {key::wheel_up, key::wheel_down, key::wheel_left, key::wheel_right};
        p.event.kind = Event::Kind::mouse;
        p.event.code = wheel[b & 3];
        return p;
    }
    if (b & 32) {
        p.event.kind = Event::Kind::mouse_move;
        return p;
    }
    static constexpr uint16_t presses[3] = {key::mouse_left_press, key::mouse_middle_press, key::mouse_right_press};
    static constexpr uint16_t releases[3] = {key::mouse_left_release, key::mouse_middle_release,
                                             key::mouse_right_release};
    int button = int(b & 3);
    if (x10 && button == 3) {
        // X10 cannot say which button went up: the one that went down.
        if (x10_button == 0) return p;
        p.event.kind = Event::Kind::mouse;
        p.event.code = x10_button;
        x10_button = 0;
        return p;
    }
    if (button == 3) return p;
    p.event.kind = Event::Kind::mouse;
    p.event.code = press ? presses[button] : releases[button];
    if (x10 && press) x10_button = releases[button];
    return p;
}

}  // namespace koz::ui::key_sequences
