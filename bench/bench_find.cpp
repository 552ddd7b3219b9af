// Reading a directory through find first / find next, attributes and time
// stamps included, as the file list does it. bench/ls_compare.sh puts the
// figures next to `ls -f -l` on directories of the same names (and next to
// another build's, for before and after).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "dos/drives.h"
#include "dos/find.h"

namespace fs = std::filesystem;
using namespace koz;

namespace {

// One folder per size, made once and removed at exit: entry000000.txt and on,
// the names ls_compare.sh makes too.
class Folders {
public:
    ~Folders()
    {
        std::error_code ec;
        if (!base_.empty()) fs::remove_all(base_, ec);
    }

    const std::string& get(int entries)
    {
        auto it = made_.find(entries);
        if (it != made_.end()) return it->second;
        if (base_.empty()) {
            auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
            base_ = (fs::temp_directory_path() / ("koz-bench-find-" + std::to_string(stamp))).string();
            fs::create_directories(base_);
        }
        std::string dir = base_ + "/" + std::to_string(entries);
        fs::create_directories(dir);
        char name[32];
        for (int i = 0; i < entries; ++i) {
            std::snprintf(name, sizeof name, "/entry%06d.txt", i);
            std::ofstream(dir + name).put('x');
        }
        return made_[entries] = dir;
    }

private:
    std::string base_;
    std::map<int, std::string> made_;
};

Folders folders;

void read_directory(benchmark::State& state)
{
    const int entries = int(state.range(0));
    const std::string& dir = folders.get(entries);
    dos::load_drive_table("C=" + dir);
    dos::Search search;
    dos::FindRecord record;
    int64_t found = 0;
    for (auto _ : state) {
        found = 0;
        for (dos::Error e = search.first("C:\\*.*", 0x17, record); e == dos::Error::none; e = search.next(record)) {
            benchmark::DoNotOptimize(record.attr);
            benchmark::DoNotOptimize(record.date);
            ++found;
        }
    }
    if (found != entries) state.SkipWithError("the search did not return every entry");
    state.SetItemsProcessed(state.iterations() * entries);
}

}  // namespace

// Wall time: large directories are examined on several threads.
BENCHMARK(read_directory)->Arg(1499)->Arg(100000)->Arg(1000000)->UseRealTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
