#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <vector>

#include "dos/files.h"
#include "dos/internal.h"

namespace koz::dos {

namespace {

// The handles this layer opened: a handle it did not open (the terminal, a
// stray number) is refused rather than closed or written.
std::vector<bool> open_handles;

bool is_open(Handle h) { return h > 0 && size_t(h) < open_handles.size() && open_handles[size_t(h)]; }

Handle remember(int fd)
{
    if (fd == 0) {
        // Handle 0 means "not open" to callers: move it out of the way.
        int moved = fcntl(fd, F_DUPFD_CLOEXEC, 3);
        close(fd);
        if (moved < 0) return -1;
        fd = moved;
    }
    if (size_t(fd) >= open_handles.size()) open_handles.resize(size_t(fd) + 1, false);
    open_handles[size_t(fd)] = true;
    return fd;
}

// Opens `leaf` inside a directory handle as a regular file and remembers
// the handle.
Error open_regular(int dir, const std::string& leaf, int flags, Handle& handle)
{
    struct stat st;
    int fd = detail::open_regular_file(dir, leaf.c_str(), flags, 0666, st, true);
    if (fd < 0) return detail::error_from_errno(errno, Error::access_denied);
    Handle h = remember(fd);
    if (h < 0) return Error::too_many_open_files;
    handle = h;
    return Error::none;
}

}  // namespace

Error open_file(const PathRef& name, OpenMode mode, Handle& handle, AtName link)
{
    handle = 0;
    detail::Located at;
    if (detail::locate(name, at) != Error::none) return Error::path_not_found;
    if (!at.exists || at.ends_in_dot) return at.parent_exists ? Error::file_not_found : Error::path_not_found;
    struct stat st;
    if (link == AtName::refuse_link &&
        (fstatat(at.dir.get(), at.leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || S_ISLNK(st.st_mode)))
        return Error::access_denied;
    if (fstatat(at.dir.get(), at.leaf.c_str(), &st, 0) != 0) return detail::error_from_errno(errno, Error::file_not_found);
    if (S_ISDIR(st.st_mode)) return Error::access_denied;
    // DOS refuses to write a read-only file; so do we, also for root.
    if (mode != OpenMode::read && !(st.st_mode & S_IWUSR)) return Error::access_denied;
    int flags = mode == OpenMode::read ? O_RDONLY : mode == OpenMode::write ? O_WRONLY : O_RDWR;
    if (link == AtName::refuse_link) flags |= O_NOFOLLOW;
    return open_regular(at.dir.get(), at.leaf, flags, handle);
}

namespace {

void (*create_race)() = nullptr;

// Whether an open file is the one `keep` names (an open handle of the caller).
bool is_kept(int fd, Handle keep)
{
    detail::FileId made, kept;
    return keep > 0 && detail::file_id_of(fd, made) && detail::file_id_of(keep, kept) && made == kept;
}

}  // namespace

void detail::set_create_race(void (*race)()) { create_race = race; }

Error create_file(const PathRef& name, Handle& handle, Handle keep, bool* is_keep)
{
    handle = 0;
    if (is_keep) *is_keep = false;
    detail::Located at;
    if (detail::locate(name, at) != Error::none) return Error::path_not_found;
    if (at.ends_in_dot || at.parts.empty()) return Error::access_denied;
    if (!at.parent_exists) return Error::path_not_found;
    if (at.forbidden_new_name) return Error::cannot_make;
    const int dir = at.dir.get();
    const char* leaf = at.leaf.c_str();
    for (int attempt = 0; attempt < 3; ++attempt) {
        struct stat st;
        if (fstatat(dir, leaf, &st, AT_SYMLINK_NOFOLLOW) == 0) {
            if (S_ISLNK(st.st_mode)) {
                // Never written through: the link goes, a new file takes its name.
                if (unlinkat(dir, leaf, 0) != 0 && errno != ENOENT) return detail::error_from_errno(errno, Error::access_denied);
                continue;
            }
            if (!S_ISREG(st.st_mode) || !(st.st_mode & S_IWUSR)) return Error::access_denied;
            // Opened as it is, compared with what the caller reads, and only
            // then emptied.
            if (create_race) create_race();
            const int fd = detail::open_regular_file(dir, leaf, O_WRONLY | O_NOFOLLOW, 0, st, true);
            if (fd < 0) {
                if (errno == ELOOP || errno == ENOENT) continue;  // changed hands meanwhile
                return detail::error_from_errno(errno, Error::access_denied);
            }
            if (is_kept(fd, keep)) {
                close(fd);
                if (is_keep) *is_keep = true;
                return Error::access_denied;
            }
            if (ftruncate(fd, 0) != 0) {
                close(fd);
                return detail::error_from_errno(errno, Error::access_denied);
            }
            const Handle h = remember(fd);
            if (h < 0) return Error::too_many_open_files;
            handle = h;
            return Error::none;
        }
        // O_EXCL never follows a link and never takes a name that is there.
        Error e = open_regular(dir, at.leaf, O_WRONLY | O_CREAT | O_EXCL, handle);
        if (e == Error::none || errno != EEXIST) return e;
        // Made by someone else between the look and the create: look again.
    }
    return Error::access_denied;
}

Error read_file(Handle handle, void* buffer, size_t count, size_t& done)
{
    done = 0;
    if (!is_open(handle)) return Error::invalid_handle;
    for (;;) {
        ssize_t n = read(handle, buffer, count);
        if (n >= 0) {
            done = size_t(n);
            return Error::none;
        }
        if (errno != EINTR) return Error::read_fault;
    }
}

Error write_file(Handle handle, const void* buffer, size_t count, size_t& done)
{
    done = 0;
    if (!is_open(handle)) return Error::invalid_handle;
    if (int error = detail::write_all(handle, buffer, count, -1, done)) return detail::write_error(error);
    return Error::none;
}

Error seek_file(Handle handle, int64_t offset, SeekFrom from, int64_t& position)
{
    if (!is_open(handle)) return Error::invalid_handle;
    int whence = from == SeekFrom::start ? SEEK_SET : from == SeekFrom::current ? SEEK_CUR : SEEK_END;
    off_t at = lseek(handle, off_t(offset), whence);
    if (at < 0) return Error::invalid_function;
    position = int64_t(at);
    return Error::none;
}

Error file_length(Handle handle, int64_t& length)
{
    if (!is_open(handle)) return Error::invalid_handle;
    struct stat st;
    if (fstat(handle, &st) != 0) return Error::general_failure;
    length = int64_t(st.st_size);
    return Error::none;
}

Error close_file(Handle handle)
{
    if (!is_open(handle)) return Error::invalid_handle;
    open_handles[size_t(handle)] = false;
    // A failed close can be the first news of a failed write (network file
    // systems write back late): report it so a copy is not taken as done.
    if (close(handle) != 0 && errno != EINTR) return Error::write_fault;
    return Error::none;
}

Error same_open_file(Handle a, Handle b, bool& same)
{
    same = false;
    detail::FileId ia, ib;
    if (!is_open(a) || !is_open(b) || !detail::file_id_of(a, ia) || !detail::file_id_of(b, ib))
        return Error::invalid_handle;
    same = ia == ib;
    return Error::none;
}

namespace {

// Through a buffer: where the kernel will not copy, and to tell a failed
// read from a failed write when its copy fails.
constexpr size_t copy_buffer_size = 256 * 1024;

Error copy_through_buffer(Handle from, Handle to, uint64_t count, uint64_t& copied,
                          std::unique_ptr<char[]>& buffer, const std::function<bool()>& go_on)
{
    if (!buffer) buffer = std::make_unique_for_overwrite<char[]>(copy_buffer_size);
    while (copied < count) {
        size_t got = 0;
        if (read_file(from, buffer.get(), size_t(std::min<uint64_t>(count - copied, copy_buffer_size)), got) !=
            Error::none)
            return Error::read_fault;
        if (got == 0) break;
        size_t stored = 0;
        Error e = write_file(to, buffer.get(), got, stored);
        copied += stored;
        if (e != Error::none) return e;
        if (go_on && !go_on()) break;
    }
    return Error::none;
}

}  // namespace

Error copy_data(Handle from, Handle to, uint64_t count, uint64_t& copied, const std::function<bool()>& go_on)
{
    copied = 0;
    if (!is_open(from) || !is_open(to)) return Error::invalid_handle;
    std::unique_ptr<char[]> buffer;
    // At most 1 GiB a call, as the host copies no more at once anyway; a
    // caller that may stop the copy is asked every 4 MiB.
    const uint64_t step = go_on ? uint64_t(4) << 20 : uint64_t(1) << 30;
    while (copied < count) {
        ssize_t n = copy_file_range(from, nullptr, to, nullptr, size_t(std::min(count - copied, step)), 0);
        if (n > 0) {
            copied += uint64_t(n);
            if (go_on && !go_on()) return Error::none;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // The end of the source (which the buffer's read confirms: some file
        // systems copy nothing without saying why), a host that cannot copy
        // between these files, or a failure, which the buffer's read or
        // write tells apart.
        break;
    }
    if (copied >= count) return Error::none;
    uint64_t rest = 0;
    Error e = copy_through_buffer(from, to, count - copied, rest, buffer, go_on);
    copied += rest;
    return e;
}

}  // namespace koz::dos
