// The tree copy, walked without recursion: one directory handle at a time
// on each side, the way back (names and identities) on the heap, as the
// tree deletion walks.
#include "dos/tree_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "dos/internal.h"
#include "dos/tree_walk.h"

namespace koz::dos {

namespace {

// Directories made by the copy are open to their maker while they fill;
// they get their source's bits once their contents are in.
constexpr mode_t filling_mode = 0700;

// Whether the directory `dir` or one of its parents is the directory `id`.
bool chain_holds(int dir, const detail::FileId& id)
{
    std::vector<detail::FileId> chain;
    detail::append_directory_chain(dir, chain);
    return std::ranges::find(chain, id) != chain.end();
}

CopyResult not_copied(CopyFault fault, Error error = Error::access_denied)
{
    CopyResult r;
    r.end = CopyEnd::not_opened;
    r.fault = fault;
    r.error = error;
    return r;
}

// A name that could not be made or opened in the destination's folder (an
// errno value).
CopyResult refused_there(int error)
{
    return not_copied(detail::destination_fault(error), detail::error_from_errno(error, Error::access_denied));
}

// A source directory that cannot be opened (an errno value): gone, a link
// put in its place, or no permission.
CopyResult directory_not_opened(int error)
{
    if (error == ENOENT) return not_copied(CopyFault::source_gone, Error::path_not_found);
    if (error == ELOOP || error == ENOTDIR) return not_copied(CopyFault::source_not_file);
    return not_copied(CopyFault::source_denied);
}

// Copies the symbolic link `name` in `from` as a link to `leaf` in `to`; a
// file or link of that name is replaced in one step (a directory, or a
// read-only file, is not, as a file copy would not replace them).
CopyResult copy_link(int from, const std::string& name, int to, const std::string& leaf, bool may_exist)
{
    struct stat st;
    if (fstatat(from, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return not_copied(CopyFault::source_gone, Error::file_not_found);
    if (!S_ISLNK(st.st_mode)) return not_copied(CopyFault::source_not_file);
    std::string target(size_t(st.st_size) + 1, '\0');
    const ssize_t n = readlinkat(from, name.c_str(), target.data(), target.size());
    if (n < 0 || size_t(n) >= target.size()) return not_copied(CopyFault::source_denied);  // or changed meanwhile
    target.resize(size_t(n));

    struct stat there;
    if (may_exist && fstatat(to, leaf.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISDIR(there.st_mode)) return not_copied(CopyFault::directory_there);
        if (S_ISREG(there.st_mode) && !(there.st_mode & S_IWUSR)) return not_copied(CopyFault::read_only);
        std::string temp;
        if (int error = detail::create_temporary_link(to, leaf, target.c_str(), temp)) return refused_there(error);
        if (renameat(to, temp.c_str(), to, leaf.c_str()) != 0) {
            const int error = errno;
            unlinkat(to, temp.c_str(), 0);
            return refused_there(error);
        }
    } else if (symlinkat(target.c_str(), to, leaf.c_str()) != 0) {
        const int error = errno;
        if (error != EEXIST) return refused_there(error);
        return not_copied(CopyFault::file_there, detail::error_from_errno(error, Error::access_denied));
    }
    const struct timespec times[2] = {st.st_mtim, st.st_mtim};
    utimensat(to, leaf.c_str(), times, AT_SYMLINK_NOFOLLOW);  // not checked, as a file's time is not
    CopyResult done;
    done.end = CopyEnd::copied;
    return done;
}

// One directory on the way down, on both sides.
struct Level {
    detail::FileId source, copy;
    struct stat source_st = {};  // its bits and times, for the copy when its contents are in
    bool made = false;           // the copy was made by this walk (else merged into: left as it was)
    std::vector<detail::DirectoryItem> items;
    size_t next = 0;
    size_t shown_length = 0;     // of the shown name of this directory
};

class TreeCopier {
public:
    TreeCopier(const TreeCopyEvents& events, const PathRef& from) : events_(events), shown_(from) {}

    TreeCopyEnd run(detail::Fd source, detail::Fd copy, const struct stat& source_st, bool made)
    {
        src_ = std::move(source);
        dst_ = std::move(copy);
        detail::ExaminedDirectory top;
        detail::examine_directory(src_.get(), nullptr, top, &mount_);
        detail::FileId copy_id;
        detail::file_id_of(dst_.get(), copy_id);
        levels_.push_back({detail::file_id(source_st), copy_id, source_st, made, detail::directory_items(src_.get()), 0,
                           shown_.length()});
        while (!levels_.empty()) {
            Level& level = levels_.back();
            if (!stopped_ && level.next < level.items.size()) {
                if (events_.go_on && !events_.go_on()) {
                    stopped_ = true;
                    continue;
                }
                const detail::DirectoryItem item = level.items[level.next++];
                shown_.enter(item.name);
                if (item.kind == detail::EntryKind::directory && descend(item.name)) continue;  // the name stays shown
                if (item.kind == detail::EntryKind::file) copy_one_file(item.name, level.made);
                else if (item.kind == detail::EntryKind::link) told(copy_link(src_.get(), item.name, dst_.get(), item.name, !level.made));
                else if (item.kind == detail::EntryKind::other) told(not_copied(CopyFault::source_not_file));
                shown_.back_to(level.shown_length);
                continue;
            }
            if (!ascend()) return stopped_ ? TreeCopyEnd::stopped : TreeCopyEnd::incomplete;
        }
        if (stopped_) return TreeCopyEnd::stopped;
        return complete_ ? TreeCopyEnd::copied : TreeCopyEnd::incomplete;
    }

private:
    // Tells an entry's result; anything but a copy makes the tree incomplete.
    void told(const CopyResult& result)
    {
        if (result.end == CopyEnd::copied || result.end == CopyEnd::same_file) return;
        if (result.end == CopyEnd::stopped) {
            stopped_ = true;
            return;
        }
        complete_ = false;
        if (events_.failed) events_.failed(shown_.text(), shown_.glyphs(), result);
    }

    void copy_one_file(const std::string& name, bool in_made_directory)
    {
        struct stat st;
        detail::Fd in(detail::open_regular_file(src_.get(), name.c_str(), O_RDONLY | O_NOFOLLOW, 0, st));
        if (!in.valid()) {
            CopyResult r;
            detail::source_not_opened(src_.get(), name, errno, r);
            return told(r);
        }
        if (events_.copying) events_.copying(shown_.text(), shown_.glyphs(), int64_t(st.st_size));
        told(detail::copy_open_file(in.get(), st, dst_.get(), name, !in_made_directory, events_.progress));
    }

    // Goes into a subdirectory on both sides: the copy's is made (or an
    // existing one merged into). False, the entry told, when it is not
    // entered.
    bool descend(const std::string& name)
    {
        detail::Fd source(openat(src_.get(), name.c_str(), detail::enter_flags));
        struct stat st;
        if (!source.valid() || fstat(source.get(), &st) != 0) {
            told(directory_not_opened(errno));
            return false;
        }
        // Nothing mounted inside the tree is entered (another file system,
        // a bind mount of a folder of the same one).
        detail::ExaminedDirectory examined;
        if (!detail::examine_directory(source.get(), &mount_, examined) || examined.mount_root) {
            told(not_copied(CopyFault::other_file_system));
            return false;
        }
        bool made = mkdirat(dst_.get(), name.c_str(), filling_mode) == 0;
        if (!made) {
            const int error = errno;
            struct stat there;
            if (error != EEXIST || fstatat(dst_.get(), name.c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0) {
                told(refused_there(error));
                return false;
            }
            if (!S_ISDIR(there.st_mode)) {
                told(not_copied(CopyFault::file_there));
                return false;
            }
        }
        detail::Fd copy(openat(dst_.get(), name.c_str(), detail::enter_flags));
        detail::FileId copy_id;
        if (!copy.valid() || !detail::file_id_of(copy.get(), copy_id)) {
            told(refused_there(errno));
            return false;
        }
        // A copy that would land in the tree being read (a bind mount of
        // it in a merged folder) would never end.
        for (const Level& up : levels_) {
            if (up.source == copy_id) {
                told(not_copied(CopyFault::denied));
                return false;
            }
        }
        levels_.push_back({detail::file_id(st), copy_id, st, made, detail::directory_items(source.get()), 0, shown_.length()});
        src_ = std::move(source);
        dst_ = std::move(copy);
        return true;
    }

    // Gives the copy of the finished directory its source's bits and times
    // and goes back up on both sides. False when a parent is not the
    // directory the walk came from (the tree was moved meanwhile).
    bool ascend()
    {
        const Level done = std::move(levels_.back());
        levels_.pop_back();
        if (done.made) {
            const struct timespec times[2] = {done.source_st.st_mtim, done.source_st.st_mtim};
            futimens(dst_.get(), times);                       // not checked, as a file's time is not
            fchmod(dst_.get(), done.source_st.st_mode & 07777);
        }
        if (levels_.empty()) return true;
        const Level& above = levels_.back();
        detail::Fd source = detail::open_parent(src_.get(), above.source);
        detail::Fd copy = source.valid() ? detail::open_parent(dst_.get(), above.copy) : detail::Fd();
        if (!copy.valid()) return false;
        src_ = std::move(source);
        dst_ = std::move(copy);
        shown_.back_to(above.shown_length);
        return true;
    }

    const TreeCopyEvents& events_;
    detail::ShownPath shown_;
    detail::Fd src_, dst_;
    detail::TreeMount mount_;
    std::vector<Level> levels_;
    bool stopped_ = false;
    bool complete_ = true;
};

TreeCopyResult ended(TreeCopyEnd end, CopyFault fault = CopyFault::none, Error error = Error::none)
{
    TreeCopyResult r;
    r.end = end;
    r.fault = fault;
    r.error = error;
    return r;
}

TreeCopyResult not_made(const CopyResult& why) { return ended(TreeCopyEnd::not_made, why.fault, why.error); }

}  // namespace

Error lies_in_tree(const PathRef& tree, const PathRef& to, bool& inside)
{
    inside = false;
    detail::Located src, dst;
    if (detail::locate(tree, src) != Error::none || !src.exists || detail::locate(to, dst) != Error::none ||
        !dst.parent_exists) {
        return Error::path_not_found;
    }
    struct stat st;
    if (fstatat(src.dir.get(), src.leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return Error::path_not_found;
    if (S_ISLNK(st.st_mode)) return Error::none;  // a link goes as a link: nothing is read through it
    if (!S_ISDIR(st.st_mode)) return Error::path_not_found;
    inside = chain_holds(dst.dir.get(), detail::file_id(st));
    return Error::none;
}

TreeCopyResult copy_tree(const PathRef& from, const PathRef& to, const TreeCopyEvents& events)
{
    detail::Located src;
    if (detail::locate(from, src) != Error::none || !src.exists || src.ends_in_dot || src.parts.empty())
        return ended(TreeCopyEnd::not_made, CopyFault::source_gone, Error::path_not_found);
    detail::Located dst;
    if (detail::locate(to, dst) != Error::none || !dst.parent_exists)
        return ended(TreeCopyEnd::not_made, CopyFault::no_folder, Error::path_not_found);
    if (dst.ends_in_dot || dst.parts.empty()) return ended(TreeCopyEnd::not_made, CopyFault::directory_there);
    if (dst.forbidden_new_name) return ended(TreeCopyEnd::not_made, CopyFault::bad_name, Error::cannot_make);

    struct stat st;
    if (fstatat(src.dir.get(), src.leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return ended(TreeCopyEnd::not_made, CopyFault::source_gone, Error::file_not_found);
    if (S_ISLNK(st.st_mode)) {
        const CopyResult r = copy_link(src.dir.get(), src.leaf, dst.dir.get(), dst.leaf, dst.exists);
        return r.end == CopyEnd::copied ? ended(TreeCopyEnd::copied) : not_made(r);
    }
    detail::Fd source(openat(src.dir.get(), src.leaf.c_str(), detail::enter_flags));
    if (!source.valid() || fstat(source.get(), &st) != 0) return not_made(directory_not_opened(errno));
    const detail::FileId tree = detail::file_id(st);
    if (chain_holds(dst.dir.get(), tree)) return ended(TreeCopyEnd::into_itself);

    bool made = false;
    struct stat there;
    if (fstatat(dst.dir.get(), dst.leaf.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0) {
        if (detail::file_id(there) == tree) return ended(TreeCopyEnd::same_tree);
        if (!S_ISDIR(there.st_mode)) return ended(TreeCopyEnd::not_made, CopyFault::file_there, Error::access_denied);
    } else if (mkdirat(dst.dir.get(), dst.leaf.c_str(), filling_mode) == 0) {
        made = true;
    } else {
        return not_made(refused_there(errno));
    }
    detail::Fd copy(openat(dst.dir.get(), dst.leaf.c_str(), detail::enter_flags));
    if (!copy.valid()) return not_made(refused_there(errno));
    TreeCopier copier(events, from);
    return ended(copier.run(std::move(source), std::move(copy), st, made));
}

}  // namespace koz::dos
