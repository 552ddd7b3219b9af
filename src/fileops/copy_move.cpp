/*
 * Copies or moves one entry to a typed destination and returns the outcome as a Transfer. Both
 * copy_file and move_file first turn away a text that names the source, then complete the
 * destination, then hand directories to the tree functions. A file copy runs through copy_to. A
 * file move is a rename where possible, and becomes a copy followed by a delete when the source
 * and target lie on different drives or devices.
 */
#include "fileops/copy_move.h"

#include "dos/ascii.h"
#include "dos/copy.h"
#include "dos/files.h"
#include "fileops/destination.h"
#include "fileops/progress.h"
#include "fileops/tree_transfer.h"

namespace koz {

namespace {

// The two texts that name nothing to do, whatever else holds.
bool names_the_source(const FileEntry& source, const dos::PathText& destination)
{
    return destination.text() == "." || dos::same_without_case(destination.text(), source.name);
}

// The copy itself, to a completed destination.
Transfer copy_to(const FileEntry& source, const Destination& target, ui::StopKeys* stop, NotDone what)
{
    const dos::PathRef from = dos::listed(source.host_name);
    // Asked before the bar is opened, so a file aimed at itself shows no progress.
    if (names_source_absolutely(source, target)) return Transfer::nothing_to_do;
    ProgressBar bar(source.size);
    if (!bar.opened()) return Transfer::failed;
    // The callback draws the bar and returns false once a stop key is pressed. With no stop object
    // given it returns true each time, so the keys cannot end the copy.
    const dos::CopyResult result = dos::copy_file(from, target.ref(), [&bar, stop](int64_t copied) {
        bar.show(copied);
        return !stop || !stop->pressed();
    });
    switch (result.end) {
    case dos::CopyEnd::copied: return Transfer::done;
    case dos::CopyEnd::same_file: return Transfer::nothing_to_do;
    case dos::CopyEnd::stopped: return Transfer::stopped;
    case dos::CopyEnd::not_opened: return copy_not_done(what, result.fault, source, target);
    // Leaves the switch for the general message below; a copy that was not opened has a fault to
    // name and gets its own text instead.
    case dos::CopyEnd::failed: break;
    }
    show_failure(copy_failed_text);
    return Transfer::failed;
}

// A move that is a copy: the source goes only once the copy is done.
Transfer copy_then_delete(const FileEntry& source, const Destination& target, ui::StopKeys* stop)
{
    const Transfer copied = copy_to(source, target, stop, NotDone::moved);
    // Anything but a finished copy returns here with the source still in place. A copy with
    // nothing to do has moved nothing, so for a move it counts as failed.
    if (copied != Transfer::done) return copied == Transfer::nothing_to_do ? Transfer::failed : copied;
    const dos::Error deleted = dos::delete_file(dos::listed(source.host_name));
    // A failed delete is reported, yet the result remains done. For a read-only source the message
    // gives write_protected, whichever error came back.
    if (deleted != dos::Error::none) {
        // The copy is there; the source stays beside it.
        show_failure(failure_text(NotDone::deleted, is_read_only(source) ? dos::Error::write_protected : deleted,
                                  source.name));
    }
    return Transfer::done;
}

// A typed destination whose drive's current directory cannot be had.
Transfer no_drive(NotDone what, const dos::PathText& destination)
{
    show_failure(failure_text(what, dos::Error::invalid_drive, destination.text()));
    return Transfer::failed;
}

}  // namespace

Transfer copy_not_done(NotDone what, dos::CopyFault why, const FileEntry& source, const Destination& target)
{
    // The message names the side at fault: the source's name for a source fault, otherwise the
    // destination text.
    show_failure(failure_text(what, why, is_source_fault(why) ? source.name : destination_text(source, target)));
    return Transfer::failed;
}

Transfer rename_not_done(dos::Error why, const FileEntry& source, const Destination& target)
{
    // Only cannot_make is explained together with the destination; other errors get the general
    // rename text.
    if (why == dos::Error::cannot_make) show_failure(failure_text(NotDone::moved, why, destination_text(source, target)));
    else show_failure(rename_failed_text);
    return Transfer::failed;
}

Transfer copy_file(const FileEntry& source, const dos::PathText& destination, DestinationMemo* memo,
                   ui::StopKeys* stop)
{
    if (names_the_source(source, destination)) return Transfer::nothing_to_do;
    Destination target;
    // The destination is completed before directories branch off, so a drive that cannot be had is
    // reported the same way for files and trees.
    if (!copy_destination(source, destination, target, memo)) return no_drive(NotDone::copied, destination);
    if (is_directory(source)) return copy_tree_shown(source, target, stop);
    return copy_to(source, target, stop, NotDone::copied);
}

Transfer move_file(const FileEntry& source, const dos::PathText& destination, DestinationMemo* memo,
                   ui::StopKeys* stop)
{
    if (names_the_source(source, destination)) return Transfer::nothing_to_do;
    Destination target;
    // A directory is merged into one of its name, never put below it.
    const bool found = is_directory(source) ? copy_destination(source, destination, target, memo)
                                            : move_destination(source, destination, target, memo);
    if (!found) return no_drive(NotDone::moved, destination);
    if (is_directory(source)) return move_tree(source, target, stop);
    if (crosses_drives(target)) return copy_then_delete(source, target, stop);
    if (names_source_absolutely(source, target)) return Transfer::nothing_to_do;
    const dos::PathRef from = dos::listed(source.host_name);
    bool same = false;
    // This test and the one on the path both come before the rename, so a target recognised as the
    // source itself is left alone and not replaced.
    dos::same_file(from, target.ref(), same);
    if (same) return Transfer::nothing_to_do;
    const dos::Error renamed = dos::rename_replacing(from, target.ref());
    // The drive test can pass and the rename still meet two devices; the move then falls back to
    // the same copy and delete as between drives.
    if (renamed == dos::Error::not_same_device) return copy_then_delete(source, target, stop);
    if (renamed == dos::Error::none) return Transfer::done;
    return rename_not_done(renamed, source, target);
}

}  // namespace koz
