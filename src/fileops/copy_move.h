// Copying and moving one listed entry to a destination the user typed.
#pragma once

#include <string>

#include "fileops/destination.h"
#include "fileops/failure_texts.h"
#include "filelist/entries.h"
#include "ui/toolkit.h"

namespace koz {

// How one entry's copy or move ended.
enum class Transfer {
    done,           // copied or moved
    nothing_to_do,  // the destination is the source itself (by name or as a file)
    failed,         // nothing happened, or not all of it: the failure box said why
    stopped,        // Esc or the right button stopped it; the file under way is gone
};

// Copies an entry of the current directory to a destination text (already
// expanded): "." or the entry's own name does nothing; a drive-relative
// destination is completed; into a directory the entry keeps its name. A
// file's bytes go with a progress bar; the copy keeps the source's time
// stamp and execute bits. A destination that is the source (by its
// absolute name, or as a file through a link or another drive) is nothing
// to do. A failed read, write or close shows "Something went wrong....!"
// and leaves no partial file; a source or destination that cannot be had
// says why in the failure box. A directory is copied with its whole tree
// (copy_tree_shown). A memo carries what one command found its destinations
// to be; `stop`, looked at between the copy's pieces, stops it.
Transfer copy_file(const FileEntry& source, const dos::PathText& destination, DestinationMemo* memo = nullptr,
                   ui::StopKeys* stop = nullptr);

// Moves an entry of the current directory: as copy_file's destination, a
// file on into D\X while that is a directory. To another drive letter: a
// copy, then the source deleted only when the copy was done (not when it
// found the destination to be the source). On the same drive: the host's
// atomic rename, replacing an existing file; where the drive's folder holds
// another host file system, a copy and a delete instead. A failed rename
// shows "Something went wrong..!". A directory is moved with its whole tree
// (move_tree).
Transfer move_file(const FileEntry& source, const dos::PathText& destination, DestinationMemo* memo = nullptr,
                   ui::StopKeys* stop = nullptr);

// What the copy and the move, of a file or a tree, say when nothing was
// done (each returns failed): a copy refused, with the name of its source
// or of its destination, whichever the fault lies with; a move's rename
// refused, where a name DOS never allows says so and anything else is
// "Something went wrong..!".
Transfer copy_not_done(NotDone what, dos::CopyFault why, const FileEntry& source, const Destination& target);
Transfer rename_not_done(dos::Error why, const FileEntry& source, const Destination& target);

}  // namespace koz
