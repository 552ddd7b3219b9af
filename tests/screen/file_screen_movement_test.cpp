// Cursor movement on the file list: every movement key in the middle of a
// page, at its edges, at the ends of the list, in one column and on an
// empty list.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "screen/file_screen_fixture.h"

namespace koz::test {
namespace {

namespace key = ui::key;
using Shown = ui::MemoryBackend::Screen;

// The root of C holds N000.DAT .. N249.DAT (no "." or ".." in a root), so a
// list index is the number in the name.
void make_many(const Scenario& s, int count = 250)
{
    use_utc();
    for (int i = 0; i < count; ++i) make_file(s, "C/" + name_of(i) + ".DAT", size_t(i), 1995, 1 + i % 12, 1 + i % 28);
}

// The index of the entry under the bar and of the first entry of the page,
// read off the screen.
struct Where {
    int cursor = -1;
    int top = -1;
    bool operator==(const Where&) const = default;
};

int index_at(const Shown& shown, int row, int col)
{
    const std::string text = shown.text(row, col, 4);
    if (text.size() != 4 || text[0] != 'N') return -1;
    return std::stoi(text.substr(1));
}

Where where(const Shown& shown)
{
    const Position bar = bar_position(shown);
    return {bar.row < 0 ? -1 : index_at(shown, bar.row, bar.col), index_at(shown, 2, 0)};
}

std::ostream& operator<<(std::ostream& out, const Where& w) { return out << "cursor " << w.cursor << " top " << w.top; }

struct Case {
    const char* name;
    std::vector<uint16_t> keys;
    Where expected;
};

void run_cases(const Case* begin, const Case* end, const char* width_keys, int bar_col_width)
{
    for (const Case* c = begin; c != end; ++c) {
        SCOPED_TRACE(c->name);
        Scenario s;
        make_many(s);
        s.screen.keys(width_keys);
        for (uint16_t k : c->keys) s.screen.key(k);
        s.screen.snapshot();
        EXPECT_EQ(s.run(), -1);
        const Shown& shown = s.screen.snapshots().at(0);
        const Where got = where(shown);
        EXPECT_EQ(got, c->expected) << s.dump();
        // The bar stands where the entry belongs on the page.
        const int offset = got.cursor - got.top;
        const Position bar = bar_position(shown);
        EXPECT_EQ(bar, (Position{2 + offset % 20, (offset / 20) * bar_col_width}));
        // Exactly one entry is highlighted.
        int bars = 0;
        for (int r = 2; r < 22; ++r) {
            for (int col = 0; col < 65; col += bar_col_width) bars += shown.at(r, col).attr == 0x5F;
        }
        EXPECT_EQ(bars, 1);
    }
}

// Width 13: five columns of 20, pages of 100 entries; 250 entries, last 249.
TEST(movement, every_key_moves_the_cursor_and_the_page_as_its_rule_says)
{
    using namespace key;
    const Case cases[] = {
        {"start", {}, {0, 0}},
        {"Down", {down}, {1, 0}},
        {"grey Down", {grey_down, grey_down}, {2, 0}},
        {"Up at the first entry", {up}, {0, 0}},
        {"Up", {down, down, up}, {1, 0}},
        {"PgDn to the page's last slot", {pgdn}, {99, 0}},
        {"Down below the page scrolls by one", {pgdn, down}, {100, 1}},
        {"PgDn on the last slot turns the page", {pgdn, pgdn}, {199, 100}},
        {"PgDn stops at the last full page", {pgdn, grey_pgdn, pgdn}, {249, 150}},
        {"PgDn at the end", {end, pgdn}, {249, 150}},
        {"PgUp at the top of the list", {pgup}, {0, 0}},
        {"PgUp to the page's first entry", {end, pgup}, {150, 150}},
        {"PgUp on the first entry turns the page", {end, pgup, grey_pgup}, {50, 50}},
        {"Up above the page scrolls by one", {pgdn, pgdn, pgup, up}, {99, 99}},
        {"End", {end}, {249, 150}},
        {"Right near the end keeps the last full page", {pgdn, pgdn, right, right, right}, {249, 150}},
        {"grey End", {grey_end}, {249, 150}},
        {"Down at the last entry", {end, down}, {249, 150}},
        {"Home on the first page", {down, down, home}, {0, 0}},
        {"Home from a later page", {end, grey_home}, {0, 0}},
        {"Right", {right}, {20, 0}},
        {"Right into the next page", {right, right, right, right, grey_right}, {100, 20}},
        {"Right past the end stops on the last entry", {end, right}, {249, 150}},
        {"Right turns the page by a column", {pgdn, pgdn, right}, {219, 120}},
        {"Left at the first column", {left}, {0, 0}},
        {"Left", {right, right, grey_left}, {20, 0}},
        {"Left above the page", {pgdn, pgdn, pgup, left}, {80, 80}},
        {"Left stops at the first entry", {down, left}, {0, 0}},
    };
    run_cases(std::begin(cases), std::end(cases), "www", 13);
}

// Width 66 shows one column of 20 with the details: Right and Left do nothing.
TEST(movement, a_single_column_ignores_right_and_left)
{
    using namespace key;
    const Case cases[] = {
        {"Right", {down, right}, {1, 0}},
        {"Left", {pgdn, pgdn, left}, {39, 20}},
        {"PgDn", {pgdn, pgdn}, {39, 20}},
        {"Down below the page", {pgdn, down}, {20, 1}},
        {"End", {end}, {249, 230}},
    };
    run_cases(std::begin(cases), std::end(cases), "w", 66);
}

TEST(movement, keys_on_an_empty_list_change_nothing)
{
    Scenario s;
    make_many(s, 3);
    s.args = {"C:\\*.XYZ"};
    s.screen.snapshot();
    for (uint16_t k : {key::down, key::up, key::left, key::right, key::home, key::end, key::pgup, key::pgdn,
                       key::grey_down, key::grey_pgdn, key::space, key::f10, key::f4, key::enter}) {
        s.screen.key(k);
        s.screen.snapshot();
    }
    EXPECT_EQ(s.run(), -1);
    for (const Shown& shown : s.screen.snapshots()) {
        EXPECT_EQ(bar_position(shown).row, -1) << s.dump();
        EXPECT_EQ(shown.text(2, 0, 21), std::string(21, ' '));
        EXPECT_EQ(shown.text(23, 0, 18), "Date" + std::string(14, ' '));
        EXPECT_EQ(shown.text(3, 66, 14), "             0");
        EXPECT_EQ(shown.text(11, 66, 14), "             0");
        EXPECT_EQ(shown.text(0, 74, 5), "*.XYZ");
    }
}

}  // namespace
}  // namespace koz::test
