/*
 * Packs host times into the 16-bit DOS date and time words and back, both in local time, and reads
 * or sets a file's modification time. The two file functions first locate the name, then work on
 * its leaf relative to the directory handle found. They deal in host time, so packing is a
 * separate step.
 */
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <ctime>

#include "dos/files.h"
#include "dos/internal.h"

namespace koz::dos {

void to_dos_time(std::time_t t, uint16_t& date, uint16_t& time)
{
    std::tm tm{};
    bool ok = localtime_r(&t, &tm) != nullptr;
    // When the conversion fails, the sign of t picks a year just outside the DOS range, so one of
    // the clamps below answers.
    int year = ok ? tm.tm_year + 1900 : (t < 0 ? 1979 : 2108);
    if (year < 1980) {
        // The first day DOS can show.
        date = uint16_t((1 << 5) | 1);
        time = 0;
        return;
    }
    if (year > 2107) {
        // The last moment DOS can show: 31-12-2107 23:59:58.
        date = uint16_t((127 << 9) | (12 << 5) | 31);
        time = uint16_t((23 << 11) | (59 << 5) | 29);
        return;
    }
    int seconds = tm.tm_sec > 59 ? 59 : tm.tm_sec;  // a leap second fits no 2-second slot
    // 15-03-2024 packs as (44 << 9) | (3 << 5) | 15 = 0x586F.
    date = uint16_t(((year - 1980) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday);
    time = uint16_t((tm.tm_hour << 11) | (tm.tm_min << 5) | (seconds / 2));
}

std::time_t from_dos_time(uint16_t date, uint16_t time)
{
    std::tm tm{};
    tm.tm_year = 80 + (date >> 9);
    int month = (date >> 5) & 0x0F;
    int day = date & 0x1F;
    // A packed date of zero (no date recorded) counts as the first DOS day.
    tm.tm_mon = (month < 1 ? 1 : month > 12 ? 12 : month) - 1;
    // A day past the month's end is left to mktime, which carries it over: 31 February becomes 2
    // or 3 March.
    tm.tm_mday = day < 1 ? 1 : day;
    tm.tm_hour = time >> 11;
    tm.tm_min = (time >> 5) & 0x3F;
    tm.tm_sec = (time & 0x1F) * 2;
    // Lets mktime decide whether summer time applies; the zero from initialisation would claim
    // standard time.
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

Error get_file_time(const PathRef& name, std::time_t& modified)
{
    detail::Located at;
    if (detail::locate(name, at) != Error::none) return Error::path_not_found;
    if (!at.exists) return at.parent_exists ? Error::file_not_found : Error::path_not_found;
    struct stat st;
    // The link's target is asked first; a dangling link then answers with its own time.
    if (fstatat(at.dir.get(), at.leaf.c_str(), &st, 0) != 0 &&
        fstatat(at.dir.get(), at.leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        return detail::error_from_errno(errno, Error::file_not_found);
    }
    modified = st.st_mtime;
    return Error::none;
}

Error set_file_time(const PathRef& name, std::time_t modified)
{
    detail::Located at;
    if (detail::locate(name, at) != Error::none) return Error::path_not_found;
    if (!at.exists) return at.parent_exists ? Error::file_not_found : Error::path_not_found;
    struct timespec times[2];
    times[0].tv_sec = modified;
    times[0].tv_nsec = 0;
    times[1] = times[0];
    if (utimensat(at.dir.get(), at.leaf.c_str(), times, 0) != 0) {
        return detail::error_from_errno(errno, Error::access_denied);
    }
    return Error::none;
}

}  // namespace koz::dos
