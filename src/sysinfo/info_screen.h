// The information screen (I): operating system, multitaskers, mouse, memory,
// swap setting and the extended-memory facts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "selection/helpers.h"
#include "sysinfo/facts.h"

namespace koz {

// The I command: opens the window at dialog slot 0, shows this host's facts
// and waits for Esc or the right button (every other key is ignored); then
// stores the window's corner in slot 0. Ends through fatal_exit(1) when the
// window cannot be opened.
void info_screen();
// info_screen as the key table runs it; the list is left as it was.
Redraw info_key();

// Prints the two columns of lines into the active window in attr: every line
// in its form for an absent fact, then overprinted where the fact holds.
void print_info_lines(const SystemFacts& facts, uint8_t attr);

// A memory figure in the four places of "%4dK": in K, or in M or G when the
// number of K does not fit (integer division; T past 9999G); " ???K" when
// unknown.
std::string memory_figure(std::optional<uint64_t> kb);

}  // namespace koz
