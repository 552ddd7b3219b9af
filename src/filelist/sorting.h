// Ordering the file list by the sort letter in force.
#pragma once

namespace koz {

// Orders file_list[0..shell.last] by live_sort_key: the volume label first;
// N by name, S by size, D newest first, E by extension then name (N, D and E
// put directories before files). 'A' (as on disk) leaves the order; any other
// letter only moves the label first. Up to exchange_sort_entries entries the
// DOS program's exchange sort fixes the order of equal keys; beyond, equal
// keys keep the order they were read in (n log n).
void sort_list();

// The same for a given sort letter.
void sort_list(char sort_key);

}  // namespace koz
