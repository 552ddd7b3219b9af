// Host paths given on the command line, before they become DOS paths.
#include <climits>
#include <cstdlib>
#include <sys/stat.h>

#include "dos/environment.h"

namespace koz::dos {

bool host_path_exists(const std::string& host_path)
{
    struct stat st;
    return lstat(host_path.c_str(), &st) == 0;
}

bool host_is_directory(const std::string& host_path)
{
    struct stat st;
    return stat(host_path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string host_real_path(const std::string& host_path)
{
    char resolved[PATH_MAX];
    if (realpath(host_path.c_str(), resolved) == nullptr) return host_path;
    return resolved;
}

}  // namespace koz::dos
