// The column width derived from a line layout.
#include <gtest/gtest.h>

#include <string>

#include "config/config_file.h"

namespace koz {
namespace {

TEST(ColumnWidth, width_is_the_sum_of_the_numbers_plus_a_separator_avoiding_the_view_codes)
{
    struct Case {
        std::string layout;
        int width;
    };
    const Case cases[] = {
        {"NA15 SJ4 MK1 DC6 SP1 TI5", 33},  // the default layout
        {"NA13", 14},
        {"NA12", 14},                      // 13 would select the first view
        {"NA20", 21},
        {"NA21", 23},                      // 22 would select the second view
        {"NA65", 67},                      // 66 would select the third view
        {"NE12SI9", 23},
        {"NA13SI9", 23},
        {"", 2},
        {"NA SJ MK", 2},                   // no digits
        {"NA0", 2},
        {"NA300", 255},
        {"NA200 SJ100", 255},
        {"NA253", 254},
        {"NA254", 255},
        {"NA255", 255},
        {"007", 8},                         // leading zeros are part of the number
        {"1a2b3c", 7},                      // every run counts, whatever surrounds it
        {"99999999999999999999999999999999999", 255},  // a slot full of digits
        {"-5", 6},                          // a minus sign is just another character
    };
    for (const Case& c : cases) {
        EXPECT_EQ(layout_column_width(c.layout), c.width) << "layout \"" << c.layout << "\"";
    }
}

TEST(ColumnWidth, bytes_above_ascii_are_not_digits)
{
    // CP437 text may hold any byte; only '0' to '9' count.
    std::string layout = "NA1";
    layout += char(0xB2);  // a digit-like glyph in other code pages
    layout += char(0xFD);
    EXPECT_EQ(layout_column_width(layout), 2);
}

}  // namespace
}  // namespace koz
