#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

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

// Stores the attribute byte in the hex form ("0x21") that file servers,
// emulators and Windows clients of a share all read.
Error store_dosattrib(const std::string& host, int value)
{
    char text[8];
    int n = std::snprintf(text, sizeof text, "0x%x", unsigned(value));
    if (setxattr(host.c_str(), dosattrib_name, text, size_t(n), 0) != 0) return Error::access_denied;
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

int read_dosattrib(const char* host_path, bool* no_xattrs)
{
    char buffer[256];
    ssize_t n = getxattr(host_path, dosattrib_name, buffer, sizeof buffer);
    if (n < 0) {
        if (no_xattrs && errno == ENOTSUP) *no_xattrs = true;
        return -1;
    }
    return parse_dosattrib(buffer, size_t(n));
}

uint8_t attributes_from(const struct stat& st, std::string_view host_name, int stored)
{
    bool dir = S_ISDIR(st.st_mode);
    uint8_t a = dir ? attr::directory : 0;
    if (stored >= 0) {
        a |= uint8_t(stored & (attr::hidden | attr::system | attr::archive));
        if (dir) a |= uint8_t(stored & attr::read_only);
    } else {
        if (!host_name.empty() && host_name[0] == '.' && host_name != "." && host_name != "..") a |= attr::hidden;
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

Error get_attributes(const PathRef& name, uint8_t& attr)
{
    detail::ResolvedPath r;
    if (!detail::resolve_path(name, r)) return Error::path_not_found;
    if (!r.exists) return r.parent_exists ? Error::file_not_found : Error::path_not_found;
    std::string host = r.host();
    struct stat st;
    if (stat(host.c_str(), &st) != 0 && lstat(host.c_str(), &st) != 0) {
        return detail::error_from_errno(errno, Error::file_not_found);
    }
    std::string_view base = r.parts.empty() ? std::string_view() : std::string_view(r.parts.back());
    attr = detail::attributes_from(st, base, detail::read_dosattrib(host.c_str()));
    return Error::none;
}

Error set_attributes(const PathRef& name, uint8_t attr)
{
    detail::ResolvedPath r;
    if (!detail::resolve_path(name, r)) return Error::path_not_found;
    if (!r.exists) return r.parent_exists ? Error::file_not_found : Error::path_not_found;
    std::string host = r.host();
    struct stat st;
    if (stat(host.c_str(), &st) != 0) return detail::error_from_errno(errno, Error::access_denied);
    bool dir = S_ISDIR(st.st_mode);
    // DOS refuses to make a label or to turn a file into a directory or back.
    if ((attr & attr::label) || bool(attr & attr::directory) != dir) return Error::access_denied;

    std::string_view base = r.parts.empty() ? std::string_view() : std::string_view(r.parts.back());
    int old_stored = detail::read_dosattrib(host.c_str());
    uint8_t kept = attr::hidden | attr::system | attr::archive | (dir ? attr::read_only : 0);
    int wanted = (attr & kept) | (dir ? attr::directory : 0) | (!dir ? (attr & attr::read_only) : 0);
    uint8_t now = detail::attributes_from(st, base, old_stored);
    // Bits that the defaults already give need no stored value, so a file
    // system without extended attributes can still change read-only.
    bool store = old_stored >= 0 || (now & kept) != (attr & kept);
    if (store) {
        Error e = store_dosattrib(host, wanted);
        if (e != Error::none) return e;
    }
    if (!dir) {
        mode_t mode = st.st_mode & 07777;
        mode_t new_mode = mode;
        if (attr & attr::read_only) new_mode = mode & ~mode_t(0222);
        else if (!(mode & S_IWUSR)) new_mode = mode | write_bits();
        if (new_mode != mode && chmod(host.c_str(), new_mode) != 0) {
            int error = errno;
            // Put the stored bits back so that nothing changed.
            if (store) {
                if (old_stored >= 0) store_dosattrib(host, old_stored);
                else removexattr(host.c_str(), dosattrib_name);
            }
            return detail::error_from_errno(error, Error::access_denied);
        }
    }
    return Error::none;
}

}  // namespace koz::dos
