// Reading a directory of a temporary drive into the file list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "config/config_image.h"
#include "dos/drives.h"
#include "entry_fixtures.h"
#include "filelist/marking.h"
#include "filelist/reading.h"
#include "support/temp_drive.h"

namespace koz {
namespace {

using namespace koz::test;

// Reads real files on a temporary drive through read_directory and checks the list, the display
// texts and the counters in shell. Each test creates its files first, then reads, then looks
// entries up by their exact name. The result points into file_list, so it has to be looked up
// again after another read. Several tests read twice, because marks, cursor and page carry over
// from one read to the next under rules of their own.
const FileEntry* find(const std::string& name)
{
    for (const FileEntry& entry : file_list)
        if (entry.name == name) return &entry;
    return nullptr;
}

class ReadDirectory : public ::testing::Test {
protected:
    TempDrives drives{"C", "A"};
    // Declared after drives because members are initialised in that order and this one asks drives
    // for its path.
    std::string root = drives.root('C');
    void SetUp() override
    {
        shell.include_mask = "*.*";
        shell.page_size = 20;
        // config is global and other tests change it, so the flag is set for each test here.
        config.lowercase_names = 0;
    }
    void write(const std::string& name, size_t size = 0) { drives.dir.write("C/" + name, std::string(size, 'x')); }
};

TEST_F(ReadDirectory, lists_the_label_first_in_a_root_and_hidden_files_too)
{
    write("README.TXT", 10);
    write(".profile", 5);
    drives.dir.mkdir("C/SUB");
    read_directory();
    EXPECT_EQ(shell.current_dir, "C:\\");
    // Two files, SUB and the label make four entries, so the last index is 3.
    ASSERT_EQ(shell.last, 3);
    EXPECT_EQ(file_list[0].name, "LABEL_A");
    EXPECT_EQ(display_of(file_list[0]), "LABEL_A         <LBL>");
    ASSERT_NE(find(".profile"), nullptr);
    // The file was written without any attribute; the leading dot in its name makes it hidden.
    EXPECT_TRUE(find(".profile")->attr & hidden);
    ASSERT_NE(find("SUB"), nullptr);
    EXPECT_EQ(display_of(*find("SUB")), "SUB             <DIR>");
    EXPECT_EQ(display_of(*find("README.TXT")), "README  .TXT       10");
    // 10 + 5: the directory and the label add nothing.
    EXPECT_EQ(shell.listed_bytes, 15);
    EXPECT_EQ(find(".."), nullptr);
}

TEST_F(ReadDirectory, never_lists_the_label_in_a_subdirectory)
{
    drives.dir.mkdir("C/SUB");
    drives.dir.write("C/SUB/A.TXT", "abc");
    // read_directory takes no path and lists the current directory, so the change has to come
    // first.
    ASSERT_EQ(dos::change_directory("C:\\SUB"), dos::Error::none);
    read_directory();
    EXPECT_EQ(shell.current_dir, "C:\\SUB");
    EXPECT_EQ(find("LABEL_A"), nullptr);
    EXPECT_NE(find(".."), nullptr);
    EXPECT_NE(find("A.TXT"), nullptr);
    for (const FileEntry& entry : file_list) EXPECT_FALSE(entry.attr & label) << entry.name;
}

TEST_F(ReadDirectory, follows_the_include_mask)
{
    write("A.TXT");
    write("B.DOC");
    write("c.txt");
    shell.include_mask = "*.TXT";
    read_directory();
    std::vector<std::string> listed = names();
    // Sorted here so that the check does not depend on the order of the list. The mask ignores
    // case, as c.txt shows, and under it the label is not listed either.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{"A.TXT", "c.txt"}));
}

TEST_F(ReadDirectory, gives_an_empty_list_when_nothing_matches)
{
    write("A.TXT");
    shell.include_mask = "*.ZZZ";
    shell.cursor = 4;
    shell.top = 2;
    read_directory();
    EXPECT_EQ(shell.last, -1);
    EXPECT_TRUE(file_list.empty());
    EXPECT_EQ(shell.top, 0);
}

TEST_F(ReadDirectory, holds_every_entry_past_the_1499_of_the_dos_list)
{
    const int files = exchange_sort_entries + 40;
    for (int i = 0; i < files; ++i) write("F" + std::to_string(i) + ".DAT", 1);
    read_directory();
    // The label takes index 0, so the last index equals the number of files. Each file is one byte
    // long, which makes the byte total the same number.
    EXPECT_EQ(shell.last, files);  // the label and every file
    EXPECT_EQ(file_list[0].name, "LABEL_A");
    EXPECT_EQ(shell.listed_bytes, files);
}

TEST_F(ReadDirectory, lowers_the_display_but_keeps_the_name)
{
    write("README.TXT", 3);
    drives.dir.mkdir("C/SUB");
    config.lowercase_names = 1;
    read_directory();
    // The lookup works with capitals because only the display text is lowered, down to the <dir>
    // in the size column.
    ASSERT_NE(find("README.TXT"), nullptr);
    EXPECT_EQ(display_of(*find("README.TXT")), "readme  .txt        3");
    EXPECT_EQ(display_of(*find("SUB")), "sub             <dir>");
}

TEST_F(ReadDirectory, resets_the_counters_and_the_mode)
{
    write("A.TXT", 7);
    read_directory();
    shell.last_key = 0x3920;
    // Index 1 is A.TXT, after the label. This and the mode letter below give the second read
    // something to reset.
    set_mark(1, MarkHow::toggle);
    shell.mode_letter = ModeLetter::multi_file;
    read_directory();
    EXPECT_EQ(shell.marked_count, 0);
    EXPECT_EQ(shell.marked_bytes, 0);
    EXPECT_EQ(shell.mode_letter, ModeLetter::single_file);
    EXPECT_EQ(shell.listed_bytes, 7);
    for (const FileEntry& entry : file_list) EXPECT_FALSE(entry.marked);
}

TEST_F(ReadDirectory, shows_the_remembered_glyph_on_the_entries_a_command_processed)
{
    write("ONE.TXT", 1);
    write("TWO.TXT", 2);
    write("THREE.TXT", 3);
    write("verylongname1.txt", 9);
    write("verylongname2.txt", 9);  // the same display text
    read_directory();
    shell.last_key = 0x2E43;  // C: the user marked three, the command unmarks each
    for (const char* name : {"ONE.TXT", "TWO.TXT", "verylongname1.txt"}) {
        // The distance from the start of the vector is the index set_mark expects.
        int index = int(find(name) - file_list.data());
        set_mark(index, MarkHow::toggle);
        set_mark(index, MarkHow::unmark);
    }
    // THREE.TXT was marked for the command only: no trace.
    int three = int(find("THREE.TXT") - file_list.data());
    set_mark(three, MarkHow::for_command);
    set_mark(three, MarkHow::unmark);
    // Four entries were unmarked, but the one marked for the command left no key.
    ASSERT_EQ(remembered_marks.size(), 3u);

    read_directory();
    // The cast matters where char is signed: a glyph such as 0xF8 would read as a negative number
    // and not equal remembered_glyph. The lookup is repeated on each call, so the lambda can serve
    // after the next read too.
    auto glyph = [](const char* name) { return static_cast<unsigned char>(find(name)->display[mark_position]); };
    EXPECT_EQ(glyph("ONE.TXT"), remembered_glyph);
    EXPECT_EQ(glyph("TWO.TXT"), remembered_glyph);
    EXPECT_EQ(glyph("verylongname1.txt"), remembered_glyph);
    // Same display text and size as verylongname1.txt, but still a dot: the key must also contain
    // the full name.
    EXPECT_EQ(glyph("verylongname2.txt"), '.');
    EXPECT_EQ(glyph("THREE.TXT"), '.');
    EXPECT_TRUE(remembered_marks.empty());  // only the read after the command sees them

    // The read before used up the keys, so the glyphs are gone now.
    read_directory();
    EXPECT_EQ(glyph("ONE.TXT"), '.');
}

TEST_F(ReadDirectory, keeps_the_cursor_and_page_inside_a_shorter_list)
{
    for (int i = 0; i < 30; ++i) write("F" + std::to_string(i));
    read_directory();
    shell.top = 10;
    shell.cursor = 30;
    for (int i = 10; i < 30; ++i) std::remove((root + "/F" + std::to_string(i)).c_str());
    // The cursor at 30 is past the end and goes to 10. All 11 entries fit on a page of 20, so top
    // returns to 0 to show them from the start.
    read_directory();  // label and F0..F9: last 10
    EXPECT_EQ(shell.last, 10);
    EXPECT_EQ(shell.cursor, 10);
    EXPECT_EQ(shell.top, 0);

    for (int i = 10; i < 30; ++i) write("F" + std::to_string(i));
    shell.top = 5;
    shell.cursor = 8;
    // Cursor 8 lies on the page from 5 to 24 and the list is long enough, so neither value
    // changes.
    read_directory();
    EXPECT_EQ(shell.top, 5);
    EXPECT_EQ(shell.cursor, 8);

    for (int i = 0; i < 30; ++i) std::remove((root + "/F" + std::to_string(i)).c_str());
    // Past the end of a list with one entry, so the read has to start again at the top.
    shell.top = 20;
    read_directory();  // only the label
    EXPECT_EQ(shell.last, 0);
    EXPECT_EQ(shell.top, 0);
    EXPECT_EQ(shell.cursor, 0);
}

TEST_F(ReadDirectory, reads_the_disk_space_of_the_current_drive)
{
    // Free space above the total cannot be real, so the last check fails if the call leaves these
    // values in place.
    shell.disk_total = 1;
    shell.disk_free = 2;
    read_disk_space();
    EXPECT_GT(shell.disk_total, 0u);
    EXPECT_LE(shell.disk_free, shell.disk_total);
}

}  // namespace
}  // namespace koz
