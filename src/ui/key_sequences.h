// What the keys of terminal sequences mean: the tables behind the key
// decoder (cursor block, function keys, modifiers, Alt and Ctrl codes, mouse
// reports). Internal to the decoder.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ui/backend.h"

namespace koz::ui::key_sequences {

// The outcome of reading one key at the front of the buffer.
struct Parse {
    bool complete = true;
    size_t length = 0;
    Event event;  // Kind::none: the bytes are swallowed
    // A control byte stands at length inside the sequence: it is acted on as
    // a key of its own and the sequence goes on without it.
    bool control_inside = false;
};

// Returns "wait for more bytes".
Parse incomplete();
// Returns length bytes read as the key code (0: swallowed).
Parse key_of(size_t length, uint16_t code);

// Keys that DOS gives other codes with Ctrl or Alt held.
struct NavKey {
    uint16_t plain, ctrl, alt;
};
// The cursor-block or function key of a CSI / SS3 final byte; false if none.
bool nav_of_final(unsigned char final, NavKey& nav);

// The number keys of "CSI n ~". Function keys keep their number in fkey,
// shifted set for rxvt's shifted F3..F10 numbers.
struct TildeKey {
    NavKey nav{0, 0, 0};
    int fkey = 0;
    bool shifted = false;
};
// Returns false for numbers of no key.
bool tilde_key(long number, TildeKey& k);

struct Mods {
    bool shift = false, alt = false, ctrl = false;
};
// The modifiers of an xterm modifier parameter: 1 + (1 shift, 2 alt, 4 ctrl, 8 meta).
Mods mods_of(long param);
// Returns the DOS code of a cursor-block key with modifiers (Shift: the plain key).
uint16_t nav_code(const NavKey& nav, Mods m);
// Returns the DOS code of function key n with modifiers.
uint16_t fkey_code(int n, Mods m);
// Returns the DOS code of Alt with a main-block character, 0 for none.
uint16_t alt_of_char(unsigned char ch);
// Returns the DOS code of a control byte typed on its own.
uint16_t control_code(unsigned char b);
// Returns the DOS code of a key reported by number with modifiers
// (modifyOtherKeys, CSI u), 0 for keys a PC keyboard does not have.
uint16_t other_key(long code, Mods m);
// Returns one mouse report (SGR or X10 button byte, 1-based position) as an
// event; x10_button remembers the button an X10 release refers to.
Parse mouse_of(size_t length, long b, long x, long y, bool press, uint16_t& x10_button, bool x10);

}  // namespace koz::ui::key_sequences
