// The viewer's commands on the screen: the mode switches (V, H, X, E, W, T,
// F), the automatic change to fixed mode, the fold (Del, Ins, Ctrl-Left,
// Ctrl-Right), the lengths dialog, go to offset, the ruler, logging, the
// information line and the help, about and folding windows.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "screen/file_screen_fixture.h"
#include "screen/viewer_fixture.h"

namespace koz::test {
namespace {

namespace key = ui::key;
using Shown = ui::MemoryBackend::Screen;

const std::string dot = "\xFA";
const std::string fold = "\xDE";

// Keys after Ins, a snapshot after each; the snapshots come back.
std::vector<Shown> view_with(Scenario& s, const std::string& name, const std::string& bytes,
                             const std::vector<std::vector<uint16_t>>& steps)
{
    put_file(s, name, bytes);
    s.screen.key(key::ins);
    s.screen.snapshot();
    for (const auto& keys : steps) {
        for (uint16_t k : keys) s.screen.key(k);
        s.screen.snapshot();
    }
    EXPECT_EQ(s.run(), -1);
    return s.screen.snapshots();
}

uint16_t ch(char c) { return key::of_char(uint8_t(c)); }

std::string padded_line(std::string text)
{
    text.resize(80, ' ');
    return text;
}

TEST(viewer_commands, v_h_and_x_switch_between_variable_fixed_and_hexadecimal_rows)
{
    Scenario s;
    const auto shots = view_with(s, "AB.TXT", "AB\r\nCD",
                                 {{ch('V')}, {ch('v')}, {ch('H')}, {ch('h')}, {ch('V'), ch('X')}, {ch('V')}, {ch('x')}});
    const std::string separator(80, '\xC4');
    EXPECT_EQ(row_of(shots[0], 0), "AB") << s.dump();
    EXPECT_EQ(row_of(shots[0], 1), "CD" + eof_mark);
    EXPECT_EQ(row_of(shots[1], 0), "AB" + dot + dot + "CD");  // fixed: CR and LF as dots
    EXPECT_EQ(row_of(shots[2], 0), "AB");
    EXPECT_EQ(row_of(shots[3], 0), separator);
    EXPECT_EQ(row_of(shots[3], 1), "41420D0A4344");
    EXPECT_EQ(row_of(shots[3], 2), "A B " + dot + " " + dot + " C D");
    EXPECT_EQ(row_of(shots[3], 3), separator);
    EXPECT_EQ(row_of(shots[4], 0), "AB");  // H twice: variable mode, not plain fixed mode
    EXPECT_EQ(row_of(shots[5], 1), "41420D0A4344");
    EXPECT_EQ(row_of(shots[6], 0), "AB");  // V in hexadecimal mode: variable mode
    EXPECT_EQ(row_of(shots[7], 1), "41420D0A4344");
}

TEST(viewer_commands, e_cycles_the_end_of_line_setting_and_always_leaves_fixed_mode)
{
    Scenario s;
    const auto shots = view_with(s, "EOL.TXT", "A\rB\nC", {{ch('E')}, {ch('e')}, {ch('E')}, {ch('V'), ch('E')}});
    EXPECT_EQ(row_of(shots[0], 1), "B");
    EXPECT_EQ(row_of(shots[1], 0), "A\rB");  // LF only
    EXPECT_EQ(row_of(shots[1], 1), "C" + eof_mark);
    EXPECT_EQ(row_of(shots[2], 0), "A");  // CR only
    EXPECT_EQ(row_of(shots[2], 1), "B\nC" + eof_mark);
    EXPECT_EQ(row_of(shots[3], 1), "B");  // three times: CR or LF again
    EXPECT_EQ(row_of(shots[4], 0), "A\rB");  // out of fixed mode, LF only
}

TEST(viewer_commands, w_t_and_f_change_the_variable_mode_rows)
{
    Scenario s;
    const std::string bytes = std::string(100, 'w') + "\nA\tB\x0C" "C\x01";
    const auto shots = view_with(s, "WTF.TXT", bytes, {{ch('W')}, {ch('w'), ch('T')}, {ch('t'), ch('F')}, {ch('V'), ch('W')}});
    EXPECT_EQ(row_of(shots[0], 0), std::string(80, 'w'));
    EXPECT_EQ(row_of(shots[0], 1), "A       B\x0C" "C\x01" + eof_mark);
    EXPECT_EQ(row_of(shots[1], 0), std::string(79, 'w'));  // wrap
    EXPECT_EQ(row_of(shots[1], 1), std::string(21, 'w'));
    // Tab display: tab blocks, the line-end mark, middle dots after it.
    EXPECT_EQ(shots[2].row_text(1), "A\xB0\xB0\xB0\xB0\xB0\xB0\xB0" "B\x0C" "C\x01" + eof_mark + std::string(67, '\xFA'));
    // The filter: a form feed ends the line, the page-break row follows,
    // unprintables show as '.' (the end-of-file mark too).
    EXPECT_EQ(row_of(shots[3], 1), "A       B");
    EXPECT_EQ(row_of(shots[3], 2), std::string(80, '~'));
    EXPECT_EQ(row_of(shots[3], 3), "C..");
    // W in fixed mode does nothing.
    EXPECT_EQ(row_of(shots[4], 1), std::string(20, 'w') + ".A.B.C.");  // the filter is still on
}

// A page whose last row ended with a form feed, filter on: Down still moves
// a line (the page-break row would take no byte and leave the view where it
// was).
TEST(viewer_commands, down_after_a_page_that_ended_with_a_form_feed_moves_a_line)
{
    Scenario s;
    const std::string bytes = numbered_lines(23) + "line 24\x0C" + numbered_lines(5);
    const auto shots = view_with(s, "FF.TXT", bytes, {{ch('F')}, {key::down}, {key::down}});
    EXPECT_EQ(row_of(shots[1], 23), "line 24") << s.dump();
    EXPECT_EQ(row_of(shots[2], 0), "line 2");
    EXPECT_EQ(row_of(shots[2], 22), "line 24");
    EXPECT_EQ(row_of(shots[2], 23), std::string(80, '~'));
    EXPECT_EQ(status_of(shots[2]), "FF.TXT " + std::to_string(bytes.size()) + ":" + std::to_string(offset_of_line(2)) + ":+0");
    EXPECT_EQ(row_of(shots[3], 0), "line 3");
}

TEST(viewer_commands, a_line_over_the_maximum_length_changes_the_page_to_fixed_mode_rows_above_included)
{
    Scenario s;
    const auto shots = view_with(s, "LONG.TXT", "l1\nl2\n" + std::string(1600, 'x') + "\n", {});
    EXPECT_EQ(row_of(shots[0], 0), "l1" + dot + "l2" + dot + std::string(74, 'x')) << s.dump();
    EXPECT_EQ(row_of(shots[0], 1), std::string(80, 'x'));
}

TEST(viewer_commands, del_ins_and_ctrl_arrows_fold_columns_in_the_middle)
{
    std::string digits;
    for (int i = 0; i < 10; ++i) digits += "0123456789";
    Scenario s;
    const auto shots = view_with(s, "FOLD.TXT", digits + "\n",
                                 {{key::del}, {key::del}, {key::ins}, {key::ctrl_right}, {key::ctrl_left},
                                  {key::ins, key::ins}, {key::ctrl_right}, {key::home, key::del}, {ch('V'), key::del}});
    const std::string row = row_of(shots[0], 0);
    EXPECT_EQ(row_of(shots[1], 0), digits.substr(0, 40) + fold + digits.substr(50, 39)) << s.dump();
    EXPECT_EQ(row_of(shots[2], 0), digits.substr(0, 40) + fold + digits.substr(60, 39));
    EXPECT_EQ(row_of(shots[3], 0), row_of(shots[1], 0));
    EXPECT_EQ(row_of(shots[4], 0), digits.substr(0, 45) + fold + digits.substr(55, 34));
    EXPECT_EQ(row_of(shots[5], 0), row_of(shots[1], 0));
    EXPECT_EQ(row_of(shots[6], 0), row);  // restored, the end never below the start
    EXPECT_EQ(row_of(shots[7], 0), row);  // an empty fold does not move
    EXPECT_EQ(row_of(shots[8], 0), fold + digits.substr(10, 79));  // Home moved the fold to 0
    EXPECT_EQ(row_of(shots[9], 0), digits.substr(0, 80));  // fixed mode: V removed the fold, Del does nothing
}

TEST(viewer_commands, the_lengths_dialog_offers_0_and_the_maximum_and_sets_the_record_length)
{
    Scenario s;
    put_file(s, "REC.TXT", "ab\r\ncdefghij\r\nklmnopqrstuvwxyz");
    s.screen.key(key::ins);
    s.screen.keys("l");
    s.screen.snapshot();
    s.screen.keys("8");
    s.screen.key(key::enter);
    s.screen.key(key::enter);
    s.screen.snapshot();
    s.screen.key(key::down);  // 9 bytes: the pair counted as one
    s.screen.key(key::up);    // back exactly 8
    s.screen.snapshot();
    s.screen.keys("L");
    s.screen.snapshot();
    s.screen.key(key::enter);
    s.screen.key(key::enter);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    const auto& shots = s.screen.snapshots();
    EXPECT_EQ(shots[0].row_text(23), "Length of records (fixed mode) :0" + std::string(47, ' ')) << s.dump();
    EXPECT_EQ(row_of(shots[0], 24), "Maximum line length (var mode) :1500");
    EXPECT_EQ(shots[0].at(23, 0).attr, status_attr);
    // Records of 8 bytes, a CR-LF pair counting as one.
    EXPECT_EQ(row_of(shots[1], 0), "ab\rcdefg");
    EXPECT_EQ(row_of(shots[1], 1), "hij\rklmn");
    EXPECT_EQ(status_of(shots[2]), "REC.TXT 30:1:+0");
    // The dialog offers 0 again; accepting it clears the record length.
    EXPECT_EQ(shots[3].text(23, 32, 2), "0 ");
    EXPECT_EQ(row_of(shots[4], 0), "b");  // variable mode from offset 1
}

TEST(viewer_commands, go_to_offset_moves_the_top_and_beyond_the_size_shows_the_start)
{
    Scenario s;
    put_file(s, "GO.TXT", numbered_lines(100));
    s.screen.key(key::ins);
    s.screen.key(key::down);
    s.screen.keys("g");
    s.screen.snapshot();
    s.screen.keys("99");
    s.screen.key(key::enter);
    s.screen.snapshot();
    s.screen.keys("G99999");
    s.screen.key(key::enter);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    const auto& shots = s.screen.snapshots();
    EXPECT_EQ(row_of(shots[0], 24), "Go to offset :   8") << s.dump();
    EXPECT_EQ(status_of(shots[1]), "GO.TXT 892:" + std::to_string(offset_of_line(13)) + ":+0");
    EXPECT_EQ(row_of(shots[1], 0), "line 13");
    EXPECT_EQ(status_of(shots[2]), "GO.TXT 892:0:+0");
}

TEST(viewer_commands, the_ruler_shows_its_column_and_moves_the_view_at_the_edges)
{
    Scenario s;
    put_file(s, "RULER.TXT", std::string(200, 'r') + "\n" + numbered_lines(50));
    s.screen.key(key::ins);
    s.screen.keys("r");
    s.screen.snapshot();
    for (int i = 0; i < 45; ++i) s.screen.key(key::right);
    s.screen.key(key::down);
    s.screen.snapshot();
    s.screen.keys("R");
    s.screen.snapshot();
    s.screen.key(key::left);
    s.screen.key(key::left);  // horizontal offset 20
    s.screen.keys("r");
    s.screen.key(key::left);
    s.screen.snapshot();
    s.screen.key(key::esc);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    const auto& shots = s.screen.snapshots();
    const std::string dots(80, '\xFA');
    std::string first = dots;
    first[0] = '\x12';
    first.replace(50, 10, "Column: 1 ");
    first.replace(73, 6, "+-\x18\x19\x1A\x1B");
    EXPECT_EQ(shots[0].row_text(0), first) << s.dump();
    EXPECT_EQ(shots[0].at(0, 5).attr, status_attr);
    std::string moved = dots;
    moved[45] = '\x12';
    moved.replace(10, 11, "Column: 46 ");
    moved.replace(1, 6, "+-\x18\x19\x1A\x1B");
    EXPECT_EQ(shots[1].row_text(1), moved);
    EXPECT_EQ(row_of(shots[1], 0), std::string(80, 'r'));  // row 0 is the text again
    EXPECT_EQ(row_of(shots[2], 1), "line 1");                // the ruler is gone
    // At column 0 with the offset 20, Left makes it 10 and the ruler column 9: column 20.
    EXPECT_EQ(status_of(shots[3]), "RULER.TXT " + std::to_string(201 + numbered_lines(50).size()) + ":0:+10");
    EXPECT_EQ(shots[3].text(0, 9, 1), "\x12");
    EXPECT_EQ(shots[3].text(0, 50, 11), "Column: 20 ");
    EXPECT_EQ(row_of(shots[4], 0), std::string(80, 'r'));
}

TEST(viewer_commands, p_logs_every_row_shown_to_the_log_file_until_it_is_pressed_again)
{
    Scenario s;
    put_file(s, "LOG.TXT", numbered_lines(100));
    s.screen.key(key::ins);
    s.screen.keys("p");
    s.screen.snapshot();
    s.screen.key(key::pgdn);
    s.screen.keys("P");
    s.screen.snapshot();
    s.screen.key(key::pgdn);
    EXPECT_EQ(s.run(), -1);
    EXPECT_EQ(status_of(s.screen.snapshots()[0]), "LOG.TXT 892:0:+0     LOGGING") << s.dump();
    EXPECT_EQ(status_of(s.screen.snapshots()[1]), "LOG.TXT 892:" + std::to_string(offset_of_line(25)) + ":+0");
    const std::string log = s.drives.dir.read("C/!.LOG");
    std::vector<std::string> lines;
    for (size_t start = 0; start < log.size();) {
        const size_t end = log.find('\n', start);
        lines.push_back(log.substr(start, end - start));
        start = end + 1;
    }
    // The page shown at once, then the next page; nothing after the second P.
    ASSERT_EQ(lines.size(), 48u);
    EXPECT_EQ(lines[0], padded_line("line 1"));
    EXPECT_EQ(lines[24], padded_line("line 25"));
}

TEST(viewer_commands, a_log_that_is_a_link_is_not_opened_and_logging_stays_off)
{
    for (const char* points_at : {"outside/bashrc", "outside/missing"}) {
        SCOPED_TRACE(points_at);
        Scenario s;
        put_file(s, "LOG.TXT", numbered_lines(100));
        s.drives.dir.write("outside/bashrc", "mine\n");
        // Planted in the folder, as an unpacked archive could.
        std::filesystem::create_symlink(s.drives.dir / points_at, s.drives.dir / "C/!.LOG");
        s.screen.key(key::end);  // LOG.TXT, after !.LOG
        s.screen.key(key::ins);
        s.screen.keys("p");
        s.screen.snapshot();
        s.screen.key(key::pgdn);
        EXPECT_EQ(s.run(), -1);
        EXPECT_EQ(status_of(s.screen.snapshots()[0]), "LOG.TXT 892:0:+0") << s.dump();
        EXPECT_EQ(s.drives.dir.read("outside/bashrc"), "mine\n");
        EXPECT_FALSE(s.drives.dir.exists("outside/missing"));
        EXPECT_TRUE(std::filesystem::is_symlink(s.drives.dir / "C/!.LOG"));
    }
}

TEST(viewer_commands, i_shows_the_information_line_with_the_file_time)
{
    use_utc();
    Scenario s;
    const std::string path = put_file(s, "HELLO.TXT", "Line one\r\nLine two\r\n");
    set_mtime(path, 1994, 3, 15, 10, 20, 30);
    s.screen.key(key::ins);
    s.screen.keys("i");
    s.screen.snapshot();
    s.screen.keys("I");
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    EXPECT_EQ(status_of(s.screen.snapshots()[0]), "HELLO.TXT    =       20 Bytes, Tue Mar 15 10:20:30 1994");
    EXPECT_EQ(s.screen.snapshots()[0].text(24, 72, 7), "F1=Help");
    EXPECT_EQ(status_of(s.screen.snapshots()[1]), "HELLO.TXT 20:0:+0");
}

TEST(viewer_commands, f1_a_and_m_open_their_windows_until_a_key)
{
    struct Window {
        uint16_t key;
        int row, col;
        std::string text;
    };
    const Window windows[] = {
        {key::f1, 3, 5, " \x04 Page & scroll with mouse or keys (PgUp/Dn, Home, End, '+', '-')"},
        {key::f1, 15, 5, " \x04 U = UTF-8 text mode toggle (variable mode)"},
        {key::f1, 20, 5, " \x04 D = Data & Form merge (uses <basename>.FRM ascii form file)"},
        {ch('A'), 10, 18, "           File Viewer rel 6.00"},
        {ch('m'), 9, 3, " Some columns in the middle of the displayed lines can be omitted."},
        {ch('M'), 14, 3, " Ctrl-left / Ctrl-right may be used to adjust the 'folding' offset"},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.text);
        Scenario s;
        put_file(s, "HELLO.TXT", "Line one\r\n");
        s.screen.key(key::ins);
        s.screen.key(w.key);
        s.screen.snapshot();
        s.screen.key(key::space);
        s.screen.snapshot();
        EXPECT_EQ(s.run(), -1);
        EXPECT_EQ(s.screen.snapshots()[0].text(w.row, w.col, int(w.text.size())), w.text) << s.dump();
        EXPECT_EQ(row_of(s.screen.snapshots()[1], w.row), eof_mark);
    }
}

TEST(viewer_commands, the_help_window_needs_20_text_rows)
{
    Scenario s(20, 80);  // 18 text rows
    put_file(s, "HELLO.TXT", "Line one\r\n");
    s.screen.key(key::ins);
    s.screen.key(key::f1);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    EXPECT_EQ(s.dump().find("Page & scroll"), std::string::npos);
    EXPECT_EQ(row_of(s.screen.snapshots()[0], 0), "Line one" + eof_mark);
}

}  // namespace
}  // namespace koz::test
