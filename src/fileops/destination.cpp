/*
 * Works out where a copy or move puts its entry, as a Destination: a plain path, or an opened
 * directory together with the entry's host name. A typed text is first completed with its drive's
 * current directory, then classified, and opened if it names a directory. The move begins with the
 * copy's result and goes on down from there. The functions at the end take a finished Destination
 * and tell its text, its drive and whether it is the source.
 */
#include "fileops/destination.h"

#include <cstdint>

#include "dos/ascii.h"
#include "dos/drives.h"
#include "dos/files.h"
#include "dos/find.h"
#include "dos/paths.h"
#include "state/state.h"

namespace koz {

namespace {

// The layer takes '/' as '\' in paths, so the rules do too.
bool is_separator(char c) { return c == '\\' || c == '/'; }

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A lookup that fails for whatever reason counts as no directory.
bool names_directory(const dos::PathRef& ref)
{
    uint8_t attr = 0;
    return dos::get_attributes(ref, attr) == dos::Error::none && (attr & dos::attr::directory);
}

// A chain of directories each holding one of the source's name ends here:
// through a link to a directory above it, it would not end at all.
constexpr int deepest_descent = 40;

}  // namespace

bool complete_drive_relative(dos::PathText& destination)
{
    // The text is a view into the destination itself, which is assigned only as the last step, so
    // each return of false leaves it as it was.
    const std::string& text = destination.text();
    if (text.size() < 2 || text[1] != ':') return true;
    if (text.size() > 2 && is_separator(text[2])) return true;
    if (!is_letter(text[0])) return false;
    dos::PathText dir = dos::current_directory_text(dos::ascii_upper(text[0]));
    if (dir.empty()) return false;
    if (!dos::is_root(dir.text())) dir.append("\\");
    // With C:\WORK current, "C:NAME" becomes "C:\WORK\NAME". "C:" alone becomes "C:\WORK\", whose
    // last separator classify_destination takes off.
    dir.append(destination.part(2));
    destination = std::move(dir);
    return true;
}

DestinationKind classify_destination(dos::PathText& destination)
{
    const std::string& text = destination.text();
    // Roots are recognised before the separator is removed, since "A:\" would otherwise shrink to
    // "A:".
    const bool drive_root = text.size() == 3 && text[1] == ':' && is_separator(text[2]);
    if (text == "\\" || text == "/" || text == ".." || drive_root) return DestinationKind::directory;
    if (destination.size() > 1 && is_separator(destination.back())) destination.pop_back();
    uint8_t attr = 0;
    // Any error gives new_name, not just a missing file.
    if (dos::get_attributes(destination, attr) != dos::Error::none) return DestinationKind::new_name;
    return (attr & dos::attr::directory) ? DestinationKind::directory : DestinationKind::existing_file;
}

bool copy_destination(const FileEntry& source, dos::PathText typed, Destination& out, DestinationMemo* memo)
{
    // Cleared first, so that a reused object keeps no directory from an earlier entry.
    out.host_leaf.clear();
    out.directory = dos::OpenDirectory();
    if (memo && memo->directory.is_open() && memo->typed == typed) {
        out.path = memo->directory_text;
        out.directory = memo->directory;
        out.host_leaf = source.host_name;
        return true;
    }
    // Completing and classifying change the text in place, but the memo is compared with the text
    // as it came in, so that form is kept.
    const dos::PathText as_typed = typed;
    if (!complete_drive_relative(typed)) return false;
    if (classify_destination(typed) == DestinationKind::directory &&
        dos::open_directory(typed, out.directory) == dos::Error::none) {
        out.host_leaf = source.host_name;
        // Stored before the path is moved from below. A text that opened no directory is not
        // remembered and is looked up again for the next entry.
        if (memo) *memo = {as_typed, typed, out.directory};
    }
    out.path = std::move(typed);
    return true;
}

bool move_destination(const FileEntry& source, dos::PathText typed, Destination& out, DestinationMemo* memo)
{
    if (!copy_destination(source, std::move(typed), out, memo)) return false;
    // With X going to D, the first pass looks at D\X; if that is a directory, the path becomes D\X
    // while the leaf stays X, so the next pass looks at D\X\X. The memo still holds D for the next
    // entry.
    for (int depth = 0; out.directory.is_open() && depth < deepest_descent && names_directory(out.ref()); ++depth) {
        dos::OpenDirectory below;
        // Opened into a separate object, so a failure leaves the last directory that did open as
        // the destination.
        if (dos::open_directory(out.ref(), below) != dos::Error::none) break;
        out.directory = std::move(below);
        if (!is_separator(out.path.back())) out.path.append("\\");
        out.path.append_exact(source.host_name);
    }
    return true;
}

std::string destination_text(const FileEntry& source, const Destination& target)
{
    if (!target.directory.is_open()) return target.path.text();
    std::string text = target.directory.dos_path();
    if (!text.empty() && text.back() != '\\') text += '\\';
    return text + source.name;
}

bool crosses_drives(const Destination& target)
{
    // A path without a drive letter stays on the current drive.
    const std::string& path = target.path.text();
    return path.size() >= 2 && path[1] == ':' && !shell.current_dir.empty() &&
           dos::ascii_upper(path[0]) != dos::ascii_upper(shell.current_dir[0]);
}

bool names_source_absolutely(const FileEntry& source, const Destination& target)
{
    if (target.directory.is_open()) return false;
    // Only a name that ends in the source's own name can be it: the others
    // need no look at the disk.
    std::string_view last = target.path.text();
    const size_t cut = last.find_last_of("\\/:");
    // Cutting at ':' too lets "A:NAME" compare as "NAME".
    if (cut != std::string_view::npos) last.remove_prefix(cut + 1);
    while (!last.empty() && (last.back() == '.' || last.back() == ' ')) last.remove_suffix(1);
    if (!dos::same_without_case(last, source.name)) return false;
    // Two paths that both fail to resolve to a text would compare equal, hence the test for empty.
    const std::string absolute = dos::full_path(target.ref());
    return !absolute.empty() && dos::same_without_case(absolute, dos::full_path(dos::listed(source.host_name)));
}

}  // namespace koz
