// Form merge (D, Ctrl-Up, Ctrl-Down) and the in-place edit (Alt-F3) on the
// screen: the form file found as names are found, the modes that turn form
// merge off, the edit written with Enter or dropped with Esc, what it offers,
// and the files it refuses.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "screen/viewer_fixture.h"

namespace koz::test {
namespace {

namespace key = ui::key;
using Shown = ui::MemoryBackend::Screen;

// DATA.TXT: "record 1" .. "record 10"; only *.TXT is listed, so the cursor is on it.
void make_records(Scenario& s)
{
    std::string data;
    for (int i = 1; i <= 10; ++i) data += "record " + std::to_string(i) + "\r\n";
    put_file(s, "DATA.TXT", data + "end\r\n");
    s.args = {"C:\\*.TXT"};
}

// "record n" and the form line k at column 12.
std::string merged(int n, int k)
{
    std::string row = "record " + std::to_string(n);
    row.resize(12, ' ');
    return row + "form " + std::to_string(k);
}

TEST(viewer_form, d_lays_the_form_lines_over_the_data_rows_and_repeats_them)
{
    Scenario s;
    make_records(s);
    put_file(s, "data.FRM", "            form 1\r\n            form 2\r\n            form 3\r\n");  // found without regard to case
    s.screen.key(key::ins);
    s.screen.keys("f");  // D turns the filter off
    s.screen.keys("d");
    s.screen.snapshot();
    s.screen.key(key::ctrl_up);
    s.screen.snapshot();
    s.screen.key(key::ctrl_down);
    s.screen.key(key::ctrl_down);
    s.screen.snapshot();
    s.screen.keys("D");
    s.screen.snapshot();
    s.screen.key(key::ctrl_up);  // form merge off: nothing
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    const auto& shots = s.screen.snapshots();
    for (int r = 0; r < 10; ++r) EXPECT_EQ(row_of(shots[0], r), merged(r + 1, r % 3 + 1)) << s.dump();
    // Every row has its form line, those after the end of the file too; the
    // end-of-file mark is not a '.': D turned the filter off.
    EXPECT_EQ(row_of(shots[0], 10), "end" + eof_mark + "        form 2");
    EXPECT_EQ(row_of(shots[0], 11), eof_mark + "           form 3");
    // Ctrl-Up pairs the first data row with form line 2.
    EXPECT_EQ(row_of(shots[1], 0), merged(1, 2));
    EXPECT_EQ(row_of(shots[1], 1), merged(2, 3));
    // Ctrl-Down twice from there: form line 3 on the first row.
    EXPECT_EQ(row_of(shots[2], 0), merged(1, 3));
    EXPECT_EQ(row_of(shots[3], 0), "record 1");
    EXPECT_EQ(row_of(shots[4], 0), "record 1");
}

TEST(viewer_form, the_form_file_of_the_exact_name_comes_first_and_fixed_modes_turn_form_merge_off)
{
    Scenario s;
    make_records(s);
    put_file(s, "DATA.frm", "            exact\r\n");
    put_file(s, "data.FRM", "            other case\r\n");
    s.screen.key(key::ins);
    s.screen.keys("d");
    s.screen.snapshot();
    s.screen.keys("vv");  // into fixed mode and back: form merge is off
    s.screen.snapshot();
    s.screen.keys("v");
    s.screen.keys("d");  // variable mode only
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    const auto& shots = s.screen.snapshots();
    EXPECT_EQ(row_of(shots[0], 0), "record 1    exact") << s.dump();
    EXPECT_EQ(row_of(shots[1], 0), "record 1");
    EXPECT_EQ(shots[2].text(0, 0, 10), "record 1\xFA\xFA");
}

TEST(viewer_form, alt_f3_with_enter_writes_exactly_the_edited_bytes)
{
    Scenario s;
    const std::string before = "HELLO WORLD\r\nsecond line\r\n" + std::string(300, 'z');
    const std::string path = put_file(s, "EDIT.TXT", before);
    s.screen.key(key::ins);
    s.screen.key(key::alt_f3);
    s.screen.snapshot();
    s.screen.key(key::right);
    s.screen.keys("EX");  // typed over "EL"
    s.screen.key(key::enter);
    s.screen.snapshot();
    s.screen.key(key::enter);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    const auto& shots = s.screen.snapshots();
    EXPECT_EQ(shots[0].text(24, 0, 30), "Edit de tekst en druk op enter") << s.dump();
    EXPECT_EQ(shots[0].text(0, 0, 11), "HELLO WORLD");
    EXPECT_EQ(shots[0].at(0, 10).attr, status_attr);  // the field: the printable run
    EXPECT_EQ(shots[0].at(0, 11).attr, 0x07);
    EXPECT_EQ(shots[1].text(24, 0, 62), "Druk op enter om de wijziging aan te brengen of druk op escape");
    EXPECT_EQ(row_of(shots[2], 0), "HEXLO WORLD");
    // Only the edited run differs, and the length is the same.
    std::string after = s.drives.dir.read("C/EDIT.TXT");
    ASSERT_EQ(after.size(), before.size());
    std::string expected = before;
    expected.replace(1, 2, "EX");
    EXPECT_EQ(after, expected);
}

TEST(viewer_form, esc_at_the_second_prompt_leaves_the_file_as_it_was)
{
    Scenario s;
    const std::string before = "HELLO WORLD\r\n";
    put_file(s, "EDIT.TXT", before);
    s.screen.key(key::ins);
    s.screen.key(key::alt_f3);
    s.screen.keys("JUNK");
    s.screen.key(key::enter);
    s.screen.key(key::esc);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    EXPECT_EQ(s.drives.dir.read("C/EDIT.TXT"), before);
    EXPECT_EQ(row_of(s.screen.snapshots()[0], 0), "HELLO WORLD" + eof_mark) << s.dump();
    EXPECT_EQ(status_of(s.screen.snapshots()[0]), "EDIT.TXT 13:0:+0");
}

TEST(viewer_form, a_top_line_without_printable_start_offers_an_empty_field_and_writes_nothing)
{
    Scenario s;
    const std::string before = "\tindented\r\n";
    put_file(s, "TAB.TXT", before);
    s.screen.key(key::ins);
    s.screen.key(key::alt_f3);
    s.screen.keys("X");
    s.screen.key(key::enter);
    s.screen.snapshot();
    s.screen.key(key::enter);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    EXPECT_EQ(s.screen.snapshots()[0].text(24, 0, 13), "Druk op enter") << s.dump();
    EXPECT_EQ(row_of(s.screen.snapshots()[1], 0), "        indented" + eof_mark);
    EXPECT_EQ(s.drives.dir.read("C/TAB.TXT"), before);
}

TEST(viewer_form, a_top_line_of_100_printable_characters_offers_the_first_74)
{
    Scenario s;
    std::string line;
    for (int i = 0; i < 100; ++i) line += char('A' + i % 26);
    const std::string before = line + "\n";
    put_file(s, "LONG.TXT", before);
    s.screen.key(key::ins);
    s.screen.key(key::alt_f3);
    s.screen.snapshot();
    s.screen.key(key::end);
    s.screen.keys("!");  // over the 74th
    s.screen.key(key::enter);
    s.screen.key(key::enter);
    EXPECT_EQ(s.run(), -1);
    const Shown& shown = s.screen.snapshots()[0];
    EXPECT_EQ(shown.at(0, 73).attr, status_attr) << s.dump();
    EXPECT_EQ(shown.at(0, 74).attr, 0x07);
    std::string expected = before;
    expected[73] = '!';
    EXPECT_EQ(s.drives.dir.read("C/LONG.TXT"), expected);
}

TEST(viewer_form, a_read_only_file_is_refused_with_her_openfout_and_the_list_comes_back)
{
    // The message names the file as the status line does, host characters too.
    for (const std::string name : {"RO.TXT", "Мир.txt"}) {
        SCOPED_TRACE(name);
        Scenario s;
        const std::string before = "HELLO WORLD\r\n";
        const std::string path = put_file(s, name, before);
        std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
        s.screen.key(key::ins);
        s.screen.key(key::alt_f3);
        s.screen.keys("J");
        s.screen.key(key::enter);
        s.screen.key(key::enter);
        s.screen.snapshot();
        s.screen.key(key::space);
        s.screen.snapshot();
        EXPECT_EQ(s.run(), -1);
        EXPECT_NE(s.screen.snapshots()[0].row_utf8(12).find(" \"" + name + "\" her-openfout "), std::string::npos)
            << s.dump();
        EXPECT_EQ(s.screen.snapshots()[1].text(0, 0, 3), "C:\\");
        EXPECT_EQ(s.drives.dir.read("C/" + name), before);
    }
}

TEST(viewer_form, a_file_that_shrank_under_the_edit_is_not_written_and_not_made_longer)
{
    Scenario s;
    const std::string path = put_file(s, "SHRINK.TXT", "HELLO WORLD\r\n");
    s.screen.key(key::ins);
    s.screen.key(key::alt_f3);
    s.screen.keys("J");
    s.screen.key(key::enter);
    s.screen.call([&] { std::filesystem::resize_file(path, 5); });
    s.screen.key(key::enter);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    EXPECT_NE(s.screen.snapshots()[0].row_text(12).find(" Write error ! "), std::string::npos) << s.dump();
    EXPECT_EQ(s.drives.dir.read("C/SHRINK.TXT"), "HELLO");
}

// Another program changes the viewed file around Alt-F3: it saves a new
// file under the name (a rename over it, as editors save) or rewrites the
// file in place. The edit writes only into the file shown, only where the
// bytes shown still stand.
TEST(viewer_form, a_file_replaced_or_rewritten_around_alt_f3_is_written_only_where_the_shown_bytes_stand)
{
    const std::string before = "HELLO WORLD\r\nsecond line\r\n";
    const std::string after = "HI\r\n" + std::string(20, 'n') + "\r\n";  // as long, its first line shorter
    struct Case {
        const char* what;
        bool before_alt_f3;
        bool by_rename;
        bool written;  // the edit lands on the new bytes; else "Write error !" and nothing written
    } cases[] = {
        {"renamed over before Alt-F3", true, true, false},
        {"renamed over while the edit is asked", false, true, false},
        {"rewritten in place while the edit is asked", false, false, false},
        // Rewritten before: Alt-F3 shows the new bytes, and those are edited.
        {"rewritten in place before Alt-F3", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scenario s;
        const std::string path = put_file(s, "EDIT.TXT", before);
        auto change = [&] {
            if (c.by_rename) {
                std::filesystem::rename(s.drives.dir.write("C/EDIT.NEW", after), path);
            } else {
                FILE* f = std::fopen(path.c_str(), "r+b");
                std::fwrite(after.data(), 1, after.size(), f);
                std::fclose(f);
            }
        };
        s.screen.key(key::ins);
        if (c.before_alt_f3) s.screen.call(change);
        s.screen.key(key::alt_f3);
        s.screen.keys("J");
        s.screen.key(key::enter);
        if (!c.before_alt_f3) s.screen.call(change);
        s.screen.key(key::enter);
        s.screen.snapshot();
        EXPECT_EQ(s.run(), -1);
        EXPECT_EQ(s.drives.dir.read("C/EDIT.TXT"), c.written ? "J" + after.substr(1) : after) << s.dump();
        EXPECT_EQ(s.screen.snapshots()[0].row_text(12).find(" Write error ! ") != std::string::npos, !c.written)
            << s.dump();
    }
}

TEST(viewer_form, the_edit_is_refused_when_the_page_needs_more_than_one_read_block)
{
    Scenario s;
    std::string lines;
    for (int i = 0; i < 30; ++i) lines += std::string(200, char('a' + i % 26)) + "\n";
    put_file(s, "WIDE.TXT", lines);
    s.screen.key(key::ins);
    s.screen.key(key::alt_f3);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    EXPECT_EQ(status_of(s.screen.snapshots()[0]), "WIDE.TXT 6030:0:+0") << s.dump();
}

TEST(viewer_form, the_edit_works_beyond_4_gib)
{
    constexpr int64_t size = int64_t(6) << 30;
    constexpr int64_t at = 5000000000;
    Scenario s;
    const std::string path = put_file(s, "BIG.DAT", "");
    std::filesystem::resize_file(path, std::uintmax_t(size));
    {
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(at);
        file << "ABCDEF";
    }
    s.screen.key(key::ins);
    s.screen.keys("g");
    s.screen.keys(std::to_string(at));
    s.screen.key(key::enter);
    s.screen.key(key::alt_f3);
    s.screen.keys("XY");
    s.screen.key(key::enter);
    s.screen.key(key::enter);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    EXPECT_EQ(s.screen.snapshots()[0].text(0, 0, 6), "XYCDEF") << s.dump();
    EXPECT_EQ(std::filesystem::file_size(path), std::uintmax_t(size));
    std::ifstream file(path, std::ios::binary);
    file.seekg(at - 1);
    char bytes[8] = {};
    file.read(bytes, 8);
    EXPECT_EQ(std::string(bytes, 8), std::string("\0XYCDEF\0", 8));
}

}  // namespace
}  // namespace koz::test
