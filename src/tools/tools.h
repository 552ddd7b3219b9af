// The file tools' commands of the key table: Alt-S (Split), Alt-J (Join),
// Alt-A (Asciify) and Alt-B (Binify). Each returns the redraw level: none
// after Esc or an empty text, else re-read.
#pragma once

#include "selection/helpers.h"

namespace koz {

Redraw split_key();
Redraw join_key();
Redraw asciify_key();
Redraw binify_key();

}  // namespace koz
