// The exchange sort: every mode, with the order of equal keys its swap rules
// give (worked out by hand from the disk order below).
#include <gtest/gtest.h>

#include "config/config_image.h"
#include "entry_fixtures.h"
#include "filelist/sorting.h"

namespace koz {
namespace {

using namespace koz::test;
using Names = std::vector<std::string>;

const uint16_t older = dos_date(1993, 1, 5), middle = dos_date(1994, 6, 1), newest = dos_date(2001, 2, 3);
const uint16_t morning = dos_time(9, 0, 0), evening = dos_time(20, 30, 0);

// Sizes and dates with ties: ALPHA and BETA share a size, ZETA and GAMMA a
// date and time, three entries have size 0.
std::vector<FileEntry> disk_order()
{
    return {
        make_entry("ZETA.TXT", archive, 300, middle, morning),
        make_entry("ALPHA.DOC", archive, 100, older, morning),
        make_entry("SUB", directory, 0, newest, morning),
        make_entry("BETA.TXT", archive, 100, middle, evening),
        make_entry("VOL", label, 0, older, morning),
        make_entry("..", directory, 0, older, morning),
        make_entry("GAMMA", archive, 0, middle, morning),
    };
}

// Names that differ in case and an extension beyond ASCII.
std::vector<FileEntry> mixed_names()
{
    return {
        make_entry("ZETA.TXT"), make_entry("alpha.txt"), make_entry("SUB", directory),
        make_entry("H.\x82XY"), make_entry("VOL", label),    make_entry("..", directory),
        make_entry("GAMMA"),    make_entry("BETA.TXT"),
    };
}

struct SortCase {
    char mode;
    bool mixed;
    Names expected;
};

TEST(SortList, orders_every_mode_as_the_exchange_sort_does)
{
    const SortCase cases[] = {
        // Directories first, then names byte by byte (upper case before lower).
        {'N', false, {"VOL", "..", "SUB", "ALPHA.DOC", "BETA.TXT", "GAMMA", "ZETA.TXT"}},
        {'N', true, {"VOL", "..", "SUB", "BETA.TXT", "GAMMA", "H.\x82XY", "ZETA.TXT", "alpha.txt"}},
        // Size only, directories mixed in; BETA passes ALPHA although ALPHA
        // came first on disk.
        {'S', false, {"VOL", "SUB", "..", "GAMMA", "BETA.TXT", "ALPHA.DOC", "ZETA.TXT"}},
        // Newest first; ZETA and GAMMA are equal and keep their order.
        {'D', false, {"VOL", "SUB", "..", "BETA.TXT", "ZETA.TXT", "GAMMA", "ALPHA.DOC"}},
        // Extension bytes compare signed: 0x82 sorts before the blank.
        {'E', true, {"VOL", "..", "SUB", "H.\x82XY", "GAMMA", "BETA.TXT", "ZETA.TXT", "alpha.txt"}},
        {'E', false, {"VOL", "..", "SUB", "GAMMA", "ALPHA.DOC", "BETA.TXT", "ZETA.TXT"}},
        // As on disk: nothing moves, not even the label.
        {'A', false, {"ZETA.TXT", "ALPHA.DOC", "SUB", "BETA.TXT", "VOL", "..", "GAMMA"}},
        // An unknown letter only brings the label to the front (by one swap).
        {'X', false, {"VOL", "ALPHA.DOC", "SUB", "BETA.TXT", "ZETA.TXT", "..", "GAMMA"}},
    };
    for (const SortCase& c : cases) {
        use_list(c.mixed ? mixed_names() : disk_order());
        live_sort_key = c.mode;
        sort_list();
        EXPECT_EQ(names(), c.expected) << "mode " << c.mode << (c.mixed ? " mixed" : "");
    }
}

TEST(SortList, sorts_only_up_to_last)
{
    use_list(disk_order());
    shell.last = 2;
    sort_list('N');
    EXPECT_EQ(names(), (Names{"SUB", "ALPHA.DOC", "ZETA.TXT", "BETA.TXT", "VOL", "..", "GAMMA"}));
}

TEST(SortList, sorts_sizes_beyond_32_bits)
{
    use_list({make_entry("A", archive, 5000000000), make_entry("B", archive, 705032704),
              make_entry("C", archive, 4294967296)});
    sort_list('S');
    EXPECT_EQ(names(), (Names{"B", "C", "A"}));
}

TEST(SortList, handles_an_empty_list_and_a_full_one)
{
    use_list({});
    sort_list('N');
    EXPECT_TRUE(file_list.empty());

    std::vector<FileEntry> many;
    for (int i = max_entries; i > 0; --i) many.push_back(make_entry("F" + std::to_string(100000 + i)));
    use_list(std::move(many));
    sort_list('N');
    for (int i = 1; i < max_entries; ++i) ASSERT_LT(file_list[i - 1].name, file_list[i].name);
}

}  // namespace
}  // namespace koz
