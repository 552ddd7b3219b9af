// Fixtures of the file tools' tests: drives on temporary folders, reports and
// messages kept as text, a lowered file size limit.
#pragma once

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dos/drives.h"
#include "support/temp_drive.h"
#include "tools/convert.h"
#include "tools/report.h"

namespace koz::test {

// A report kept as text, and the keys it waited for.
class TextReport final : public Report {
public:
    void write(std::string_view text) override { text_ += text; }
    void wait_key() override { ++waits; }
    // The user stops the work once the report holds this text.
    bool stop_asked() override { return !stop_at.empty() && text_.find(stop_at) != std::string::npos; }
    std::string stop_at;
    const std::string& text() const { return text_; }
    // The last line written (without its line end).
    std::string last_line() const
    {
        std::string t = text_;
        if (!t.empty() && t.back() == '\n') t.pop_back();
        return t.substr(t.rfind('\n') + 1);
    }
    int waits = 0;

private:
    std::string text_;
};

// The messages of a conversion, each as often as it was told.
class KeptMessages final : public ConvertMessages {
public:
    void message(std::string_view text, uint64_t times) override
    {
        for (uint64_t i = 0; i < times; ++i) lines.emplace_back(text);
    }
    // The user stops the work after this many looks (-1: never).
    bool stop_asked() override { return stop_after >= 0 && looks++ >= stop_after; }
    std::vector<std::string> lines;
    int stop_after = -1;
    int looks = 0;
};

// Bytes that differ from their neighbours, so that a misplaced block shows.
inline std::string pattern(size_t n, unsigned seed = 1)
{
    std::string bytes(n, '\0');
    uint32_t x = seed * 2654435761u + 1;
    for (char& b : bytes) {
        x = x * 1664525u + 1013904223u;
        b = char(x >> 24);
    }
    return bytes;
}

// Writes to regular files stop at this size for the rest of the test's
// process (each test case runs as a process of its own); a write past it
// fails as a full disk would, instead of ending the process.
inline void limit_file_size(rlim_t bytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
}

}  // namespace koz::test
