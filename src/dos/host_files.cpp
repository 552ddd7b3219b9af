// Whole-file services on host paths, for files that live outside the drive
// table (KOZ.CNF, KOZ.MSG).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "dos/files.h"

namespace koz::dos {
namespace {

Error open_error(int error)
{
    switch (error) {
    case ENOENT: return Error::file_not_found;
    case ENOTDIR: return Error::path_not_found;
    case EMFILE:
    case ENFILE: return Error::too_many_open_files;
    default: return Error::access_denied;
    }
}

// The file a link points at, so that saving through a link updates the file
// the user keeps elsewhere instead of replacing the link. A dangling link, or
// no link at all: the path itself.
std::string write_target(const std::string& host_path)
{
    struct stat link_info;
    if (lstat(host_path.c_str(), &link_info) != 0 || !S_ISLNK(link_info.st_mode)) return host_path;
    char* resolved = realpath(host_path.c_str(), nullptr);
    if (resolved == nullptr) return host_path;
    std::string target = resolved;
    std::free(resolved);
    return target;
}

std::string directory_of(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool write_all(int fd, const unsigned char* data, size_t size)
{
    while (size > 0) {
        ssize_t written = write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (written == 0) return false;
        data += written;
        size -= size_t(written);
    }
    return true;
}

mode_t current_umask()
{
    mode_t mask = umask(0);
    umask(mask);
    return mask;
}

}  // namespace

bool host_file_exists(const std::string& host_path)
{
    struct stat info;
    return !host_path.empty() && stat(host_path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

Error read_host_file(const std::string& host_path, void* buffer, size_t count, size_t& done)
{
    done = 0;
    if (host_path.empty()) return Error::file_not_found;
    // Non-blocking, so that a FIFO in the file's place cannot hang the program.
    int fd = open(host_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return open_error(errno);
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return Error::access_denied;
    }
    unsigned char* out = static_cast<unsigned char*>(buffer);
    Error result = Error::none;
    while (done < count) {
        ssize_t got = read(fd, out + done, count - done);
        if (got < 0) {
            if (errno == EINTR) continue;
            result = Error::read_fault;
            break;
        }
        if (got == 0) break;
        done += size_t(got);
    }
    close(fd);
    return result;
}

Error write_file_atomic(const std::string& host_path, const void* data, size_t size)
{
    if (host_path.empty()) return Error::write_fault;
    std::string target = write_target(host_path);

    mode_t mode = 0644 & ~current_umask();
    struct stat old_info;
    if (stat(target.c_str(), &old_info) == 0) {
        if (!S_ISREG(old_info.st_mode)) return Error::write_fault;
        // DOS cannot open a read-only file for writing; the rename could
        // replace it, so the layer refuses it itself (even for root).
        if ((old_info.st_mode & S_IWUSR) == 0) return Error::write_fault;
        mode = old_info.st_mode & 07777;
    }

    std::string temp = target + ".XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) return Error::write_fault;

    bool ok = fchmod(fd, mode) == 0;
    ok = ok && write_all(fd, static_cast<const unsigned char*>(data), size);
    ok = ok && fsync(fd) == 0;
    if (close(fd) != 0) ok = false;
    ok = ok && rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        unlink(temp.c_str());
        return Error::write_fault;
    }

    // Make the rename itself durable; the new file is complete either way.
    int dir_fd = open(directory_of(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir_fd >= 0) {
        fsync(dir_fd);
        close(dir_fd);
    }
    return Error::none;
}

}  // namespace koz::dos
