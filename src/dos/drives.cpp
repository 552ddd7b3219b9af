#include "dos/drives.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "dos/ascii.h"
#include "dos/cp437.h"
#include "dos/environment.h"
#include "dos/internal.h"
#include "dos/paths.h"

namespace koz::dos {

using detail::join_host;

namespace {

struct DriveSlot {
    bool mapped = false;
    Drive drive;
    std::string real_root;         // the root with its links resolved, for matching host paths
    std::vector<std::string> cwd;  // current directory: host components below the root, exact bytes
    detail::Fd cwd_handle;         // a walking handle of cwd, opened when first needed
};

std::array<DriveSlot, 26> slots;
char current_letter = 0;
bool loaded = false;

void ensure_loaded()
{
    if (!loaded) load_drive_table();
}

DriveSlot* slot_of(char letter)
{
    letter = ascii_upper(letter);
    if (letter < 'A' || letter > 'Z') return nullptr;
    DriveSlot& s = slots[size_t(letter - 'A')];
    return s.mapped ? &s : nullptr;
}

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Splits a host path into components, folding "." and ".." as text.
std::vector<std::string> host_components(std::string_view path)
{
    std::vector<std::string> parts;
    size_t i = 0;
    while (i < path.size()) {
        size_t j = path.find('/', i);
        if (j == std::string_view::npos) j = path.size();
        std::string_view part = path.substr(i, j - i);
        if (part.empty() || part == ".") {
            // nothing
        } else if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else {
            parts.emplace_back(part);
        }
        i = j + 1;
    }
    return parts;
}

std::string normalized_root(std::string_view dir)
{
    std::vector<std::string> parts = host_components(dir);
    return join_host("/", parts);
}

// Component-wise prefix test: returns the number of components of `root`
// when it is a prefix of `path`, or -1.
long prefix_length(const std::vector<std::string>& root, const std::vector<std::string>& path)
{
    if (root.size() > path.size()) return -1;
    for (size_t i = 0; i < root.size(); ++i) {
        if (root[i] != path[i]) return -1;
    }
    return long(root.size());
}

// Finds the drive whose host directory is the longest prefix of an absolute
// host path; fills the components below it.
bool locate_host(std::string_view host, char& letter, std::vector<std::string>& below)
{
    std::vector<std::string> path = host_components(host);
    long best = -1;
    for (size_t i = 0; i < slots.size(); ++i) {
        const DriveSlot& s = slots[i];
        if (!s.mapped) continue;
        for (const std::string* root : {&s.drive.host_root, &s.real_root}) {
            long n = prefix_length(host_components(*root), path);
            if (n > best) {
                best = n;
                letter = char('A' + i);
            }
        }
    }
    if (best < 0) return false;
    below.assign(path.begin() + best, path.end());
    return true;
}

char first_mapped()
{
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].mapped) return char('A' + i);
    }
    return 0;
}

bool add_drive(char letter, std::string_view dir, std::string_view label)
{
    if (!is_letter(letter) || dir.empty() || dir[0] != '/') return false;
    DriveSlot& s = slots[size_t(ascii_upper(letter) - 'A')];
    if (s.mapped) return false;  // the first entry for a letter wins
    s.mapped = true;
    s.drive.letter = ascii_upper(letter);
    s.drive.host_root = normalized_root(dir);
    s.drive.label = utf8_to_cp437(label);
    char real[PATH_MAX];
    s.real_root = realpath(s.drive.host_root.c_str(), real) ? std::string(real) : s.drive.host_root;
    s.cwd.clear();
    return true;
}

void parse_table(std::string_view table)
{
    size_t i = 0;
    while (i <= table.size()) {
        size_t j = table.find(';', i);
        if (j == std::string_view::npos) j = table.size();
        std::string_view entry = table.substr(i, j - i);
        if (entry.size() >= 3 && entry[1] == '=') {
            std::string_view rest = entry.substr(2);
            size_t bar = rest.find('|');
            std::string_view dir = rest.substr(0, bar);
            std::string_view label = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
            add_drive(entry[0], dir, label);
        }
        i = j + 1;
    }
}

void default_table()
{
    add_drive('C', "/", "");
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/' && normalized_root(home) != "/") add_drive('D', home, "");
}

// The walking handle of a drive's current directory, opened from its root
// when first needed; -1 when it cannot be (the directory went away).
int handle_of(DriveSlot& s)
{
    if (!s.cwd_handle.valid()) {
        size_t reached = 0;
        s.cwd_handle = detail::walk_down(detail::open_host_directory(s.drive.host_root), s.cwd, 0, reached);
    }
    return s.cwd_handle.get();
}

// Brings a drive's current directory back onto the host: its path is walked
// from the root by its exact names; where a component has gone, the nearest
// parent that is still there (the root at the last) becomes the current
// directory. A path that leads to another directory than the handle holds
// (removed and made again) takes that one. Returns true when the handle was
// replaced. Nothing changes when the walk cannot tell (no permission, a drive
// that is not ready).
bool settle(DriveSlot& s)
{
    detail::Fd cur = detail::open_host_directory(s.drive.host_root);
    if (!cur.valid()) return false;
    size_t k = 0;
    for (; k < s.cwd.size(); ++k) {
        detail::Fd next = detail::open_subdirectory(cur.get(), s.cwd[k]);
        if (!next.valid()) {
            if (errno != ENOENT && errno != ENOTDIR) return false;
            break;
        }
        cur = std::move(next);
    }
    if (k == s.cwd.size() && s.cwd_handle.valid()) {
        detail::FileId held, found;
        if (detail::file_id_of(s.cwd_handle.get(), held) && detail::file_id_of(cur.get(), found) && held == found)
            return false;
    }
    s.cwd.resize(k);
    s.cwd_handle = std::move(cur);
    return true;
}

// Moves the host working directory to the current directory of the current
// drive. Returns false when the host refuses.
bool follow_host(DriveSlot& s)
{
    int fd = handle_of(s);
    return fd >= 0 && fchdir(fd) == 0;
}

}  // namespace

namespace detail {

bool drive_base(char letter, DriveBase& out)
{
    ensure_loaded();
    DriveSlot* s = slot_of(letter == 0 ? current_letter : letter);
    if (!s) return false;
    out.letter = s->drive.letter;
    out.root = &s->drive.host_root;
    out.cwd = &s->cwd;
    out.cwd_handle = handle_of(*s);
    return true;
}

std::vector<FileId> current_directory_ids()
{
    ensure_loaded();
    std::vector<FileId> out;
    for (DriveSlot& s : slots) {
        if (s.mapped) append_directory_chain(handle_of(s), out);
    }
    return out;
}

bool holds_current_directory(const FileId& dir)
{
    const std::vector<FileId> ids = current_directory_ids();
    return std::ranges::find(ids, dir) != ids.end();
}

void directory_renamed(const std::string& old_host, const std::string& new_host)
{
    std::vector<std::string> from = host_components(old_host);
    std::vector<std::string> to = host_components(new_host);
    for (DriveSlot& s : slots) {
        if (!s.mapped) continue;
        std::vector<std::string> cwd = host_components(join_host(s.drive.host_root, s.cwd));
        if (prefix_length(from, cwd) < 0) continue;
        std::vector<std::string> moved = to;
        moved.insert(moved.end(), cwd.begin() + long(from.size()), cwd.end());
        long n = prefix_length(host_components(s.drive.host_root), moved);
        if (n >= 0) {
            s.cwd.assign(moved.begin() + n, moved.end());  // the handle still names the directory
        } else {
            s.cwd.clear();
            s.cwd_handle.reset();
        }
    }
}

}  // namespace detail

void load_drive_table()
{
    const char* table = std::getenv("KOZDRIVES");
    load_drive_table(table ? std::string_view(table) : std::string_view());
}

void load_drive_table(std::string_view table)
{
    loaded = true;
    for (DriveSlot& s : slots) s = DriveSlot();
    parse_table(table);
    // A table without a single usable entry would leave the program without
    // a drive: the default table stands in.
    if (!first_mapped()) default_table();

    std::vector<std::string> below;
    char letter = 0;
    std::string here = host_working_directory();
    if (!here.empty() && locate_host(here, letter, below)) {
        current_letter = letter;
        DriveSlot& s = slots[size_t(letter - 'A')];
        s.cwd = below;
        s.cwd_handle = detail::Fd(open(".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    } else {
        current_letter = first_mapped();
        follow_host(slots[size_t(current_letter - 'A')]);
    }
}

int drive_count()
{
    ensure_loaded();
    int highest = 0;
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].mapped) highest = int(i) + 1;
    }
    return highest < 5 ? 5 : highest;
}

const Drive* find_drive(char letter)
{
    ensure_loaded();
    DriveSlot* s = slot_of(letter);
    return s ? &s->drive : nullptr;
}

bool drive_ready(char letter)
{
    const Drive* d = find_drive(letter);
    return d && host_is_directory(d->host_root);
}

char current_drive()
{
    ensure_loaded();
    return current_letter;
}

Error set_current_drive(char letter)
{
    ensure_loaded();
    DriveSlot* s = slot_of(letter);
    if (!s) return Error::invalid_drive;
    if (!host_is_directory(s->drive.host_root)) return Error::not_ready;
    // Its directory may have gone meanwhile: then its nearest parent that is still there.
    settle(*s);
    if (!follow_host(*s)) return Error::not_ready;
    current_letter = s->drive.letter;
    return Error::none;
}

namespace {

// A drive's current directory as shown ("C:\" and each name as a listing
// shows it) and, when asked for, the host characters beside it.
std::string shown_directory(const DriveSlot& s, std::u32string* glyphs)
{
    std::string out = std::string(1, s.drive.letter) + ":\\";
    for (size_t i = 0; i < s.cwd.size(); ++i) {
        if (i) out += '\\';
        if (glyphs) detail::append_shown_name(out, *glyphs, s.cwd[i]);
        else detail::append_listed_name(out, s.cwd[i]);
    }
    return out;
}

}  // namespace

std::string current_directory(char letter)
{
    ensure_loaded();
    const DriveSlot* s = slot_of(letter == 0 ? current_letter : letter);
    return s ? shown_directory(*s, nullptr) : std::string();
}

std::u32string current_directory_glyphs(char letter)
{
    ensure_loaded();
    const DriveSlot* s = slot_of(letter == 0 ? current_letter : letter);
    std::u32string glyphs;
    if (!s) return glyphs;
    const std::string text = shown_directory(*s, &glyphs);
    if (!glyphs.empty()) glyphs.resize(text.size(), 0);
    return glyphs;
}

namespace {

PathText built_path(char letter, const std::vector<std::string>& parts)
{
    PathText out(std::string(1, letter) + ":\\");
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out.append("\\");
        out.append_exact(parts[i]);
    }
    return out;
}

}  // namespace

PathText current_directory_text(char letter)
{
    ensure_loaded();
    DriveSlot* s = slot_of(letter == 0 ? current_letter : letter);
    return s ? built_path(s->drive.letter, s->cwd) : PathText();
}

PathText dos_path_text_from_host(std::string_view host)
{
    ensure_loaded();
    char letter = 0;
    std::vector<std::string> below;
    if (host.empty() || host[0] != '/' || !locate_host(host, letter, below)) return PathText();
    return built_path(letter, below);
}

Error change_directory(const PathRef& dos_path)
{
    ensure_loaded();
    std::string_view text = dos_path.text();
    if (text.empty()) return Error::path_not_found;
    bool lettered = !dos_path.is_listed() && text.size() >= 2 && text[1] == ':' && is_letter(text[0]);
    if (lettered && !slot_of(text[0])) return Error::invalid_drive;
    detail::Located at;
    if (detail::locate(dos_path, at) != Error::none || !at.exists) return Error::path_not_found;
    detail::Fd dir = detail::open_located_directory(at).dup();
    if (!dir.valid()) return Error::path_not_found;  // not a directory
    DriveSlot& s = slots[size_t(at.letter - 'A')];
    if (at.letter == current_letter) {
        if (fchdir(dir.get()) != 0) return Error::path_not_found;
    } else if (faccessat(dir.get(), ".", X_OK, 0) != 0) {
        return Error::path_not_found;  // DOS could not stand in it either
    }
    s.cwd = std::move(at.parts);
    s.cwd_handle = std::move(dir);
    return Error::none;
}

Error recheck_current_directory()
{
    ensure_loaded();
    DriveSlot* s = slot_of(current_letter);
    if (!s) return Error::invalid_drive;
    size_t depth = s->cwd.size();
    if (settle(*s)) fchdir(s->cwd_handle.get());
    return s->cwd.size() == depth ? Error::none : Error::path_not_found;
}

std::string current_host_directory(char letter)
{
    ensure_loaded();
    DriveSlot* s = slot_of(letter == 0 ? current_letter : letter);
    return s ? join_host(s->drive.host_root, s->cwd) : std::string();
}

std::string host_path(const PathRef& dos_path)
{
    detail::Located at;
    if (detail::locate(dos_path, at) != Error::none) return std::string();
    return at.host();
}

std::string dos_path_from_host(std::string_view host)
{
    ensure_loaded();
    std::string absolute(host);
    if (absolute.empty() || absolute[0] != '/') {
        std::string here = host_working_directory();
        absolute = (here.empty() ? std::string("/") : here) + "/" + absolute;
    }
    char letter = 0;
    std::vector<std::string> below;
    if (!locate_host(absolute, letter, below)) {
        letter = first_mapped();
        below.clear();
        if (!letter) return std::string();
    }
    std::string out = std::string(1, letter) + ":\\";
    for (size_t i = 0; i < below.size(); ++i) {
        if (i) out += '\\';
        detail::append_listed_name(out, below[i]);
    }
    return out;
}

}  // namespace koz::dos
