// Copying a whole directory tree: every file through the copy engine of
// copy.h, the directories made with their source's bits and times, links as
// links.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "dos/copy.h"
#include "dos/error.h"
#include "dos/path_ref.h"

namespace koz::dos {

// What a tree copy tells while it works. Names are shown as the tree's own
// name as given (a listed entry as it lists), then "\" and the names below
// it ("SUB\DEEP\FILE.TXT"), with the host character beside each byte that
// stands in for one (see stand_in_glyphs; empty when none does).
struct TreeCopyEvents {
    // Just before a file is copied, with its size.
    std::function<void(std::string_view name, std::u32string_view glyphs, int64_t size)> copying;
    // The bytes of the file under way (as copy_file's); false stops the whole copy.
    CopyProgress progress;
    // Before each entry; false stops the whole copy.
    std::function<bool()> go_on;
    // An entry that was not copied: why (a CopyResult as copy_file gives it;
    // CopyFault::source_not_file for a FIFO, device or socket, which are
    // skipped; other_file_system for a mount point, which is not entered).
    // The copy goes on with the next entry.
    std::function<void(std::string_view name, std::u32string_view glyphs, const CopyResult& why)> failed;
};

enum class TreeCopyEnd {
    copied,       // every entry copied
    incomplete,   // done, but some entries were not copied (each was told through `failed`)
    stopped,      // the caller stopped it: what was copied stays, the file under way is gone
    same_tree,    // the destination is the source tree itself: nothing was touched
    into_itself,  // the destination lies inside the source tree: nothing was made
    not_made,     // the tree's own copy could not be made or entered (see fault and error)
};

struct TreeCopyResult {
    TreeCopyEnd end = TreeCopyEnd::not_made;
    CopyFault fault = CopyFault::none;  // why, when not_made
    Error error = Error::none;
};

// Copies the directory `from` (a symbolic link there is copied as a link)
// to `to`, the name its copy gets: a new name is made, an existing
// directory is merged into (its files replaced as copy_file replaces
// them, its own permission bits kept). Below it: every regular file through
// copy_file's engine (whole or nothing, its time and execute bits); every
// subdirectory made with its source's permission bits and times, set once
// its contents are in; symbolic links copied as links, never followed;
// FIFOs, devices and sockets skipped, and other host file systems mounted
// inside the tree not entered, each told through `failed`. Hidden and
// system entries are copied too. A destination inside the source tree
// (through any name or link: compared as directories, device and inode, up
// the destination's parents) is refused before anything is made. Any depth:
// one directory handle is held on each side at a time and the way back is
// kept on the heap; coming back up, each parent must be the directory the
// walk came from, or the copy ends as incomplete.
TreeCopyResult copy_tree(const PathRef& from, const PathRef& to, const TreeCopyEvents& events);

// Tells whether `to` (a name that may not exist yet) would lie inside the
// directory `tree` or be it: its parent directories are compared with the
// tree as directories (device and inode), so any name or link that leads
// there counts. Returns path_not_found when `tree` is no directory or `to`'s
// folder does not exist.
Error lies_in_tree(const PathRef& tree, const PathRef& to, bool& inside);

}  // namespace koz::dos
