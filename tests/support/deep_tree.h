// A tree deeper than any path the host takes in one call, and a thread with
// a small stack to walk it on.
#pragma once

#include <functional>
#include <string>

namespace koz::test {

// `levels` folders "dir" one in the other below `root` (2 000 are 8 000
// characters, twice PATH_MAX), a file f.txt on every level and a read-only
// ro.txt at the bottom, each made relative to its level. False when the
// host refused one.
bool make_deep_tree(const std::string& root, int levels);

// How many f.txt and ro.txt files a deep tree below `root` holds, counted
// without a path of its own.
int deep_tree_files(const std::string& root);

// Runs `work` on a thread of 256 KiB of stack: a walk that used stack for
// each level of a deep tree would run out.
void on_small_stack(const std::function<void()>& work);

}  // namespace koz::test
