/*
 * Turns an entry's packed date and time, attribute byte and size into short column texts. The date
 * and time functions unpack their fields with the header's inline helpers and, like the short
 * size, print through one bounded formatter; the attribute letters are set one by one in a
 * ready-made string. Nothing is kept between calls.
 */
#include "filelist/details.h"

#include <cstdio>

#include "dos/find.h"

namespace koz {

namespace {

const char* month_name(unsigned month)
{
    static const char* const names[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                        "jul", "aug", "sep", "oct", "nov", "dec"};
    // The packed month has four bits, so 0 and 13 to 15 can arrive and must not index the table.
    if (month >= 1 && month <= 12) return names[month - 1];
    return "N";
}

template <typename... Args>
std::string format(const char* pattern, Args... args)
{
    char buffer[32];
    int length = std::snprintf(buffer, sizeof buffer, pattern, args...);
    if (length < 0) return {};
    // snprintf returns the length the whole text would need, so a cut text is held to the 31
    // characters really in the buffer.
    if (size_t(length) >= sizeof buffer) length = int(sizeof buffer) - 1;
    return std::string(buffer, size_t(length));
}

}  // namespace

std::string date_da(uint16_t date)
{
    return format("%02u-%02u-%4u", date_day(date), date_month(date), date_year(date));
}

std::string date_db(uint16_t date)
{
    return format("%02u%3s%02u", date_day(date), month_name(date_month(date)), date_year(date) % 100);
}

std::string date_dc(uint16_t date)
{
    return format("%02u%02u%02u", date_year(date) % 100, date_month(date), date_day(date));
}

std::string time_ti(uint16_t time)
{
    return format("%02u:%02u:%02u", time_hours(time), time_minutes(time), time_seconds(time));
}

std::string time_tj(uint16_t time)
{
    return format("%02u%02u%02u", time_hours(time), time_minutes(time), time_seconds(time));
}

std::string time_tk(uint16_t time)
{
    // A 0-11 clock: noon is " 0:00p", as the DOS program showed it.
    unsigned hours = time_hours(time);
    char half = hours >= 12 ? 'p' : 'a';
    // Hour 12 becomes 0 and 17 becomes 5; the half is chosen first because this loses it.
    if (hours >= 12) hours -= 12;
    return format("%2u:%02u%c", hours, time_minutes(time), half);
}

std::string attribute_letters(uint8_t attr)
{
    static const uint8_t bits[] = {dos::attr::label,  dos::attr::directory, dos::attr::system,
                                   dos::attr::hidden, dos::attr::read_only, dos::attr::archive};
    // Runs parallel to bits: both must keep the same order.
    static const char letters[] = "LDSHRA";
    std::string text(6, char(0xFA));
    for (int i = 0; i < 6; ++i)
        if (attr & bits[i]) text[size_t(i)] = letters[i];
    return text;
}

std::string short_size(const FileEntry& entry)
{
    if (is_directory(entry)) return " <d>";
    static const char units[] = "bkmgtpe";
    uint64_t value = entry.size < 0 ? 0 : uint64_t(entry.size);
    size_t unit = 0;
    // Stopping at 999 instead of 1023 keeps the number to three digits, so 1000 bytes show as "
    // 0k". The sizeof counts the closing NUL, hence the + 2 that makes 'e' the last unit.
    while (value > 999 && unit + 2 < sizeof units) {
        value /= 1024;
        ++unit;
    }
    return format("%3u%c", unsigned(value), units[unit]);
}

}  // namespace koz
