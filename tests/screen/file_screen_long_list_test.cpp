// Directories longer than the DOS list: every entry is listed, marked and
// counted; up to 1 499 entries ties sort exactly as the exchange sort put them,
// beyond they keep the order they were read in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "screen/file_screen_fixture.h"
#include "selection/screen.h"

namespace koz::test {
namespace {

namespace key = ui::key;
using Shown = ui::MemoryBackend::Screen;
using Names = std::vector<std::string>;

// The name written at a list slot of width 22 (base and extension, blanks cut;
// the mark position is not part of it).
std::string name_at(const Shown& shown, int slot)
{
    const int row = slot % 20 + 2, col = slot / 20 * 22;
    std::string base = shown.text(row, col, 8), ext = shown.text(row, col + 9, 3);
    while (!base.empty() && base.back() == ' ') base.pop_back();
    while (!ext.empty() && ext.back() == ' ') ext.pop_back();
    return ext.empty() ? base : base + "." + ext;
}

char mark_at(const Shown& shown, int slot) { return char(shown.at(slot % 20 + 2, slot / 20 * 22 + 8).ch); }

std::string numbered(const char* format, int i)
{
    char text[16];
    std::snprintf(text, sizeof text, format, i);
    return text;
}

TEST(long_list, five_thousand_files_are_all_listed_counted_and_marked)
{
    Scenario s;
    const int files = 5000;
    for (int i = 0; i < files; ++i) s.drives.dir.write(numbered("C/BIG/F%04d.DAT", i), "x");
    s.args = {"C:\\BIG"};
    s.screen.key(key::end);
    s.screen.snapshot();  // 0: the last entry
    s.screen.key(key::f10);
    s.screen.snapshot();  // 1: every file marked
    s.screen.key(key::f10);
    s.screen.key(key::f5);
    s.screen.snapshot();  // 2: unmarked, read again: every file remembered
    s.screen.key(key::f4);
    s.screen.snapshot();  // 3: every file marked again
    s.screen.key(key::home);
    s.screen.snapshot();  // 4: the first page
    EXPECT_EQ(s.run(), -1);

    // ".", ".." and the files: the bar on the last slot of the last page.
    const Shown& end = s.screen.snapshots().at(0);
    EXPECT_EQ(end.text(3, 66, 14), format_number(files + 2)) << dump_of(end);
    EXPECT_EQ(end.text(4, 66, 14), format_number(files));
    EXPECT_EQ(bar_text(end), "F4999   .DAT");
    EXPECT_EQ(bar_position(end), (Position{21, 44}));
    EXPECT_EQ(name_at(end, 0), "F4940.DAT");

    const struct {
        int snapshot;
        int marked;
        char glyph;
    } marks[] = {{1, files, '\xFE'}, {2, 0, '\xF8'}, {3, files, '\xFE'}};
    for (const auto& m : marks) {
        SCOPED_TRACE(m.snapshot);
        const Shown& shown = s.screen.snapshots().at(size_t(m.snapshot));
        EXPECT_EQ(shown.text(11, 66, 14), format_number(m.marked)) << dump_of(shown);
        EXPECT_EQ(shown.text(12, 66, 14), format_number(m.marked));
        EXPECT_EQ(shown.text(15, 66, 14), m.marked ? "     MultiFile" : "    SingleFile");
        for (int slot = 0; slot < 60; ++slot) ASSERT_EQ(mark_at(shown, slot), m.glyph) << slot;
        EXPECT_EQ(bar_text(shown), "F4999   " + std::string(1, m.glyph) + "DAT");
    }
    const Shown& first = s.screen.snapshots().at(4);
    EXPECT_EQ(name_at(first, 0), ".");
    EXPECT_EQ(name_at(first, 2), "F0000.DAT");
    EXPECT_EQ(mark_at(first, 2), '\xFE');
    EXPECT_EQ(name_at(first, 59), "F0057.DAT");
}

// The entries in list order, read page by page.
Names read_every_page(const std::vector<Shown>& pages, int entries)
{
    Names names{size_t(entries)};
    for (size_t page = 0; page < pages.size(); ++page) {
        const int top = std::min(int(page) * 60, entries - 60);
        for (int slot = 0; slot < 60; ++slot) names[size_t(top + slot)] = name_at(pages[page], slot);
    }
    return names;
}

// With the cursor on the last slot of the page, each PgDn turns the page.
void snapshot_every_page(Scenario& s, int entries)
{
    s.screen.key(key::home);
    s.screen.key(key::pgdn);
    for (int page = 0; page * 60 < entries; ++page) {
        s.screen.snapshot();
        s.screen.key(key::pgdn);
    }
}

// Sizes 0 to 4 in a pattern with many ties; the size of "." and ".." is 0.
int size_of(const std::string& name) { return name[0] == '.' ? 0 : std::stoi(name.substr(1)) * 7 % 5; }

TEST(long_list, ties_sort_as_the_exchange_sort_up_to_1499_entries_and_in_read_order_beyond)
{
    for (const int entries : {1499, 1500}) {
        SCOPED_TRACE(entries);
        Scenario s;
        for (int i = 0; i < entries - 2; ++i) {
            const std::string name = numbered("T%04d", i);
            s.drives.dir.write("C/TIES/" + name, std::string(size_t(size_of(name)), 'x'));
        }
        s.args = {"C:\\TIES"};
        s.screen.key(key::f6);
        s.screen.key(key::of_char('a'));  // as on disk
        snapshot_every_page(s, entries);
        s.screen.key(key::f6);
        s.screen.key(key::of_char('s'));  // by size
        snapshot_every_page(s, entries);
        EXPECT_EQ(s.run(), -1);

        const std::vector<Shown>& shots = s.screen.snapshots();
        const size_t pages = shots.size() / 2;
        const Names read = read_every_page({shots.begin(), shots.begin() + long(pages)}, entries);
        const Names sorted = read_every_page({shots.begin() + long(pages), shots.end()}, entries);
        ASSERT_EQ(read[0], ".");

        Names exchange = read;
        for (size_t i = 0; i + 1 < exchange.size(); ++i)
            for (size_t j = i + 1; j < exchange.size(); ++j)
                if (size_of(exchange[j]) < size_of(exchange[i])) std::swap(exchange[i], exchange[j]);
        Names stable = read;
        std::stable_sort(stable.begin(), stable.end(),
                         [](const std::string& a, const std::string& b) { return size_of(a) < size_of(b); });
        ASSERT_NE(exchange, stable);  // the two orders differ, so the case tells them apart
        EXPECT_EQ(sorted, entries <= 1499 ? exchange : stable);
    }
}

}  // namespace
}  // namespace koz::test
