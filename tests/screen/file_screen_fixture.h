// Fixtures of the file selection screen scenarios: directories with files of
// fixed sizes and times, and readers of what the shown screen holds.
#pragma once

#include <cstdio>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

#include "screen/harness.h"

namespace koz::test {

// Times of the fixtures are written and shown in UTC, whatever the machine's zone.
inline void use_utc()
{
    setenv("TZ", "UTC0", 1);
    tzset();
}

// A UTC date and time as the host counts it.
inline std::time_t utc_time(int year, int month, int day, int hour, int minute, int second)
{
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    return timegm(&tm);
}

// Sets a file's modification time to a UTC date and time.
inline void set_mtime(const std::string& path, int year, int month, int day, int hour, int minute, int second)
{
    const std::time_t t = utc_time(year, month, day, hour, minute, second);
    const auto system = std::chrono::system_clock::from_time_t(t);
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::from_sys(system));
}

// A file of size bytes (sparse where the host allows) with a fixed time.
inline std::string make_file(const Scenario& s, std::string_view name, std::uintmax_t size, int year = 1994,
                             int month = 3, int day = 15, int hour = 10, int minute = 20, int second = 30)
{
    const std::string path = s.drives.dir.write(name);
    std::filesystem::resize_file(path, size);
    set_mtime(path, year, month, day, hour, minute, second);
    return path;
}

// The screen position of the cursor bar: the first list cell drawn in the
// Pointer colour; {-1, -1} when the bar is not shown.
struct Position {
    int row = -1;
    int col = -1;
    bool operator==(const Position&) const = default;
};

inline void PrintTo(const Position& p, std::ostream* out) { *out << "(" << p.row << ", " << p.col << ")"; }

// N000, N001, ...: list indices that read off the names.
inline std::string name_of(int index)
{
    char text[16];
    std::snprintf(text, sizeof text, "N%03d", index);
    return text;
}

inline Position bar_position(const ui::MemoryBackend::Screen& shown, uint8_t pointer = 0x5F)
{
    for (int c = 0; c < shown.cols - 15; ++c) {
        for (int r = 2; r < shown.rows - 3; ++r) {
            if (shown.at(r, c).attr == pointer) return {r, c};
        }
    }
    return {};
}

// The name shown under the bar (up to width characters, trailing blanks cut).
inline std::string bar_text(const ui::MemoryBackend::Screen& shown, int width = 12)
{
    const Position at = bar_position(shown);
    if (at.row < 0) return {};
    std::string text = shown.text(at.row, at.col, width);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Every row of a shown screen, one per line (for failure messages).
inline std::string dump_of(const ui::MemoryBackend::Screen& shown)
{
    std::string all;
    for (int r = 0; r < shown.rows; ++r) all += shown.row_text(r) + "\n";
    return all;
}

}  // namespace koz::test
