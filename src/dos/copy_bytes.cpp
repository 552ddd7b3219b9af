// The bytes of a copy: the kernel's copy in pieces the caller sees between,
// a clone where the file system shares blocks, holes kept as holes, and
// reading and writing where the kernel will not copy.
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

// The kernel refuses to copy between these two files (other file systems,
// file systems without the call): read and write instead.
bool kernel_cannot_copy(int error)
{
    return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == EBADF ||
           error == ETXTBSY || error == EPERM;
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
    // holes, only its data is copied and the holes stay holes. False when
    // a read or write failed (the error set) or the caller stopped it.
    bool whole(const struct stat& source)
    {
        const int64_t size = size_ = source.st_size;
        // A large file in one call; the kernel's copy of a smaller one
        // shares the blocks just as well where the file system can.
        if (size > int64_t(kernel_piece) && ioctl(out_, FICLONE, in_) == 0) {
            result_.bytes = size;
            return report() && span(-1);  // what the source gained meanwhile
        }
        if (size <= 0 || int64_t(source.st_blocks) * 512 >= size) return span(-1);
        while (result_.bytes < size) {
            off_t data = lseek(in_, off_t(result_.bytes), SEEK_DATA);
            if (data < 0 && errno != ENXIO) return span(-1);  // no holes to be found here
            if (data < 0 || data > size) data = off_t(size);  // a hole to the end
            if (data > result_.bytes) {
                result_.bytes = data;
                if (!report()) return false;
            }
            if (data >= size) break;
            off_t hole = lseek(in_, data, SEEK_HOLE);
            if (hole < 0 || hole > size) hole = off_t(size);
            if (!span(hole)) return false;
        }
        if (ftruncate(out_, off_t(size)) != 0) {  // the hole at the end
            result_.error = detail::write_error(errno);
            return false;
        }
        return span(-1);  // what the source gained meanwhile
    }

    bool stopped() const { return stopped_; }

private:
    // Copies from result.bytes up to end (-1: up to the end of the file).
    // Returns false with the error set when a read or write failed, or when
    // the caller stopped it.
    bool span(int64_t end)
    {
        while (end < 0 || result_.bytes < end) {
            const int64_t left = end < 0 ? INT64_MAX : end - result_.bytes;
            if (kernel_) {
                loff_t in_at = result_.bytes, out_at = result_.bytes;
                ssize_t n = copy_file_range(in_, &in_at, out_, &out_at, size_t(std::min<int64_t>(left, kernel_piece)), 0);
                if (n > 0) {
                    if (!advance(n)) return false;
                    continue;
                }
                if (n < 0 && errno == EINTR) continue;
                if (n < 0 && !kernel_cannot_copy(errno)) {
                    result_.error = errno == EIO ? Error::read_fault : detail::write_error(errno);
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
            size_t stored = 0;
            if (int error = detail::write_all(out_, buffer_.get(), size_t(n), result_.bytes, stored)) {
                result_.bytes += int64_t(stored);
                result_.error = detail::write_error(error);
                return false;
            }
            if (!advance(n)) return false;
        }
        return true;
    }

    bool advance(ssize_t n)
    {
        result_.bytes += n;
        return report();
    }

    bool report()
    {
        if (!progress_ || progress_(result_.bytes)) return true;
        stopped_ = true;
        return false;
    }

    int in_, out_;
    CopyResult& result_;
    const CopyProgress& progress_;
    int64_t size_ = 0;  // the source's size as it was opened
    bool kernel_ = true;
    bool stopped_ = false;
    std::unique_ptr<char[]> buffer_;
};

}  // namespace

namespace detail {

bool copy_bytes(int in, int out, const struct stat& source, CopyResult& result, const CopyProgress& progress)
{
    result.bytes = 0;
    Copier copier(in, out, result, progress);
    if (copier.whole(source)) {
        const struct timespec times[2] = {source.st_mtim, source.st_mtim};
        futimens(out, times);  // not checked, as DOS did not check it
        return true;
    }
    result.end = copier.stopped() ? CopyEnd::stopped : CopyEnd::failed;
    return false;
}

}  // namespace detail

}  // namespace koz::dos
