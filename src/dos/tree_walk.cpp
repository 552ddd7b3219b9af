/*
 * Gives the tree walks their steps on open directory handles: listing entries, going back up,
 * spotting mount points and keeping the shown path. Examining the top directory fills a mount
 * record, against which the directories below are then compared. The shown path grows by one name
 * on entering and is cut back to a length the caller noted before.
 */
#include "dos/tree_walk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>


namespace koz::dos::detail {

namespace {

EntryKind kind_of(mode_t mode)
{
    if (S_ISDIR(mode)) return EntryKind::directory;
    if (S_ISREG(mode)) return EntryKind::file;
    if (S_ISLNK(mode)) return EntryKind::link;
    return EntryKind::other;
}

}  // namespace

std::vector<DirectoryItem> directory_items(int dir)
{
    std::vector<DirectoryItem> out;
    // closedir closes the descriptor it was given, so the stream gets a duplicate and the caller's
    // handle stays open.
    int fd = fcntl(dir, F_DUPFD_CLOEXEC, 3);
    if (fd < 0) return out;
    // The duplicate shares its read position with dir, so without the rewind a second listing
    // would start where the first ended.
    lseek(fd, 0, SEEK_SET);
    DIR* stream = fdopendir(fd);
    if (!stream) {
        close(fd);
        return out;
    }
    while (dirent* e = readdir(stream)) {
        std::string_view name = e->d_name;
        if (name == "." || name == "..") continue;
        EntryKind kind = EntryKind::other;
        switch (e->d_type) {
        case DT_DIR: kind = EntryKind::directory; break;
        case DT_REG: kind = EntryKind::file; break;
        case DT_LNK: kind = EntryKind::link; break;
        // Some file systems give no type here, so the entry itself is examined, links not
        // followed.
        case DT_UNKNOWN: {
            struct stat st;
            kind = fstatat(dir, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 ? kind_of(st.st_mode) : EntryKind::file;
            break;
        }
        default: break;
        }
        out.push_back({std::string(name), kind});
    }
    closedir(stream);
    return out;
}

Fd open_parent(int dir, const FileId& expected)
{
    Fd parent(openat(dir, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    FileId id;
    // After a move, ".." can lead elsewhere; the caller then gets an invalid handle.
    if (!parent.valid() || !file_id_of(parent.get(), id) || id != expected) return Fd();
    return parent;
}

bool examine_directory(int fd, const TreeMount* tree, ExaminedDirectory& out, TreeMount* mount)
{
    struct statx sx;
    if (statx(fd, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_MNT_ID, &sx) != 0) return false;
    out.id = FileId{makedev(sx.stx_dev_major, sx.stx_dev_minor), sx.stx_ino};
    const bool has_id = (sx.stx_mask & STATX_MNT_ID) != 0;
    if (mount) *mount = TreeMount{has_id, sx.stx_mnt_id, out.id.dev};
    // Where the kernel cannot report mount roots, mount ids are compared, or device numbers if
    // either id is lacking.
    if (sx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) {
        out.mount_root = (sx.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
    } else if (tree) {
        out.mount_root = has_id && tree->has_id ? sx.stx_mnt_id != tree->id : out.id.dev != tree->dev;
    }
    return true;
}

ShownPath::ShownPath(const PathRef& tree)
{
    if (tree.is_listed()) {
        append(tree.text());
    } else if (!tree.is_inside()) {
        text_ = tree.text();
    } else {
        text_ = tree.directory()->dos_path();
        // Avoids a doubled separator when the directory's path already ends in one.
        if (!text_.empty() && text_.back() != '\\') text_ += '\\';
        append(tree.text());
    }
}

void ShownPath::enter(std::string_view host_name)
{
    text_ += '\\';
    append(host_name);
}

void ShownPath::back_to(size_t length)
{
    text_.resize(length);
    if (glyphs_.size() > length) glyphs_.resize(length);
}

std::u32string_view ShownPath::glyphs()
{
    // Pads with zeros to one glyph slot per text byte; with no glyphs at all it stays empty.
    if (!glyphs_.empty()) glyphs_.resize(text_.size(), 0);
    return glyphs_;
}

void ShownPath::append(std::string_view host_name) { append_shown_name(text_, glyphs_, host_name); }

}  // namespace koz::dos::detail
