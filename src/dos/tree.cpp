// The recursive deletion, walked without recursion: one directory handle at
// a time, the way back (names and identities) on the heap.
#include "dos/tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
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
    detail::FileId id;
    std::vector<std::string> subdirectories;  // still to go into, in the order read
    size_t next = 0;
    size_t shown_length = 0;  // of the shown name before this level's part
};

// What a directory about to be entered is: its identity, and whether it is
// the root of a mount (another file system, or a bind mount of a folder of
// the same one), which the walk never enters: what is mounted there is no
// part of the tree.
struct Examined {
    detail::FileId id;
    bool mount_root = false;
};

// The tree's own mount, to tell a mount inside it where the host cannot say
// that a directory is a mount's root.
struct TreeMount {
    bool has_id = false;
    uint64_t id = 0;
    dev_t dev = 0;
};

bool examine_directory(int fd, const TreeMount* tree, Examined& out, TreeMount* mount = nullptr)
{
    struct statx sx;
    if (statx(fd, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_MNT_ID, &sx) != 0) return false;
    out.id = detail::FileId{makedev(sx.stx_dev_major, sx.stx_dev_minor), sx.stx_ino};
    const bool has_id = (sx.stx_mask & STATX_MNT_ID) != 0;
    if (mount) *mount = TreeMount{has_id, sx.stx_mnt_id, out.id.dev};
    if (sx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) {
        out.mount_root = (sx.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
    } else if (tree) {
        out.mount_root = has_id && tree->has_id ? sx.stx_mnt_id != tree->id : out.id.dev != tree->dev;
    }
    return true;
}

bool is_one_of(const detail::FileId& id, const std::vector<detail::FileId>& ids)
{
    for (const detail::FileId& other : ids) {
        if (other == id) return true;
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
    // returns; what cannot go stays, and so does its directory. False when
    // the caller stopped it.
    bool delete_files(int dir, const std::function<bool()>& go_on)
    {
        const size_t base = shown_.size();
        for (const Listed& e : entries_of(dir)) {
            // A directory here could not be removed, or is a hidden one.
            if (e.directory || hidden_(dir, e.name)) continue;
            if (go_on && !go_on()) return false;
            enter(e.name);
            tell();
            back_to(base);
            // Read-only files go too: the host asks only the directory.
            unlinkat(dir, e.name.c_str(), 0);
        }
        return true;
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

Error delete_tree(const PathRef& directory, const DeletingName& deleting, const std::function<bool()>& go_on)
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

    // The directories that stay: every drive's current directory and those
    // that hold one, as files.
    const std::vector<detail::FileId> stay = detail::current_directory_ids();
    detail::Fd cur(openat(top_parent, at.leaf.c_str(), enter_flags));
    Examined top;
    TreeMount mount;
    if (!cur.valid() || !examine_directory(cur.get(), nullptr, top, &mount) || top.mount_root)
        return Error::access_denied;

    std::vector<Level> levels;
    levels.push_back({at.leaf, top.id, walk.subdirectories(cur.get()), 0, 0});
    bool gone = false;
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.next < level.subdirectories.size()) {
            if (go_on && !go_on()) return Error::access_denied;  // stopped: the rest stays
            const std::string name = level.subdirectories[level.next++];
            detail::Fd child(openat(cur.get(), name.c_str(), enter_flags));
            // A link put in its place meanwhile is not entered (O_NOFOLLOW),
            // nor is anything mounted inside the tree.
            Examined below;
            if (!child.valid() || !examine_directory(child.get(), &mount, below) || below.mount_root) continue;
            levels.push_back({name, below.id, walk.subdirectories(child.get()), 0, walk.shown_length()});
            walk.enter(name);
            cur = std::move(child);
            continue;
        }
        if (!walk.delete_files(cur.get(), go_on)) return Error::access_denied;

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
            detail::FileId up;
            if (!parent.valid() || !detail::file_id_of(parent.get(), up) || !(up == levels.back().id))
                return Error::access_denied;
        }
        walk.tell();
        cur = std::move(parent);
        const bool removed = !is_one_of(done.id, stay) && unlinkat(cur.get(), done.name.c_str(), AT_REMOVEDIR) == 0;
        if (levels.empty()) {
            gone = removed;
        } else {
            walk.back_to(done.shown_length);
        }
    }
    return gone ? Error::none : Error::access_denied;
}

Error directory_is_empty(const PathRef& directory, bool& empty)
{
    empty = false;
    detail::Located at;
    if (detail::locate(directory, at) != Error::none || !at.exists) return Error::path_not_found;
    detail::Fd dir(openat(at.dir.get(), at.leaf.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.valid()) return errno == EACCES ? Error::access_denied : Error::path_not_found;
    empty = entries_of(dir.get()).empty();
    return Error::none;
}

}  // namespace koz::dos
