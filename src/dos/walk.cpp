// Walking DOS paths onto the host through directory handles, one component
// at a time, so that a path of any length works.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "dos/ascii.h"
#include "dos/cp437.h"
#include "dos/internal.h"

namespace koz::dos::detail {

namespace {

constexpr int walk_flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
constexpr size_t npos = std::string::npos;
// What DOS never allows in a name (wildcards, quotes, redirections).
constexpr const char* forbidden_in_names = "*?\"<>|";

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

Fd Fd::borrow(int fd)
{
    Fd out(fd);
    out.owned_ = false;
    return out;
}

Fd::Fd(Fd&& other) noexcept : fd_(other.fd_), owned_(other.owned_) { other.fd_ = -1; }

Fd& Fd::operator=(Fd&& other) noexcept
{
    if (this != &other) {
        reset();
        fd_ = other.fd_;
        owned_ = other.owned_;
        other.fd_ = -1;
    }
    return *this;
}

void Fd::reset(int fd)
{
    if (fd_ >= 0 && owned_) ::close(fd_);
    fd_ = fd;
    owned_ = true;
}

Fd Fd::dup() const
{
    return Fd(fd_ >= 0 ? fcntl(fd_, F_DUPFD_CLOEXEC, 3) : -1);
}

int Fd::release()
{
    int fd = fd_;
    fd_ = -1;
    return fd;
}

Fd open_subdirectory(int dir, const std::string& name)
{
    if (dir < 0) {
        errno = EBADF;
        return Fd();
    }
    return Fd(openat(dir, name.c_str(), walk_flags));
}

Fd walk_down(Fd start, const std::vector<std::string>& parts, size_t from, size_t& reached)
{
    reached = from;
    Fd cur = std::move(start);
    while (cur.valid() && reached < parts.size()) {
        cur = open_subdirectory(cur.get(), parts[reached]);
        if (cur.valid()) ++reached;
    }
    return cur;
}

void append_directory_chain(int dir, std::vector<FileId>& out)
{
    // Far above any real depth: a loop of parents (a damaged file system) ends.
    constexpr int deepest_chain = 1 << 16;
    Fd cur = Fd::borrow(dir);
    for (int depth = 0; cur.valid() && depth < deepest_chain; ++depth) {
        FileId id;
        if (!file_id_of(cur.get(), id)) return;
        if (depth > 0 && out.back() == id) return;  // the host's root is its own parent
        out.push_back(id);
        cur = Fd(openat(cur.get(), "..", walk_flags));
    }
}

Fd open_host_directory(const std::string& host_path)
{
    if (host_path.empty() || host_path[0] != '/') {
        errno = ENOENT;
        return Fd();
    }
    Fd whole(open(host_path.c_str(), walk_flags));
    if (whole.valid() || errno != ENAMETOOLONG) return whole;
    // Longer than the host takes at once: one component at a time.
    Fd cur(open("/", walk_flags));
    size_t i = 1;
    while (cur.valid() && i < host_path.size()) {
        size_t j = host_path.find('/', i);
        if (j == npos) j = host_path.size();
        if (j > i) cur = open_subdirectory(cur.get(), host_path.substr(i, j - i));
        i = j + 1;
    }
    return cur;
}

Fd open_for_reading(int dir, const std::string& leaf)
{
    Fd fd(openat(dir, leaf.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid() || errno != EACCES || leaf != ".") return fd;
    // A directory that may be read but not searched: "." cannot be looked up
    // in it, but the handle itself can be opened again for reading.
    std::string self = "/proc/self/fd/" + std::to_string(dir);
    return Fd(open(self.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

std::string join_host(const std::string& root, const std::vector<std::string>& parts)
{
    std::string out = root;
    for (const std::string& part : parts) {
        if (out.empty() || out.back() != '/') out += '/';
        out += part;
    }
    return out;
}

std::string Located::host() const { return join_host(root, parts); }

std::string Located::parent_host() const
{
    std::vector<std::string> up(parts.begin(), parts.empty() ? parts.end() : parts.end() - 1);
    return join_host(root, up);
}

namespace {

// The walk of one located path: `cur` names `parts` (all of them, or all
// but the last while that one is pending: looked up, not yet gone into).
struct Walk {
    Located& out;
    Fd cur;
    bool stale = false;      // cur no longer names parts (after a "..")
    bool pending = false;    // parts.back() was looked up inside cur
    size_t missing_from = npos;  // the first component not found

    // cur := parts, walked from the drive's root.
    void reopen()
    {
        size_t reached = 0;
        cur = walk_down(open_host_directory(out.root), out.parts, 0, reached);
        missing_from = cur.valid() ? npos : reached;
        stale = false;
    }

    void go_into_pending()
    {
        if (!pending) return;
        pending = false;
        if (missing_from != npos) return;
        cur = open_subdirectory(cur.get(), out.parts.back());
        if (!cur.valid()) missing_from = out.parts.size();  // not a directory: nothing below it
    }

    // A typed component. False for a name of dots and blanks only, which no
    // DOS name is, and for a name that renders like two or more entries.
    bool add(std::string_view typed)
    {
        go_into_pending();
        if (missing_from == npos && stale) reopen();
        std::string found;
        if (missing_from == npos && resolve_name_at(cur.get(), typed, found) == Resolved::ambiguous) return false;
        if (found.empty()) {
            std::string_view name = without_trailing_dots(typed);  // a new name is made as DOS stores it
            if (name.empty()) return false;
            add_part(cp437_to_utf8(name), std::string(name), false);
            out.forbidden_new_name = name.find_first_of(forbidden_in_names) != std::string_view::npos;
        } else {
            add_part(found, listed_name(found), true);
            out.forbidden_new_name = false;
        }
        out.written_leaf = cp437_to_utf8(without_trailing_dots(typed));
        return true;
    }

    // A component the program built: its host bytes, `typed_end` the bytes
    // at its end that were typed (they lose their trailing dots and blanks,
    // as a typed name does).
    bool add_built(std::string host, size_t typed_end, const std::vector<bool>& exact)
    {
        while (typed_end > 0 && !host.empty() && (host.back() == '.' || host.back() == ' ')) {
            host.pop_back();
            --typed_end;
        }
        if (host.empty()) return false;
        go_into_pending();
        if (missing_from == npos && stale) reopen();
        std::string found;
        if (missing_from == npos && resolve_built_at(cur.get(), host, found)) {
            add_part(found, listed_name(found), true);
            out.forbidden_new_name = false;
        } else {
            // Only what was typed of it can be refused, never a listed name.
            out.forbidden_new_name = false;
            for (size_t k = 0; k < host.size(); ++k) {
                if ((k >= exact.size() || !exact[k]) && std::string_view(forbidden_in_names).find(host[k]) != npos)
                    out.forbidden_new_name = true;
            }
            add_part(host, listed_name(host), false);
        }
        out.written_leaf = std::move(host);
        return true;
    }

    void add_part(std::string host, std::string dos, bool found)
    {
        if (!found && missing_from == npos) missing_from = out.parts.size();
        out.parts.push_back(std::move(host));
        out.dos_parts.push_back(std::move(dos));
        pending = true;
    }

    // "..": false above the root, where DOS says "path not found".
    bool up()
    {
        if (out.parts.empty()) return false;
        const bool was_pending = pending;
        out.parts.pop_back();
        out.dos_parts.pop_back();
        pending = false;
        if (missing_from == npos) {
            if (!was_pending) stale = true;  // cur named the directory just left
        } else if (missing_from >= out.parts.size()) {
            // Back among components that exist. A pending name that was not
            // found leaves cur on the directory it was looked up in.
            bool cur_names_parts = was_pending && missing_from == out.parts.size() && cur.valid() && !stale;
            missing_from = npos;
            if (!cur_names_parts) stale = true;
        }
        return true;
    }

    void finish()
    {
        if (pending) {
            size_t last = out.parts.size() - 1;
            out.exists = missing_from == npos;
            out.parent_exists = out.exists || (missing_from == last && cur.valid());
            out.leaf = out.parts.back();
            if (out.parent_exists) out.dir = std::move(cur);
            return;
        }
        if (missing_from == npos && stale) reopen();
        out.exists = out.parent_exists = missing_from == npos && cur.valid();
        out.leaf = ".";
        if (out.exists) out.dir = std::move(cur);
    }
};

Error locate_listed(std::string_view host_name, Located& out)
{
    if (host_name.empty() || host_name.find('/') != npos) return Error::path_not_found;
    DriveBase base;
    if (!drive_base(0, base)) return Error::path_not_found;
    out.letter = base.letter;
    out.root = *base.root;
    out.parts = *base.cwd;
    for (const std::string& part : out.parts) out.dos_parts.push_back(listed_name(part));
    Walk walk{out, Fd::borrow(base.cwd_handle)};
    if (base.cwd_handle < 0) walk.reopen();
    if (host_name == "." || host_name == "..") {
        out.ends_in_dot = true;
        if (host_name == ".." && !walk.up()) return Error::path_not_found;
        walk.finish();
        return Error::none;
    }
    out.parts.emplace_back(host_name);
    out.dos_parts.push_back(listed_name(host_name));
    out.leaf.assign(host_name);
    out.written_leaf.assign(host_name);
    out.parent_exists = walk.missing_from == npos;
    struct stat st;
    out.exists = out.parent_exists && fstatat(walk.cur.get(), out.leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (out.parent_exists) out.dir = std::move(walk.cur);
    return Error::none;
}

}  // namespace

namespace {

// An exact host name inside an opened directory.
Error locate_inside(const OpenDirectory* directory, std::string_view host_name, Located& out)
{
    if (host_name.empty() || host_name == "." || host_name == ".." || host_name.find('/') != npos ||
        host_name.find('\0') != npos) {
        return Error::path_not_found;
    }
    const OpenedDirectory* opened = directory ? directory->opened() : nullptr;
    if (!opened) return Error::path_not_found;
    out.letter = opened->letter;
    out.root = opened->root;
    out.parts = opened->parts;
    out.dos_parts = opened->dos_parts;
    out.dir = Fd::borrow(opened->dir.get());
    out.parts.emplace_back(host_name);
    out.dos_parts.push_back(listed_name(host_name));
    out.leaf.assign(host_name);
    out.written_leaf.assign(host_name);
    out.parent_exists = true;
    struct stat st;
    out.exists = fstatat(out.dir.get(), out.leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    return Error::none;
}

}  // namespace

Error locate(const PathRef& ref, Located& out)
{
    out = Located();
    std::string_view text = ref.text();
    if (text.find('\0') != npos) return Error::path_not_found;
    if (ref.is_listed()) return locate_listed(text, out);
    if (ref.is_inside()) return locate_inside(ref.directory(), text, out);

    char letter = 0;
    if (text.size() >= 2 && text[1] == ':' && is_letter(text[0])) {
        letter = ascii_upper(text[0]);
        text.remove_prefix(2);
    }
    DriveBase base;
    if (!drive_base(letter, base)) return Error::path_not_found;
    out.letter = base.letter;
    out.root = *base.root;

    Walk walk{out, Fd()};
    bool absolute = !text.empty() && (text[0] == '\\' || text[0] == '/');
    if (absolute) {
        walk.reopen();
    } else {
        out.parts = *base.cwd;
        for (const std::string& part : out.parts) out.dos_parts.push_back(listed_name(part));
        walk.cur = Fd::borrow(base.cwd_handle);
        if (base.cwd_handle < 0) walk.reopen();  // a current directory that went away
    }

    out.ends_in_dot = true;  // an empty remainder names the directory itself
    const PathText* built = ref.built();
    const size_t skipped = ref.text().size() - text.size();  // the drive letter and colon
    size_t i = 0;
    while (i < text.size()) {
        size_t j = text.find_first_of("\\/", i);
        if (j == npos) j = text.size();
        std::string_view part = text.substr(i, j - i);
        const size_t begin = skipped + i, end = skipped + j;
        i = j + 1;
        if (part.empty()) continue;
        const bool exact = built && built->exact_within(begin, end);
        std::vector<bool> exact_bytes;
        const std::string host = exact ? built->host_bytes(begin, end, &exact_bytes) : std::string();
        size_t typed_end = 0;
        while (typed_end < exact_bytes.size() && !exact_bytes[exact_bytes.size() - 1 - typed_end]) ++typed_end;
        if (exact ? host == "." : part == ".") {
            out.ends_in_dot = true;
            continue;
        }
        if (exact ? host == ".." : part == "..") {
            out.ends_in_dot = true;
            if (!walk.up()) return Error::path_not_found;
            continue;
        }
        out.ends_in_dot = false;
        if (!(exact ? walk.add_built(host, typed_end, exact_bytes) : walk.add(part))) return Error::path_not_found;
    }
    walk.finish();
    return Error::none;
}

Fd open_located_directory(const Located& at)
{
    if (!at.dir.valid()) return Fd();
    if (at.leaf == ".") return Fd::borrow(at.dir.get());
    return open_subdirectory(at.dir.get(), at.leaf);
}

}  // namespace koz::dos::detail

namespace koz::dos {

const std::string& OpenDirectory::dos_path() const
{
    static const std::string none;
    return impl_ ? impl_->dos_path : none;
}

Error open_directory(const PathRef& dos_dir, OpenDirectory& out)
{
    out.impl_.reset();
    detail::Located at;
    if (detail::locate(dos_dir, at) != Error::none || !at.exists) return Error::path_not_found;
    auto opened = std::make_shared<detail::OpenedDirectory>();
    opened->dir = detail::open_located_directory(at).dup();
    if (!opened->dir.valid()) return Error::path_not_found;  // not a directory
    opened->letter = at.letter;
    opened->root = std::move(at.root);
    opened->parts = std::move(at.parts);
    opened->dos_parts = std::move(at.dos_parts);
    opened->dos_path = std::string(1, opened->letter) + ":\\";
    for (size_t i = 0; i < opened->dos_parts.size(); ++i) {
        if (i) opened->dos_path += '\\';
        opened->dos_path += opened->dos_parts[i];
    }
    out.impl_ = std::move(opened);
    return Error::none;
}

}  // namespace koz::dos
