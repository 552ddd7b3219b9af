// How long koz itself takes to answer each key of the file selection screen,
// without a terminal in between: the whole program on the display in memory,
// timed from handing it a key to its next wait for one (the frame it then
// shows included). A directory of --entries files (f0000001.txt ...) is made
// in a temporary folder and removed at the end; each key is pressed --rounds
// times. Prints the start (to the first wait for a key), each key's median,
// min and max in microseconds, and the peak resident memory.
//
//   build/bench/key_answer --entries 1000000 [--rounds 50]
//
// bench/mc_compare.sh puts koz next to mc through a terminal, where tmux and
// its polling take most of each key's time; this tells koz's own part, so a
// list of a million entries can be set beside one of a thousand.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "shell/startup.h"
#include "ui/toolkit.h"
#include "ui/keys.h"
#include "ui/memory/memory_backend.h"

namespace fs = std::filesystem;
using namespace koz;
using Clock = std::chrono::steady_clock;

namespace {

// The display in memory, with a stopwatch on each key it hands out.
class TimedDisplay : public ui::MemoryBackend {
public:
    ui::Event read_event(int timeout_ms) override
    {
        const Clock::time_point now = Clock::now();
        if (timeout_ms > 0) {  // a wait: the key before it has been answered
            if (!first_wait_) first_wait_ = now;
            if (pending_ >= 0)
                answers[labels[size_t(pending_)]].push_back(std::chrono::duration<double, std::micro>(now - since_).count());
            pending_ = -1;
        }
        ui::Event event = MemoryBackend::read_event(timeout_ms);
        if (event.kind == ui::Event::Kind::key && timeout_ms > 0 && next_ < labels.size()) {
            pending_ = int(next_++);
            since_ = Clock::now();
        }
        return event;
    }

    std::vector<int> labels;  // the label of each scripted key, in order
    std::map<int, std::vector<double>> answers;
    std::optional<Clock::time_point> first_wait_;

private:
    size_t next_ = 0;
    int pending_ = -1;
    Clock::time_point since_;
};

struct Key {
    const char* name;
    uint16_t code;
};

// From the first entry: down the list and back, a page at a time, to the
// ends, across the columns, and marking.
const Key keys[] = {
    {"Down", ui::key::down},   {"PgDn", ui::key::pgdn},   {"End", ui::key::end},   {"Up", ui::key::up},
    {"PgUp", ui::key::pgup},   {"Home", ui::key::home},   {"Right", ui::key::right}, {"Left", ui::key::left},
    {"Space", ui::key::space}, {"Up", ui::key::up},
};  // Space's answer includes the Down it pushes

long peak_kib()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    long entries = 1000;
    int rounds = 50;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--entries") entries = std::strtol(argv[i + 1], nullptr, 10);
        if (option == "--rounds") rounds = int(std::strtol(argv[i + 1], nullptr, 10));
    }
    const std::string stamp = std::to_string(Clock::now().time_since_epoch().count());
    const fs::path base = fs::temp_directory_path() / ("koz-key-answer-" + stamp);
    const fs::path dir = base / "list", home = base / "home";
    fs::create_directories(dir);
    fs::create_directories(home);
    char name[32];
    for (long i = 1; i <= entries; ++i) {
        std::snprintf(name, sizeof name, "/f%07ld.txt", i);
        std::ofstream(dir.string() + name);
    }
    setenv("KOZDRIVES", ("C=" + dir.string()).c_str(), 1);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    setenv("COMSPEC", "/bin/sh", 1);
    setenv("TEMP", base.c_str(), 1);
    fs::current_path(dir);

    TimedDisplay display;
    for (int round = 0; round < rounds; ++round) {
        for (int k = 0; k < int(std::size(keys)); ++k) {
            display.key(keys[k].code);
            display.labels.push_back(k);
        }
    }
    std::vector<std::string> storage{"koz"};
    std::vector<char*> args{storage[0].data(), nullptr};
    const Clock::time_point start = Clock::now();
    try {
        program_main(1, args.data(), display);
    } catch (const ui::MemoryBackend::ScriptEnd&) {
    }
    ui::shutdown();
    const double start_ms =
        display.first_wait_ ? std::chrono::duration<double, std::milli>(*display.first_wait_ - start).count() : -1;

    std::printf("%ld entries, %d rounds: start to the first wait for a key %.1f ms, peak RSS %ld KiB\n", entries,
                rounds, start_ms, peak_kib());
    std::printf("| key | median (us) | min | max |\n|---|---:|---:|---:|\n");
    std::map<std::string, std::vector<double>> by_name;
    for (auto& [k, times] : display.answers) {
        std::vector<double>& all = by_name[keys[k].name];
        all.insert(all.end(), times.begin(), times.end());
    }
    for (const Key& key : keys) {
        auto it = by_name.find(key.name);
        if (it == by_name.end() || it->second.empty()) continue;
        std::vector<double>& times = it->second;
        std::sort(times.begin(), times.end());
        std::printf("| %s | %.1f | %.1f | %.1f |\n", key.name, times[times.size() / 2], times.front(), times.back());
        by_name.erase(it);
    }
    std::error_code ec;
    fs::remove_all(base, ec);
    return 0;
}
