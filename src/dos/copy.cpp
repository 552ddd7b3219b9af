// The copy and move engines over directory handles: the destination is made
// and, after a failure, removed through the handle of the directory that
// holds it, so nothing else of that name is ever touched.
#include "dos/copy.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <memory>

#include "dos/internal.h"

namespace koz::dos {

namespace {

// The kernel copies this much per call; progress is reported in between.
constexpr size_t kernel_piece = size_t(4) << 20;
// Where the kernel cannot copy between the two files: read and write.
constexpr size_t buffer_size = size_t(128) << 10;

bool same_inode(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Opens a file without waiting on a FIFO or taking a terminal. O_NONBLOCK
// stays: it changes nothing for the regular files that are kept.
int open_plain(int dir, const char* leaf, int flags, mode_t mode, struct stat& st)
{
    int fd = openat(dir, leaf, flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, mode);
    if (fd < 0) return -1;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        errno = EACCES;
        return -1;
    }
    return fd;
}

// The destination, opened for writing as DOS create does, but truncated only
// once it is known not to be the source.
struct Destination {
    detail::Fd fd;
    bool made = false;  // a new file (its identity is asked for after the copy)
    struct stat st = {};
    CopyEnd end = CopyEnd::not_opened;
    Error error = Error::none;
};

Destination refused(Error error)
{
    Destination d;
    d.error = error;
    return d;
}

// An existing destination: the file itself, or the one a link leads to.
Destination open_existing(int dir, const char* leaf, const struct stat& source)
{
    Destination d;
    struct stat st;
    if (fstatat(dir, leaf, &st, 0) != 0) {
        // A link to nothing: DOS has no name to make there.
        return refused(fstatat(dir, leaf, &st, AT_SYMLINK_NOFOLLOW) == 0 ? Error::access_denied
                                                                         : detail::error_from_errno(errno, Error::access_denied));
    }
    if (same_inode(st, source)) {
        d.end = CopyEnd::same_file;
        return d;
    }
    // DOS refuses to create over a directory or a read-only file.
    if (!S_ISREG(st.st_mode) || !(st.st_mode & S_IWUSR)) return refused(Error::access_denied);
    d.fd.reset(open_plain(dir, leaf, O_WRONLY, 0, d.st));
    if (!d.fd.valid()) return refused(detail::error_from_errno(errno, Error::access_denied));
    // Checked again on the open file: the name may have changed hands.
    if (same_inode(d.st, source)) {
        d.fd.reset();
        d.end = CopyEnd::same_file;
        return d;
    }
    if (ftruncate(d.fd.get(), 0) != 0) return refused(detail::error_from_errno(errno, Error::access_denied));
    return d;
}

Destination open_destination(const detail::Located& at, const struct stat& source)
{
    if (at.ends_in_dot || at.parts.empty()) return refused(Error::access_denied);
    if (!at.parent_exists) return refused(Error::path_not_found);
    const int dir = at.dir.get();
    const char* leaf = at.leaf.c_str();
    // A new file first: a new file's permissions, and the source's execute
    // bits. O_EXCL never follows a link and never takes an existing name.
    const mode_t mode = 0666 | (source.st_mode & 0111);
    for (int attempt = 0; attempt < 2; ++attempt) {
        Destination d;
        d.fd.reset(openat(dir, leaf, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode));
        if (d.fd.valid()) {
            d.made = true;
            return d;
        }
        if (errno != EEXIST) return refused(detail::error_from_errno(errno, Error::access_denied));
        d = open_existing(dir, leaf, source);
        // Gone again between the two: make it after all.
        if (d.fd.valid() || d.end == CopyEnd::same_file || d.error != Error::file_not_found) return d;
    }
    return refused(Error::access_denied);
}

// The kernel refuses to copy between these two files (other file systems,
// file systems without the call): read and write instead.
bool kernel_cannot_copy(int error)
{
    return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == EBADF ||
           error == ETXTBSY || error == EPERM;
}

Error write_error(int error)
{
    return error == ENOSPC || error == EDQUOT ? Error::disk_full : Error::write_fault;
}

// Copies the bytes of one open file into another at the same offsets, by the
// kernel where it can, else by reading and writing; result.bytes is how far
// it got.
class Copier {
public:
    Copier(int in, int out, CopyResult& result, const CopyProgress& progress)
        : in_(in), out_(out), result_(result), progress_(progress)
    {
    }

    // The whole file: shared with the source where the file system can
    // (a copy on write, as cp makes it), else copied; where the source has
    // holes, only its data is copied and the holes stay holes.
    bool whole(const struct stat& source)
    {
        const int64_t size = size_ = source.st_size;
        if (size > 0 && ioctl(out_, FICLONE, in_) == 0) {
            result_.bytes = size;
            report();
            return span(-1);  // what the source gained meanwhile
        }
        if (size <= 0 || int64_t(source.st_blocks) * 512 >= size) return span(-1);
        while (result_.bytes < size) {
            off_t data = lseek(in_, off_t(result_.bytes), SEEK_DATA);
            if (data < 0 && errno != ENXIO) return span(-1);  // no holes to be found here
            if (data < 0 || data > size) data = off_t(size);  // a hole to the end
            if (data > result_.bytes) {
                result_.bytes = data;
                report();
            }
            if (data >= size) break;
            off_t hole = lseek(in_, data, SEEK_HOLE);
            if (hole < 0 || hole > size) hole = off_t(size);
            if (!span(hole)) return false;
        }
        if (ftruncate(out_, off_t(size)) != 0) {  // the hole at the end
            result_.error = write_error(errno);
            return false;
        }
        return span(-1);  // what the source gained meanwhile
    }

private:
    // Copies from result.bytes up to end (-1: up to the end of the file).
    // Returns false with the error set when a read or write failed.
    bool span(int64_t end)
    {
        while (end < 0 || result_.bytes < end) {
            const int64_t left = end < 0 ? INT64_MAX : end - result_.bytes;
            if (kernel_) {
                loff_t in_at = result_.bytes, out_at = result_.bytes;
                ssize_t n = copy_file_range(in_, &in_at, out_, &out_at, size_t(std::min<int64_t>(left, kernel_piece)), 0);
                if (n > 0) {
                    advance(n);
                    continue;
                }
                if (n < 0 && errno == EINTR) continue;
                if (n < 0 && !kernel_cannot_copy(errno)) {
                    result_.error = errno == EIO ? Error::read_fault : write_error(errno);
                    return false;
                }
                // The end where the size says so; else a file whose size
                // says nothing of its contents (as in /proc): a read tells.
                if (n == 0 && size_ > 0 && result_.bytes >= size_) return true;
                kernel_ = false;
            }
            if (!buffer_) buffer_.reset(new char[buffer_size]);
            ssize_t n = pread(in_, buffer_.get(), size_t(std::min<int64_t>(left, buffer_size)), off_t(result_.bytes));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                result_.error = Error::read_fault;
                return false;
            }
            if (n == 0) return true;
            if (!write_all(buffer_.get(), size_t(n))) return false;
            advance(n);
        }
        return true;
    }

    // Writes a buffer at result.bytes; a write that stores nothing more (a
    // full disk, the file size limit) is a failure.
    bool write_all(const char* data, size_t size)
    {
        off_t at = off_t(result_.bytes);
        while (size > 0) {
            ssize_t n = pwrite(out_, data, size, at);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                result_.error = n < 0 ? write_error(errno) : Error::write_fault;
                return false;
            }
            data += n;
            size -= size_t(n);
            at += n;
        }
        return true;
    }

    void advance(ssize_t n)
    {
        result_.bytes += n;
        report();
    }

    void report()
    {
        if (progress_) progress_(result_.bytes);
    }

    int in_, out_;
    CopyResult& result_;
    const CopyProgress& progress_;
    int64_t size_ = 0;  // the source's size as it was opened
    bool kernel_ = true;
    std::unique_ptr<char[]> buffer_;
};

}  // namespace

CopyResult copy_file(const PathRef& from, const PathRef& to, const CopyProgress& progress)
{
    CopyResult result;
    detail::Located src;
    if (detail::locate(from, src) != Error::none || !src.exists || src.ends_in_dot) {
        result.error = src.parent_exists ? Error::file_not_found : Error::path_not_found;
        return result;
    }
    struct stat source;
    detail::Fd in(open_plain(src.dir.get(), src.leaf.c_str(), O_RDONLY, 0, source));
    if (!in.valid()) {
        result.error = detail::error_from_errno(errno, Error::access_denied);
        return result;
    }

    detail::Located dst;
    if (detail::locate(to, dst) != Error::none) {
        result.error = Error::path_not_found;
        return result;
    }
    Destination out = open_destination(dst, source);
    if (!out.fd.valid()) {
        result.end = out.end;
        result.error = out.error;
        return result;
    }

    bool ok = Copier(in.get(), out.fd.get(), result, progress).whole(source);
    if (out.made) fstat(out.fd.get(), &out.st);  // what must go again should the close fail
    // Whether the destination's name is the file written, and not a link to
    // it or something else that took the name meanwhile.
    auto names_it = [&] {
        struct stat named;
        return fstatat(dst.dir.get(), dst.leaf.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && same_inode(named, out.st);
    };
    if (ok) {
        const struct timespec times[2] = {source.st_mtim, source.st_mtim};
        futimens(out.fd.get(), times);  // not checked, as DOS did not check it
    } else if (!names_it()) {
        // Through a link: the linked file is emptied instead, so no partial
        // file is left either way.
        ftruncate(out.fd.get(), 0);
    }
    // A failed close can be the first news of a failed write (network file
    // systems write back late).
    if (close(out.fd.release()) != 0 && errno != EINTR && ok) {
        ok = false;
        result.error = Error::write_fault;
    }
    if (ok) {
        result.end = CopyEnd::copied;
        return result;
    }
    // Only the file written goes: not whatever else may have taken its name.
    if (names_it()) unlinkat(dst.dir.get(), dst.leaf.c_str(), 0);
    result.end = CopyEnd::failed;
    return result;
}

Error rename_replacing(const PathRef& from, const PathRef& to)
{
    detail::Located src;
    if (detail::locate(from, src) != Error::none) return Error::path_not_found;
    if (!src.exists || src.ends_in_dot) return src.parent_exists ? Error::file_not_found : Error::path_not_found;
    struct stat st;
    if (fstatat(src.dir.get(), src.leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return detail::error_from_errno(errno, Error::file_not_found);
    if (S_ISDIR(st.st_mode)) return Error::access_denied;

    detail::Located dst;
    if (detail::locate(to, dst) != Error::none) return Error::path_not_found;
    if (dst.letter != src.letter) return Error::not_same_device;
    if (dst.ends_in_dot || dst.parts.empty()) return Error::access_denied;
    if (!dst.parent_exists) return Error::path_not_found;
    const int from_dir = src.dir.get();
    const int to_dir = dst.dir.get();
    const char* from_leaf = src.leaf.c_str();
    const char* to_leaf = dst.leaf.c_str();

    struct stat there;
    if (fstatat(to_dir, to_leaf, &there, AT_SYMLINK_NOFOLLOW) == 0) {
        struct stat target;
        const bool reaches = fstatat(to_dir, to_leaf, &target, 0) == 0;
        if (reaches && S_ISDIR(target.st_mode)) return Error::access_denied;
        // DOS could not delete a read-only destination, so the rename failed.
        if (S_ISREG(there.st_mode) && !(there.st_mode & S_IWUSR)) return Error::access_denied;
        if (renameat(from_dir, from_leaf, to_dir, to_leaf) != 0) return detail::error_from_errno(errno, Error::access_denied);
        return Error::none;
    }
    // Nothing there: nothing may be replaced either, should something appear.
    if (renameat2(from_dir, from_leaf, to_dir, to_leaf, RENAME_NOREPLACE) == 0) return Error::none;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return detail::error_from_errno(errno, Error::access_denied);
    if (renameat(from_dir, from_leaf, to_dir, to_leaf) != 0) return detail::error_from_errno(errno, Error::access_denied);
    return Error::none;
}

}  // namespace koz::dos
