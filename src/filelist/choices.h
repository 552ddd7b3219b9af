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
// A go-back entry: its text, and the exact host directory when it was made
// in this run.
struct GoBack {
    std::string directory;
    std::string host_path;
};
// "[ Go Back To: ]" list of go_back_history; returns the chosen entry, an
// empty directory for Esc.
GoBack choose_goback();
// Changes to a go-back directory: its drive when it exists, then the path
// after "X:" (by its exact host names when it was made in this run);
// failures are not reported.
void go_back_to(const GoBack& entry);

}  // namespace koz
