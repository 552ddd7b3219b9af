// Segment names and the sizes a split gives.
#include <gtest/gtest.h>

#include "tools/segments.h"

namespace koz {
namespace {

// Checks the pure arithmetic and naming behind a split, without touching files. Names keep a drive
// and directory in the base, and numbers below 10 get a leading zero.
TEST(segments, names_are_the_base_a_dot_dash_and_two_digits)
{
    EXPECT_EQ(segment_name("REPORT", 1), "REPORT.-01");
    EXPECT_EQ(segment_name("REPORT", 10), "REPORT.-10");
    EXPECT_EQ(segment_name("REPORT", 99), "REPORT.-99");
    EXPECT_EQ(segment_name("A:\\DOCS\\REPORT", 7), "A:\\DOCS\\REPORT.-07");
}

// Further dots go with the rest, and a leading dot leaves an empty base.
TEST(segments, the_default_base_is_the_name_up_to_its_first_dot)
{
    EXPECT_EQ(before_first_dot("REPORT.DOC"), "REPORT");
    EXPECT_EQ(before_first_dot("ARCHIVE.TAR.GZ"), "ARCHIVE");
    EXPECT_EQ(before_first_dot("README"), "README");
    EXPECT_EQ(before_first_dot(".bashrc"), "");
}

// Rounding down and adding one gives 10000 / 3 + 1 = 3334. By length, 8192 / 4096 + 1 = 3, so an
// exact multiple gets an extra segment.
TEST(segments, plans_give_one_more_than_the_division)
{
    struct Case {
        SegmentPlan plan;
        int64_t count, size;
    } cases[] = {
        {plan_by_number(10000, 3), 3, 3334},
        {plan_by_number(4097, 1), 1, 4098},
        {plan_by_number(10000, 99), 99, 102},
        {plan_by_length(8192, 4096), 3, 4096},
        {plan_by_length(10000, 4096), 3, 4096},
        {plan_by_length(7 * 1024 * 1024, 60 * 1024), 120, 60 * 1024},  // more than 99: refused
        {plan_by_length(int64_t(5) << 32, 1 << 30), 21, 1 << 30},      // past 4 GiB
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.plan.count, c.count);
        EXPECT_EQ(c.plan.size, c.size);
    }
}

}  // namespace
}  // namespace koz
