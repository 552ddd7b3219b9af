// File services with DOS semantics and the host's safety rules: read-only is
// honoured even for root, links are never followed by a deletion, a rename
// never replaces an existing entry and never crosses drives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>

#include "dos/error.h"
#include "dos/path_ref.h"

namespace koz::dos {

// Attributes of an entry as a search reports them (platform rules: read-only
// from the write permission, hidden/system/archive from user.DOSATTRIB or the
// defaults). Names are DOS paths (CP437), relative to the current directory.
Error get_attributes(const PathRef& name, uint8_t& attr);

// Sets read-only (write permission on files; stored for directories), hidden,
// system and archive (stored in user.DOSATTRIB as "0x21"). Directory and label
// bits cannot be changed: the label bit, or a directory bit that differs from
// what the entry is, gives access_denied. Where the attribute cannot be
// stored: access_denied, nothing changed. Bits the defaults already give are
// not stored, so read-only still works where nothing can be stored.
Error set_attributes(const PathRef& name, uint8_t attr);

// Packed DOS date and time of a host time in local time; before 1980 gives
// 1-1-1980 00:00:00, after 2107 the last DOS date.
void to_dos_time(std::time_t t, uint16_t& date, uint16_t& time);
// Host time of a packed DOS date and time (local time).
std::time_t from_dos_time(uint16_t date, uint16_t time);

// Modification time of an entry.
Error get_file_time(const PathRef& name, std::time_t& modified);
// Sets the modification and access times.
Error set_file_time(const PathRef& name, std::time_t modified);

using Handle = int;  // above 0 when open

enum class OpenMode { read, write, read_write };

// What a service does with a symbolic link at the name it opens.
enum class AtName { follow_link, refuse_link };

// Opens an existing file. Opening a read-only file for writing: access_denied.
// Only regular files open (a FIFO, socket or device: access_denied), so that a
// read never waits forever or never ends. With refuse_link a symbolic link at
// the name is not opened (access_denied), so nothing is written through one.
Error open_file(const PathRef& name, OpenMode mode, Handle& handle, AtName link = AtName::follow_link);
// Creates a file for writing, or empties an existing one, as DOS create does,
// but never through a symbolic link at the name (the link is removed and a
// new file takes the name) and never the file `keep` is (an open handle the
// caller reads, 0 for none): an existing file is opened as it is, compared
// with `keep` as files (device and inode), and only then emptied. The file
// `keep` is: access_denied with is_keep set, nothing changed. A read-only
// existing file, a directory or anything but a regular file: access_denied;
// a missing directory on the way: path_not_found; a new name DOS never
// allows (check_new_name): cannot_make.
Error create_file(const PathRef& name, Handle& handle, Handle keep = 0, bool* is_keep = nullptr);
Error read_file(Handle handle, void* buffer, size_t count, size_t& done);
Error write_file(Handle handle, const void* buffer, size_t count, size_t& done);
enum class SeekFrom { start, current, end };
Error seek_file(Handle handle, int64_t offset, SeekFrom from, int64_t& position);
Error file_length(Handle handle, int64_t& length);
Error close_file(Handle handle);

// Copies up to `count` bytes from the position of `from` to the position of
// `to` (both move on), in the kernel where the host can, else through a
// buffer; stops early at the end of `from`. `copied` tells how many bytes
// were stored. Returns read_fault when reading failed, disk_full or
// write_fault when writing failed or stored fewer bytes than it was given
// (a full disk, the file size limit). With `go_on`, the copy goes in pieces
// of a few MiB and asks it after each: false ends the copy there (none is
// returned, `copied` says how far it got).
Error copy_data(Handle from, Handle to, uint64_t count, uint64_t& copied, const std::function<bool()>& go_on = {});

// Tells whether two names are one file: the same device and inode, links
// followed, so a hard link, a symbolic link or another drive letter over the
// same folder all count as the file itself. A name that names nothing (not
// found, its directory missing, its drive not mapped, a dangling link) is no
// file and so never the same as another: `same` false, none returned.
// Returns an error (access_denied, ...) with `same` false only when a name
// exists but cannot be examined.
Error same_file(const PathRef& a, const PathRef& b, bool& same);
// The same for two open handles (a Join's output and the segment it opened).
// Returns invalid_handle with `same` false when either is not open.
Error same_open_file(Handle a, Handle b, bool& same);

// Deletes a file (or a symbolic link as a link). Read-only files and
// directories: access_denied.
Error delete_file(const PathRef& name);
// Deletes a file a command made and still holds open, for work given up
// half way: only while the name is still that very file (device and
// inode), so nothing that took the name meanwhile is lost. Returns
// access_denied when the name is another file now.
Error delete_open_file(const PathRef& name, Handle handle);
// Renames or moves within one drive. An existing target: access_denied (DOS
// refuses; names compare without regard to case, but the entry itself under
// another spelling may be renamed to it); another drive, or another host file
// system under one drive: not_same_device. A new name DOS never allows
// (check_new_name): cannot_make.
Error rename_file(const PathRef& from, const PathRef& to);
// Tells whether a new name may be made: cannot_make when what the user
// typed of its last component holds a character DOS never allows in a name
// (* ? " < > |; a name taken from a listed entry stays as it is),
// path_not_found when its folder does not exist. An existing entry's name
// is never refused. Every service that makes a name refuses the same.
Error check_new_name(const PathRef& name);
// Makes a directory under the name as typed. The name taken (in any case):
// access_denied; a missing directory on the way: path_not_found; a name
// DOS never allows (check_new_name): cannot_make.
Error make_directory(const PathRef& name);
// Removes an empty directory (a symbolic link to a directory is removed as a
// link). Not empty, or a drive's root: access_denied; the current directory
// of a drive: current_directory; not a directory: path_not_found.
Error remove_directory(const PathRef& name);

// Writes a whole file through a temporary file in the same directory renamed
// over the old one, so a failed write never leaves a damaged file. The target
// is a host path; through a link the linked file is written (a dangling link
// gets its target made), the file keeps its permissions and, where the saver
// may give it, its owner and group, and the temporary name never exceeds
// NAME_MAX. Returns write_fault (old file intact) on any failure.
Error write_file_atomic(const std::string& host_path, const void* data, size_t size);

// Host-path counterparts for files outside the drive table (KOZ.CNF, KOZ.MSG).
bool host_file_exists(const std::string& host_path);
Error read_host_file(const std::string& host_path, void* buffer, size_t count, size_t& done);

}  // namespace koz::dos
