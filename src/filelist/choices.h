// The dialogs behind F6, F, F7 and F9: sort order, include mask, drive and
// go-back directory.
#pragma once

#include <string>

namespace koz {

// "Sort by :" buttons; sets live_sort_key (Esc leaves it).
void ask_sort_mode();
// "Include :" line; sets include_mask ("*.*" for Esc or an empty answer).
void ask_include_mask();
// "[ Select drive: ]" list, then the "Reading Disk..." box; selects the chosen
// drive when it exists.
void select_drive();
// "[ Go Back To: ]" list of go_back_history; returns the chosen directory or
// an empty text for Esc.
std::string choose_goback();
// Changes to a go-back directory: its drive when it exists, then the path
// after "X:"; failures are not reported.
void go_back_to(const std::string& directory);

}  // namespace koz
