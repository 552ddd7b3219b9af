// Examining the entries a search has read: one fstatat and one read of the
// stored attributes each, which is where listing a directory spends its
// time. Large directories are examined by several threads at once; nothing
// else of the program runs meanwhile, and the threads are gone again before
// the search returns.
#include <pthread.h>
#include <signal.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <thread>
#include <vector>

#include "dos/internal.h"

namespace koz::dos::detail {

namespace {

constexpr size_t parallel_from = 512;  // below this, threads cost more than they save
constexpr unsigned max_workers = 8;
constexpr size_t chunk = 64;           // entries a worker takes at a time

struct Job {
    int dir;
    const std::string* path;
    std::vector<Examined>* batch;
    std::atomic<size_t> next{0};
    std::atomic<bool> no_xattrs{false};
};

void examine_one(Job& job, Examined& e)
{
    const char* name = e.host_name.c_str();
    if (fstatat(job.dir, name, &e.st, 0) != 0 && fstatat(job.dir, name, &e.st, AT_SYMLINK_NOFOLLOW) != 0) {
        e.error = errno;
        return;
    }
    e.error = 0;
    e.stored = -1;
    if (job.no_xattrs.load(std::memory_order_relaxed)) return;
    bool none = false;
    e.stored = read_dosattrib(job.dir, e.host_name, &none, job.path);
    if (none) job.no_xattrs.store(true, std::memory_order_relaxed);
}

void* work(void* arg)
{
    Job& job = *static_cast<Job*>(arg);
    std::vector<Examined>& batch = *job.batch;
    for (;;) {
        size_t from = job.next.fetch_add(chunk);
        if (from >= batch.size()) break;
        size_t to = std::min(batch.size(), from + chunk);
        for (size_t i = from; i < to; ++i) examine_one(job, batch[i]);
    }
    return nullptr;
}

}  // namespace

void examine_batch(int dir, const std::string& path, std::vector<Examined>& batch, bool& no_xattrs)
{
    Job job;
    job.dir = dir;
    job.path = &path;
    job.batch = &batch;
    job.no_xattrs = no_xattrs;

    std::vector<pthread_t> workers;
    if (batch.size() >= parallel_from) {
        unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        unsigned count = std::min({max_workers, cores, unsigned(batch.size() / parallel_from) + 1}) - 1;
        // The workers take no signal: the program's handlers run where it expects them.
        sigset_t all, old;
        sigfillset(&all);
        pthread_sigmask(SIG_SETMASK, &all, &old);
        for (unsigned i = 0; i < count; ++i) {
            pthread_t thread;
            if (pthread_create(&thread, nullptr, work, &job) != 0) break;  // the others do its share
            workers.push_back(thread);
        }
        pthread_sigmask(SIG_SETMASK, &old, nullptr);
    }
    work(&job);
    for (pthread_t thread : workers) pthread_join(thread, nullptr);
    no_xattrs = job.no_xattrs;
}

}  // namespace koz::dos::detail
