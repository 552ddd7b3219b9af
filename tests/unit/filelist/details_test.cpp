// Detail texts (dates, times, attributes, short size) and the file type.
#include <gtest/gtest.h>

#include "entry_fixtures.h"
#include "filelist/details.h"
#include "filelist/types.h"

namespace koz {
namespace {

using namespace koz::test;

// Turns packed dates, times, attribute bits, sizes and names into the short texts of the file list
// and compares them with tables. The functions are independent of each other and take either the
// raw value or an entry built by make_entry. Many rows hold values no real file should have,
// because such values must still give a text of the usual width rather than fail.
TEST(DateTexts, format_day_month_and_year)
{
    const struct {
        uint16_t date;
        const char* da;
        const char* db;
        const char* dc;
    } cases[] = {
        {dos_date(1993, 12, 31), "31-12-1993", "31dec93", "931231"},
        {dos_date(2000, 1, 1), "01-01-2000", "01jan00", "000101"},
        {dos_date(1980, 5, 9), "09-05-1980", "09may80", "800509"},
        {dos_date(2107, 12, 31), "31-12-2107", "31dec07", "071231"},
        {uint16_t((13 << 9) | (0 << 5) | 4), "04-00-1993", "04  N93", "930004"},   // month 0
        {uint16_t((13 << 9) | (15 << 5) | 4), "04-15-1993", "04  N93", "931504"},  // no such month
        {0, "00-00-1980", "00  N80", "800000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(date_da(c.date), c.da);
        EXPECT_EQ(date_db(c.date), c.db);
        EXPECT_EQ(date_dc(c.date), c.dc);
    }
}

TEST(TimeTexts, format_hours_minutes_and_two_second_counts)
{
    const struct {
        uint16_t time;
        const char* ti;
        const char* tj;
        const char* tk;
    } cases[] = {
        {dos_time(17, 35, 18), "17:35:18", "173518", " 5:35p"},
        {dos_time(12, 0, 0), "12:00:00", "120000", " 0:00p"},  // noon on the 0-11 clock
        {dos_time(0, 5, 0), "00:05:00", "000500", " 0:05a"},
        {dos_time(11, 59, 58), "11:59:58", "115958", "11:59a"},
        {dos_time(23, 59, 58), "23:59:58", "235958", "11:59p"},
        {0xFFFF, "31:63:62", "316362", "19:63p"},  // out of range, printed as stored
    };
    for (const auto& c : cases) {
        EXPECT_EQ(time_ti(c.time), c.ti);
        EXPECT_EQ(time_tj(c.time), c.tj);
        EXPECT_EQ(time_tk(c.time), c.tk);
    }
}

TEST(AttributeLetters, show_each_set_bit_and_dots_for_the_rest)
{
    // The literal is split after \xFA because D is a hex digit and would be read as part of the
    // escape; the same holds for A.
    EXPECT_EQ(attribute_letters(0x10), "\xFA" "D\xFA\xFA\xFA\xFA");
    EXPECT_EQ(attribute_letters(0x3F), "LDSHRA");
    EXPECT_EQ(attribute_letters(0x21), "\xFA\xFA\xFA\xFA" "RA");
    EXPECT_EQ(attribute_letters(0x00), std::string(6, '\xFA'));
    // The two top bits have no letter and are ignored, so of 0xC6 only 0x04 (S) and 0x02 (H) show.
    EXPECT_EQ(attribute_letters(0xC6), "\xFA\xFA" "SH\xFA\xFA");
}

TEST(ShortSize, keeps_four_columns_with_a_unit)
{
    // Sizes are divided by 1024 and cut, not rounded, but a unit is left as soon as its number
    // would pass 999. So 1000 bytes becomes 1000 / 1024 = 0k, and 1024000 is 1000k and moves on to
    // 0m. A negative size shows as zero.
    const struct {
        int64_t size;
        const char* text;
    } cases[] = {
        {0, "  0b"},           {999, "999b"},
        {1000, "  0k"},        {12345, " 12k"},
        {1023999, "999k"},     {1024000, "  0m"},  // the unit follows size / 1024 > 999
        {999LL * 1048576, "999m"},
        {1000LL * 1048576, "  0g"},
        {5000000000, "  4g"},  {INT64_MAX, "  7e"},
        {-1, "  0b"},
    };
    for (const auto& c : cases) EXPECT_EQ(short_size(make_entry("F", archive, c.size)), c.text) << c.size;
    EXPECT_EQ(short_size(make_entry("SUB", directory, 4096)), " <d>");
}

TEST(EntryType, follows_the_extension_table_and_the_attributes)
{
    // The directory, label and system bits outrank the extension, as SUB.EXE and HIDDEN.ZIP show.
    // CONFIG.SYS is matched by its whole name, otherwise it would be a DRIVER like MOUSE.SYS. Case
    // does not matter, and results are padded to seven columns.
    const struct {
        const char* name;
        uint8_t attr;
        const char* type;
    } cases[] = {
        {"config.sys", archive, "SYSTEM "},  // by name, without the system bit
        {"CONFIG.SYS", 0, "SYSTEM "},
        {"IO.SYS", uint8_t(archive | system_bit), "SYSTEM "},
        {"MOUSE.SYS", archive, "DRIVER "},
        {"X.DRV", archive, "DRIVER "},
        {"DATA.ZIP", archive, "ARCHIVE"},
        {"OLD.AR", archive, "ARCHIVE"},      // "AR " with its blank
        {"OLD.ARX", archive, "DATA   "},
        {"a.lzh", archive, "ARCHIVE"},
        {"RUN.BAT", archive, "BATFILE"},
        {"X.btm", archive, "BATFILE"},
        {"setup.exe", archive, "PROGRAM"},
        {"X.OVL", archive, "PROGRAM"},
        {"X.WQ1", archive, "SHEET  "},
        {"KOZ.CNF", archive, "CONFIG "},
        {"X.pif", archive, "CONFIG "},
        {"photo.bmpx", archive, "PICTURE"},   // extension cut to three
        {"X.TIF", archive, "PICTURE"},
        {"X.VOC", archive, "SOUND  "},
        {"README", archive, "DATA   "},
        {".zip", hidden, "DATA   "},         // a leading dot starts the base
        {"SUB.EXE", directory, "SUBDIR "},
        {"MYDISK", label, "LABEL  "},
        {"HIDDEN.ZIP", uint8_t(system_bit | hidden), "SYSTEM "},
    };
    for (const auto& c : cases) EXPECT_EQ(entry_type(make_entry(c.name, c.attr)), c.type) << c.name;
}

}  // namespace
}  // namespace koz
