#include "fileops/tree_transfer.h"

#include <optional>
#include <string>

#include "dos/files.h"
#include "dos/tree.h"
#include "dos/tree_copy.h"
#include "fileops/failure_texts.h"
#include "fileops/progress.h"

namespace koz {

namespace {

bool stop_pressed(ui::StopKeys* stop) { return stop && stop->pressed(); }

bool lies_inside(const FileEntry& source, const Destination& target)
{
    bool inside = false;
    dos::lies_in_tree(dos::listed(source.host_name), target.ref(), inside);
    return inside;
}

}  // namespace

namespace {

// The copy itself, in the report window that names each file; what was not
// copied is told as it goes.
dos::TreeCopyResult copy_in_window(const FileEntry& source, const Destination& target, ui::StopKeys* stop,
                                   NotDone what)
{
    NameWindow window("Copying:");
    std::optional<ProgressBar> bar;
    dos::TreeCopyEvents events;
    events.copying = [&](std::string_view name, std::u32string_view glyphs, int64_t size) {
        window.show(name, glyphs);
        bar.reset();
        bar.emplace(size);
    };
    events.progress = [&](int64_t copied) {
        if (bar) bar->show(copied);
        return !stop_pressed(stop);
    };
    events.go_on = [stop] { return !stop_pressed(stop); };
    events.failed = [&](std::string_view name, std::u32string_view, const dos::CopyResult& why) {
        bar.reset();
        if (why.end == dos::CopyEnd::failed) show_failure(copy_failed_text);
        else show_failure(failure_text(what, why.fault, name));
    };
    return dos::copy_tree(dos::listed(source.host_name), target.ref(), events);
}

Transfer into_itself(NotDone what)
{
    show_failure(what == NotDone::moved ? move_into_itself_text : copy_into_itself_text);
    return Transfer::failed;
}

}  // namespace

Transfer copy_tree_shown(const FileEntry& source, const Destination& target, ui::StopKeys* stop, NotDone what)
{
    if (lies_inside(source, target)) return into_itself(what);
    const dos::TreeCopyResult result = copy_in_window(source, target, stop, what);
    switch (result.end) {
    case dos::TreeCopyEnd::copied: return Transfer::done;
    case dos::TreeCopyEnd::same_tree: return Transfer::nothing_to_do;
    case dos::TreeCopyEnd::stopped: return Transfer::stopped;
    case dos::TreeCopyEnd::incomplete: return Transfer::failed;
    case dos::TreeCopyEnd::into_itself: return into_itself(what);
    case dos::TreeCopyEnd::not_made: break;
    }
    return copy_not_done(what, result.fault, source, target);
}

Transfer move_tree(const FileEntry& source, const Destination& target, ui::StopKeys* stop)
{
    const dos::PathRef from = dos::listed(source.host_name);
    if (lies_inside(source, target)) return into_itself(NotDone::moved);
    if (!crosses_drives(target)) {
        const dos::Error renamed = dos::rename_file(from, target.ref());
        if (renamed == dos::Error::none) return Transfer::done;
        uint8_t attr = 0;
        const bool merge = renamed == dos::Error::access_denied &&
                           dos::get_attributes(target.ref(), attr) == dos::Error::none &&
                           (attr & dos::attr::directory);
        if (renamed != dos::Error::not_same_device && !merge) return rename_not_done(renamed, source, target);
    }
    const Transfer copied = copy_tree_shown(source, target, stop, NotDone::moved);
    if (copied != Transfer::done) return copied;
    // The whole tree is in its new place: the source goes as D deletes a
    // tree (what cannot go stays, and the re-read list shows it). Not
    // stopped half way, so that a stopped move always keeps its source; a
    // stop key then is taken, and the move counts as done.
    delete_tree_shown(from, stop, Stoppable::no);
    return Transfer::done;
}

bool delete_tree_shown(const dos::PathRef& tree, ui::StopKeys* stop, Stoppable may_stop)
{
    NameWindow window("Deleting:");
    // A key that cannot stop this deletion is still taken, so that it does
    // not act on the list afterwards.
    dos::delete_tree(
        tree, [&window](std::string_view name, std::u32string_view glyphs) { window.show(name, glyphs); },
        [stop, may_stop] { return !stop_pressed(stop) || may_stop == Stoppable::no; });
    return may_stop == Stoppable::no || !stop_pressed(stop);
}

}  // namespace koz
