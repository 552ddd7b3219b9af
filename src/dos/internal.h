// Shared inside the DOS layer only: how host names are shown, how a DOS path
// is walked onto the host through directory handles, and the attribute rules.
// Not for other folders; new services of the layer are built on these.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dos/copy.h"
#include "dos/error.h"
#include "dos/path_ref.h"

namespace koz::dos::detail {

// Appends the CP437 form a listing gives a host name: UTF-8 turned into CP437
// ('?' for what CP437 lacks), and a '\' inside the name, or a ':' after a
// leading letter, shown as '?' so that a listed name never reads as a path.
void append_listed_name(std::string& out, std::string_view host_name);
std::string listed_name(std::string_view host_name);
// The same, and beside `out` in `glyphs` the host character behind each byte
// that stands in for one (see stand_in_glyphs); `glyphs` is left as it is
// while no byte does, so it may be shorter than `out` (the rest are 0).
void append_shown_name(std::string& out, std::u32string& glyphs, std::string_view host_name);

// A host file descriptor the layer owns: closed when it goes. A borrowed one
// (Fd::borrow) is used but never closed.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    static Fd borrow(int fd);
    Fd dup() const;  // an owned copy (invalid when this one is)
    int release();   // the descriptor, no longer closed by this Fd
    ~Fd() { reset(); }
    Fd(Fd&& other) noexcept;
    Fd& operator=(Fd&& other) noexcept;
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    void reset(int fd = -1);

private:
    int fd_ = -1;
    bool owned_ = true;
};

// What a file is on the host: its device and inode. Two names, handles or
// links are one file exactly when their identities are equal; this is the
// one check of "is this the file I checked?" before anything is truncated,
// replaced, written in place or removed.
struct FileId {
    dev_t dev = 0;
    ino_t ino = 0;
    bool operator==(const FileId&) const = default;
};
FileId file_id(const struct stat& st);
// The identity of an open handle. False when it cannot be examined.
bool file_id_of(int fd, FileId& id);

// Directory handles. Every service works relative to a handle of a directory
// (openat, fstatat, unlinkat, mkdirat, renameat2, fchdir) and goes down one
// component at a time, so no service depends on the length of a whole path.
// A walking handle is O_PATH: it needs search permission on the way only,
// serves as the dirfd of every *at call and of fchdir, but cannot be read.

// Opens a walking handle of the directory `name` inside `dir` (links
// followed, so a link to a directory is entered). Invalid with errno set on
// failure.
Fd open_subdirectory(int dir, const std::string& name);
// Walks parts[from..] down from `start`; `reached` tells how many components
// were walked (parts.size() when every one was). Invalid when one failed.
Fd walk_down(Fd start, const std::vector<std::string>& parts, size_t from, size_t& reached);
// Appends the identity of the directory `dir` and of every directory that
// holds it, through "..", up to the host's root: whatever path or link led
// there, these are the directories it lies in.
void append_directory_chain(int dir, std::vector<FileId>& out);
// A walking handle of a host directory, whatever the length of its path.
Fd open_host_directory(const std::string& host_path);
// A readable handle of a directory, for reading its entries: `leaf` inside
// `dir` ("." for `dir` itself). A directory that is readable but not
// searchable is still opened.
Fd open_for_reading(int dir, const std::string& leaf);

// What a name resolves to in a directory.
enum class Resolved { found, none, ambiguous };
// Resolves one typed name (CP437) inside a directory handle: exact, then
// without regard to ASCII case, then by its CP437 rendering, where two or
// more entries that render alike are ambiguous and the name names none; a
// typed name that matches nothing is tried once more without trailing dots
// and blanks (DOS never stores them). `host` gets the host spelling found.
Resolved resolve_name_at(int dir, std::string_view cp437_name, std::string& host);
// Whether a directory lists an entry of exactly this name (a file system
// that ignores case may find a name that no entry has).
bool is_listed_at(int dir, std::string_view host_name);
// Resolves a component the program built (PathText) by its host bytes:
// exactly, then with ASCII letters without regard to case (every other byte
// as it is); never by a rendering. `found` gets the spelling.
bool resolve_built_at(int dir, const std::string& host, std::string& found);

// A typed new name as DOS stores it: trailing '.' and blanks are not part of
// it ("FILE." is FILE). "." and ".." stay as they are.
std::string_view without_trailing_dots(std::string_view name);

// A PathRef located on the host: its drive, its components, and the handle
// of the directory that holds the entry, so that the services act on `leaf`
// inside `dir` and never on a path.
struct Located {
    char letter = 0;                     // upper case
    std::string root;                    // host directory of the drive's root
    std::vector<std::string> parts;      // host components below the root
    std::vector<std::string> dos_parts;  // the same as DOS names (CP437)
    // The directory that holds the entry and the entry's host name in it.
    // A path whose last step is no name (a root, an empty text, a trailing
    // "..") has `leaf` "." and `dir` that directory itself. `dir` is valid
    // when parent_exists.
    Fd dir;
    std::string leaf;
    bool exists = false;         // every component was found
    bool parent_exists = false;  // every component but the last was found
    bool ends_in_dot = false;    // the path names a directory by itself (see leaf)
    // The last component's host bytes as they were given (typed ones less
    // their trailing dots and blanks), before any resolution: the spelling
    // a new name, or a rename to another spelling, takes.
    std::string written_leaf;
    // The last component is found nowhere and what the user typed of it
    // holds a character DOS never allows in a name (* ? " < > |): no new
    // name is made of it (a name taken from a listed entry counts as
    // given, whatever it holds).
    bool forbidden_new_name = false;

    std::string host() const;         // host path of the whole (for texts, never for a system call)
    std::string parent_host() const;  // host path without the last component
};

// What an OpenDirectory holds: the drive and components it was opened as
// and its walking handle.
struct OpenedDirectory {
    char letter = 0;
    std::string root;
    std::vector<std::string> parts;
    std::vector<std::string> dos_parts;
    std::string dos_path;
    Fd dir;
};

// Locates a typed DOS path (absolute or relative to its drive's current
// directory; a component found nowhere is kept as typed, without trailing
// dots and blanks), a listed host name of the current directory, or a host
// name inside an opened directory. Returns path_not_found when the drive is
// not mapped, the text holds a NUL byte (which the host would cut the name
// at), a listed or inside name is not one component, the directory of an
// inside name is not open, or the path climbs above its drive's root ("..",
// "\..").
Error locate(const PathRef& ref, Located& out);

// The handle of a directory that a Located names as a whole (ends_in_dot, or
// a directory entry): `dir` itself, or `leaf` opened below it.
Fd open_located_directory(const Located& at);

// How the file operations build on these (each a service of this layer that
// speaks DOS errors):
// - Same file: locate both names, fstatat(dir, leaf, 0) each and compare
//   their FileId; a destination that does not exist is no source.
// - Copy: open the source (listed name, open_regular_file) and look at the
//   destination's name without following a link there (a link is replaced,
//   never written through); then the bytes go with copy_file_range (read
//   and write where the host refuses it) into a file the destination's name
//   does not see yet: for a new name an unnamed file (create_unnamed),
//   linked under the name once whole; for a replacement, or where the host
//   has no unnamed files, create_temporary's file, renamed over the name
//   once whole and closed. A failure or a stop removes that file (the
//   unnamed one goes by itself), so the old destination is untouched.
// - Move: renameat on the two located handles replaces a destination
//   atomically (a link there as a link); EXDEV (another file system under
//   one drive) is copy, then delete the source once the copy has its name.
// - Recursive delete at any depth: hold one handle at a time. Go down with
//   openat(dir, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW) (a link fails and
//   is removed as a link with unlinkat), keeping each level's st_dev and
//   st_ino and its name in a heap vector, never on the stack; come back with
//   openat(dir, "..") and stop unless it is the recorded parent (the tree was
//   moved meanwhile); unlinkat(dir, name, AT_REMOVEDIR) once emptied, and
//   remember a directory that cannot be removed (st_dev, st_ino) so it is
//   not entered again. "." and ".." are never names to remove.
// - Split, Join, Asciify, Binify (create_file with the source's handle): a
//   link at the output's name is removed and a new file made with O_EXCL;
//   an existing file is opened with O_NOFOLLOW and without O_TRUNC, its
//   FileId compared with the source's open handle, and only then
//   ftruncate; sizes through seek_file and file_length are 64-bit already.
// - The viewer's log (open_file with refuse_link): a link at the name is
//   not opened at all; the open itself has O_NOFOLLOW.
// - Free space of a destination before a copy: disk_space_of (disk.h).

// The current directory of a drive as the walk starts from it.
struct DriveBase {
    char letter = 0;
    const std::string* root = nullptr;
    const std::vector<std::string>* cwd = nullptr;
    int cwd_handle = -1;  // a walking handle of cwd, or -1 when it cannot be opened (removed)
};
// Letter 0: the current drive. False when the drive is not mapped.
bool drive_base(char letter, DriveBase& out);

// Host path of a drive root plus components.
std::string join_host(const std::string& root, const std::vector<std::string>& parts);

// Every drive's current directory and every directory that holds it, as
// files (device and inode), so that a drive reached through a link or
// another drive letter counts all the same.
std::vector<FileId> current_directory_ids();
// Returns true when a directory is the current directory of some drive, or
// holds one.
bool holds_current_directory(const FileId& dir);

// Keeps the drives' current directories on a directory that was renamed.
void directory_renamed(const std::string& old_host, const std::string& new_host);

// Parses a user.DOSATTRIB value (hex text "0x21", with or without a NUL, or
// the binary form a file server writes). Returns -1 when it holds no bits.
int parse_dosattrib(const char* data, size_t size);

// Returns the stored DOS attribute byte of `leaf` inside a directory handle
// (links followed), or -1 when none is stored. Sets no_xattrs when the file
// system keeps no such attributes. Where the host lacks getxattrat, a
// `dir_path` (the directory's host path and '/', short enough for one call)
// saves the lookups of the handle's /proc path.
int read_dosattrib(int dir, const std::string& leaf, bool* no_xattrs = nullptr, const std::string* dir_path = nullptr);

// For tests only: a function create_file calls between its look at an
// existing file and its open of it, where another program could put another
// file in its place (nullptr: none).
void set_create_race(void (*race)());

// Whether the *xattrat calls are used where the host has them (true unless
// the host lacked them). Tests turn them off to check the way without them.
void use_xattrat(bool use);

// The attribute byte of an entry: directory from its type, read-only of a file
// from the owner's write permission, the rest from the stored value or, when
// none is stored, hidden for dot names and archive for regular files.
uint8_t attributes_from(const struct stat& st, std::string_view host_name, int stored);

// One entry of a directory as a search reads it ahead and then examines it.
struct Examined {
    std::string host_name;
    unsigned char type = 0;  // the type readdir gave with the name (DT_DIR, ...)
    struct stat st = {};     // links followed; a dangling link as itself
    int stored = -1;         // the stored attribute byte, -1 for none
    int error = 0;           // 0 when examined, else why not (errno)
};

// Examines each entry of a batch inside the directory handle `dir`: fstatat
// and the stored attributes. `path` is the directory's host path and '/'
// where it is short enough for one system call, else empty. A large batch is
// spread over worker threads (the host answers those calls in parallel);
// the caller sees the same results, in the same order. Sets no_xattrs when
// the file system stores no attributes (none are asked for from then on).
void examine_batch(int dir, const std::string& path, std::vector<Examined>& batch, bool& no_xattrs);

// Maps an errno value to the DOS error a caller sees.
Error error_from_errno(int error, Error fallback);
// The DOS error of a failed write: disk_full for a full disk or quota,
// write_fault for the rest (the file size limit among them).
Error write_error(int error);

// ---- The few host calls every service shares (io.cpp) ----


// Opens `leaf` inside `dir` (links followed unless flags hold O_NOFOLLOW)
// and makes sure it is a regular file: a FIFO, socket or device is closed
// again with errno EACCES, so a read never waits forever or never ends, and
// opening never waits on a FIFO or takes a terminal. `st` describes the
// open file. The handle stays non-blocking (which changes nothing for a
// regular file) unless `blocking` asks for one more call to clear it.
// Returns the descriptor, or -1 with errno set.
int open_regular_file(int dir, const char* leaf, int flags, mode_t mode, struct stat& st, bool blocking = false);

// Writes all of a buffer, at offset `at` or, with `at` < 0, at the handle's
// position; an interrupted write goes on, a write that stores nothing more
// (a full disk) fails with ENOSPC. `done` tells how many bytes were stored.
// Returns 0, or the errno value of the failure.
int write_all(int fd, const void* data, size_t size, int64_t at, size_t& done);

// Gives the new file that replaces `old` the old file's owner and group, or
// where the caller may not give a file away, at least its group (a caller
// who may do neither keeps the file). Nothing is reported.
void take_owner(int fd, const struct stat& old);

// Makes a new file beside `leaf` in `dir` whose name says what it is, a
// file not yet complete: "." + leaf + ".koz-partial-" and six random
// letters, the leaf cut so that the name never exceeds NAME_MAX. Made with
// O_EXCL, so it is never a link and never a name that was taken. Returns
// the handle (invalid with errno set on failure) and the name.
Fd create_temporary(int dir, std::string_view leaf, mode_t mode, std::string& name);
// A fresh name of that form (for a rename by way of a temporary name).
std::string temporary_name(std::string_view leaf);
// The same for a symbolic link to `target` (a copied link that replaces
// what has its name). Returns 0, or an errno value.
int create_temporary_link(int dir, std::string_view leaf, const char* target, std::string& name);

// Makes a new file in `dir` that has no name yet (O_TMPFILE): it gets one
// with link_unnamed once it is whole, and is gone without a trace when it
// is closed before (a failure, a signal, even SIGKILL). Invalid with errno
// set where the file system cannot make one, or when tests turned them off.
Fd create_unnamed(int dir, mode_t mode);
// Gives a file made by create_unnamed the name `name` in `dir`, never
// taking a name that is there (EEXIST). Returns 0 or an errno value.
int link_unnamed(int fd, int dir, const char* name);
// Whether create_unnamed is used (true unless a test turned it off, to
// check the way of file systems without it).
void use_unnamed_files(bool use);

// Renames `from` in `from_dir` to `to` in `to_dir` without ever replacing
// what is at `to` (renameat2 with RENAME_NOREPLACE; where the file system
// cannot refuse by itself, a look at `to` and then a plain rename). Returns
// 0, or an errno value: EEXIST when `to` is taken.
int rename_no_replace(int from_dir, const char* from, int to_dir, const char* to);

// Whether a host name is hidden where no attribute is stored: a dot name
// other than "." and "..".
bool is_dot_name(std::string_view host_name);

// ---- The copy engine on handles (copy.cpp), for copy_file and the tree copy ----

// Copies the open regular file `in` (described by `source`) onto `to_leaf`
// in `to_dir`, as copy_file does (a file the name does not see until it is
// whole, the old file's or a new file's permissions, the source's time). A
// name known to be free (`may_exist` false: in a directory just made) is
// made without a look at it first.
CopyResult copy_open_file(int in, const struct stat& source, int to_dir, const std::string& to_leaf, bool may_exist,
                          const CopyProgress& progress);
// Copies the whole open source (described by `source`) into the empty file
// `out` and gives it the source's time. False, with the result's end and
// error set, when it failed or was stopped (copy_bytes.cpp).
bool copy_bytes(int in, int out, const struct stat& source, CopyResult& result, const CopyProgress& progress);
// Fills a result for a source `leaf` in `dir` that could not be opened
// (errno value `error`): gone, not a regular file, or no permission.
void source_not_opened(int dir, const std::string& leaf, int error, CopyResult& result);
// What a failure to make a name in the destination's folder (an errno
// value) tells the user.
CopyFault destination_fault(int error);

}  // namespace koz::dos::detail
