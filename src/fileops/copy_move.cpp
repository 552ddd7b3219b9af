#include "fileops/copy_move.h"

#include "dos/ascii.h"
#include "dos/copy.h"
#include "dos/files.h"
#include "fileops/destination.h"
#include "fileops/progress.h"
#include "state/state.h"

namespace koz {

namespace {

// The two texts that name nothing to do, whatever else holds.
bool names_the_source(const FileEntry& source, const dos::PathText& destination)
{
    return destination.text() == "." || dos::same_without_case(destination.text(), source.name);
}

// The copy itself, to a completed destination.
Transfer copy_to(const FileEntry& source, const Destination& target)
{
    const dos::PathRef from = dos::listed(source.host_name);
    if (names_source_absolutely(source, target)) return Transfer::nothing_to_do;
    ProgressBar bar(source.size);
    if (!bar.opened()) return Transfer::failed;
    const dos::CopyResult result = dos::copy_file(from, target.ref(), [&bar](int64_t copied) {
        bar.show(copied);
        return true;
    });
    switch (result.end) {
    case dos::CopyEnd::copied: return Transfer::done;
    case dos::CopyEnd::same_file: return Transfer::nothing_to_do;
    case dos::CopyEnd::not_opened:
    case dos::CopyEnd::stopped: return Transfer::failed;
    case dos::CopyEnd::failed: break;
    }
    show_failure(copy_failed_text);
    return Transfer::failed;
}

// A move that is a copy: the source goes only once the copy is done.
Transfer copy_then_delete(const FileEntry& source, const Destination& target)
{
    if (copy_to(source, target) != Transfer::done) return Transfer::failed;
    dos::delete_file(dos::listed(source.host_name));  // not checked: the re-read list shows it
    return Transfer::done;
}

}  // namespace

Transfer copy_file(const FileEntry& source, const dos::PathText& destination, DestinationMemo* memo)
{
    if (names_the_source(source, destination)) return Transfer::nothing_to_do;
    Destination target;
    if (!copy_destination(source, destination, target, memo)) return Transfer::failed;
    return copy_to(source, target);
}

Transfer move_file(const FileEntry& source, const dos::PathText& destination, DestinationMemo* memo)
{
    if (names_the_source(source, destination)) return Transfer::nothing_to_do;
    Destination target;
    if (!move_destination(source, destination, target, memo)) return Transfer::failed;
    const std::string& path = target.path.text();
    if (path.size() >= 2 && path[1] == ':' && !shell.current_dir.empty() &&
        dos::ascii_upper(path[0]) != dos::ascii_upper(shell.current_dir[0])) {
        return copy_then_delete(source, target);
    }
    if (names_source_absolutely(source, target)) return Transfer::nothing_to_do;
    const dos::PathRef from = dos::listed(source.host_name);
    bool same = false;
    dos::same_file(from, target.ref(), same);
    if (same) return Transfer::nothing_to_do;
    const dos::Error renamed = dos::rename_replacing(from, target.ref());
    if (renamed == dos::Error::not_same_device) return copy_then_delete(source, target);
    if (renamed == dos::Error::none) return Transfer::done;
    show_failure(rename_failed_text);
    return Transfer::failed;
}

}  // namespace koz
