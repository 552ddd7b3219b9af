// The display text of an entry and the size texts.
#include <gtest/gtest.h>

#include "entry_fixtures.h"

namespace koz {
namespace {

using namespace koz::test;

// Checks the fixed-width line kept in an entry: twelve columns of name followed by nine of
// right-aligned size or a kind text such as <DIR>. The size texts are tested first on their own,
// since the line relies on them never being wider than nine columns. The last test guards the one
// column that a mark may overwrite.
struct SizeCase {
    int64_t size;
    const char* text;
};

TEST(SizeText, follows_the_byte_kilobyte_and_megabyte_ranges)
{
    const SizeCase cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1.000"},
        {123456, "123.456"},
        {999999, "999.999"},
        {1000000, "976K"},
        {1500000, "1.464K"},
        {2000000, "1.953K"},
        {999999999, "976.562K"},
        {1000000000, "953M"},
        {1073741824, "1.024M"},
        {5000000000, "4.768M"},               // past 32 bits
        {1000000000000, "953.674M"},          // still nine columns
        {int64_t(1) << 50, "1.024T"},         // megabytes would need ten columns
        {INT64_MAX, "8.191P"},
        {-5, "0"},
    };
    for (const SizeCase& c : cases) {
        EXPECT_EQ(size_text(c.size), c.text) << c.size;
        EXPECT_LE(size_text(c.size).size(), 9u) << c.size;
    }
}

struct DisplayCase {
    const char* name;
    uint8_t attr;
    int64_t size;
    const char* display;
};

TEST(MakeDisplay, fills_the_fixed_columns_for_every_kind_of_name)
{
    // The last dot splits off the extension, which is cut to three characters, unless that dot is
    // the first character of the name. A base longer than eight keeps seven and gets a ~, so
    // "archive.tar" becomes "archive~". Names made of dots only are not split.
    const DisplayCase cases[] = {
        {"README.TXT", archive, 123456, "README  .TXT  123.456"},
        {"COMMAND.COM", archive, 1000, "COMMAND .COM    1.000"},
        {"BIG.DAT", archive, 2000000, "BIG     .DAT   1.953K"},
        {"HUGE.ISO", archive, 5000000000, "HUGE    .ISO   4.768M"},
        {"DOS", directory, 0, "DOS             <DIR>"},
        {"MYDISK", label, 0, "MYDISK          <LBL>"},
        {"..", directory, 0, "..              <DIR>"},
        {"...", directory, 0, "...             <DIR>"},  // not the parent's text
        {"....", archive, 4, "....                4"},
        {".", directory, 0, ".               <DIR>"},
        {"Makefile", archive, 0, "Makefile            0"},
        {".bashrc", hidden, 999, ".bashrc           999"},
        {".config.yml", hidden, 12, ".config .yml       12"},
        {"averylongname.markdown", archive, 5, "averylo~.mar        5"},
        {"archive.tar.gz", archive, 7, "archive~.gz         7"},
        {"name.", archive, 1, "name                1"},
        {"12345678.123", archive, 1, "12345678.123        1"},
        {"123456789", archive, 1, "1234567~            1"},
        {"", archive, 1, "                    1"},
    };
    for (const DisplayCase& c : cases) {
        FileEntry entry = make_entry(c.name, c.attr, c.size);
        // Guards the table itself: a mistyped expected text would otherwise look like a fault in
        // the layout.
        ASSERT_EQ(std::string(c.display).size(), 21u) << c.name;
        EXPECT_EQ(display_of(entry), c.display) << c.name;
        EXPECT_EQ(entry.display[21], '\0') << c.name;
    }
}

TEST(MakeDisplay, keeps_the_mark_position_free_whatever_the_name)
{
    // Position 8 holds only '.' or a blank before marking, so the mark glyph
    // never hides a character of the name.
    const char* names[] = {"abcdefghijklmnop", "a.b.c.d.e.f", "........", "x.yyyyyyyyyy", "........txt"};
    for (const char* name : names) {
        FileEntry entry = make_entry(name);
        char mark = entry.display[mark_position];
        EXPECT_TRUE(mark == '.' || mark == ' ') << name;
        // plain_mark_char has to work out the same character from the entry, so that it agrees
        // with the unmarked display text.
        EXPECT_EQ(mark, plain_mark_char(entry)) << name;
    }
}

}  // namespace
}  // namespace koz
