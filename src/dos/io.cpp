// The few host calls that every service of the layer shares, so that each
// rule (what a regular file is, when a write is whole, what "the same file"
// means, how a name is never replaced) is written once.
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>

#include "dos/internal.h"

namespace koz::dos::detail {

Error write_error(int error)
{
    return error == ENOSPC || error == EDQUOT ? Error::disk_full : Error::write_fault;
}

FileId file_id(const struct stat& st) { return FileId{st.st_dev, st.st_ino}; }

bool file_id_of(int fd, FileId& id)
{
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0) return false;
    id = file_id(st);
    return true;
}

int open_regular_file(int dir, const char* leaf, int flags, mode_t mode, struct stat& st, bool blocking)
{
    int fd = openat(dir, leaf, flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, mode);
    if (fd < 0) return -1;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        errno = EACCES;
        return -1;
    }
    // Only the status flags asked for stay (F_SETFL sets no access mode).
    if (blocking) fcntl(fd, F_SETFL, flags & O_APPEND);
    return fd;
}

int write_all(int fd, const void* data, size_t size, int64_t at, size_t& done)
{
    done = 0;
    const char* p = static_cast<const char*>(data);
    while (done < size) {
        const ssize_t n = at < 0 ? write(fd, p + done, size - done) : pwrite(fd, p + done, size - done, off_t(at) + off_t(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return ENOSPC;
        done += size_t(n);
    }
    return 0;
}

void take_owner(int fd, const struct stat& old)
{
    if (fchown(fd, old.st_uid, old.st_gid) != 0) {
        int group_kept = fchown(fd, uid_t(-1), old.st_gid);
        (void)group_kept;
    }
}

namespace {

// Random enough for names that O_EXCL makes unique anyway; seeded once, so a
// name costs no system call.
uint64_t next_random()
{
    static uint64_t state = 0;
    if (state == 0) {
        uint64_t seed = 0;
        if (getrandom(&seed, sizeof seed, GRND_NONBLOCK) != ssize_t(sizeof seed)) {
            struct timespec now = {};
            clock_gettime(CLOCK_MONOTONIC, &now);
            seed = uint64_t(now.tv_nsec) ^ (uint64_t(now.tv_sec) << 20) ^ uint64_t(getpid());
        }
        state = seed | 1;
    }
    // xorshift64*
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return state * 0x2545F4914F6CDD1DULL;
}

constexpr std::string_view partial_mark = ".koz-partial-";
constexpr size_t random_letters = 6;

}  // namespace

std::string temporary_name(std::string_view leaf)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const size_t room = NAME_MAX - 1 - partial_mark.size() - random_letters;
    std::string name(1, '.');
    name.append(leaf.substr(0, room));
    name.append(partial_mark);
    uint64_t r = next_random();
    for (size_t i = 0; i < random_letters; ++i, r /= sizeof letters - 1) name += letters[r % (sizeof letters - 1)];
    return name;
}

Fd create_temporary(int dir, std::string_view leaf, mode_t mode, std::string& name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = temporary_name(leaf);
        Fd fd(openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode));
        if (fd.valid() || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return Fd();
}

int create_temporary_link(int dir, std::string_view leaf, const char* target, std::string& name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = temporary_name(leaf);
        if (symlinkat(target, dir, name.c_str()) == 0) return 0;
        if (errno != EEXIST) return errno;
    }
    return EEXIST;
}

namespace {
bool unnamed_files = true;
}

void use_unnamed_files(bool use) { unnamed_files = use; }

Fd create_unnamed(int dir, mode_t mode)
{
    if (!unnamed_files) {
        errno = EOPNOTSUPP;
        return Fd();
    }
    return Fd(openat(dir, ".", O_WRONLY | O_TMPFILE | O_CLOEXEC, mode));
}

int link_unnamed(int fd, int dir, const char* name)
{
    if (linkat(fd, "", dir, name, AT_EMPTY_PATH) == 0) return 0;
    if (errno != ENOENT && errno != EPERM) return errno;
    // Without the right to link a handle itself: through its /proc name.
    char self[40];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    return linkat(AT_FDCWD, self, dir, name, AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

int rename_no_replace(int from_dir, const char* from, int to_dir, const char* to)
{
    if (renameat2(from_dir, from, to_dir, to, RENAME_NOREPLACE) == 0) return 0;
    const int error = errno;
    if (error != EINVAL && error != ENOSYS && error != ENOTSUP) return error;
    // The file system cannot refuse a replacement itself: look, then rename.
    struct stat st;
    if (fstatat(to_dir, to, &st, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
    return renameat(from_dir, from, to_dir, to) == 0 ? 0 : errno;
}

bool is_dot_name(std::string_view host_name)
{
    return !host_name.empty() && host_name[0] == '.' && host_name != "." && host_name != "..";
}

}  // namespace koz::dos::detail
