#include "dos/find.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "dos/drives.h"
#include "dos/files.h"
#include "dos/internal.h"

namespace koz::dos {

namespace {

char upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; }

// '*' any run, '?' exactly one character, letters without regard to case.
bool glob(std::string_view mask, std::string_view name)
{
    size_t m = 0, n = 0;
    size_t star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == '*') {
            star = m++;
            resume = n;
        } else if (m < mask.size() && (mask[m] == '?' || upper(mask[m]) == upper(name[n]))) {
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

struct Search::State {
    DIR* dir = nullptr;
    int dir_fd = -1;
    std::string mask;
    uint8_t attr_mask = 0;
    Phase phase = Phase::done;
    std::string path;  // the directory's host path and '/'; names are appended behind it
    size_t path_length = 0;
    bool no_xattrs = false;

    void close()
    {
        if (dir) closedir(dir);
        dir = nullptr;
        dir_fd = -1;
        phase = Phase::done;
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

    detail::ResolvedPath r;
    if (!detail::resolve_path(dir_text, r) || !r.exists) return Error::path_not_found;
    bool root = r.parts.empty();
    std::string host = r.host();
    s.mask.assign(mask);
    s.attr_mask = attr_mask;

    if (attr_mask == attr::label) {
        // The volume label lives in the root only, as in DOS.
        const Drive* drive = find_drive(r.letter);
        struct stat st;
        if (!root || !drive || drive->label.empty() || !match_mask(s.mask, drive->label)) return Error::file_not_found;
        out = FindRecord();
        out.attr = attr::label;
        out.name = drive->label;
        out.host_name.clear();
        if (stat(host.c_str(), &st) == 0) fill_times(st, out);
        return Error::none;
    }

    int fd = open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno == EACCES ? Error::access_denied : Error::path_not_found;
    s.dir = fdopendir(fd);
    if (!s.dir) {
        ::close(fd);
        return Error::path_not_found;
    }
    s.dir_fd = fd;
    s.path = host;
    if (s.path.back() != '/') s.path += '/';
    s.path_length = s.path.size();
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
        const char* name = s.phase == Phase::dot ? "." : "..";
        s.phase = s.phase == Phase::dot ? Phase::dotdot : Phase::entries;
        struct stat st;
        if (!(s.attr_mask & attr::directory) || !match_mask(s.mask, name)) continue;
        if (fstatat(s.dir_fd, name, &st, 0) != 0) continue;
        // "." and ".." are plain directory entries, whatever their folders store.
        out.attr = attr::directory;
        out.size = 0;
        out.name.assign(name);
        out.host_name.assign(name);
        fill_times(st, out);
        return Error::none;
    }
    if (s.phase != Phase::entries) return Error::no_more_files;

    struct stat st;
    while (dirent* entry = readdir(s.dir)) {
        const char* host_name = entry->d_name;
        if (host_name[0] == '.' && (host_name[1] == '\0' || (host_name[1] == '.' && host_name[2] == '\0'))) continue;
        out.name.clear();
        detail::append_listed_name(out.name, host_name);
        if (!match_mask(s.mask, out.name)) continue;
        // A link lists as what it points at (a directory stays enterable); a
        // dangling one as itself.
        if (fstatat(s.dir_fd, host_name, &st, 0) != 0 && fstatat(s.dir_fd, host_name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
            continue;  // gone since it was read
        }
        int stored = -1;
        if (!s.no_xattrs) {
            s.path.resize(s.path_length);
            s.path += host_name;
            stored = detail::read_dosattrib(s.path.c_str(), &s.no_xattrs);
        }
        uint8_t a = detail::attributes_from(st, host_name, stored);
        if (a & special & ~s.attr_mask) continue;
        out.attr = a;
        out.host_name.assign(host_name);
        out.size = (a & attr::directory) ? 0 : int64_t(st.st_size);
        fill_times(st, out);
        return Error::none;
    }
    s.close();
    return Error::no_more_files;
}

}  // namespace koz::dos
