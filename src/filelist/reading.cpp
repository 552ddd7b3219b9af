/*
 * Fills file_list and the shell fields that describe it from the searches of the current
 * directory. Every record kept passes through take, which builds the entry with its display text
 * and adds to the byte total. Only when the list is complete are last, top and cursor settled and
 * the remembered marks dropped. The disk space query works independently of the list.
 */
#include "filelist/reading.h"

#include <unordered_set>

#include "config/config_image.h"
#include "dos/disk.h"
#include "dos/drives.h"
#include "dos/find.h"
#include "dos/paths.h"
#include "filelist/display.h"
#include "filelist/entries.h"
#include "filelist/marking.h"
#include "filelist/position.h"
#include "state/state.h"

namespace koz {

namespace {

inline constexpr uint8_t file_pass_mask =
    dos::attr::read_only | dos::attr::hidden | dos::attr::system | dos::attr::directory;

using RememberedSet = std::unordered_set<std::string>;

// Takes the record's texts: the search fills them anew for the next entry.
void take(dos::FindRecord& record, bool lowercase, const RememberedSet& remembered)
{
    FileEntry entry;
    entry.attr = record.attr;
    entry.time = record.time;
    entry.date = record.date;
    entry.size = record.size;
    entry.name = std::move(record.name);
    entry.host_name = std::move(record.host_name);
    entry.marked = false;
    make_display(entry);
    if (is_plain_file(entry)) shell.listed_bytes += entry.size;
    if (lowercase) lower_ascii(entry.display, display_length);
    // The key is built after any lowering and before the glyph goes into the display text, so the
    // glyph is never part of it.
    if (!remembered.empty() && remembered.count(remembered_key(entry.display, entry.name)))
        entry.display[mark_position] = char(remembered_glyph);
    file_list.push_back(std::move(entry));
}

}  // namespace

void read_directory()
{
    shell.listed_bytes = 0;
    shell.marked_count = 0;
    shell.marked_bytes = 0;
    shell.mode_letter = ModeLetter::single_file;
    file_list.clear();
    ++list_reads;
    // A current directory removed meanwhile gives way to its nearest parent.
    dos::recheck_current_directory();
    shell.current_dir = dos::current_directory();

    const std::string mask = shell.include_mask.empty() ? std::string("*.*") : shell.include_mask;
    const bool lowercase = config.lowercase_names != 0;
    // A set built once per read, so that looking up each entry does not scan all the remembered
    // marks.
    const RememberedSet remembered(remembered_marks.begin(), remembered_marks.end());
    dos::FindRecord record;

    // The label pass: the label is listed only in a root, and always first.
    if (dos::is_root(shell.current_dir)) {
        dos::Search labels;
        for (dos::Error error = labels.first(mask, dos::attr::label, record);
             error == dos::Error::none; error = labels.next(record)) {
            if (record.attr & dos::attr::label) take(record, lowercase, remembered);
        }
    }

    dos::Search files;
    // Any error ends the loop, the normal end of the entries as well as a failure, so a search
    // that breaks off keeps what it had found.
    for (dos::Error error = files.first(mask, file_pass_mask, record); error == dos::Error::none;
         error = files.next(record)) {
        // Without this a label returned here would be listed a second time in a root, or at all
        // elsewhere.
        if (record.attr & dos::attr::label) continue;
        take(record, lowercase, remembered);
    }

    // Must be set before the position is settled, which reads it. An empty list gives -1, and from
    // that cursor -1 and top 0.
    shell.last = int(file_list.size()) - 1;
    keep_position_after_reread();
    forget_remembered_marks();
}

void read_disk_space()
{
    uint64_t total = 0;
    uint64_t free = 0;
    if (dos::disk_space(dos::current_drive(), total, free) != dos::Error::none) {
        // Cleared again, since the failed call may have written to either variable.
        total = 0;
        free = 0;
    }
    shell.disk_total = total;
    shell.disk_free = free;
}

}  // namespace koz
