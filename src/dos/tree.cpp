// The recursive deletion, walked without recursion: one directory handle at
// a time, the way back (names and identities) on the heap.
#include "dos/tree.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "dos/drives.h"
#include "dos/find.h"
#include "dos/internal.h"
#include "dos/tree_walk.h"

namespace koz::dos {

namespace {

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

class TreeWalk {
public:
    TreeWalk(const DeletingName& deleting, const PathRef& ref) : deleting_(deleting), shown_(ref) {}

    // The subdirectories of a directory that the walk will go into.
    std::vector<std::string> subdirectories(int dir)
    {
        std::vector<std::string> out;
        for (detail::DirectoryItem& e : detail::directory_items(dir)) {
            if (e.kind == detail::EntryKind::directory && !hidden_(dir, e.name)) out.push_back(std::move(e.name));
        }
        return out;
    }

    // Deletes every file, link and other non-directory the plain search
    // returns; what cannot go stays, and so does its directory. False when
    // the caller stopped it.
    bool delete_files(int dir, const std::function<bool()>& go_on)
    {
        const size_t base = shown_.length();
        for (const detail::DirectoryItem& e : detail::directory_items(dir)) {
            // A directory here could not be removed, or is a hidden one.
            if (e.kind == detail::EntryKind::directory || hidden_(dir, e.name)) continue;
            if (go_on && !go_on()) return false;
            shown_.enter(e.name);
            tell();
            shown_.back_to(base);
            // Read-only files go too: the host asks only the directory.
            unlinkat(dir, e.name.c_str(), 0);
        }
        return true;
    }

    void tell()
    {
        if (deleting_) deleting_(shown_.text(), shown_.glyphs());
    }

    void enter(std::string_view host_name) { shown_.enter(host_name); }
    void back_to(size_t length) { shown_.back_to(length); }
    size_t shown_length() const { return shown_.length(); }

private:
    const DeletingName& deleting_;
    detail::ShownPath shown_;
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
    detail::Fd cur(openat(top_parent, at.leaf.c_str(), detail::enter_flags));
    detail::ExaminedDirectory top;
    detail::TreeMount mount;
    if (!cur.valid() || !detail::examine_directory(cur.get(), nullptr, top, &mount) || top.mount_root)
        return Error::access_denied;

    std::vector<Level> levels;
    levels.push_back({at.leaf, top.id, walk.subdirectories(cur.get()), 0, 0});
    bool gone = false;
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.next < level.subdirectories.size()) {
            if (go_on && !go_on()) return Error::access_denied;  // stopped: the rest stays
            const std::string name = level.subdirectories[level.next++];
            detail::Fd child(openat(cur.get(), name.c_str(), detail::enter_flags));
            // A link put in its place meanwhile is not entered (O_NOFOLLOW),
            // nor is anything mounted inside the tree.
            detail::ExaminedDirectory below;
            if (!child.valid() || !detail::examine_directory(child.get(), &mount, below) || below.mount_root) continue;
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
            parent = detail::open_parent(cur.get(), levels.back().id);
            if (!parent.valid()) return Error::access_denied;
        }
        walk.tell();
        cur = std::move(parent);
        const bool stays = std::ranges::find(stay, done.id) != stay.end();
        const bool removed = !stays && unlinkat(cur.get(), done.name.c_str(), AT_REMOVEDIR) == 0;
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
    empty = detail::directory_items(dir.get()).empty();
    return Error::none;
}

}  // namespace koz::dos
