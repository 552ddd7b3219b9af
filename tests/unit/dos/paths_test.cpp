/*
 * Pins how paths are split, how typed names become full paths, and how time stamps are packed into
 * two 16-bit DOS words and back. Splitting is tested as plain text with no drives set up. A full
 * path depends on the mapped drives, the current directory and the folders that exist, so that
 * test prepares them first.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "dos/drives.h"
#include "dos/files.h"
#include "dos/paths.h"
#include "support/temp_drive.h"

using namespace koz;
using namespace koz::dos;

TEST(SplitPath, splits_like_dos)
{
    // Names are cut to eight characters and extensions to a dot and three, so "LONGFILENAME.TEXT"
    // gives "LONGFILE" and ".TEX". The last dot starts the extension, which leaves ".bashrc"
    // without a name, but "." and ".." are names. A digit is no drive letter, so "1:x" stays
    // whole.
    struct Case { const char* path; const char* drive; const char* dir; const char* name; const char* ext; };
    const Case cases[] = {
        {"C:\\SRC\\*.TXT", "C:", "\\SRC\\", "*", ".TXT"},
        {"D:\\", "D:", "\\", "", ""},
        {"NOTE.TXT", "", "", "NOTE", ".TXT"},
        {"LONGFILENAME.TEXT", "", "", "LONGFILE", ".TEX"},
        {"..", "", "", "..", ""},
        {".", "", "", ".", ""},
        {"\\", "", "\\", "", ""},
        {"a.b.c.d", "", "", "a.b.c", ".d"},
        {"C:\\SRC\\..", "C:", "\\SRC\\", "..", ""},
        {"d:docs/x.y", "d:", "docs/", "x", ".y"},
        {"D:", "D:", "", "", ""},
        {".bashrc", "", "", "", ".bas"},
        {"1:x", "", "", "1:x", ""},
    };
    for (const Case& c : cases) {
        PathParts p = split_path(c.path);
        EXPECT_EQ(p.drive, c.drive) << c.path;
        EXPECT_EQ(p.dir, c.dir) << c.path;
        EXPECT_EQ(p.name, c.name) << c.path;
        EXPECT_EQ(p.ext, c.ext) << c.path;
    }
}

TEST(FullPath, folds_dots_and_spells_existing_components_as_the_host)
{
    test::TempDrives drives("CD");
    drives.dir.mkdir("C/Src/Lib");
    ASSERT_EQ(change_directory("C:\\SRC"), Error::none);
    // From C:\Src the second row enters Lib, goes back, stays, and enters Lib again under its host
    // spelling; "new" does not exist and is kept as typed. In the last row ".." cancels "nope"
    // although there is no such folder.
    struct Case { const char* name; const char* full; };
    const Case cases[] = {
        {"x.txt", "C:\\Src\\x.txt"},
        {"lib\\..\\.\\LIB/new", "C:\\Src\\Lib\\new"},
        {"..", "C:\\"},
        {"..\\..", ""},  // climbing above the root: "path not found"
        {"\\..\\Src", ""},
        {"\\", "C:\\"},
        {"", "C:\\Src"},
        {"D:file", "D:\\file"},
        {"nope\\..\\lib", "C:\\Src\\Lib"},
    };
    for (const Case& c : cases) EXPECT_EQ(full_path(c.name), c.full) << c.name;
    EXPECT_EQ(full_path("Q:\\X"), "");  // not mapped
    EXPECT_TRUE(is_root("C:\\"));
    EXPECT_FALSE(is_root("C:\\S"));
    EXPECT_FALSE(is_root("C:"));
}

TEST(DosTime, clamps_to_the_years_dos_can_show)
{
    uint16_t date = 0, time = 0;
    to_dos_time(0, date, time);  // 1970
    // The day takes the low five bits, the month the next four, and the years since 1980 the rest,
    // so this is 1 January 1980.
    EXPECT_EQ(date, (1 << 5) | 1);
    EXPECT_EQ(time, 0);
    to_dos_time(-100000000, date, time);
    EXPECT_EQ(date, (1 << 5) | 1);
    std::tm far{};
    far.tm_year = 2200 - 1900;
    far.tm_mday = 1;
    to_dos_time(std::mktime(&far), date, time);
    // The year field ends at 127, which is 2107. A later time becomes the last moment that fits,
    // 31 December 23:59:58, with the seconds stored as 29 steps of two.
    EXPECT_EQ(date, (127 << 9) | (12 << 5) | 31);
    EXPECT_EQ(time, (23 << 11) | (59 << 5) | 29);
}

TEST(DosTime, round_trips_local_time_in_two_second_steps)
{
    std::tm tm{};
    tm.tm_year = 2024 - 1900;
    tm.tm_mon = 2;
    tm.tm_mday = 15;
    tm.tm_hour = 13;
    tm.tm_min = 45;
    tm.tm_sec = 31;
    // Lets mktime() find out whether summer time applies, so the hour stays 13 in any time zone.
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    uint16_t date = 0, time = 0;
    to_dos_time(t, date, time);
    EXPECT_EQ(date, ((2024 - 1980) << 9) | (3 << 5) | 15);
    EXPECT_EQ(time, (13 << 11) | (45 << 5) | 15);
    // 31 seconds are stored as 15 steps and come back as 30, one second less than t.
    EXPECT_EQ(from_dos_time(date, time), t - 1);
    EXPECT_NE(from_dos_time(0, 0), std::time_t(-1));  // an empty date is still a date
}
