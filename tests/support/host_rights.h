// Fixtures that need rights over the host: a private mount namespace, and
// a user without root's rights for tests of permissions.
#pragma once

namespace koz::test {

// Enters a private mount namespace where a folder can be mounted: as root,
// or as a user who may make a user namespace. False when the host allows
// neither (the test then says it is skipped).
bool private_mounts();

// For tests of what a user may not read or write: while it lives, the
// effective user and group are nobody's (65534) when the test runs as
// root, who may read and write anything; another user is unprivileged
// already. Folders the test needs must be open to others.
class Unprivileged {
public:
    Unprivileged();
    ~Unprivileged();
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;

private:
    bool switched_ = false;
};

}  // namespace koz::test
