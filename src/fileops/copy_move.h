// Copying and moving one listed file to a destination the user typed.
#pragma once

#include <string>

#include "fileops/destination.h"
#include "filelist/entries.h"

namespace koz {

// How one file's copy or move ended.
enum class Transfer {
    done,           // copied or moved
    nothing_to_do,  // the destination is the source itself (by name or as a file)
    failed,         // nothing happened, or a failure was shown
};

// Copies a file of the current directory to a destination text (already
// expanded): "." or the file's own name does nothing; a drive-relative
// destination is completed; into a directory the file keeps its name. The
// bytes go with a progress bar; the copy keeps the source's time stamp and
// execute bits. A destination that is the source (by its absolute name, or
// as a file through a link or another drive) is nothing to do. A failed
// read, write or close shows "Something went wrong....!" and leaves no
// partial file; a source or destination that cannot be opened fails
// silently. A memo carries what one command found its destinations to be.
Transfer copy_file(const FileEntry& source, const dos::PathText& destination, DestinationMemo* memo = nullptr);

// Moves a file of the current directory: as copy_file's destination, on
// into D\X while that is a directory. To another drive letter: a copy, then
// the source deleted only when the copy was done (not when it found the
// destination to be the source). On the same drive: the host's atomic
// rename, replacing an existing file; where the drive's folder holds another
// host file system, a copy and a delete instead. A failed rename shows
// "Something went wrong..!".
Transfer move_file(const FileEntry& source, const dos::PathText& destination, DestinationMemo* memo = nullptr);

}  // namespace koz
