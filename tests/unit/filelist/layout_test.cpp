// The line layout grammar and its elements.
#include <gtest/gtest.h>

#include "config/config_image.h"
#include "entry_fixtures.h"
#include "filelist/layout.h"

namespace koz {
namespace {

using namespace koz::test;

// Checks how a layout string of two-letter elements and widths turns one entry into a line of
// text. Most cases feed this one file to build_layout_line and compare the whole line, so padding
// and cutting count too. The later tests vary the glyph in the display text, the kind of entry and
// the lower case flag, and two of them go through the global config instead of arguments.
FileEntry readme()
{
    return make_entry("README.TXT", archive, 12345, dos_date(1993, 12, 31), dos_time(17, 35, 18));
}

struct LayoutCase {
    const char* layout;
    std::string line;
};

TEST(BuildLayoutLine, reads_elements_numbers_and_skips_the_rest)
{
    // Each element fills exactly its width: NA15 SJ4 MK1 DC6 SP1 TI5 gives 15 + 4 + 1 + 6 + 1 + 5
    // = 32 characters. The literal with \xFA is split before ADATA because A and D are hex digits
    // and would otherwise join the escape.
    const LayoutCase cases[] = {
        {"NA15 SJ4 MK1 DC6 SP1 TI5", "README.TXT      12k 931231 17:35"},
        {"NE12SI9", "README  .TXT   12.345"},
        {"NA5", "READM"},
        {"na15", ""},                          // lower case names nothing
        {"Na15", ""},
        {"NA15 MK", "README.TXT     "},       // a lone element at the end is not read
        {"NA", ""},
        {"NAMK1", " "},                        // NA without a number gives nothing
        {"NA1SP2", "R  "},                     // the digits stay and are skipped
        {"xyNA3", "REA"},
        {"NA0003", "REA"},
        {"NA0", ""},
        {"", ""},
        {"12345", ""},
        {"SPSP3", "   "},
        {"NANA2", "RE"},
        {"NA3NA", "REA"},
        {"DA10 DB7 DC6", "31-12-199331dec93931231"},
        {"TI8TJ6TK6", "17:35:18173518 5:35p"},
        {"TK6|AT6|TY7|SJ4", " 5:35p\xFA\xFA\xFA\xFA\xFA" "ADATA    12k"},
        {"DA12", "31-12-1993  "},
    };
    for (const LayoutCase& c : cases) EXPECT_EQ(build_layout_line(readme(), c.layout, false), c.line) << c.layout;
}

TEST(BuildLayoutLine, caps_numbers_and_the_line_at_255)
{
    EXPECT_EQ(build_layout_line(readme(), "SP300", false), std::string(255, ' '));
    // A number too long for any integer type must be capped, not wrap round: the ten letters are
    // padded to 255.
    EXPECT_EQ(build_layout_line(readme(), "NA99999999999999999999", false), "README.TXT" + std::string(245, ' '));
    // The line can end inside an element: after 250 blanks five characters of the name still fit.
    EXPECT_EQ(build_layout_line(readme(), "SP250NA10", false), std::string(250, ' ') + "READM");
    EXPECT_EQ(build_layout_line(readme(), "NA300SP300", false).size(), 255u);
}

TEST(BuildLayoutLine, shows_marks_sizes_and_types_of_each_kind_of_entry)
{
    FileEntry marked = readme();
    marked.display[mark_position] = char(mark_glyph);
    FileEntry remembered = readme();
    remembered.display[mark_position] = char(remembered_glyph);
    EXPECT_EQ(build_layout_line(marked, "MK1NE12", false), "\xFE" "README  \xFETXT");
    EXPECT_EQ(build_layout_line(remembered, "MK1 ", false), "\xF8");
    // The display text holds a dot at the mark position here, yet MK gives a blank for an unmarked
    // entry.
    EXPECT_EQ(build_layout_line(readme(), "MK1 ", false), " ");

    FileEntry sub = make_entry("SUB", directory);
    EXPECT_EQ(build_layout_line(sub, "SJ4SI9TY7", false), " <d>    <DIR>SUBDIR ");
    FileEntry vol = make_entry("VOL", label);
    EXPECT_EQ(build_layout_line(vol, "SI9TY7", false), "    <LBL>LABEL  ");
}

TEST(BuildLayoutLine, lowers_the_name_and_type_when_names_are_lower_case)
{
    FileEntry program = make_entry("SETUP.EXE", archive, 1);
    EXPECT_EQ(build_layout_line(program, "NA9 TY7", true), "setup.exeprogram");
    EXPECT_EQ(build_layout_line(program, "NA9 TY7", false), "SETUP.EXEPROGRAM");
}

TEST(BuildLayoutLine, uses_the_configured_layout)
{
    // The call below passes neither layout nor case flag, so both come from config: "read" from
    // NA4, then " 12k" from SJ4.
    config.line_layout.set("NA4SJ4");
    config.lowercase_names = 1;
    EXPECT_EQ(build_layout_line(readme()), "read 12k");
}

TEST(LayoutMode, is_on_for_every_width_but_13_22_and_66)
{
    const struct {
        int width;
        bool layout;
    } cases[] = {{13, false}, {22, false}, {66, false}, {33, true}, {23, true}, {0, true}, {255, true}};
    for (const auto& c : cases) {
        config.column_width = int16_t(c.width);
        EXPECT_EQ(layout_mode(), c.layout) << c.width;
    }
}

}  // namespace
}  // namespace koz
