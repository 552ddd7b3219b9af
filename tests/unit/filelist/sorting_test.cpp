// The exchange sort: every mode, with the order of equal keys its swap rules
// give (worked out by hand from the disk order below).
#include <gtest/gtest.h>

#include <algorithm>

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

TEST(SortList, handles_an_empty_list_and_a_long_one)
{
    use_list({});
    sort_list('N');
    EXPECT_TRUE(file_list.empty());

    // Names alike in their first 16 bytes and ones that are a prefix of
    // others, with and without an extension, in an order far from sorted.
    const int count = 5 * exchange_sort_entries;
    for (const char mode : {'N', 'E'}) {
        std::vector<FileEntry> many;
        for (int i = 0; i < count; ++i) {
            const int n = (i * 7919) % count;
            const std::string base = n % 3 == 0 ? "LONG_NAMES_ALIKE_" + std::to_string(n) : "F" + std::to_string(n);
            many.push_back(make_entry(n % 2 ? base + ".DAT" : base));
        }
        use_list(std::move(many));
        sort_list(mode);
        for (int i = 1; i < count; ++i) {
            const FileEntry& a = file_list[size_t(i - 1)];
            const FileEntry& b = file_list[size_t(i)];
            if (mode == 'E' && display_of(a).substr(9, 3) != display_of(b).substr(9, 3)) {
                ASSERT_LT(display_of(a).substr(9, 3), display_of(b).substr(9, 3)) << i;
                continue;
            }
            ASSERT_LT(a.name, b.name) << mode << " " << i;
        }
    }
}

// Sizes 0..4 in a pattern, names numbered in read order.
std::vector<FileEntry> tied_sizes(int count)
{
    std::vector<FileEntry> entries;
    for (int i = 0; i < count; ++i) entries.push_back(make_entry("F" + std::to_string(i), archive, (i * 7) % 5));
    return entries;
}

// The exchange sort by size, written out on the names of tied_sizes.
Names exchange_by_size(std::vector<FileEntry> entries)
{
    for (size_t i = 0; i + 1 < entries.size(); ++i)
        for (size_t j = i + 1; j < entries.size(); ++j)
            if (entries[j].size < entries[i].size) std::swap(entries[i], entries[j]);
    Names out;
    for (const FileEntry& entry : entries) out.push_back(entry.name);
    return out;
}

Names stable_by_size(std::vector<FileEntry> entries)
{
    std::stable_sort(entries.begin(), entries.end(),
                     [](const FileEntry& a, const FileEntry& b) { return a.size < b.size; });
    Names out;
    for (const FileEntry& entry : entries) out.push_back(entry.name);
    return out;
}

TEST(SortList, ties_keep_the_exchange_order_up_to_1499_entries_and_the_read_order_beyond)
{
    for (const int count : {exchange_sort_entries, exchange_sort_entries + 1}) {
        SCOPED_TRACE(count);
        const Names exchange = exchange_by_size(tied_sizes(count));
        const Names stable = stable_by_size(tied_sizes(count));
        ASSERT_NE(exchange, stable);  // the case tells the two apart
        use_list(tied_sizes(count));
        sort_list('S');
        EXPECT_EQ(names(), count <= exchange_sort_entries ? exchange : stable);
    }
}

TEST(SortList, beyond_1499_entries_every_mode_orders_as_below_with_ties_in_read_order)
{
    // disk_order(), then fillers that come after it in every mode.
    std::vector<FileEntry> entries = disk_order();
    for (int i = 0; i < exchange_sort_entries; ++i)
        entries.push_back(make_entry("~" + std::to_string(10000 + i) + ".~~~", archive, 1000000, dos_date(1980, 1, 1)));
    const SortCase cases[] = {
        {'N', false, {"VOL", "..", "SUB", "ALPHA.DOC", "BETA.TXT", "GAMMA", "ZETA.TXT"}},
        // ALPHA and BETA tie: ALPHA was read first.
        {'S', false, {"VOL", "SUB", "..", "GAMMA", "ALPHA.DOC", "BETA.TXT", "ZETA.TXT"}},
        {'D', false, {"VOL", "SUB", "..", "BETA.TXT", "ZETA.TXT", "GAMMA", "ALPHA.DOC"}},
        {'E', false, {"VOL", "..", "SUB", "GAMMA", "ALPHA.DOC", "BETA.TXT", "ZETA.TXT"}},
    };
    for (const SortCase& c : cases) {
        use_list(entries);
        sort_list(c.mode);
        const Names sorted = names();
        EXPECT_EQ(Names(sorted.begin(), sorted.begin() + 7), c.expected) << "mode " << c.mode;
        EXPECT_EQ(sorted[7], "~10000.~~~") << "mode " << c.mode;
        EXPECT_EQ(sorted.back(), "~" + std::to_string(10000 + exchange_sort_entries - 1) + ".~~~") << "mode " << c.mode;
    }
}

}  // namespace
}  // namespace koz
