// Copying and moving files: the engines of the copy and move commands, which
// report their progress and how they ended; the screens only show it.
#pragma once

#include <cstdint>
#include <functional>

#include "dos/error.h"
#include "dos/path_ref.h"

namespace koz::dos {

// How a copy ended.
enum class CopyEnd {
    copied,      // complete, closed without error, time stamp set
    same_file,   // source and destination are one file: nothing was touched
    not_opened,  // the source could not be read or the destination not made: nothing written
    failed,      // a read, write (a short one too) or close failed: the partial destination is gone
};

struct CopyResult {
    CopyEnd end = CopyEnd::not_opened;
    Error error = Error::none;  // why, when not copied
    int64_t bytes = 0;          // copied so far (all of them when copied)
};

// Called after each piece is written with the bytes copied so far.
using CopyProgress = std::function<void(int64_t copied)>;

// Copies a regular file (links followed) onto `to`, created or truncated as
// DOS create does: a directory, a read-only file, a dangling link or anything
// but a regular file there is refused (not_opened, access_denied). Before
// anything is truncated, source and destination are compared as files
// (device and inode): one file is same_file. A new file gets a new file's
// permissions and keeps the source's execute bits; an existing one keeps its
// own. No DOS attribute is carried over. The destination's access and
// modification times become the source's modification time. On a failed
// read, write or close the destination is removed (when its name still names
// the file written) and the source is untouched.
CopyResult copy_file(const PathRef& from, const PathRef& to, const CopyProgress& progress);

// Moves a file (not a directory) to `to` on the same drive by the host's
// atomic rename: an existing destination file is replaced in one step, so it
// is never lost before the new one is in place. Refused, with nothing
// changed: a destination that is a directory or a read-only file
// (access_denied, as deleting it first would have been in DOS), another drive
// (not_same_device), another host file system under the same drive
// (not_same_device: the caller copies, then deletes), a missing source
// (file_not_found) or destination directory (path_not_found). Callers
// compare the two with same_file first.
Error rename_replacing(const PathRef& from, const PathRef& to);

}  // namespace koz::dos
