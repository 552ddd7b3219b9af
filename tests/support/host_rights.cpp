/*
 * Changes what the test process itself may do, either by moving it into new namespaces or by
 * swapping its effective ids for an object's lifetime.
 */
#include "support/host_rights.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <string>

namespace koz::test {

namespace {
constexpr uid_t nobody = 65534;
}

bool private_mounts()
{
    if (geteuid() == 0 && unshare(CLONE_NEWNS) == 0) return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    // Read before unshare: in a new user namespace without a map, both calls would give the
    // overflow id.
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    auto write = [](const char* path, const std::string& text) {
        int fd = open(path, O_WRONLY);
        if (fd < 0) return false;
        const bool ok = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
        close(fd);
        return ok;
    };
    // Without root's rights the kernel refuses a gid_map until setgroups is denied.
    write("/proc/self/setgroups", "deny");
    return write("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") &&
           write("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1") &&
           mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

Unprivileged::Unprivileged()
{
    if (geteuid() != 0) return;
    // Group first: once the effective user is nobody, the process may no longer change its group
    // freely.
    switched_ = setegid(nobody) == 0 && seteuid(nobody) == 0;
}

Unprivileged::~Unprivileged()
{
    if (!switched_) return;
    if (seteuid(0) != 0 || setegid(0) != 0) _exit(1);  // root's rights must come back for the clean-up
}

}  // namespace koz::test
