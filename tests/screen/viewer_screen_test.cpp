// The viewer as Ins opens it from the file list: its window and status line
// on screens of several sizes, the ways out, the messages of a file that
// cannot be opened or read, a resize, and a file larger than 4 GiB.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "screen/viewer_fixture.h"
#include "ui/toolkit.h"

namespace koz::test {
namespace {

namespace key = ui::key;
using Shown = ui::MemoryBackend::Screen;

// The calls on s.screen queue a script that run() plays against the program, so snapshots are read
// after run() and what a test expects of them comes last. put_file() is different: it writes at
// once, and the file is there before the program starts.
TEST(viewer_screen, ins_shows_the_first_page_and_the_status_line_on_row_24)
{
    Scenario s;
    put_file(s, "HELLO.TXT", "Line one\r\nLine two\r\n");
    s.screen.key(key::ins);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    const Shown& shown = s.screen.snapshots().at(0);
    EXPECT_EQ(row_of(shown, 0), "Line one") << s.dump();
    // The CR LF at the end of the file starts no row of its own: the end-of-file mark stands right
    // behind the last text, and the rows below hold the mark alone.
    EXPECT_EQ(row_of(shown, 1), "Line two" + eof_mark);
    for (int r = 2; r < 24; ++r) EXPECT_EQ(row_of(shown, r), eof_mark) << r;
    const std::string status = shown.row_text(24);
    // The numbers read size, top offset and horizontal offset. They take 17 columns with the name,
    // and 55 blanks fill up to column 72, where the help hint starts.
    EXPECT_EQ(status.substr(0, 72), "HELLO.TXT 20:0:+0" + std::string(55, ' '));
    EXPECT_EQ(status.substr(72, 7), "F1=Help");
    EXPECT_EQ(shown.at(24, 0).attr, status_attr);
    EXPECT_EQ(shown.at(24, 78).attr, status_attr);
    EXPECT_EQ(shown.at(24, 79).attr, 0x07);  // the status text is W - 1 long
    EXPECT_EQ(shown.at(0, 0).attr, 0x07);
}

TEST(viewer_screen, the_text_rows_are_a_multiple_of_3_with_the_status_line_below_them)
{
    // status_row is the largest multiple of 3 below the number of rows, (rows - 1) / 3 * 3: 50
    // rows give 49 / 3 = 16, so row 48.
    struct Size {
        int rows, cols, status_row;
    };
    // 24 rows: 21 text rows, so that the status line stays on the screen.
    for (const Size size : {Size{24, 80, 21}, Size{25, 80, 24}, Size{43, 132, 42}, Size{50, 300, 48}}) {
        SCOPED_TRACE(std::to_string(size.rows) + " x " + std::to_string(size.cols));
        Scenario s(size.rows, size.cols);
        // The line is longer than the widest screen here, 300 columns, so row 0 has to be full at
        // each size. With its LF the file has 401 bytes, the size the status line shows.
        put_file(s, "WIDE.TXT", std::string(400, 'x') + "\n");
        s.screen.key(key::ins);
        s.screen.snapshot();
        EXPECT_EQ(s.run(), -1);
        const Shown& shown = s.screen.snapshots().at(0);
        // A wider screen gives wider rows.
        EXPECT_EQ(row_of(shown, 0), std::string(size_t(std::min(size.cols, 400)), 'x')) << s.dump();
        EXPECT_EQ(row_of(shown, size.status_row - 1), eof_mark);
        EXPECT_EQ(status_of(shown, size.status_row), "WIDE.TXT 401:0:+0");
        // The hint is placed from the right edge and leaves the last column free: at 300 columns
        // it covers 292 to 298.
        EXPECT_EQ(shown.row_text(size.status_row).substr(size_t(size.cols - 8), 7), "F1=Help");
        // Rows left over by the multiple of 3 must be blank: 22 and 23 on a screen of 24 rows, 49
        // on one of 50. With 25 or 43 rows the status line is the last row and the loop does
        // nothing.
        for (int r = size.status_row + 1; r < size.rows; ++r) EXPECT_EQ(row_of(shown, r), "") << r;
    }
}

TEST(viewer_screen, esc_q_and_the_right_button_go_back_to_the_file_list)
{
    struct Way {
        const char* name;
        // A function and not a key code, because a mouse click is no key and goes through another
        // call of the backend.
        std::function<void(ui::MemoryBackend&)> leave;
    };
    const Way ways[] = {
        {"Esc", [](ui::MemoryBackend& b) { b.key(key::esc); }},
        {"Q", [](ui::MemoryBackend& b) { b.keys("Q"); }},
        {"q", [](ui::MemoryBackend& b) { b.keys("q"); }},
        {"the right button", [](ui::MemoryBackend& b) { b.right_click(5, 5); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Scenario s;
        s.args = {"C:\\WORK"};
        put_file(s, "WORK/A.TXT", "text");
        s.screen.key(key::down);
        s.screen.key(key::down);  // past . and ..
        s.screen.key(key::ins);
        way.leave(s.screen);
        int category = 0;
        // Queued behind the way out, so the category is read while the program runs and the viewer
        // has been left. Read after run(), it would not be tied to this moment.
        s.screen.call([&] { category = ui::help_category(); });
        s.screen.snapshot();
        EXPECT_EQ(s.run(), -1);
        const Shown& shown = s.screen.snapshots().at(0);
        // Still in C:\WORK: the right button's release did not reach the list as Esc.
        EXPECT_EQ(shown.text(0, 0, 8), "C:\\WORK ") << s.dump();
        // Entries start on row 2 and . and .. take the first two, so the file is on row 4. Its
        // name is padded to 8 columns before the extension.
        EXPECT_EQ(shown.text(4, 0, 12), "A       .TXT");
        EXPECT_EQ(category, 1);
    }
}

TEST(viewer_screen, two_names_that_show_alike_each_open_their_own_file)
{
    Scenario s;
    put_file(s, "a?b.TXT", "plain question mark");
    // The literal is split because b is a hexadecimal digit: written in one piece, \x80b would be
    // read as a single escape.
    put_file(s, "a\xF0\x9F\x98\x80" "b.TXT", "a face in the name");  // shows as a?b.TXT too
    s.screen.key(key::ins);
    s.screen.snapshot();
    s.screen.key(key::esc);
    s.screen.key(key::down);
    s.screen.key(key::ins);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    const std::string first = row_of(s.screen.snapshots().at(0), 0);
    const std::string second = row_of(s.screen.snapshots().at(1), 0);
    // The test does not depend on the order in which the list puts the two names. The rows must
    // differ, which fails if one file was opened twice, and then each must be one of the two known
    // texts.
    EXPECT_NE(first, second) << s.dump();
    for (const std::string& row : {first, second})
        EXPECT_TRUE(row == "plain question mark" + eof_mark || row == "a face in the name" + eof_mark) << row;
    // Each status line names its own file: the face shows as itself.
    const bool face_first = first == "a face in the name" + eof_mark;
    // Widths are in screen columns: the face takes two, so this name with its blank needs 9 where
    // a?b.TXT needs 8.
    EXPECT_EQ(s.screen.snapshots().at(face_first ? 0 : 1).utf8(24, 0, 9), "a\U0001F600b.TXT ");
    EXPECT_EQ(s.screen.snapshots().at(face_first ? 1 : 0).utf8(24, 0, 8), "a?b.TXT ");
}

TEST(viewer_screen, a_fifo_or_a_device_shows_not_present_and_the_list_comes_back)
{
    for (const char* name : {"PIPE", "NULLDEV"}) {
        SCOPED_TRACE(name);
        Scenario s;
        const std::string path = s.drives.root('C') + "/" + name;
        // Nothing opens the pipe for writing, so an ordinary blocking open for reading would wait
        // forever and the scenario would hang. The device is reached through a link, since making
        // a device node takes privileges a test run may not have.
        if (std::string(name) == "PIPE") ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
        else std::filesystem::create_symlink("/dev/null", path);
        s.screen.key(key::ins);
        s.screen.snapshot();
        s.screen.key(key::space);
        s.screen.snapshot();
        EXPECT_EQ(s.run(), -1);
        const std::string message = std::string("\"") + name + "\" not present - press any key      ";
        EXPECT_NE(s.screen.snapshots().at(0).row_text(12).find(message), std::string::npos) << s.dump();
        EXPECT_EQ(s.screen.snapshots().at(1).text(0, 0, 3), "C:\\");
        EXPECT_EQ(s.screen.snapshots().at(1).row_text(12).find("not present"), std::string::npos);
    }
}

TEST(viewer_screen, a_name_with_characters_cp437_lacks_shows_as_itself_in_the_status_and_information_lines)
{
    Scenario s;
    put_file(s, "Żółw日本.txt", "x");  // "?ó?w??.txt" in CP437, 12 columns as drawn
    s.screen.key(key::ins);
    s.screen.snapshot();
    s.screen.keys("i");
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    EXPECT_EQ(s.shot(0).utf8(24, 0, 19), "Żółw日本.txt 1:0:+0") << s.dump();
    // The two wide characters count as two columns each. Counting characters instead of columns
    // would shift the hint away from column 72.
    EXPECT_EQ(s.shot(0).utf8(24, 72, 8), "F1=Help ");
    EXPECT_EQ(s.shot(1).utf8(24, 0, 19), "Żółw日本.txt =     ") << s.dump();
    EXPECT_EQ(s.shot(1).utf8(24, 72, 8), "F1=Help ");
}

TEST(viewer_screen, a_file_gone_meanwhile_is_named_as_itself_in_not_present)
{
    Scenario s;
    put_file(s, "Мир.txt", "x");
    // Removed from within the script and not before run(): the list must already have read the
    // name, or Ins would have no entry to open.
    s.screen.call([&] { std::filesystem::remove(s.on('C', "Мир.txt")); });
    s.screen.key(key::ins);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    EXPECT_NE(s.shot(0).row_utf8(12).find("\"Мир.txt\" not present - press any key"), std::string::npos) << s.dump();
}

TEST(viewer_screen, a_read_that_fails_shows_leesfout_and_goes_back_to_the_list)
{
    Scenario s;
    const std::string path = put_file(s, "SHRINK.TXT", numbered_lines(5000));
    s.screen.key(key::ins);
    // The viewer opened the file with 53893 bytes. Home needs the page at offset 0 again and now
    // finds 10 bytes, which must end in the message and not in a page of stale text.
    s.screen.call([&] { std::filesystem::resize_file(path, 10); });  // the file shrank while shown
    s.screen.key(key::home);
    s.screen.snapshot();
    s.screen.key(key::space);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);  // the program goes on
    EXPECT_NE(s.screen.snapshots().at(0).row_text(12).find(" leesfout! "), std::string::npos) << s.dump();
    EXPECT_EQ(s.screen.snapshots().at(1).text(0, 0, 3), "C:\\");
    EXPECT_NE(s.screen.snapshots().at(1).row_text(2).find("SHRINK"), std::string::npos);
}

TEST(viewer_screen, a_new_screen_size_is_followed_in_the_viewer_and_in_the_list_after_it)
{
    Scenario s;
    put_file(s, "WIDE.TXT", std::string(400, 'x') + "\n");
    s.screen.key(key::ins);
    s.screen.resize(31, 100);
    s.screen.snapshot();
    s.screen.key(key::esc);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    const Shown& viewer = s.screen.snapshots().at(0);
    EXPECT_EQ(row_of(viewer, 0), std::string(100, 'x')) << s.dump();
    EXPECT_EQ(status_of(viewer, 30), "WIDE.TXT 401:0:+0");
    const Shown& list = s.screen.snapshots().at(1);
    // Column 96 exists only on the wider screen, so the list must have taken over a size that
    // changed while the viewer covered it.
    EXPECT_EQ(list.text(0, 96, 3), "*.*");
}

// A new screen size while a prompt of the viewer is open: the page is shown
// at the new size at once and the prompt moves to the new status line with
// what was typed, and goes on.
TEST(viewer_screen, a_new_screen_size_moves_an_open_prompt_to_the_new_status_line)
{
    // Keys in open are sent before the resize and those in finish after it, with a snapshot behind
    // each group: the first shows the moved prompt, the second what became of it.
    struct Case {
        const char* name;
        std::vector<uint16_t> open;
        int rows, cols;
        int prompt_row;  // the new status line (or the row above it)
        const char* prompt;
        std::vector<uint16_t> finish;
        const char* status;  // the status line afterwards (nullptr: not looked at)
    };
    auto ch = [](char c) { return key::of_char(uint8_t(c)); };
    // The go to cases type 1 before the resize and 6 after it. Ending at offset 16 proves that the
    // prompt kept both its text and its cursor; a prompt started afresh would give 6.
    const Case cases[] = {
        {"go to, larger", {ch('g'), key::ctrl_end, ch('1')}, 31, 100, 30, "Go to offset :   1 ", {ch('6'), key::enter},
         "LINES.TXT 120:16:+0"},
        {"go to, smaller", {ch('g'), key::ctrl_end, ch('1')}, 24, 80, 21, "Go to offset :   1 ", {ch('6'), key::enter},
         "LINES.TXT 120:16:+0"},
        {"search text", {ch('z'), ch('l')}, 24, 80, 21, "Search for  :    l", {key::esc}, nullptr},
        {"lengths", {ch('l')}, 24, 80, 20, "Length of records (fixed mode) :", {key::esc}, "LINES.TXT 120:0:+0"},
        {"in-place edit", {key::alt_f3}, 31, 100, 30, "Edit de tekst en druk op enter", {key::esc, key::esc},
         "LINES.TXT 120:0:+0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s;
        std::string bytes;
        for (int i = 0; i < 10; ++i) bytes += "line " + std::to_string(i) + " ...\r\n";  // 10 lines of 12 bytes
        put_file(s, "LINES.TXT", bytes);
        s.screen.key(key::ins);
        for (uint16_t k : c.open) s.screen.key(k);
        s.screen.resize(c.rows, c.cols);
        s.screen.snapshot();
        for (uint16_t k : c.finish) s.screen.key(k);
        s.screen.snapshot();
        EXPECT_EQ(s.run(), -1);
        const Shown& open = s.screen.snapshots().at(0);
        // Stops here on a wrong size, because prompt_row may lie outside a smaller screen: row 30
        // does not exist on one of 25 rows.
        ASSERT_EQ(open.rows, c.rows);
        EXPECT_EQ(open.text(c.prompt_row, 0, int(std::string(c.prompt).size())), c.prompt) << s.dump();
        EXPECT_EQ(row_of(open, 0).substr(0, 10), "line 0 ...");
        const int status_row = (c.rows - 1) / 3 * 3;
        if (c.status) {
            EXPECT_EQ(status_of(s.screen.snapshots().at(1), status_row), c.status) << s.dump();
        }
        // Checked in the search case too, which gives no status text: the hint shows that the
        // status line is back in place of the prompt.
        EXPECT_EQ(s.screen.snapshots().at(1).text(status_row, c.cols - 8, 7), "F1=Help");
    }
}

TEST(viewer_screen, a_sparse_10_tb_file_is_shown_moved_through_and_searched_with_its_full_numbers)
{
    constexpr int64_t size = int64_t(10) << 40;
    Scenario s;
    const std::string path = put_file(s, "BIG.DAT", "");
    // Growing the file this way leaves a hole that reads as zeros, so on a file system with sparse
    // files the 10 TB take almost no disk space.
    std::filesystem::resize_file(path, std::uintmax_t(size));
    {
        // Opening with in and out together keeps the contents; out alone would cut the file to
        // nothing. The enclosing block closes the stream, so the bytes are written before the
        // program starts.
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(size - 100);
        file << "needle";
    }
    s.screen.key(key::ins);
    s.screen.snapshot();
    s.screen.key(key::end);
    s.screen.snapshot();
    s.screen.keys("g");
    s.screen.keys("5000000000000");
    s.screen.key(key::enter);
    s.screen.snapshot();
    s.screen.keys("g");
    // Starting 900 bytes before the word keeps the search short; from the offset before, it would
    // have to read about 6 TB of zeros.
    s.screen.keys(std::to_string(size - 1000));
    s.screen.key(key::enter);
    s.screen.keys("z");
    s.screen.keys("NEEDLE");
    s.screen.key(key::enter);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    const auto& shots = s.screen.snapshots();
    // A file of zeros changes to fixed mode on its first page.
    EXPECT_EQ(status_of(shots.at(0)), "BIG.DAT 10995116277760:0:+0") << s.dump();
    // In fixed mode End goes to size - 2 and then two rows of 80 bytes back, which makes
    // 10995116277598.
    EXPECT_EQ(status_of(shots.at(1)), "BIG.DAT 10995116277760:" + std::to_string(size - 2 - 2 * 80) + ":+0");
    EXPECT_EQ(status_of(shots.at(2)), "BIG.DAT 10995116277760:5000000000000:+0");
    // After a match the status line shows the offset of the match plus one, 10995116277661, while
    // the first row starts with the match itself at 10995116277660. The word was typed in capitals
    // and found in small letters.
    EXPECT_EQ(status_of(shots.at(3)), "BIG.DAT 10995116277760:" + std::to_string(size - 100 + 1) + ":+0");
    EXPECT_EQ(shots.at(3).text(0, 0, 6), "needle");
}

}  // namespace
}  // namespace koz::test
