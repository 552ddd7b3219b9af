// The tape keys: the first row shown, never below 0 and never past the
// last 13 rows.
#include <gtest/gtest.h>

#include "calc/tape.h"
#include "ui/keys.h"

namespace koz {
namespace {

namespace key = ui::key;

struct Scroll {
    int count;
    int origin;
    uint16_t key;
    int expected;
};

class TapeKeys : public testing::TestWithParam<Scroll> {};

TEST_P(TapeKeys, move_the_first_row_shown)
{
    const Scroll& c = GetParam();
    CalculatorState s;
    s.tape_count = c.count;
    s.tape_origin = c.origin;
    EXPECT_TRUE(scroll_tape(s, c.key));
    EXPECT_EQ(s.tape_origin, c.expected) << "count " << c.count << " origin " << c.origin << " key " << c.key;
}

INSTANTIATE_TEST_SUITE_P(
    calculator, TapeKeys,
    testing::Values(
        // 20 lines: PgDn shows the last 13 and goes no further.
        Scroll{20, 0, key::pgdn, 7}, Scroll{20, 7, key::pgdn, 7},
        // 40 lines: a page of 13 at a time, then the last 13.
        Scroll{40, 0, key::pgdn, 13}, Scroll{40, 13, key::pgdn, 26}, Scroll{40, 26, key::pgdn, 27},
        Scroll{40, 27, key::pgup, 14}, Scroll{40, 13, key::pgup, 0}, Scroll{40, 5, key::pgup, 0},
        Scroll{20, 7, key::down, 7}, Scroll{20, 6, key::grey_down, 7}, Scroll{20, 6, key::wheel_down, 7},
        Scroll{20, 7, key::up, 6}, Scroll{20, 1, key::grey_up, 0}, Scroll{20, 0, key::wheel_up, 0},
        Scroll{50, 20, key::ctrl_pgup, 0}, Scroll{50, 0, key::ctrl_pgdn, 37},
        // A tape that fits its window does not move.
        Scroll{10, 0, key::down, 0}, Scroll{10, 0, key::pgdn, 0}, Scroll{10, 0, key::ctrl_pgdn, 0},
        Scroll{13, 0, key::down, 0}));

TEST(calculator, other_keys_are_not_tape_keys)
{
    CalculatorState s;
    s.tape_count = 20;
    s.tape_origin = 3;
    for (uint16_t k : {key::of_char('x'), key::f1, key::enter}) EXPECT_FALSE(scroll_tape(s, k));
    EXPECT_EQ(s.tape_origin, 3);
}

}  // namespace
}  // namespace koz
