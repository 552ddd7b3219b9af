#include "dos/find.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>
#include <vector>

#include "dos/ascii.h"
#include "dos/drives.h"
#include "dos/files.h"
#include "dos/internal.h"

namespace koz::dos {

namespace {

// '*' any run, '?' exactly one character, letters without regard to case.
bool glob(std::string_view mask, std::string_view name)
{
    size_t m = 0, n = 0;
    size_t star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == '*') {
            star = m++;
            resume = n;
        } else if (m < mask.size() && (mask[m] == '?' || ascii_upper(mask[m]) == ascii_upper(name[n]))) {
            ++m;
            ++n;
        } else if (star != std::string_view::npos) {
            m = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*') ++m;
    return m == mask.size();
}

// A name has an extension when it has a dot after its first character with
// something behind it (".bashrc" has none; "." and ".." have none).
bool has_extension(std::string_view name)
{
    size_t dot = name.rfind('.');
    return dot != std::string_view::npos && dot > 0 && dot + 1 < name.size() && name != "..";
}

}  // namespace

bool match_mask(std::string_view mask, std::string_view name)
{
    if (mask == "*.*") return true;
    if (mask.size() > 1 && mask.back() == '.' && mask != "..") {
        if (has_extension(name)) return false;
        mask.remove_suffix(1);
        if (!name.empty() && name.back() == '.') name.remove_suffix(1);
        return glob(mask, name);
    }
    return glob(mask, name);
}

enum class Phase { dot, dotdot, entries, done };

// Entries read ahead at a time: enough to examine them in parallel, little
// enough to keep memory small in any directory.
constexpr size_t batch_size = 4096;

struct Search::State {
    DIR* dir = nullptr;
    int dir_fd = -1;
    std::string mask;
    uint8_t attr_mask = 0;
    Phase phase = Phase::done;
    // The directory's host path and '/', for the stored attributes, while it
    // is short enough for one system call; empty: they are read by handle.
    std::string path;
    bool no_xattrs = false;
    // Entries read ahead and examined together; `served` of them given out.
    std::vector<detail::Examined> batch;
    size_t served = 0;
    bool read_failed = false;  // the directory failed to be read on after the batch

    void close()
    {
        if (dir) closedir(dir);
        dir = nullptr;
        dir_fd = -1;
        phase = Phase::done;
        batch.clear();
        served = 0;
        read_failed = false;
    }

    // Reads the next names that match the mask and examines them. Returns
    // false at the end of the directory (or when it failed to be read).
    bool fill()
    {
        batch.clear();
        served = 0;
        if (!dir || read_failed) return false;
        std::string rendered;
        while (batch.size() < batch_size) {
            errno = 0;
            dirent* entry = readdir(dir);
            if (!entry) {
                read_failed = errno != 0;  // the end, or a directory that could not be read on
                break;
            }
            const char* host_name = entry->d_name;
            if (host_name[0] == '.' && (host_name[1] == '\0' || (host_name[1] == '.' && host_name[2] == '\0'))) continue;
            rendered.clear();
            detail::append_listed_name(rendered, host_name);
            if (!match_mask(mask, rendered)) continue;
            detail::Examined& e = batch.emplace_back();
            e.host_name.assign(host_name);
            e.type = entry->d_type;
        }
        detail::examine_batch(dir_fd, path, batch, no_xattrs);
        return !batch.empty();
    }
    ~State() { close(); }
};

Search::Search() : state_(std::make_unique<State>()) {}
Search::~Search() = default;

namespace {

void fill_times(const struct stat& st, FindRecord& out) { to_dos_time(st.st_mtime, out.date, out.time); }

}  // namespace

Error Search::first(std::string_view pattern, uint8_t attr_mask, FindRecord& out)
{
    State& s = *state_;
    s.close();
    size_t cut = pattern.find_last_of("\\/");
    if (cut == std::string_view::npos && pattern.size() >= 2 && pattern[1] == ':') cut = 1;
    std::string_view dir_text = cut == std::string_view::npos ? std::string_view() : pattern.substr(0, cut + 1);
    std::string_view mask = cut == std::string_view::npos ? pattern : pattern.substr(cut + 1);
    if (mask.empty()) return Error::file_not_found;

    detail::Located at;
    if (detail::locate(dir_text, at) != Error::none || !at.exists) return Error::path_not_found;
    bool root = at.parts.empty();
    s.mask.assign(mask);
    s.attr_mask = attr_mask;

    if (attr_mask == attr::label) {
        // The volume label lives in the root only, as in DOS.
        const Drive* drive = find_drive(at.letter);
        struct stat st;
        if (!root || !drive || drive->label.empty() || !match_mask(s.mask, drive->label)) return Error::file_not_found;
        out = FindRecord();
        out.attr = attr::label;
        out.name = drive->label;
        if (fstatat(at.dir.get(), at.leaf.c_str(), &st, 0) == 0) fill_times(st, out);
        return Error::none;
    }

    detail::Fd readable = detail::open_for_reading(at.dir.get(), at.leaf);
    if (!readable.valid()) return errno == EACCES ? Error::access_denied : Error::path_not_found;
    s.dir = fdopendir(readable.get());
    if (!s.dir) return Error::path_not_found;
    s.dir_fd = readable.release();
    s.path = at.host();
    if (s.path.back() != '/') s.path += '/';
    if (s.path.size() + NAME_MAX >= PATH_MAX) s.path.clear();
    s.no_xattrs = false;
    s.phase = root ? Phase::entries : Phase::dot;
    Error e = next(out);
    return e == Error::no_more_files ? Error::file_not_found : e;
}

Error Search::next(FindRecord& out)
{
    State& s = *state_;
    constexpr uint8_t special = attr::hidden | attr::system | attr::directory;
    while (s.phase == Phase::dot || s.phase == Phase::dotdot) {
        const bool dot = s.phase == Phase::dot;
        const char* name = dot ? "." : "..";
        s.phase = dot ? Phase::dotdot : Phase::entries;
        if (!(s.attr_mask & attr::directory) || !match_mask(s.mask, name)) continue;
        // "." and ".." are plain directory entries, whatever their folders
        // store; a directory that cannot be searched still has them.
        struct stat st;
        int got = dot ? fstat(s.dir_fd, &st) : fstatat(s.dir_fd, name, &st, 0);
        out.attr = attr::directory;
        out.size = 0;
        out.name.assign(name);
        out.host_name.assign(name);
        out.date = out.time = 0;
        if (got == 0) fill_times(st, out);
        return Error::none;
    }
    if (s.phase != Phase::entries) return Error::no_more_files;

    for (;;) {
        if (s.served == s.batch.size() && !s.fill()) {
            bool failed = s.read_failed;
            s.close();
            return failed ? Error::read_fault : Error::no_more_files;
        }
        detail::Examined& e = s.batch[s.served++];
        const bool examined = e.error == 0;
        if (!examined) {
            if (e.error == ENOENT) continue;  // gone since it was read
            // What a listing knows of an entry it cannot examine (a directory
            // that may be read but not searched, a file system that fails):
            // its name and its type.
            e.st = {};
            e.st.st_mode = (e.type == DT_DIR ? S_IFDIR : e.type == DT_LNK ? S_IFLNK : S_IFREG) | 0644;
        }
        uint8_t a = detail::attributes_from(e.st, e.host_name, examined ? e.stored : -1);
        if (a & special & ~s.attr_mask) continue;
        out.attr = a;
        out.name.clear();
        detail::append_listed_name(out.name, e.host_name);
        out.host_name = std::move(e.host_name);
        out.size = (a & attr::directory) ? 0 : int64_t(e.st.st_size);
        out.date = out.time = 0;
        if (examined) fill_times(e.st, out);
        return Error::none;
    }
}

}  // namespace koz::dos
