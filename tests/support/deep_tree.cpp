/*
 * Builds and counts a chain of nested folders by holding a descriptor on the current one and
 * naming the next relative to it, so no call sees a long path. The builder trusts its own work
 * only after the counter has walked the same chain again.
 */
#include "support/deep_tree.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace koz::test {

bool make_deep_tree(const std::string& root, int levels)
{
    int fd = open(root.c_str(), O_PATH | O_DIRECTORY);
    for (int i = 0; i < levels && fd >= 0; ++i) {
        if (mkdirat(fd, "dir", 0755) != 0) break;
        int next = openat(fd, "dir", O_PATH | O_DIRECTORY);
        close(fd);
        fd = next;
        if (fd >= 0) close(openat(fd, "f.txt", O_WRONLY | O_CREAT, 0644));
    }
    if (fd < 0) return false;
    const int made = openat(fd, "ro.txt", O_WRONLY | O_CREAT, 0444);
    close(made);
    close(fd);
    // Also catches a loop that broke off early with a valid fd: 3 levels need three f.txt and one
    // ro.txt, so 4 files.
    return made >= 0 && deep_tree_files(root) == levels + 1;
}

int deep_tree_files(const std::string& root)
{
    int files = 0;
    int fd = open(root.c_str(), O_PATH | O_DIRECTORY);
    while (fd >= 0) {
        struct stat st;
        for (const char* name : {"f.txt", "ro.txt"})
            if (fstatat(fd, name, &st, 0) == 0) ++files;
        int next = openat(fd, "dir", O_PATH | O_DIRECTORY);
        close(fd);
        fd = next;
    }
    return files;
}

namespace {

void* run_work(void* arg)
{
    (*static_cast<const std::function<void()>*>(arg))();
    return nullptr;
}

}  // namespace

void on_small_stack(const std::function<void()>& work)
{
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 256 * 1024);
    pthread_t thread;
    // `work` is passed by address; the join keeps it alive until the thread has finished.
    if (pthread_create(&thread, &attr, run_work, const_cast<std::function<void()>*>(&work)) == 0)
        pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

}  // namespace koz::test
