// Copying and moving files: the engines of the copy and move commands, which
// report their progress and how they ended; the screens only show it.
#pragma once

#include <cstdint>
#include <functional>

#include "dos/error.h"
#include "dos/path_ref.h"

namespace koz::dos {

// How a copy ended. In every case but `copied` the destination's name is as
// it was before (an old file keeps its contents) and no temporary file is
// left.
enum class CopyEnd {
    copied,      // complete, closed without error, time stamp set, in place under its name
    same_file,   // source and destination are one file: nothing was touched
    not_opened,  // the source could not be read or the destination not made: nothing written
    failed,      // a read, write (a short one too), close or the final rename failed
    stopped,     // the caller asked it to stop (its progress answered false)
};

// Why a copy did not happen (not_opened), in the terms a message tells it.
enum class CopyFault {
    none,
    source_denied,    // no permission to read the source
    source_gone,      // the source is not there (any more)
    source_not_file,  // the source is a FIFO, device, socket, directory or link not followed
    no_folder,        // the destination's folder does not exist
    read_only,        // a read-only file system, or a read-only file at the destination's name
    denied,           // no permission to make a file in the destination's folder
    directory_there,  // a directory (or a link to one) has the destination's name
    bad_name,         // the host cannot make that name (too long, or not allowed there)
    file_there,       // a directory is to be made where something else has its name (a tree copy)
    other_file_system,  // a directory of another file system mounted in the tree: not entered
};

struct CopyResult {
    CopyEnd end = CopyEnd::not_opened;
    Error error = Error::none;  // why, when not copied or stopped
    CopyFault fault = CopyFault::none;  // why, when not_opened (and a final name refused)
    int64_t bytes = 0;          // copied so far (all of them when copied)
};

// Called after each piece is written with the bytes copied so far (pieces
// of at most a few MiB, so a caller can draw and look at its keys between
// them). Returns true to go on, false to stop the copy there.
using CopyProgress = std::function<bool(int64_t copied)>;

// Copies a regular file (links followed) onto `to`. The bytes go into a new
// temporary file in the destination's folder (its name says it is a partial
// copy), which is renamed over `to` only once it is complete and closed, so
// an old destination keeps its contents until then and no partial file is
// ever left under its name; on any failure, and when stopped, the temporary
// file is removed. Refused with nothing written (not_opened, access_denied):
// a directory or a read-only file at `to`, as DOS create refuses them, and
// anything but a regular file or a symbolic link; and (cannot_make,
// bad_name) a new name DOS never allows (check_new_name). A symbolic link at `to` is
// never written through: it is replaced by the copy (unless it leads to the
// source itself or to a directory). Source and destination are compared as
// files first (device and inode, links followed): one file is same_file.
// A new name gets a new file's permissions and the source's execute bits;
// an existing file's replacement gets the old file's permission bits and,
// where the host allows it, its owner and group. Other hard links of an old
// destination keep the old contents. No DOS attribute is carried over. The
// destination's access and modification times become the source's
// modification time. The source is never changed.
CopyResult copy_file(const PathRef& from, const PathRef& to, const CopyProgress& progress);

// Removes the temporary file of a copy that is under way, if there is one:
// for a way out that ends the program in the middle of a copy (a signal).
// Uses only async-signal-safe calls, so a signal handler may call it.
void remove_unfinished_copy();

// Moves a file (not a directory) to `to` on the same drive by the host's
// atomic rename: an existing destination file, or a link there, is replaced
// in one step, so it is never lost before the new one is in place, and a
// link is never written through. Refused, with nothing changed: a
// destination that is a directory or a read-only file (access_denied, as
// deleting it first would have been in DOS), another drive
// (not_same_device), another host file system under the same drive
// (not_same_device: the caller copies, then deletes), a missing source
// (file_not_found) or destination directory (path_not_found). Callers
// compare the two with same_file first.
Error rename_replacing(const PathRef& from, const PathRef& to);

}  // namespace koz::dos
