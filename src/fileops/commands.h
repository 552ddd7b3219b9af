// The file operation commands of the key table: C, V, D, A, R, M, T and N.
// Each returns the redraw level the main loop applies afterwards.
#pragma once

#include "selection/helpers.h"

namespace koz {

// C: the "To :" prompt (the newest destination shown), then every marked
// file (or the current one) copied. Returns reread; none when the prompt was
// left without a destination.
Redraw copy_key();
// V: the "To :" prompt (empty), then every marked file moved. Returns
// reread; none when the prompt was left without a destination.
Redraw move_key();
// D: the confirmation (a directory alone may go recursively after a second
// one), then every marked entry deleted, nothing reported. Returns reread;
// none on No or Esc.
Redraw delete_key();
// A: the attribute dialog, then its masks applied to every marked entry in
// the list and on disk. Returns none (the entries show their new bits).
Redraw attr_key();
// R: the "To :" prompt (the current name), then every marked entry renamed
// to the text expanded for it; a volume label runs "label". Returns reread;
// none when the prompt was left without a name.
Redraw rename_key();
// M: the "Make Directory :" prompt, then the directory made. Returns reset
// with the cursor going to the new name; none when left without a name.
Redraw mkdir_key();
// T: every marked plain file gets the current date and time. Returns reread.
Redraw touch_key();
// N: the file name question, then the editor on that name. Returns reset;
// none without a name.
Redraw new_file_key();

}  // namespace koz
