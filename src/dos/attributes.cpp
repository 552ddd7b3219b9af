#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "dos/files.h"
#include "dos/find.h"
#include "dos/internal.h"

namespace koz::dos {

namespace {

constexpr const char* dosattrib_name = "user.DOSATTRIB";

uint32_t read_le32(const unsigned char* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// "0x21", "0X21" or "21" after the prefix; returns -1 for anything else.
int parse_hex(const char* data, size_t size)
{
    if (size < 3 || data[0] != '0' || (data[1] != 'x' && data[1] != 'X')) return -1;
    unsigned value = 0;
    size_t digits = 0;
    for (size_t i = 2; i < size && data[i] != '\0'; ++i) {
        char c = data[i];
        int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10
              : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
        if (d < 0 || ++digits > 8) return -1;
        value = value << 4 | unsigned(d);
    }
    return digits ? int(value & 0xFF) : -1;
}

// The *xattrat calls of Linux 6.13 name an entry by a directory handle and a
// name; where the host lacks them, the handle's /proc path stands in.
struct XattrArgs {
    uint64_t value;
    uint32_t size;
    uint32_t flags;
};
#if defined(__linux__) && !defined(__alpha__)
constexpr long sys_setxattrat = 463;
constexpr long sys_getxattrat = 464;
constexpr long sys_removexattrat = 466;
std::atomic<bool> xattrat_missing{false};  // searches ask from several threads
#else
std::atomic<bool> xattrat_missing{true};
#endif

bool unavailable(long result)
{
    if (result >= 0 || (errno != ENOSYS && errno != EPERM)) return false;
    xattrat_missing = true;
    return true;
}

std::string proc_path(int dir, const std::string& leaf)
{
    return "/proc/self/fd/" + std::to_string(dir) + "/" + leaf;
}

ssize_t get_at(int dir, const std::string& leaf, char* buffer, size_t size)
{
#if defined(__linux__) && !defined(__alpha__)
    if (!xattrat_missing) {
        XattrArgs args{uint64_t(uintptr_t(buffer)), uint32_t(size), 0};
        long n = syscall(sys_getxattrat, dir, leaf.c_str(), 0, dosattrib_name, &args, sizeof args);
        if (!unavailable(n)) return ssize_t(n);
    }
#endif
    return getxattr(proc_path(dir, leaf).c_str(), dosattrib_name, buffer, size);
}

int set_at(int dir, const std::string& leaf, const char* value, size_t size)
{
#if defined(__linux__) && !defined(__alpha__)
    if (!xattrat_missing) {
        XattrArgs args{uint64_t(uintptr_t(value)), uint32_t(size), 0};
        long n = syscall(sys_setxattrat, dir, leaf.c_str(), 0, dosattrib_name, &args, sizeof args);
        if (!unavailable(n)) return int(n);
    }
#endif
    return setxattr(proc_path(dir, leaf).c_str(), dosattrib_name, value, size, 0);
}

int remove_at(int dir, const std::string& leaf)
{
#if defined(__linux__) && !defined(__alpha__)
    if (!xattrat_missing) {
        long n = syscall(sys_removexattrat, dir, leaf.c_str(), 0, dosattrib_name);
        if (!unavailable(n)) return int(n);
    }
#endif
    return removexattr(proc_path(dir, leaf).c_str(), dosattrib_name);
}

int parse_read(ssize_t n, const char* buffer, bool* no_xattrs)
{
    if (n < 0) {
        if (no_xattrs && errno == ENOTSUP) *no_xattrs = true;
        return -1;
    }
    return detail::parse_dosattrib(buffer, size_t(n));
}

// Stores the attribute byte in the hex form ("0x21") that file servers,
// emulators and Windows clients of a share all read.
Error store_dosattrib(int dir, const std::string& leaf, int value)
{
    char text[8];
    int n = std::snprintf(text, sizeof text, "0x%x", unsigned(value));
    if (set_at(dir, leaf, text, size_t(n)) != 0) return Error::access_denied;
    return Error::none;
}

mode_t write_bits()
{
    static const mode_t bits = [] {
        mode_t mask = umask(022);
        umask(mask);
        return mode_t(S_IWUSR | (0222 & ~mask));
    }();
    return bits;
}

}  // namespace

namespace detail {

int parse_dosattrib(const char* data, size_t size)
{
    if (!data || size == 0) return -1;
    int hex = parse_hex(data, size);
    if (hex >= 0) return hex;
    // Binary form: a NUL-terminated text (the hex form again, or empty),
    // padding to an even offset, a 16-bit version, the 32-bit version again,
    // then the attribute word (after a word of valid flags from version 2 on).
    size_t text = strnlen(data, size);
    if (text >= size) return -1;
    if (text > 0) return -1;  // text that is not the hex form: unknown content
    size_t at = (text + 2) & ~size_t(1);
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    if (at + 6 > size) return -1;
    unsigned version = unsigned(bytes[at]) | unsigned(bytes[at + 1]) << 8;
    if (read_le32(bytes + at + 2) != version || version < 1 || version > 5) return -1;
    at += 6;
    if (version >= 2) {
        if (at + 8 > size) return -1;
        uint32_t valid = read_le32(bytes + at);
        if (version >= 3 && !(valid & 1)) return -1;  // the attribute word is not valid
        at += 4;
    } else if (at + 4 > size) {
        return -1;
    }
    return int(read_le32(bytes + at) & 0xFF);
}

int read_dosattrib(int dir, const std::string& leaf, bool* no_xattrs, const std::string* dir_path)
{
    char buffer[256];
    ssize_t n;
    if (xattrat_missing && dir_path && !dir_path->empty()) {
        n = getxattr((*dir_path + leaf).c_str(), dosattrib_name, buffer, sizeof buffer);
    } else {
        n = get_at(dir, leaf, buffer, sizeof buffer);
    }
    return parse_read(n, buffer, no_xattrs);
}

void use_xattrat(bool use)
{
#if defined(__linux__) && !defined(__alpha__)
    xattrat_missing = !use;
#else
    (void)use;
#endif
}

uint8_t attributes_from(const struct stat& st, std::string_view host_name, int stored)
{
    bool dir = S_ISDIR(st.st_mode);
    uint8_t a = dir ? attr::directory : 0;
    if (stored >= 0) {
        a |= uint8_t(stored & (attr::hidden | attr::system | attr::archive));
        if (dir) a |= uint8_t(stored & attr::read_only);
    } else {
        if (is_dot_name(host_name)) a |= attr::hidden;
        if (S_ISREG(st.st_mode)) a |= attr::archive;
    }
    if (!dir && !(st.st_mode & S_IWUSR)) a |= attr::read_only;
    return a;
}

Error error_from_errno(int error, Error fallback)
{
    switch (error) {
    case ENOENT: return Error::file_not_found;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return Error::path_not_found;
    case EACCES:
    case EPERM:
    case EEXIST:
    case ENOTEMPTY:
    case EISDIR:
    case EBUSY: return Error::access_denied;
    case EROFS: return Error::write_protected;
    case ENOSPC:
    case EDQUOT: return Error::disk_full;
    case EXDEV: return Error::not_same_device;
    case EMFILE:
    case ENFILE: return Error::too_many_open_files;
    case ENOMEM: return Error::insufficient_memory;
    case EBADF: return Error::invalid_handle;
    default: return fallback;
    }
}

}  // namespace detail

namespace {

// The entry a service names, with what the host says of it (links followed
// where they lead somewhere).
Error examine(const PathRef& name, detail::Located& at, struct stat& st)
{
    if (detail::locate(name, at) != Error::none) return Error::path_not_found;
    if (!at.exists) return at.parent_exists ? Error::file_not_found : Error::path_not_found;
    if (fstatat(at.dir.get(), at.leaf.c_str(), &st, 0) != 0 &&
        fstatat(at.dir.get(), at.leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        return detail::error_from_errno(errno, Error::file_not_found);
    }
    return Error::none;
}

std::string_view base_of(const detail::Located& at)
{
    return at.parts.empty() ? std::string_view() : std::string_view(at.parts.back());
}

}  // namespace

Error get_attributes(const PathRef& name, uint8_t& attr)
{
    detail::Located at;
    struct stat st;
    Error e = examine(name, at, st);
    if (e != Error::none) return e;
    attr = detail::attributes_from(st, base_of(at), detail::read_dosattrib(at.dir.get(), at.leaf));
    return Error::none;
}

Error set_attributes(const PathRef& name, uint8_t attr)
{
    detail::Located at;
    struct stat st;
    Error e = examine(name, at, st);
    if (e != Error::none) return e;
    if (S_ISLNK(st.st_mode)) return Error::access_denied;  // a dangling link carries nothing
    bool dir = S_ISDIR(st.st_mode);
    // DOS refuses to make a label or to turn a file into a directory or back.
    if ((attr & attr::label) || bool(attr & attr::directory) != dir) return Error::access_denied;

    int old_stored = detail::read_dosattrib(at.dir.get(), at.leaf);
    uint8_t kept = attr::hidden | attr::system | attr::archive | (dir ? attr::read_only : 0);
    int wanted = (attr & kept) | (dir ? attr::directory : 0) | (!dir ? (attr & attr::read_only) : 0);
    uint8_t now = detail::attributes_from(st, base_of(at), old_stored);
    // Bits that the defaults already give need no stored value, so a file
    // system without extended attributes can still change read-only.
    bool store = old_stored >= 0 || (now & kept) != (attr & kept);
    if (store) {
        e = store_dosattrib(at.dir.get(), at.leaf, wanted);
        if (e != Error::none) return e;
    }
    if (!dir) {
        mode_t mode = st.st_mode & 07777;
        mode_t new_mode = mode;
        if (attr & attr::read_only) new_mode = mode & ~mode_t(0222);
        else if (!(mode & S_IWUSR)) new_mode = mode | write_bits();
        if (new_mode != mode && fchmodat(at.dir.get(), at.leaf.c_str(), new_mode, 0) != 0) {
            int error = errno;
            // Put the stored bits back so that nothing changed.
            if (store) {
                if (old_stored >= 0) store_dosattrib(at.dir.get(), at.leaf, old_stored);
                else remove_at(at.dir.get(), at.leaf);
            }
            return detail::error_from_errno(error, Error::access_denied);
        }
    }
    return Error::none;
}

}  // namespace koz::dos
