// What the tree walks of the layer share (the deletion, the copy): the
// entries of a directory handle with their kinds, whether a directory is a
// mount that a walk never enters, and the name shown for each entry. Inside
// the layer only.
#pragma once

#include <fcntl.h>
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dos/internal.h"
#include "dos/path_ref.h"

namespace koz::dos::detail {

// How a walk opens a directory it goes into: never through a link.
constexpr int enter_flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// The directory above `dir`, opened through ".." on a walk's way back up:
// invalid unless it is `expected`, the directory the walk came down from
// (else the tree was moved meanwhile, and going on would act outside it).
Fd open_parent(int dir, const FileId& expected);

// What an entry is, a link as a link.
enum class EntryKind { directory, file, link, other };

struct DirectoryItem {
    std::string name;
    EntryKind kind = EntryKind::other;
};

// The entries of a readable directory handle, "." and ".." left out, read
// from the start whatever was read through the handle before. An entry
// whose kind the host does not give and that cannot be examined counts as
// a file (opening it tells what became of it).
std::vector<DirectoryItem> directory_items(int dir);

// What a directory about to be entered is: its identity, and whether it is
// the root of a mount (another file system, or a bind mount of a folder of
// the same one), which a walk never enters: what is mounted there is no
// part of the tree.
struct ExaminedDirectory {
    FileId id;
    bool mount_root = false;
};

// The tree's own mount, to tell a mount inside it where the host cannot say
// that a directory is a mount's root.
struct TreeMount {
    bool has_id = false;
    uint64_t id = 0;
    dev_t dev = 0;
};

// Examines an open directory `fd` inside the tree of mount `tree` (none for
// the tree's own top, whose mount goes into `mount`). False when it cannot
// be examined.
bool examine_directory(int fd, const TreeMount* tree, ExaminedDirectory& out, TreeMount* mount = nullptr);

// The name a walk shows for the entry it is at: the tree's own name as given
// (a listed entry as it lists, a typed path as typed, an inside name after
// its directory), then "\" and the names below it, each as a listing shows
// it, with the host character beside each byte that stands in for one.
class ShownPath {
public:
    explicit ShownPath(const PathRef& tree);
    // Goes down into a host name, and back to a length it had.
    void enter(std::string_view host_name);
    void back_to(size_t length);
    size_t length() const { return text_.size(); }
    std::string_view text() const { return text_; }
    // Beside text(): empty when no byte stands in for a host character.
    std::u32string_view glyphs();

private:
    void append(std::string_view host_name);

    std::string text_;
    std::u32string glyphs_;  // beside text_ (shorter: the rest are 0)
};

}  // namespace koz::dos::detail
