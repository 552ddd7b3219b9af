// Drawing entries on the page and the status row, on the memory display.
#include <gtest/gtest.h>

#include "config/config_image.h"
#include "entry_fixtures.h"
#include "filelist/drawing.h"
#include "ui/memory/memory_backend.h"
#include "ui/toolkit.h"

namespace koz {
namespace {

using namespace koz::test;

// Draws entries into a screen filled with '#' and reads the cells back, so a cell that still holds
// '#' proves that nothing was written there. What is drawn depends on shared state: the list,
// shell.top and shell.page_size choose the slot, and config holds the column width, colours and
// layout line. The list starts at row 2 and leaves 14 columns on the right for the separator and
// panel. The tests change this state directly, so width, top and list must agree before an entry
// is drawn.
const uint8_t files = 0x17, dirs = 0x1E, hidden_color = 0x18, pointer = 0x70, attrib = 0x1B, background = 0x01;

class Drawing : public ::testing::Test {
protected:
    void SetUp() override { open(25, 80); }
    void TearDown() override { ui::shutdown(); }

    void open(int rows, int cols)
    {
        // The toolkit must let go of the old backend before the assignment below destroys it, as
        // tests call open a second time for another size.
        ui::shutdown();
        display = std::make_unique<ui::MemoryBackend>(rows, cols);
        ASSERT_TRUE(ui::init(*display));
        ASSERT_NE(ui::window_open(0, 0, rows - 1, cols - 1, ui::border_none, background, background), 0);
        ui::window_fill(0, 0, rows - 1, cols - 1, '#', background);
        shell.screen_rows = int16_t(rows);
        shell.screen_cols = int16_t(cols);
        shell.list_rows = int16_t(rows - 5);
        config.color_files = files;
        config.color_dirs = dirs;
        config.color_hidden = hidden_color;
        config.color_pointer = pointer;
        config.color_attrib = attrib;
        width(13);
    }
    void width(int column_width)
    {
        config.column_width = int16_t(column_width);
        // Whole columns times rows: on 80 columns, 66 / 13 = 5 columns of 20 rows make a page of
        // 100. The screen size must be set first, and a width above the list area gives 0.
        shell.page_size = int16_t(((shell.screen_cols - 14) / column_width) * shell.list_rows);
    }
    static std::string text(int row, int col, int length)
    {
        std::string out;
        for (int c = col; c < col + length; ++c) out += char(ui::screen_cell(row, c).ch);
        return out;
    }
    static uint8_t attr(int row, int col) { return ui::screen_cell(row, col).attr; }
    // The number in the name is 100 plus the index, so F125 is entry 25, and the size in bytes is
    // the index itself.
    static void many(int count)
    {
        std::vector<FileEntry> entries;
        for (int i = 0; i < count; ++i)
            entries.push_back(make_entry("F" + std::to_string(100 + i) + ".TXT", archive, i,
                                         dos_date(1993, 12, 31), dos_time(17, 35, 18)));
        use_list(std::move(entries));
    }

    std::unique_ptr<ui::MemoryBackend> display;
};

TEST_F(Drawing, places_entries_down_each_column_then_across)
{
    many(120);
    shell.top = 0;
    // Slot 25 of 20-row columns is column 1, row 5, which lands on screen column 13 and row 2 + 5
    // = 7.
    draw_entry(25, EntryLook::normal);  // second column, sixth row
    EXPECT_EQ(text(7, 13, 12), "F125    .TXT");
    EXPECT_EQ(text(7, 25, 1), "#");  // the column's vertical line is left alone
    shell.top = 5;
    draw_entry(25, EntryLook::normal);  // now the first of the second column
    EXPECT_EQ(text(2, 13, 12), "F125    .TXT");
    // Slot 104 - 5 = 99 is the last of the 100.
    draw_entry(104, EntryLook::normal);  // last slot of the page: fifth column, last row
    EXPECT_EQ(text(21, 52, 12), "F204    .TXT");
}

TEST_F(Drawing, skips_entries_off_the_page_or_beyond_the_list)
{
    many(120);
    shell.top = 10;
    auto untouched = [&] {
        for (int r = 0; r < 25; ++r)
            if (text(r, 0, 80) != std::string(80, '#')) return false;
        return true;
    };
    draw_entry(9, EntryLook::normal);
    // With top at 10 the page holds entries 10 to 109, so this one is in the list but just past
    // the page.
    draw_entry(110, EntryLook::normal);  // top + page_size
    draw_entry(120, EntryLook::bar);
    draw_entry(-1, EntryLook::bar);
    EXPECT_TRUE(untouched());
    use_list({});
    shell.top = 0;
    draw_entry(0, EntryLook::bar);
    EXPECT_TRUE(untouched());
}

TEST_F(Drawing, colours_entries_by_kind_and_marks_kinds_in_width_13)
{
    use_list({make_entry("PLAIN.TXT"), make_entry("SUB", directory), make_entry("SECRET.TXT", hidden),
              make_entry("SYS.COM", system_bit), make_entry("RO.TXT", read_only), make_entry("VOL", label),
              make_entry("HIDDEN", uint8_t(directory | hidden))});
    shell.top = 0;
    for (int i = 0; i <= shell.last; ++i) draw_entry(i, EntryLook::normal);
    // A directory keeps its colour even when hidden, while hidden, system, read-only and label
    // entries share one. At width 13 there is no room for <DIR> or <LBL>, so a glyph in the
    // twelfth column marks the kind.
    const uint8_t expected[] = {files, dirs, hidden_color, hidden_color, hidden_color, hidden_color, dirs};
    for (int i = 0; i <= shell.last; ++i) {
        EXPECT_EQ(attr(2 + i, 0), expected[i]) << file_list[size_t(i)].name;
        EXPECT_EQ(attr(2 + i, 11), expected[i]) << file_list[size_t(i)].name;
    }
    EXPECT_EQ(text(3, 0, 12), "SUB        \xAF");
    EXPECT_EQ(text(7, 0, 12), "VOL        \x14");
    EXPECT_EQ(text(2, 0, 12), "PLAIN   .TXT");
    draw_entry(1, EntryLook::bar);
    EXPECT_EQ(attr(3, 0), pointer);
}

TEST_F(Drawing, writes_the_highlighted_entrys_details_into_the_status_row)
{
    use_list({make_entry("README.TXT", archive, 12345, dos_date(1993, 12, 31), dos_time(17, 35, 18))});
    shell.top = 0;
    draw_entry(0, EntryLook::normal);
    // Only the highlighted look writes the status row; a normal draw leaves it alone.
    EXPECT_EQ(text(23, 0, 80), std::string(80, '#'));
    draw_entry(0, EntryLook::bar);
    EXPECT_EQ(text(23, 5, 10), "31-12-1993");
    EXPECT_EQ(attr(23, 5), attrib);
    EXPECT_EQ(text(23, 23, 8), "17:35:18");
    EXPECT_EQ(text(23, 39, 6), "\xFA\xFA\xFA\xFA\xFA" "A");
    EXPECT_EQ(text(23, 54, 9), "   12.345");  // width 13: the size column
    // Opening again refills the screen with '#', otherwise the nine-column size would still show
    // behind the seven-column type. It also sets width 13, so the new width must come after it.
    open(25, 80);
    width(22);
    draw_entry(0, EntryLook::bar);
    EXPECT_EQ(text(23, 54, 9), "DATA   ##");  // widths 22 and 66: the type
    EXPECT_EQ(text(2, 0, 22), "README  .TXT   12.345#");
}

TEST_F(Drawing, one_column_pages_carry_the_details_on_each_row)
{
    width(66);
    ASSERT_EQ(shell.page_size, shell.list_rows);
    use_list({make_entry("SETUP.EXE", read_only, 1000, dos_date(2000, 1, 2), dos_time(8, 5, 4))});
    shell.top = 0;
    draw_entry(0, EntryLook::normal);
    EXPECT_EQ(text(2, 0, 65),
              "SETUP   .EXE    1.000  02-01-2000  08:05:04  \xFA\xFA\xFA\xFA" "R\xFA  PROGRAM#####");
    // The details end after 60 columns, and the row's colour stops with them.
    EXPECT_EQ(attr(2, 59), hidden_color);
    EXPECT_EQ(attr(2, 60), background);
}

TEST_F(Drawing, layout_lines_stay_inside_their_column_and_the_list_area)
{
    // The widths add up to 15 + 4 + 1 + 6 + 1 + 5 = 32, which fills a 33-wide column up to its
    // vertical line.
    config.line_layout.set("NA15 SJ4 MK1 DC6 SP1 TI5");
    width(33);
    ASSERT_EQ(shell.page_size, 40);
    many(40);
    shell.top = 0;
    draw_entry(20, EntryLook::normal);
    EXPECT_EQ(text(2, 33, 33), "F120.TXT        20b 931231 17:35#");
    config.line_layout.set("SP40NA4");  // wider than its column
    draw_entry(20, EntryLook::normal);
    // The 40 blanks are cut at 32 and the name behind them is never reached.
    EXPECT_EQ(text(2, 33, 32), std::string(32, ' '));
    EXPECT_EQ(text(2, 65, 1), "#");

    config.line_layout.set("SP300");
    width(255);  // more than the screen: one clipped column
    // The width helper works out 66 / 255 = 0 columns, and with an empty page nothing would be
    // drawn, so the page size is set by hand.
    shell.page_size = shell.list_rows;
    draw_entry(0, EntryLook::normal);
    EXPECT_EQ(text(2, 0, 65), std::string(65, ' '));
    EXPECT_EQ(text(2, 65, 15), std::string(15, '#'));  // separator and panel untouched
}

TEST_F(Drawing, narrow_screens_show_only_date_and_time_and_stay_left_of_the_panel)
{
    open(25, 40);
    width(13);
    use_list({make_entry("README.TXT", archive, 1, dos_date(1993, 12, 31), dos_time(17, 35, 18))});
    shell.top = 0;
    draw_entry(0, EntryLook::bar);
    EXPECT_EQ(text(23, 5, 10), "31-12-1993");
    // The list area is 40 - 14 = 26 columns with the separator in the last, so only columns 23 and
    // 24 are left for the time. The later details would start beyond it.
    EXPECT_EQ(text(23, 23, 2), "17");  // cut at the list area's edge
    EXPECT_EQ(text(23, 25, 15), std::string(15, '#'));
}

TEST_F(Drawing, draw_page_draws_the_page_normal_and_the_cursor_highlighted)
{
    many(150);
    shell.top = 30;
    shell.cursor = 42;
    draw_page();
    EXPECT_EQ(text(2, 0, 12), "F130    .TXT");
    EXPECT_EQ(text(21, 52, 12), "F229    .TXT");
    EXPECT_EQ(text(2, 65, 1), "#");
    EXPECT_EQ(attr(2, 0), files);
    // Row 13 is entry 41, just before the cursor, and shows that the highlight does not spread.
    EXPECT_EQ(attr(13, 0), files);
    EXPECT_EQ(attr(14, 0), pointer);  // entry 42 is the 13th of the page
    EXPECT_EQ(text(23, 5, 10), "31-12-1993");
}

}  // namespace
}  // namespace koz
