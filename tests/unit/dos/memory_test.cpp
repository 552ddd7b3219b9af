// The host's memory figures from /proc/meminfo.
#include <gtest/gtest.h>

#include "dos/memory.h"

namespace koz::dos {
namespace {

TEST(memory, meminfo_gives_the_total_and_the_available_memory)
{
    // In the first row MemAvailable wins although MemFree stands before it. A text without either
    // figure still counts as known and gives 0 available; one without a readable total does not.
    const struct {
        const char* text;
        bool known;
        uint64_t total, available;
    } cases[] = {
        {"MemTotal:       16314200 kB\nMemFree:         1234567 kB\nMemAvailable:    9123456 kB\n", true, 16314200,
         9123456},
        // Kernels before MemAvailable: the free memory.
        {"MemTotal:  2048 kB\nMemFree:  1024 kB\nBuffers:  12 kB\n", true, 2048, 1024},
        {"MemFree:  1024 kB\nMemTotal:  2048 kB\n", true, 2048, 1024},
        {"MemTotal: 2048 kB\n", true, 2048, 0},
        // Lines that only begin like the names do not count.
        {"MemTotalX: 1 kB\nMemTotal: 4096 kB\nMemAvailableX: 5 kB\nMemFree: 7 kB", true, 4096, 7},
        {"MemFree: 1024 kB\n", false, 0, 0},
        {"MemTotal: lots\n", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const auto& c : cases) {
        // 99 marks a value that was not written, so a failed parse that touches the total is
        // noticed below.
        MemorySize size{99, 99};
        EXPECT_EQ(parse_meminfo(c.text, size), c.known) << c.text;
        if (!c.known) {
            EXPECT_EQ(size.total_kb, 99u);
            continue;
        }
        EXPECT_EQ(size.total_kb, c.total) << c.text;
        EXPECT_EQ(size.available_kb, c.available) << c.text;
    }
}

TEST(memory, this_host_tells_its_memory)
{
    MemorySize size;
    // The figures differ from host to host, so the test holds them only to what is true on any:
    // some memory exists, and no more is available than there is.
    ASSERT_EQ(host_memory(size), Error::none);
    EXPECT_GT(size.total_kb, 0u);
    EXPECT_LE(size.available_kb, size.total_kb);
}

}  // namespace
}  // namespace koz::dos
