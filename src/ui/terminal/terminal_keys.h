// The key strings of the terminal description, for the key decoder.
#pragma once

#include "ui/key_decoder.h"

namespace koz::ui::terminal_detail {

// Adds the key strings of the current terminal description (terminfo) that
// the decoder does not read already; known strings keep their built-in
// meaning (rxvt numbers its shifted function keys differently from xterm).
void add_terminfo_keys(KeyDecoder& decoder);

}  // namespace koz::ui::terminal_detail
