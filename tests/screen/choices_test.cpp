// The pointer (G), swap (Alt-F1, F11) and screen height (H) choices, and the
// block pointer they lead to at the next start.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "config/config_file.h"
#include "screen/harness.h"

namespace koz::test {
namespace {

namespace key = ui::key;
using Shown = ui::MemoryBackend::Screen;

// The text at a row of the window from its left border's next column on.
std::string line(const Shown& shown, int row, const std::string& like)
{
    // The expected string sets the length read, so its trailing blanks are compared too, while
    // cells to the right of it stay unchecked. Column 2 is the first cell inside a window whose
    // border stands in column 1.
    return shown.text(row, 2, int(like.size()));
}

TEST(choices, g_explains_the_pointer_types_at_slot_5)
{
    Scenario s(24, 80);
    s.screen.keys("g");
    s.screen.snapshot();
    s.screen.key(key::esc);
    // -1 means the script ran out while the program was still running, as it does here after Esc
    // has only closed the dialog. An orderly quit gives 0.
    EXPECT_EQ(s.run(), -1);
    const Shown& shown = s.shot(0);
    // 15 rows by 68 columns from row 1, column 1; the text from the window's
    // second row.
    EXPECT_EQ(shown.at(1, 1).ch, 0xDA) << s.dump();
    EXPECT_EQ(shown.at(15, 68).ch, 0xD9);
    // The first number is the screen row, not the row in the window. The blank row of 66
    // characters is the full inner width, 68 columns less the two borders.
    const std::pair<int, std::string> rows[] = {
        {3, " As a workaround for admitted (!) bugs in MS-Windows and OS/2,"},
        {4, " or simply to suit your taste, the GRAPHIC mouse pointer can be"},
        {5, " replaced by a cursor (block type) mouse pointer."},
        {6, std::string(66, ' ')},
        {7, " Please note that a change from the current setting will only"},
        {9, " is simply impossible ! See Help (F3) for more detail"},
        {10, " Choose now between :"},
        {12, "  [G]raphics type pointer ('just' DOS) or"},
        {13, "  [B]lock-cursor type pointer (DOS window in OS/2)"},
        {14, "  [W]indows blinking pointer (DOS window in MS/Windows) "},
    };
    for (const auto& [row, text] : rows) EXPECT_EQ(line(shown, row, text), text) << row;
    EXPECT_EQ(shown.at(3, 5).attr, 0x1F);
    // Column 69 lies just right of the border in column 68, so this cell belongs to the window's
    // shadow.
    EXPECT_EQ(shown.at(5, 69).attr, 0x08);
}

// Enter must give the same value as G, and Esc the same as B. In "x then W" the x has to leave the
// dialog open, or the W would never reach it.
TEST(choices, the_pointer_letter_sets_pointer_type)
{
    const struct {
        std::function<void(ui::MemoryBackend&)> answer;
        const char* what;
        int pointer_type;
    } cases[] = {
        {[](ui::MemoryBackend& b) { b.keys("G"); }, "G", 1},
        {[](ui::MemoryBackend& b) { b.keys("g"); }, "g", 1},
        {[](ui::MemoryBackend& b) { b.key(key::enter); }, "Enter", 1},
        {[](ui::MemoryBackend& b) { b.keys("b"); }, "b", 0},
        {[](ui::MemoryBackend& b) { b.key(key::esc); }, "Esc", 0},
        {[](ui::MemoryBackend& b) { b.keys("xW"); }, "x then W", 2},
        {[](ui::MemoryBackend& b) { b.keys("w"); }, "w", 2},
    };
    for (const auto& c : cases) {
        Scenario s(24, 80);
        ConfigImage image;
        set_default_config(image);
        image.pointer_type = 2;  // every answer sets its own
        // The stored value must differ from the expected one, or an answer that changed nothing
        // would pass. For "w" the file starts with 1 and must end with 2; for "b" it starts with 2
        // and must end with 0.
        if (c.pointer_type == 2) image.pointer_type = 1;
        s.write_config(image);
        s.screen.keys("g");
        c.answer(s.screen);
        // Quitting is what saves the settings, so each case has to leave by Q and Y before the
        // file is read back.
        s.screen.keys("qy");
        EXPECT_EQ(s.run(), 0) << c.what;
        EXPECT_EQ(s.saved_config().pointer_type, c.pointer_type) << c.what;
    }
}

TEST(choices, alt_f1_and_f11_explain_swapping_and_the_letter_sets_swap_mode)
{
    const struct {
        uint16_t command;
        uint16_t answer;
        int swap_mode;
    } cases[] = {{key::alt_f1, key::of_char('S'), 1}, {key::f11, key::of_char('s'), 1}, {key::f11, key::enter, 1},
                 {key::alt_f1, key::of_char('d'), 0}, {key::f11, key::of_char('D'), 0}, {key::f11, key::esc, 0}};
    for (const auto& c : cases) {
        Scenario s(24, 80);
        ConfigImage image;
        set_default_config(image);
        // Starts from the opposite setting: a case that expects 1 stores 0 and one that expects 0
        // stores 1, so the answer itself must make the change.
        image.swap_mode = int16_t(1 - c.swap_mode);
        s.write_config(image);
        s.screen.key(c.command);
        // Taken between the command and its answer, the only moment at which the explanation is on
        // the screen.
        s.screen.snapshot();
        s.screen.key(c.answer);
        s.screen.keys("qy");
        EXPECT_EQ(s.run(), 0);
        EXPECT_EQ(s.saved_config().swap_mode, c.swap_mode) << c.answer;
        const Shown& shown = s.shot(0);
        // 12 rows by 68 columns at slot 6's default corner.
        EXPECT_EQ(shown.at(12, 68).ch, 0xD9) << s.dump();
        const std::string first = " In order to have as much memory available as possible for";
        const std::string last = "  [S]wap out KOZ before executing cOmmands  -or-  [D]on't swap";
        const std::string help = " you :                            (See Help (F3) for more detail)";
        EXPECT_EQ(line(shown, 3, first), first);
        EXPECT_EQ(line(shown, 9, help), help);
        EXPECT_EQ(line(shown, 11, last), last);
    }
}

TEST(choices, h_toggles_the_height_only_where_the_terminal_can_change_its_size)
{
    const struct {
        int rows, cols;
        bool resizable;
        int preferred;
        // Heights after the first and the second H. In the first case the screen starts at 25
        // rows, goes to 50 and returns to 25. With 43 preferred it has already become 50 at the
        // start, so the same two keys give 25 and then 50.
        int rows_after_h, rows_after_hh, preferred_after_h;
    } cases[] = {
        {25, 80, true, 25, 50, 25, 50},    // a terminal that can: 25 and 50 by turns
        {25, 80, false, 25, 25, 25, 25},   // one that cannot: nothing changes
        {24, 80, true, 25, 24, 24, 25},    // 24 rows is not a text mode height
        {25, 100, true, 25, 25, 25, 25},   // nor is a screen of 100 columns
        {25, 80, true, 43, 25, 50, 25},    // 43 is 50 at start on such a terminal; H gives 25
    };
    for (const auto& c : cases) {
        Scenario s(c.rows, c.cols);
        // This has to be set before run(), because the preferred height is already applied when
        // the program starts.
        s.screen.resizable = c.resizable;
        ConfigImage image;
        set_default_config(image);
        image.preferred_lines = int16_t(c.preferred);
        s.write_config(image);
        s.screen.keys("h");
        s.screen.snapshot();
        s.screen.keys("h");
        s.screen.snapshot();
        EXPECT_EQ(s.run(), -1);
        const std::string what = std::to_string(c.rows) + "x" + std::to_string(c.cols) + " preferred " +
                                 std::to_string(c.preferred) + (c.resizable ? " resizable" : "");
        EXPECT_EQ(s.shot(0).rows, c.rows_after_h) << what;
        EXPECT_EQ(s.shot(1).rows, c.rows_after_hh) << what;
        // The frame follows: its bottom line on the last row.
        EXPECT_EQ(s.shot(0).at(c.rows_after_h - 1, 0).ch, 0xC4) << what;
        // The status row is the last but one: row 48 on a screen of 50 rows, row 23 on 25 and row
        // 22 on 24. Finding it there shows that the layout was redone, not just the size changed.
        EXPECT_EQ(s.shot(0).text(c.rows_after_h - 2, 0, 4), "Date") << what;
    }
}

TEST(choices, the_block_pointer_is_the_cell_under_the_mouse_in_reverse_colours)
{
    // Type 1 is the graphics pointer, for which no cell may be reversed; types 0 and 2 both draw
    // the block.
    for (int type : {0, 1, 2}) {
        Scenario s(24, 80);
        ConfigImage image;
        set_default_config(image);
        image.pointer_type = int16_t(type);
        s.write_config(image);
        s.screen.snapshot();  // 0: before the terminal told where the mouse is
        s.screen.move_to(10, 30);
        s.screen.snapshot();  // 1
        s.screen.move_to(10, 31);
        s.screen.snapshot();  // 2
        EXPECT_EQ(s.run(), -1);
        // Reversing swaps the two halves of the attribute byte, foreground and background, so 0x07
        // becomes 0x70.
        const uint8_t files = 0x07, reversed = 0x70;
        // Two neighbouring cells with equal attributes show that neither has been reversed alone
        // while the mouse position is still unknown.
        EXPECT_EQ(s.shot(0).at(20, 68).attr, s.shot(0).at(20, 67).attr) << type;
        EXPECT_EQ(s.shot(1).at(10, 30).attr, type == 1 ? files : reversed) << type;
        // The cell the mouse has left must get its own attribute back, or the pointer would leave
        // a trail.
        EXPECT_EQ(s.shot(2).at(10, 30).attr, files) << type;
        EXPECT_EQ(s.shot(2).at(10, 31).attr, type == 1 ? files : reversed) << type;
        EXPECT_EQ(s.shot(2).at(10, 31).ch, ' ') << type;
    }
}

}  // namespace
}  // namespace koz::test
