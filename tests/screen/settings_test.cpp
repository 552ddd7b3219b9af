// The settings pages (U) on an 80 x 24 screen: the page flow, the colour
// chart and page G with its colour rules, page L, the table pages, dragging,
// and the file screen afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/config_file.h"
#include "screen/file_screen_fixture.h"
#include "screen/harness.h"

namespace koz::test {
namespace {

namespace key = ui::key;
using Shown = ui::MemoryBackend::Screen;

// Table rows that name themselves: M0 .. M43, C0 .., V0 ..
ConfigImage named_tables()
{
    ConfigImage image;
    set_default_config(image);
    for (int i = 0; i < 44; ++i) {
        image.user_macros[i].set("M" + std::to_string(i) + " echo");
        image.ext_command_bindings[i].set("C" + std::to_string(i) + " echo");
        image.ext_viewer_bindings[i].set("V" + std::to_string(i) + " echo");
    }
    return image;
}

std::string starts(const Shown& shown, int row, int col, const std::string& text)
{
    return shown.text(row, col, int(text.size())) == text ? text : std::string();
}

// The page on the screen: G, L, M1 .. V3, or "none" (the file screen).
std::string page_shown(const Shown& shown)
{
    if (!starts(shown, 16, 1, "[ General ]").empty()) return "G";
    if (!starts(shown, 1, 2, "[ Line Layout ]").empty()) return "L";
    std::string table;
    if (!starts(shown, 1, 2, "[ User Macro's ]").empty()) table = "M";
    if (!starts(shown, 1, 2, "[ Extension-to-Command").empty()) table = "C";
    if (!starts(shown, 1, 2, "[ Extension-to-Viewer").empty()) table = "V";
    if (table.empty()) return "none";
    // The first page's first field is on window row 1, the others' on row 0.
    const std::string first = shown.text(2, 3, 4);
    if (first == table + "10 ") return table + "2";
    if (first == table + "27 ") return table + "3";
    return shown.text(3, 3, 3) == table + "0 " ? table + "1" : "?";
}

TEST(settings, pgdn_pgup_and_esc_lead_through_the_pages)
{
    const struct {
        const char* keys;  // d PgDn, u PgUp, e Esc, n Enter
        const char* page;
    } cases[] = {
        {"", "G"},          {"d", "L"},          {"u", "L"},           {"du", "G"},         {"dd", "M1"},
        {"ddu", "L"},       {"ddd", "M2"},       {"dddu", "M1"},       {"dddd", "M3"},      {"ddddu", "M1"},
        {"ddddd", "C1"},    {"dddddu", "M1"},    {"dddddd", "C2"},     {"ddddddu", "C1"},   {"dddddddu", "C1"},
        {"dddddddd", "V1"}, {"ddddddddu", "C1"}, {"dddddddddu", "V1"}, {"ddddddddddu", "V1"},
        {"ddddddddddd", "none"}, {"e", "none"},  {"de", "none"},       {"ddde", "none"},    {"dn", "M1"},
    };
    for (const auto& c : cases) {
        Scenario s(24, 80);
        s.write_config(named_tables());
        s.screen.keys("u");
        for (const char* k = c.keys; *k; ++k) {
            s.screen.key(*k == 'd' ? key::pgdn : *k == 'u' ? key::pgup : *k == 'e' ? key::esc : key::enter);
        }
        s.screen.snapshot();
        EXPECT_EQ(s.run(), -1);
        EXPECT_EQ(page_shown(s.shot(0)), c.page) << c.keys << "\n" << s.dump();
    }
}

TEST(settings, page_g_shows_the_chart_labels_and_fields_in_the_pages_colours)
{
    Scenario s(24, 80);
    s.screen.keys("u");
    s.screen.snapshot();
    s.screen.key(key::tab);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    const Shown& g = s.shot(0);
    // The chart: every value in its own attribute, three blocks of eight.
    EXPECT_EQ(g.text(0, 2, 15), "[ Color Values]") << s.dump();
    EXPECT_EQ(g.text(1, 2, 3), "  0");
    EXPECT_EQ(g.at(1, 4).attr, 0x00);
    EXPECT_EQ(g.text(12, 23, 3), " 95");
    EXPECT_EQ(g.at(12, 25).attr, 95);
    EXPECT_EQ(g.text(1, 26, 3), " 96");
    EXPECT_EQ(g.text(2, 50, 3), "200");
    EXPECT_EQ(g.at(2, 50).attr, 200);
    EXPECT_EQ(g.at(1, 1).attr, 0x74);
    // Page G from row 16, column 0, to the screen's last row.
    EXPECT_EQ(g.text(16, 0, 12), "\xDA[ General ]");
    EXPECT_EQ(g.at(16, 1).attr, 0x74);
    EXPECT_EQ(g.text(23, 20, 27), " [Esc]=Exit [PgDn]=NextPage");
    EXPECT_EQ(g.at(23, 75).ch, 0xD9);
    const char* rows[] = {"Files  : 7    Lines  : 2     Editor : ", "Dirs   : 3    Hidden : 4     Viewer : ",
                          "Pointer: 95   Input  : 31    ArcTool: ", "Attrln.: 6    Attrib.: 14    Print  : ",
                          "Disk   : 42   Info   : 47             ", "Keys   : 42   Hotkeys: 47             "};
    for (int r = 0; r < 6; ++r) EXPECT_EQ(g.text(17 + r, 2, 38), rows[r]) << r;
    EXPECT_EQ(g.at(17, 2).attr, 0x71);
    // The field being edited in white on red, the others in the label colour.
    EXPECT_EQ(g.at(17, 11).attr, 0x4F);
    EXPECT_EQ(g.at(17, 25).attr, 0x71);
    EXPECT_EQ(s.shot(1).at(17, 11).attr, 0x71);
    EXPECT_EQ(s.shot(1).at(17, 25).attr, 0x4F);
}

TEST(settings, completed_colours_follow_the_bright_background_of_files)
{
    const struct {
        const char* files;
        const char* lines;
        int stored_lines, stored_dirs, stored_pointer;
    } cases[] = {
        {"7", "130", 2, 3, 95},        // a dark background takes the bit off
        {"135", "2", 130, 131, 95},    // a bright one puts it on; Pointer keeps its own
        {"7", "300", 44, 3, 95},       // only the low byte
        {"7", "", 0, 3, 95},           // an empty field is 0
        {"128", "255", 255, 131, 95},
    };
    for (const auto& c : cases) {
        Scenario s(24, 80);
        s.screen.keys("u");
        s.screen.keys(c.files);
        s.screen.key(key::tab);
        s.screen.key(key::ctrl_end);
        s.screen.keys(c.lines);
        s.screen.key(key::pgdn);
        s.screen.key(key::esc);  // on L: page G is saved already
        s.screen.keys("qy");
        EXPECT_EQ(s.run(), 0);
        const ConfigImage saved = s.saved_config();
        EXPECT_EQ(saved.color_lines, c.stored_lines) << c.files << " " << c.lines;
        EXPECT_EQ(saved.color_dirs, c.stored_dirs) << c.files << " " << c.lines;
        EXPECT_EQ(saved.color_pointer, c.stored_pointer) << c.files << " " << c.lines;
    }
}

TEST(settings, page_l_shows_its_help_and_sets_the_layout_and_its_width)
{
    Scenario s(24, 80);
    s.drives.dir.write("C/README.TXT", "x");
    s.screen.keys("u");
    s.screen.key(key::pgdn);
    s.screen.snapshot();
    s.screen.key(key::ctrl_end);
    s.screen.keys("NA13SI9");
    s.screen.key(key::pgdn);
    s.screen.key(key::esc);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    const Shown& l = s.shot(0);
    EXPECT_EQ(l.text(1, 1, 16), "\xDA[ Line Layout ]") << s.dump();
    EXPECT_EQ(l.text(3, 5, 18), "Layout Specifier :");
    EXPECT_EQ(l.text(3, 24, 26), "NA15 SJ4 MK1 DC6 SP1 TI5  ");
    EXPECT_EQ(l.text(7, 3, 68), "E.g. : 'NA13SI9' means NAME, 13 characters followed by SIZE 9 chars.");
    EXPECT_EQ(l.text(15, 3, 67), "SP = Space             max255      SJ = Size in Kb/Mb        use 4 ");
    EXPECT_EQ(l.at(15, 3).attr, 0x71);
    EXPECT_EQ(l.text(17, 46, 23), " [Esc]=Exit [PgUp/PgDn]");
    EXPECT_EQ(l.at(17, 73).ch, 0xD9);
    // The file screen at once in the new layout: columns of 23.
    const Shown& after = s.shot(1);
    EXPECT_EQ(after.text(2, 0, 22), "README.TXT           1") << s.dump();
    EXPECT_EQ(after.at(2, 22).ch, 0xB3);
    EXPECT_EQ(s.saved_config().column_width, 23);
    EXPECT_EQ(s.saved_config().line_layout.str(), "NA13SI9");
}

TEST(settings, table_pages_show_ten_rows_over_the_help_then_seventeen)
{
    Scenario s(24, 80);
    s.write_config(named_tables());
    s.screen.keys("u");
    s.screen.key(key::pgdn);
    s.screen.key(key::pgdn);
    s.screen.snapshot();  // M1
    s.screen.key(key::pgdn);
    s.screen.snapshot();  // M2
    for (int i = 0; i < 4; ++i) s.screen.key(key::pgdn);
    s.screen.snapshot();  // C3
    s.screen.key(key::pgdn);
    s.screen.snapshot();  // V1
    EXPECT_EQ(s.run(), -1);
    const Shown& m1 = s.shot(0);
    EXPECT_EQ(m1.text(3, 3, 8), "M0 echo ") << s.dump();
    EXPECT_EQ(m1.text(12, 3, 8), "M9 echo ");
    EXPECT_EQ(m1.text(13, 3, 74), std::string(74, ' '));
    EXPECT_EQ(m1.text(14, 3, 68), "The first word on each line is the NAME of the [Y]our-command macro.");
    EXPECT_EQ(m1.text(17, 3, 64), "F1 = FILE   F2 = FILE.EXT   F7 = D:  F8 = SUBDIR   F9 = D:SUBDIR");
    EXPECT_EQ(m1.at(14, 3).attr, 0x71);
    EXPECT_EQ(m1.at(1, 1).attr, 0x74);
    EXPECT_EQ(m1.at(19, 78).ch, 0xD9);
    // The second page covers the help lines.
    const Shown& m2 = s.shot(1);
    EXPECT_EQ(m2.text(2, 3, 8), "M10 echo");
    EXPECT_EQ(m2.text(14, 3, 8), "M22 echo");
    EXPECT_EQ(m2.text(18, 3, 8), "M26 echo");
    EXPECT_EQ(s.shot(2).text(18, 3, 8), "C43 echo");
    const Shown& v1 = s.shot(3);
    EXPECT_EQ(v1.text(1, 2, 32), "[ Extension-to-Viewer bindings ]");
    EXPECT_EQ(v1.at(1, 2).attr, 0x74);
    EXPECT_EQ(v1.at(19, 50).attr, 0x72);
    EXPECT_EQ(v1.text(17, 3, 73),
              "\"S\" key is pressed while pointing to a file with this extension.         ");
}

TEST(settings, function_keys_type_placeholders_and_ctrl_end_clears_to_the_end)
{
    Scenario s(24, 80);
    s.screen.keys("u");
    s.screen.key(key::pgdn);
    s.screen.key(key::pgdn);
    s.screen.key(key::end);
    s.screen.key(key::f2);
    s.screen.snapshot();
    s.screen.key(key::down);
    s.screen.key(key::right);
    s.screen.key(key::ctrl_end);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    EXPECT_EQ(s.shot(0).text(3, 3, 22), "UNZ pkunzip <F2><F2>  ") << s.dump();
    EXPECT_EQ(s.shot(1).text(4, 3, 14), "E             ");
}

TEST(settings, a_dragged_page_moves_the_pages_that_share_its_slot)
{
    Scenario s(24, 80);
    s.write_config(named_tables());
    s.screen.keys("u");
    s.screen.key(key::pgdn);
    s.screen.key(key::pgdn);
    // M1's top border down 2 rows and right 1 column.
    s.screen.mouse(key::mouse_left_press, 1, 30);
    s.screen.move_to(3, 31);
    s.screen.mouse(key::mouse_left_release, 3, 31);
    for (int i = 0; i < 3; ++i) s.screen.key(key::pgdn);
    s.screen.snapshot();  // C1
    for (int i = 0; i < 3; ++i) s.screen.key(key::pgdn);
    s.screen.snapshot();  // V1
    EXPECT_EQ(s.run(), -1);
    EXPECT_EQ(s.shot(0).text(3, 2, 25), "\xDA[ Extension-to-Command b") << s.dump();
    EXPECT_EQ(s.shot(0).text(5, 4, 8), "C0 echo ");
    EXPECT_EQ(s.shot(1).text(3, 2, 24), "\xDA[ Extension-to-Viewer b");
}

TEST(settings, alt_q_opens_the_quit_dialog_from_inside_a_page)
{
    Scenario s(24, 80);
    s.screen.keys("u");
    s.screen.key(key::pgdn);
    s.screen.key(key::alt_q);
    s.screen.snapshot();
    s.screen.keys("y");
    EXPECT_EQ(s.run(), 0);
    EXPECT_NE(s.shot(0).row_text(3).find("Quit KOZ ?"), std::string::npos) << s.dump();
}

// A resize with the pages open: a page that no longer fits is moved so that
// it does, the file screen below is laid out at the new size at once, and
// the page goes on taking keys.
TEST(settings, a_resize_moves_the_pages_to_fit_and_lays_the_screen_below_out_again)
{
    Scenario s(24, 80);
    s.drives.dir.write("C/README.TXT", "x");
    s.screen.keys("u");
    s.screen.resize(21, 80);
    s.screen.snapshot();  // 0: page G moved up
    s.screen.resize(30, 100);
    s.screen.snapshot();  // 1: the new columns
    s.screen.key(key::ctrl_end);
    s.screen.keys("30");
    s.screen.snapshot();  // 2: still typing into Files
    s.screen.key(key::pgdn);
    s.screen.snapshot();  // 3: page L at its corner
    s.screen.key(key::esc);
    s.screen.snapshot();  // 4: the file screen
    EXPECT_EQ(s.run(), -1);

    const Shown& small = s.shot(0);
    ASSERT_EQ(small.rows, 21);
    EXPECT_EQ(small.text(13, 0, 12), "\xDA[ General ]") << dump_of(small);
    EXPECT_EQ(small.at(20, 0).ch, 0xC0);
    EXPECT_EQ(small.text(14, 2, 8), "Files  :");
    EXPECT_EQ(small.text(0, 2, 15), "[ Color Values]");
    // The bottom line of the file screen on the new last row.
    EXPECT_EQ(small.text(20, 78, 2), "\xC4\xC4");

    const Shown& large = s.shot(1);
    ASSERT_EQ(large.cols, 100);
    EXPECT_EQ(large.text(13, 0, 12), "\xDA[ General ]") << dump_of(large);
    EXPECT_EQ(large.text(2, 86, 14), "Files/Bytes   ");
    EXPECT_EQ(large.text(15, 86, 14), "    SingleFile");
    EXPECT_EQ(large.text(29, 85, 1), "\xC1");
    EXPECT_EQ(large.text(27, 0, 5), "\xC4\xC4\xC4\xC4\xC4");
    EXPECT_EQ(large.text(0, 96, 3), "*.*");

    EXPECT_EQ(s.shot(2).text(14, 11, 3), "30 ") << dump_of(s.shot(2));
    EXPECT_EQ(s.shot(3).text(1, 2, 15), "[ Line Layout ]") << dump_of(s.shot(3));
    const Shown& after = s.shot(4);
    EXPECT_EQ(after.text(2, 86, 14), "Files/Bytes   ") << dump_of(after);
    EXPECT_EQ(after.at(2, 3).attr, 0x5F);
    EXPECT_EQ(after.at(3, 5).attr, 0x1E);  // the new Files colour
}

TEST(settings, the_file_screen_shows_the_new_colours_at_once)
{
    Scenario s(24, 80);
    s.drives.dir.write("C/README.TXT", "x");
    s.screen.keys("u");
    s.screen.key(key::ctrl_end);
    s.screen.keys("30");
    s.screen.key(key::esc);
    s.screen.snapshot();  // Esc: nothing changed
    s.screen.keys("u");
    s.screen.key(key::ctrl_end);
    s.screen.keys("30");
    s.screen.key(key::pgdn);
    s.screen.key(key::esc);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    EXPECT_EQ(s.shot(0).at(10, 5).attr, 0x07) << s.dump();
    EXPECT_EQ(s.shot(1).at(10, 5).attr, 0x1E);
    EXPECT_EQ(s.shot(1).at(2, 3).attr, 0x5F);  // the bar keeps the Pointer colour
}

}  // namespace
}  // namespace koz::test
