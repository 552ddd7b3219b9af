// C and V of a directory: the whole tree copied or moved, with the name of
// each file shown as it goes.
#pragma once

#include "fileops/copy_move.h"
#include "fileops/destination.h"
#include "filelist/entries.h"
#include "ui/toolkit.h"

namespace koz {

// Copies the directory entry's tree to a completed destination (into a
// directory under its own name, else under the destination's name, merged
// into a directory already there). The report window of slot 14 names each
// file, the bar shows its bytes; every entry not copied is told in the
// failure box and the copy goes on. A destination inside the tree is
// refused before anything is made. Returns done when every entry was
// copied, stopped when `stop` was pressed, nothing_to_do for the tree
// itself, else failed.
Transfer copy_tree_shown(const FileEntry& source, const Destination& target, ui::StopKeys* stop,
                         NotDone what = NotDone::copied);

// Deletes a directory tree as D's Recursive does, each name shown in the
// report window of slot 14 as it goes. A `stop` pressed ends it where it is
// (what it had not reached stays) when `may_stop`; else the stop key is
// taken and the deletion goes on. Returns false when it was stopped.
enum class Stoppable { yes, no };
bool delete_tree_shown(const dos::PathRef& tree, ui::StopKeys* stop, Stoppable may_stop = Stoppable::yes);

// Moves the directory entry's tree: within one host file system the rename
// of the directory; to another drive or file system, or onto a directory of
// the same name (merged into), the tree copied and then, only when every
// entry was copied, the source deleted as D deletes a tree. A stopped or
// failed copy keeps the whole source.
Transfer move_tree(const FileEntry& source, const Destination& target, ui::StopKeys* stop);

}  // namespace koz
