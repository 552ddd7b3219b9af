// The recursive deletion, walked without recursion: one directory handle at
// a time, the way back (names and identities) on the heap.
#include "dos/tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "dos/drives.h"
#include "dos/cp437.h"
#include "dos/find.h"
#include "dos/internal.h"

namespace koz::dos {

namespace {

constexpr int enter_flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

struct Listed {
    std::string name;
    bool directory = false;  // a real directory; a link to one is no directory here
};

// The entries of a directory handle, "." and ".." left out. Read from the
// start, whatever was read through the handle before.
std::vector<Listed> entries_of(int dir)
{
    std::vector<Listed> out;
    int fd = fcntl(dir, F_DUPFD_CLOEXEC, 3);
    if (fd < 0) return out;
    lseek(fd, 0, SEEK_SET);
    DIR* stream = fdopendir(fd);
    if (!stream) {
        close(fd);
        return out;
    }
    while (dirent* e = readdir(stream)) {
        std::string_view name = e->d_name;
        if (name == "." || name == "..") continue;
        bool directory = e->d_type == DT_DIR;
        if (e->d_type == DT_UNKNOWN) {
            struct stat st;
            directory = fstatat(dir, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
        }
        out.push_back({std::string(name), directory});
    }
    closedir(stream);
    return out;
}

// What the DOS plain search would pass over: hidden and system entries, by
// the stored attribute or, where none is stored, a dot name.
class Hidden {
public:
    bool operator()(int dir, const std::string& name)
    {
        int stored = no_xattrs_ ? -1 : detail::read_dosattrib(dir, name, &no_xattrs_);
        if (stored >= 0) return (stored & (attr::hidden | attr::system)) != 0;
        return detail::is_dot_name(name);
    }

private:
    bool no_xattrs_ = false;  // the file system stores none: no more asking
};

// One directory on the way down.
struct Level {
    std::string name;  // its host name in the directory above
    dev_t dev = 0;
    ino_t ino = 0;
    std::vector<std::string> subdirectories;  // still to go into, in the order read
    size_t next = 0;
    size_t shown_length = 0;  // of the shown name before this level's part
    size_t host_length = 0;
};

// Whether a host path is a directory or lies below it.
bool within(const std::string& path, const std::string& dir)
{
    return path.compare(0, dir.size(), dir) == 0 && (path.size() == dir.size() || path[dir.size()] == '/');
}

// The drives' current directories inside a host directory (they stay, and
// so does every directory that holds them).
std::vector<std::string> current_directories_inside(const std::string& host_dir)
{
    std::vector<std::string> out;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        if (!find_drive(letter)) continue;
        std::string cwd = current_host_directory(letter);
        if (within(cwd, host_dir)) out.push_back(std::move(cwd));
    }
    return out;
}

bool holds_one_of(const std::string& host_dir, const std::vector<std::string>& cwds)
{
    for (const std::string& cwd : cwds) {
        if (within(cwd, host_dir)) return true;
    }
    return false;
}

class TreeWalk {
public:
    // The tree's own name as given: a listed entry as it lists, a typed
    // path as typed.
    TreeWalk(const DeletingName& deleting, const PathRef& ref) : deleting_(deleting)
    {
        if (ref.is_listed()) {
            append(ref.text());
            return;
        }
        if (!ref.is_inside()) {
            shown_ = ref.text();
            return;
        }
        shown_ = ref.directory()->dos_path();
        if (!shown_.empty() && shown_.back() != '\\') shown_ += '\\';
        append(ref.text());
    }

    // The subdirectories of a directory that the walk will go into.
    std::vector<std::string> subdirectories(int dir)
    {
        std::vector<std::string> out;
        for (Listed& e : entries_of(dir)) {
            if (e.directory && !hidden_(dir, e.name)) out.push_back(std::move(e.name));
        }
        return out;
    }

    // Deletes every file, link and other non-directory the plain search
    // returns; what cannot go stays, and so does its directory.
    void delete_files(int dir)
    {
        const size_t base = shown_.size();
        for (const Listed& e : entries_of(dir)) {
            // A directory here could not be removed, or is a hidden one.
            if (e.directory || hidden_(dir, e.name)) continue;
            enter(e.name);
            tell();
            back_to(base);
            // Read-only files go too: the host asks only the directory.
            unlinkat(dir, e.name.c_str(), 0);
        }
    }

    void tell()
    {
        if (!deleting_) return;
        if (!glyphs_.empty()) glyphs_.resize(shown_.size(), 0);
        deleting_(shown_, glyphs_);
    }

    // The shown path goes down into a name, and back to a length it had.
    void enter(std::string_view host_name)
    {
        shown_ += '\\';
        append(host_name);
    }
    void back_to(size_t length)
    {
        shown_.resize(length);
        if (glyphs_.size() > length) glyphs_.resize(length);
    }
    size_t shown_length() const { return shown_.size(); }

private:
    // A host name as it lists, with the host characters of its stand-ins.
    void append(std::string_view host_name)
    {
        const size_t at = shown_.size();
        detail::append_listed_name(shown_, host_name);
        const std::u32string glyphs = stand_in_glyphs(host_name);
        if (glyphs.empty()) return;
        glyphs_.resize(at, 0);
        glyphs_ += glyphs;
    }

    const DeletingName& deleting_;
    std::string shown_;
    std::u32string glyphs_;  // beside shown_ (shorter: the rest are 0)
    Hidden hidden_;
};

}  // namespace

Error delete_tree(const PathRef& directory, const DeletingName& deleting)
{
    detail::Located at;
    if (detail::locate(directory, at) != Error::none) return Error::path_not_found;
    if (at.ends_in_dot || at.parts.empty()) return at.exists ? Error::access_denied : Error::path_not_found;
    if (!at.exists) return at.parent_exists ? Error::file_not_found : Error::path_not_found;
    const int top_parent = at.dir.get();
    struct stat st;
    if (fstatat(top_parent, at.leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return detail::error_from_errno(errno, Error::file_not_found);
    TreeWalk walk(deleting, directory);
    if (S_ISLNK(st.st_mode)) {
        // A linked directory is not the tree: the link goes, what it points at stays.
        walk.tell();
        return unlinkat(top_parent, at.leaf.c_str(), 0) == 0 ? Error::none : Error::access_denied;
    }
    if (!S_ISDIR(st.st_mode)) return Error::path_not_found;

    std::string host = at.host();
    const std::vector<std::string> cwds = current_directories_inside(host);
    detail::Fd cur(openat(top_parent, at.leaf.c_str(), enter_flags));
    if (!cur.valid() || fstat(cur.get(), &st) != 0) return Error::access_denied;
    const dev_t tree_device = st.st_dev;

    std::vector<Level> levels;
    levels.push_back({at.leaf, st.st_dev, st.st_ino, walk.subdirectories(cur.get()), 0, 0, 0});
    bool gone = false;
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.next < level.subdirectories.size()) {
            const std::string name = level.subdirectories[level.next++];
            detail::Fd child(openat(cur.get(), name.c_str(), enter_flags));
            // A link put in its place meanwhile is not entered (O_NOFOLLOW),
            // nor is another file system mounted inside the tree.
            if (!child.valid() || fstat(child.get(), &st) != 0 || st.st_dev != tree_device) continue;
            Level below{name, st.st_dev, st.st_ino, walk.subdirectories(child.get()), 0, walk.shown_length(),
                        host.size()};
            walk.enter(name);
            host += '/';
            host += name;
            cur = std::move(child);
            levels.push_back(std::move(below));
            continue;
        }
        walk.delete_files(cur.get());

        const Level done = std::move(levels.back());
        levels.pop_back();
        detail::Fd parent;
        if (levels.empty()) {
            parent = detail::Fd::borrow(top_parent);
        } else {
            // Back up through "..": it must be the directory the walk came
            // from, or the tree was moved meanwhile and the walk would
            // delete outside it.
            parent = detail::Fd(openat(cur.get(), "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            if (!parent.valid() || fstat(parent.get(), &st) != 0 || st.st_dev != levels.back().dev ||
                st.st_ino != levels.back().ino) {
                return Error::access_denied;
            }
        }
        walk.tell();
        const bool stays = holds_one_of(host, cwds);
        cur = std::move(parent);
        const bool removed = !stays && unlinkat(cur.get(), done.name.c_str(), AT_REMOVEDIR) == 0;
        if (levels.empty()) {
            gone = removed;
        } else {
            walk.back_to(done.shown_length);
            host.resize(done.host_length);
        }
    }
    return gone ? Error::none : Error::access_denied;
}

}  // namespace koz::dos
