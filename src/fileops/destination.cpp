#include "fileops/destination.h"

#include <cstdint>

#include "dos/ascii.h"
#include "dos/drives.h"
#include "dos/files.h"
#include "dos/find.h"
#include "dos/paths.h"

namespace koz {

namespace {

// The layer takes '/' as '\' in paths, so the rules do too.
bool is_separator(char c) { return c == '\\' || c == '/'; }

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool names_directory(const dos::PathRef& ref)
{
    uint8_t attr = 0;
    return dos::get_attributes(ref, attr) == dos::Error::none && (attr & dos::attr::directory);
}

// A chain of directories each holding one of the source's name ends here:
// through a link to a directory above it, it would not end at all.
constexpr int deepest_descent = 40;

}  // namespace

bool complete_drive_relative(std::string& destination)
{
    if (destination.size() < 2 || destination[1] != ':') return true;
    if (destination.size() > 2 && is_separator(destination[2])) return true;
    if (!is_letter(destination[0])) return false;
    std::string dir = dos::current_directory(dos::ascii_upper(destination[0]));
    if (dir.empty()) return false;
    if (!dos::is_root(dir)) dir += '\\';
    dir.append(destination, 2);
    destination = std::move(dir);
    return true;
}

DestinationKind classify_destination(std::string& destination)
{
    const bool drive_root = destination.size() == 3 && destination[1] == ':' && is_separator(destination[2]);
    if (destination == "\\" || destination == "/" || destination == ".." || drive_root) return DestinationKind::directory;
    if (destination.size() > 1 && is_separator(destination.back())) destination.pop_back();
    uint8_t attr = 0;
    if (dos::get_attributes(destination, attr) != dos::Error::none) return DestinationKind::new_name;
    return (attr & dos::attr::directory) ? DestinationKind::directory : DestinationKind::existing_file;
}

bool copy_destination(const FileEntry& source, std::string typed, Destination& out)
{
    if (!complete_drive_relative(typed)) return false;
    out.host_leaf.clear();
    if (classify_destination(typed) == DestinationKind::directory) out.host_leaf = source.host_name;
    out.path = std::move(typed);
    return true;
}

bool move_destination(const FileEntry& source, std::string typed, Destination& out)
{
    if (!copy_destination(source, std::move(typed), out)) return false;
    for (int depth = 0; !out.host_leaf.empty() && depth < deepest_descent && names_directory(out.ref()); ++depth) {
        if (!is_separator(out.path.back())) out.path += '\\';
        out.path += source.name;
    }
    return true;
}

}  // namespace koz
