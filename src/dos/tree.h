// The recursive deletion of a whole directory tree.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "dos/error.h"
#include "dos/path_ref.h"

namespace koz::dos {

// Told the name of each file and directory just before it is deleted: the
// tree's own name as given (a listed entry as it lists), then "\" and the
// names below it ("SUB\DEEP\FILE.TXT"), and beside each byte the host
// character it stands for where CP437 lacks it (see stand_in_glyphs; empty
// when none does).
using DeletingName = std::function<void(std::string_view name, std::u32string_view glyphs)>;

// Deletes a directory with everything below it as the DOS program did with
// its plain searches: subdirectories first, then the files (read-only ones
// too), then the directory itself. Hidden and system entries (a dot name
// where no attribute is stored) stay, and so do the directories that hold
// them. Never follows a symbolic link (a link, also the tree's own entry, is
// deleted as a link), never enters another host file system, never leaves
// the tree (coming back up, the parent must be the directory it came from,
// or the walk stops), and never enters a subdirectory twice, so one that
// cannot be removed is left for good. "." and ".." (and any name ending in
// one, or a root) are refused with access_denied, nothing deleted. Any depth
// and path length: one directory handle is held at a time and the way back
// is kept on the heap. A directory that is (or holds) a drive's current
// directory stays. Returns none when the tree is gone, access_denied when
// something stayed, file_not_found or path_not_found when there was no
// tree. `go_on`, asked before each entry, stops the walk where it is when it
// answers false: what was not reached stays.
Error delete_tree(const PathRef& directory, const DeletingName& deleting, const std::function<bool()>& go_on = {});

// Tells whether a directory holds nothing at all (hidden entries count;
// what a plain removal needs). Returns path_not_found when the name is no
// directory, access_denied when it cannot be read.
Error directory_is_empty(const PathRef& directory, bool& empty);

}  // namespace koz::dos
