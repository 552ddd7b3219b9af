// Whole-file services on host paths, for files that live outside the drive
// table (KOZ.CNF, KOZ.MSG). Each file is reached through a handle of its
// folder, whatever the length of the path.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <string>

#include "dos/files.h"
#include "dos/internal.h"

namespace koz::dos {
namespace {

constexpr int max_link_steps = 40;  // the host's own limit on links in a row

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

// A host path as the handle of its folder and its last name.
struct InFolder {
    detail::Fd dir;
    std::string leaf;
};

bool split(const std::string& host_path, InFolder& out)
{
    size_t slash = host_path.rfind('/');
    if (slash == std::string::npos || slash + 1 == host_path.size()) {
        errno = EISDIR;
        return false;
    }
    out.leaf = host_path.substr(slash + 1);
    out.dir = detail::open_host_directory(slash == 0 ? std::string("/") : host_path.substr(0, slash));
    return out.dir.valid();
}

// The file a link points at, so that saving through a link updates the file
// the user keeps elsewhere instead of replacing the link; a dangling link
// gets its target made. No link: the path itself. Empty for a loop of links.
std::string write_target(std::string path)
{
    for (int step = 0; step < max_link_steps; ++step) {
        InFolder at;
        struct stat info;
        if (!split(path, at) || fstatat(at.dir.get(), at.leaf.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISLNK(info.st_mode)) {
            return path;
        }
        std::string text(size_t(info.st_size > 0 ? info.st_size : PATH_MAX) + 1, '\0');
        ssize_t n = readlinkat(at.dir.get(), at.leaf.c_str(), text.data(), text.size());
        if (n <= 0 || size_t(n) >= text.size()) return std::string();
        text.resize(size_t(n));
        path = text[0] == '/' ? text : path.substr(0, path.rfind('/') + 1) + text;
    }
    return std::string();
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
    InFolder at;
    struct stat info;
    return split(host_path, at) && fstatat(at.dir.get(), at.leaf.c_str(), &info, 0) == 0 && S_ISREG(info.st_mode);
}

Error read_host_file(const std::string& host_path, void* buffer, size_t count, size_t& done)
{
    done = 0;
    InFolder at;
    if (host_path.empty()) return Error::file_not_found;
    if (!split(host_path, at)) return open_error(errno);
    struct stat info;
    detail::Fd fd(detail::open_regular_file(at.dir.get(), at.leaf.c_str(), O_RDONLY, 0, info));
    if (!fd.valid()) return open_error(errno);
    unsigned char* out = static_cast<unsigned char*>(buffer);
    while (done < count) {
        ssize_t got = read(fd.get(), out + done, count - done);
        if (got < 0) {
            if (errno == EINTR) continue;
            return Error::read_fault;
        }
        if (got == 0) break;
        done += size_t(got);
    }
    return Error::none;
}

Error write_file_atomic(const std::string& host_path, const void* data, size_t size)
{
    if (host_path.empty()) return Error::write_fault;
    InFolder at;
    if (!split(write_target(host_path), at)) return Error::write_fault;
    const int dir = at.dir.get();

    mode_t mode = 0644 & ~current_umask();
    struct stat old_info;
    bool replacing = fstatat(dir, at.leaf.c_str(), &old_info, 0) == 0;
    if (replacing) {
        if (!S_ISREG(old_info.st_mode)) return Error::write_fault;
        // DOS cannot open a read-only file for writing; the rename could
        // replace it, so the layer refuses it itself (even for root).
        if ((old_info.st_mode & S_IWUSR) == 0) return Error::write_fault;
        mode = old_info.st_mode & 07777;
    }

    std::string temp;
    detail::Fd fd = detail::create_temporary(dir, at.leaf, 0600, temp);
    if (!fd.valid()) return Error::write_fault;
    // The new file is the old one's: root saving a user's settings must not
    // take them from the user. Who cannot give a file away keeps it.
    if (replacing) detail::take_owner(fd.get(), old_info);
    bool ok = fchmod(fd.get(), mode) == 0;
    size_t written = 0;
    ok = ok && detail::write_all(fd.get(), data, size, -1, written) == 0;
    ok = ok && fsync(fd.get()) == 0;
    if (close(fd.release()) != 0) ok = false;
    ok = ok && renameat(dir, temp.c_str(), dir, at.leaf.c_str()) == 0;
    if (!ok) {
        unlinkat(dir, temp.c_str(), 0);
        return Error::write_fault;
    }

    // Make the rename itself durable; the new file is complete either way.
    detail::Fd folder = detail::open_for_reading(dir, ".");
    if (folder.valid()) fsync(folder.get());
    return Error::none;
}

}  // namespace koz::dos
