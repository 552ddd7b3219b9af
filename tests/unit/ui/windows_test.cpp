// Windows: save-under, shadows, titles, fitting and clipping, lines, text.
#include "toolkit_fixture.h"

namespace koz::ui::test {
namespace {

using WindowsTest = ToolkitTest;

// Opens, moves, resizes and draws into windows, then reads the composed screen back cell by cell.
// Drawing calls such as print_at count from inside the active window's border, while char_at,
// attr_at, row_text and screen_print count from the corner of the screen: in a bordered window at
// 2,2 the inner 0,0 is screen 3,3. Opening or activating a window makes it the target of the
// drawing that follows, so the order of calls matters. open_filled asks for a larger fill than the
// window can hold and lets clipping cut it, so a cell's letter tells which window is in front
// there.
WindowHandle open_filled(int top, int left, int bottom, int right, uint8_t attr, char fill)
{
    WindowHandle w = window_open(top, left, bottom, right, border_single, attr, attr);
    window_fill(0, 0, 100, 200, uint8_t(fill), attr);
    return w;
}

TEST_F(WindowsTest, closing_any_window_shows_again_what_it_covered)
{
    std::vector<Cell> empty = whole_screen();
    WindowHandle a = open_filled(2, 5, 10, 30, 0x17, 'a');
    std::vector<Cell> only_a = whole_screen();
    WindowHandle b = open_filled(5, 20, 15, 50, 0x27, 'b');
    WindowHandle c = open_filled(8, 25, 12, 60, 0x37, 'c');
    // Cell 9,26 lies inside all three windows and 6,21 inside a and b only, so each shows the
    // window opened last over it.
    EXPECT_EQ(char_at(9, 26), 'c');
    EXPECT_EQ(char_at(6, 21), 'b');

    // The same picture built without the middle window.
    window_close(b);
    std::vector<Cell> a_and_c = whole_screen();
    // Where b covered a, a shows again; 14,40 was covered by b alone, so it goes back to the empty
    // screen's blank in 0x07.
    EXPECT_EQ(char_at(6, 21), 'a');
    EXPECT_EQ(char_at(14, 40), ' ');
    EXPECT_EQ(attr_at(14, 40), 0x07);
    window_close(c);
    EXPECT_EQ(whole_screen(), only_a);
    window_close(a);
    EXPECT_EQ(whole_screen(), empty);
    EXPECT_EQ(window_active(), 0);

    // b was taken out from between the two others. Here it never existed, so equal pictures prove
    // that closing it left no trace, not even in the borders.
    open_filled(2, 5, 10, 30, 0x17, 'a');
    open_filled(8, 25, 12, 60, 0x37, 'c');
    EXPECT_EQ(whole_screen(), a_and_c);
}

TEST_F(WindowsTest, closing_the_active_window_activates_the_one_opened_before_it)
{
    WindowHandle a = window_open(0, 0, 5, 5, border_single, 7, 7);
    WindowHandle b = window_open(0, 10, 5, 15, border_single, 7, 7);
    WindowHandle c = window_open(0, 20, 5, 25, border_single, 7, 7);
    // This puts a last in the order: b, c, a. Closing b, which is not active, leaves a active, and
    // closing a then hands over to c, although c was opened after a.
    window_activate(a);
    window_close(b);
    EXPECT_EQ(window_active(), a);
    window_close(a);
    EXPECT_EQ(window_active(), c);
    EXPECT_FALSE(window_exists(a));
    EXPECT_TRUE(window_exists(c));
}

TEST_F(WindowsTest, activating_brings_a_window_to_the_front_and_draws_into_it)
{
    WindowHandle a = open_filled(2, 2, 10, 20, 0x17, 'a');
    open_filled(5, 10, 12, 30, 0x27, 'b');
    EXPECT_EQ(char_at(6, 12), 'b');
    ASSERT_TRUE(window_activate(a));
    EXPECT_EQ(char_at(6, 12), 'a');
    // Activation also redirects drawing, so the text lands in a and not in b, the window opened
    // last.
    print_at(0, 0, 0x1E, "xy");
    EXPECT_EQ(row_text(3, 3, 2), "xy");
    EXPECT_EQ(attr_at(3, 3), 0x1E);
}

TEST_F(WindowsTest, a_shadow_darkens_the_cells_right_of_and_below_the_window_keeping_them)
{
    // The letters are on the screen before the window opens, so the checks can tell a shadow that
    // only recolours cells from one that overwrites them.
    screen_print(9, 0, 0x1F, std::string(80, 'x'));
    for (int r = 0; r < 12; ++r) screen_print(r, 21, 0x1F, "yy");
    window_open(5, 10, 8, 20, border_single, 0x70, 0x70);
    window_shadow(0x08);
    // The window ends at row 8 and column 20. Its shadow takes columns 21 and 22 in rows 6 to 9,
    // and row 9 from column 12 on.
    for (int r = 6; r <= 9; ++r)
        for (int c = 21; c <= 22; ++c) EXPECT_EQ(attr_at(r, c), 0x08) << r << "," << c;
    for (int c = 12; c <= 20; ++c) EXPECT_EQ(attr_at(9, c), 0x08) << c;
    EXPECT_EQ(char_at(9, 15), 'x');
    EXPECT_EQ(char_at(7, 21), 'y');
    EXPECT_EQ(attr_at(9, 11), 0x1F);   // the shadow starts two columns in
    EXPECT_EQ(attr_at(5, 21), 0x1F);   // and one row down
    EXPECT_EQ(attr_at(10, 21), 0x1F);
    window_close();
    // The shadow goes with its window, and the cell has its own colour back.
    EXPECT_EQ(attr_at(7, 21), 0x1F);
}

TEST_F(WindowsTest, titles_sit_in_the_top_border_and_texts_in_the_bottom_one)
{
    window_open(0, 0, 4, 19, border_double, 0x07, 0x07);
    EXPECT_EQ(row_text(0, 0, 20), "\xC9" + std::string(18, '\xCD') + "\xBB");
    window_title("[ L ]", TitlePos::left, 0x4F);
    // The window is 20 wide, so a text of 2 starts at (20 - 2) / 2 = 9. The left title starts at
    // 1, and the right one ends at 18, beside the corner.
    window_title("CC", TitlePos::centre, 0x4F);
    window_title("R", TitlePos::right, 0x4F);
    // The column counts from the window's edge, corner included: the five characters take columns
    // 3 to 7.
    window_bottom_text(" Esc ", 3, 0x1E);
    EXPECT_EQ(row_text(0, 0, 20), "\xC9[ L ]\xCD\xCD\xCD" "CC" "\xCD\xCD\xCD\xCD\xCD\xCD\xCDR\xBB");
    EXPECT_EQ(attr_at(0, 1), 0x4F);
    EXPECT_EQ(attr_at(0, 6), 0x07);
    EXPECT_EQ(row_text(4, 0, 20), "\xC8\xCD\xCD Esc " + std::string(11, '\xCD') + "\xBC");
    EXPECT_EQ(attr_at(4, 3), 0x1E);
    window_title(std::string(40, 'T'), TitlePos::left, 0x07);  // too long: cut inside the corners
    EXPECT_EQ(char_at(0, 19), 0xBB);
}

TEST_F(WindowsTest, windows_that_do_not_fit_are_moved_and_clipped_and_centring_flags_centre)
{
    struct Case {
        int top, left, bottom, right, border;
        WindowPosition expected;
    };
    // Fitting keeps the size where it can: rows 20 to 30 are 11 high, so the top becomes 25 - 11 =
    // 14, and 21 columns give 80 - 21 = 59. Centring rounds down: 8 rows give (25 - 8) / 2 = 8,
    // and 40 columns give (80 - 40) / 2 = 20.
    const Case cases[] = {
        {20, 70, 30, 90, border_single, {14, 59, 24, 79}},          // moved up and left
        {-3, -5, 4, 10, border_single, {0, 0, 7, 15}},              // moved down and right
        {0, 0, 40, 100, border_double, {0, 0, 24, 79}},             // larger than the screen: clipped
        {3, 3, 10, 42, 0x61, {8, 20, 15, 59}},                      // double border, centred both ways
        {3, 3, 10, 42, 0xE0, {8, 20, 15, 59}},                      // 0x80 ignored
        {3, 3, 10, 42, border_single | centre_horizontally, {3, 20, 10, 59}},
    };
    for (const Case& c : cases) {
        WindowHandle w = window_open(c.top, c.left, c.bottom, c.right, c.border, 7, 7);
        ASSERT_NE(w, 0);
        WindowPosition p = window_position(w);
        EXPECT_EQ(p.top, c.expected.top) << c.top << "," << c.left;
        EXPECT_EQ(p.left, c.expected.left) << c.top << "," << c.left;
        EXPECT_EQ(p.bottom, c.expected.bottom) << c.top << "," << c.left;
        EXPECT_EQ(p.right, c.expected.right) << c.top << "," << c.left;
        window_close(w);
    }
    // Corners in the wrong order are refused with handle 0 and not fitted or swapped: here the
    // bottom lies above the top, and in the call below the right edge lies left of the left one.
    EXPECT_EQ(window_open(10, 10, 5, 20, border_single, 7, 7), 0);
    EXPECT_FALSE(error_text().empty());
    EXPECT_EQ(window_open(0, 30, 5, 20, border_single, 7, 7), 0);
}

TEST_F(WindowsTest, a_window_moves_kept_on_the_screen_and_restores_below)
{
    std::vector<Cell> empty = whole_screen();
    WindowHandle w = open_filled(2, 2, 6, 12, 0x17, 'w');
    // The window is 5 rows by 11 columns. Row 20 just fits, as 20 + 5 = 25, but column 75 is
    // pulled back to 80 - 11 = 69.
    window_move(w, 20, 75);
    WindowPosition p = window_position(w);
    EXPECT_EQ(p.top, 20);
    EXPECT_EQ(p.left, 69);
    EXPECT_EQ(p.bottom, 24);
    EXPECT_EQ(p.right, 79);
    EXPECT_EQ(char_at(22, 70), 'w');
    EXPECT_EQ(char_at(4, 4), ' ');
    window_close(w);
    EXPECT_EQ(whole_screen(), empty);
}

// The screen below a dialog at a new size: the bottom window is resized and
// drawn into where it stands, the dialog stays in front.
TEST_F(WindowsTest, a_window_resized_and_drawn_into_below_a_dialog_stays_below_it)
{
    WindowHandle main = window_open(0, 0, 24, 79, border_none, 0x07, 0x07);
    print_at(3, 3, 0x07, "kept");
    // Row 20 will lie outside the 15 rows that follow, while "kept" stays within them.
    print_at(20, 70, 0x07, "cut");
    WindowHandle dialog = window_open(2, 2, 6, 30, border_single, 0x70, 0x70);
    display.resize(15, 100);
    // The new size takes effect when key_wait reaches it in the script. window_resize must come
    // after that, or the corners would be fitted to the old 80 columns.
    ASSERT_EQ(key_wait(), key_resize);
    window_resize(main, 0, 0, 14, 99);
    {
        // print_at goes to main only while this object lives. After the block the dialog is the
        // active window and still covers main, hence the braces.
        DrawInto below(main);
        print_at(10, 90, 0x1F, "new");
    }
    EXPECT_EQ(window_active(), dialog);
    WindowPosition p = window_position(main);
    EXPECT_EQ(p.bottom, 14);
    EXPECT_EQ(p.right, 99);
    EXPECT_EQ(row_text(10, 90, 3), "new");
    // The dialog covers rows 2 to 6, so its own blank shows here; "kept" is still in main and
    // appears once the dialog closes.
    EXPECT_EQ(char_at(3, 3), ' ');   // under the dialog
    EXPECT_EQ(attr_at(3, 3), 0x70);
    window_close(dialog);
    EXPECT_EQ(row_text(3, 3, 4), "kept");
    // Corners past the screen are fitted to it.
    window_resize(main, 0, 0, 40, 200);
    EXPECT_EQ(window_position(main).bottom, 14);
    EXPECT_EQ(window_position(main).right, 99);
}

// A new screen size moves every window that no longer fits; one larger than
// the screen goes to its corner and is clipped.
TEST_F(WindowsTest, a_smaller_screen_moves_the_windows_that_no_longer_fit)
{
    WindowHandle low = open_filled(16, 0, 23, 75, 0x17, 'g');
    WindowHandle wide = open_filled(1, 10, 5, 79, 0x17, 'w');
    WindowHandle fits = open_filled(2, 2, 4, 8, 0x17, 'f');
    display.resize(21, 60);
    ASSERT_EQ(key_wait(), key_resize);
    // The window is 8 rows high, so its top moves to 21 - 8 = 13. Its 76 columns exceed 60, so it
    // starts at column 0 and loses its right part.
    EXPECT_EQ(window_position(low).top, 13);
    EXPECT_EQ(window_position(low).left, 0);
    // Each direction is fitted on its own: rows 1 to 5 still fit and stay, while 70 columns do not
    // and go to the left edge.
    EXPECT_EQ(window_position(wide).top, 1);
    EXPECT_EQ(window_position(wide).left, 0);
    EXPECT_EQ(window_position(fits).top, 2);
    EXPECT_EQ(window_position(fits).left, 2);
    // Column 59 is the last on the screen, yet it shows the filling and not a border, because the
    // border was cut off with the rest.
    EXPECT_EQ(char_at(19, 59), 'g');  // clipped at the right edge
}

TEST_F(WindowsTest, scrolling_up_moves_every_cell_of_the_inner_area_and_blanks_the_last_row)
{
    window_open(2, 2, 6, 12, border_single, 0x17, 0x17);
    print_at(0, 0, 0x17, "one");
    print_at(1, 0, 0x70, "two");  // as a form's field draws it
    print_at(2, 4, 0x17, "three");
    window_set_cursor(2, 3);
    // The inner area is screen rows 3 to 5. "one" drops out, the others move up with their
    // colours, and the row that comes free takes the window's 0x17. The cursor does not travel
    // with the text: it stays on inner row 2, now blank.
    window_scroll_up();
    EXPECT_EQ(row_text(3, 3, 9), "two      ");
    EXPECT_EQ(attr_at(3, 3), 0x70);
    EXPECT_EQ(row_text(4, 3, 9), "    three");
    EXPECT_EQ(row_text(5, 3, 9), "         ");
    EXPECT_EQ(attr_at(5, 3), 0x17);
    EXPECT_EQ(char_at(2, 2), 0xDA);  // the border stays
    EXPECT_EQ(window_cursor_row(), 2);
}

TEST_F(WindowsTest, crossing_lines_become_junctions)
{
    window_open(0, 0, 24, 79, border_none, 7, 7);
    // The frame of the file list: lines across, then lines down through them.
    window_hline(1, 0, 40, 0, 7);
    window_hline(10, 0, 40, 0, 7);
    // Ten cells from row 1 reach row 10, so this line ends exactly on both lines across. A
    // junction gets only the arms that really meet there, which gives a T at either end.
    window_vline(1, 12, 10, 0, 7);
    window_vline(5, 39, 3, 0, 7);
    window_hline(6, 30, 10, 0, 7);
    window_hline(8, 12, 5, 0, 7);
    EXPECT_EQ(char_at(1, 0), 0xC4);
    EXPECT_EQ(char_at(1, 12), 0xC2);   // down from a line across
    EXPECT_EQ(char_at(10, 12), 0xC1);  // up onto a line across
    EXPECT_EQ(char_at(5, 12), 0xB3);
    EXPECT_EQ(char_at(6, 39), 0xB4);   // a line across ending at a line down
    EXPECT_EQ(char_at(8, 12), 0xC3);   // starting at a line down
    // This one runs from row 0 to row 11 and passes through the line at row 1, so all four arms
    // meet and a cross results.
    window_vline(0, 20, 12, 0, 7);
    EXPECT_EQ(char_at(1, 20), 0xC5);
    // Double lines, and a double line across a single one.
    window_hline(15, 0, 10, 1, 7);
    window_vline(14, 5, 3, 1, 7);
    // Each direction keeps its own style: a single line down through the double one across gives
    // 0xD8, where the double line down gave 0xCE.
    window_vline(14, 7, 3, 0, 7);
    EXPECT_EQ(char_at(15, 0), 0xCD);
    EXPECT_EQ(char_at(15, 5), 0xCE);
    EXPECT_EQ(char_at(15, 7), 0xD8);
    EXPECT_EQ(char_at(14, 5), 0xBA);
    // Lines are clipped at the window's inner area.
    window_hline(24, 70, 30, 0, 7);
    EXPECT_EQ(char_at(24, 79), 0xC4);
}

TEST_F(WindowsTest, boxes_are_outlines_and_style_5_is_an_outline_of_blanks)
{
    window_open(0, 0, 24, 79, border_none, 7, 7);
    window_fill(0, 0, 24, 79, 'x', 7);
    window_box(2, 2, 4, 6, 0, 0x1F);
    EXPECT_EQ(row_text(2, 2, 5), "\xDA\xC4\xC4\xC4\xBF");
    EXPECT_EQ(row_text(3, 2, 5), "\xB3xxx\xB3");
    EXPECT_EQ(row_text(4, 2, 5), "\xC0\xC4\xC4\xC4\xD9");
    // border_none does not mean that nothing is drawn: the outline is overwritten with blanks, and
    // the cells within keep their 'x'.
    window_box(10, 10, 12, 14, border_none, 0x1F);
    EXPECT_EQ(row_text(10, 10, 5), "     ");
    EXPECT_EQ(row_text(11, 10, 5), " xxx ");
}

TEST_F(WindowsTest, window_puts_starts_new_lines_at_column_0_and_clips)
{
    window_open(5, 5, 9, 14, border_single, 0x70, 0x1E);  // inner 3 rows x 8 columns
    // The leading line feed moves to inner row 1, column 0. The seven characters after it leave
    // the cursor at column 7, the last of the eight.
    window_puts("\n Quit ?");
    EXPECT_EQ(row_text(7, 6, 8), " Quit ? ");
    EXPECT_EQ(attr_at(7, 7), 0x1E);
    EXPECT_EQ(window_cursor_row(), 1);
    EXPECT_EQ(window_cursor_col(), 7);
    // 'a' takes the last column and 'b' is cut. Three line feeds then lead from row 1 to row 4,
    // past the three inner rows: the text there is dropped, but the cursor still counts on and
    // nothing scrolls.
    window_puts("ab\n0123456789\nlast\nbelow");
    EXPECT_EQ(row_text(7, 6, 8), " Quit ?a");  // cut at the right edge
    EXPECT_EQ(row_text(8, 6, 8), "01234567");
    EXPECT_EQ(row_text(9, 5, 10), "\xC0" + std::string(8, '\xC4') + "\xD9");  // "last" and "below" clipped
    EXPECT_EQ(window_cursor_row(), 4);
    window_printf("%d-%s", 42, "x");
    // The cursor stood below the inner area, so it must be set back inside before text can show
    // again.
    window_set_cursor(0, 2);
    window_printf("%03d", 7);
    EXPECT_EQ(row_text(6, 6, 8), "  007   ");
}

TEST_F(WindowsTest, a_scrollable_window_shows_the_part_chosen)
{
    // The content is 80 rows by 13 columns, but the frame leaves only screen rows 6 to 18 and
    // columns 27 to 38 to look through: 13 rows by 12 columns.
    WindowHandle w = window_open_virtual(80, 13, 5, 26, 19, 39, border_double, 0x71, 0x71);
    ASSERT_NE(w, 0);
    for (int r = 0; r < 80; ++r) printf_at(r, 0, 0x71, "line %02d", r);
    EXPECT_EQ(row_text(6, 27, 7), "line 00");
    // The view starts at row 20, so the thirteenth row shown is 20 + 12 = 32.
    window_view_from(w, 20, 0);
    EXPECT_EQ(row_text(6, 27, 7), "line 20");
    EXPECT_EQ(row_text(18, 27, 7), "line 32");
    // The last possible start is 80 - 13 = 67, which puts row 79 at the bottom.
    window_view_from(w, 500, 0);  // kept inside the virtual size
    EXPECT_EQ(row_text(18, 27, 7), "line 79");
    // The cursor is set in content coordinates and shown through the view: 79 - 67 = 12 rows below
    // screen row 6 is 18, and column 3 is 27 + 3 = 30.
    window_set_cursor(79, 3);
    cursor_show();
    flush(true);
    EXPECT_TRUE(display.shown().cursor.visible);
    EXPECT_EQ(display.shown().cursor.row, 18);
    EXPECT_EQ(display.shown().cursor.col, 30);
}

TEST_F(WindowsTest, screen_print_writes_into_the_front_window_under_each_cell)
{
    open_filled(0, 0, 24, 79, 0x17, '.');
    open_filled(5, 5, 10, 10, 0x27, '-');
    // The text takes columns 3 to 8 and the small window starts at column 5. So "ab" goes into the
    // large window and stays, while "cdef" goes into the small one's top border and disappears
    // with it.
    screen_print(5, 3, 0x4F, "abcdef");
    EXPECT_EQ(row_text(5, 3, 6), "abcdef");
    window_close();
    EXPECT_EQ(row_text(5, 3, 6), "ab....");  // the window below kept its own cells
}

}  // namespace
}  // namespace koz::ui::test
