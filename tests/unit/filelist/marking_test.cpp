// Marking, the counters, the glyphs and the remembered marks; finding the
// entry named in find_name.
#include <gtest/gtest.h>

#include "entry_fixtures.h"
#include "filelist/marking.h"

namespace koz {
namespace {

using namespace koz::test;

// Drives set_mark and find_entry_by_name on small hand-made lists and checks the global state they
// leave. A mark shows in four places that must agree: the marked flag, the glyph in the display
// text, the count and byte total in shell, and remembered_marks, which gains a key when a mark set
// by toggling is taken off. The search tests start from shell.find_name and check cursor, top and
// whether the name was consumed.
const uint16_t key_space = 0x3920, key_f10 = 0x4400;

class Marking : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests rely on these positions and sizes: files at 0, 1, 4 and 5, the directory at 2,
        // the label at 3. The sizes differ, so a wrong byte total tells which entry was counted.
        use_list({make_entry("A.TXT", archive, 100), make_entry("B", archive, 20), make_entry("SUB", directory),
                  make_entry("VOL", label), make_entry("C.EXE", archive, 3), make_entry("D.DAT", archive, 4000)});
        shell.last_key = key_space;
    }
    char mark_of(int index) const { return file_list[size_t(index)].display[mark_position]; }
};

TEST_F(Marking, toggling_marks_with_the_glyph_and_counts)
{
    set_mark(0, MarkHow::toggle);
    set_mark(1, MarkHow::toggle);
    EXPECT_TRUE(file_list[0].marked);
    EXPECT_EQ(mark_of(0), char(mark_glyph));
    EXPECT_EQ(mark_of(1), char(mark_glyph));
    EXPECT_EQ(shell.marked_count, 2);
    EXPECT_EQ(shell.marked_bytes, 120);
    EXPECT_TRUE(remembered_marks.empty());
}

TEST_F(Marking, toggling_again_unmarks_restores_the_dot_and_remembers)
{
    set_mark(0, MarkHow::toggle);
    set_mark(1, MarkHow::toggle);
    set_mark(0, MarkHow::toggle);
    // An explicit unmark has the same effect as the second toggle above, including the remembered
    // key.
    set_mark(1, MarkHow::unmark);
    EXPECT_FALSE(file_list[0].marked);
    EXPECT_EQ(mark_of(0), '.');
    EXPECT_EQ(mark_of(1), ' ');  // no extension
    EXPECT_EQ(shell.marked_count, 0);
    EXPECT_EQ(shell.marked_bytes, 0);
    ASSERT_EQ(remembered_marks.size(), 2u);
    EXPECT_EQ(remembered_marks[0], remembered_key(file_list[0].display, "A.TXT"));
    // The key holds the dot, not the mark glyph, so it can match the display text a later read
    // builds. Keys are appended in the order of unmarking, which puts A.TXT first.
    EXPECT_EQ(remembered_marks[0].substr(0, 21), "A       .TXT      100");
}

TEST_F(Marking, marking_for_the_command_only_leaves_no_glyph_and_no_trace)
{
    // The entry counts as marked, but its display text stays as it was; taking off such a mark
    // adds no remembered key.
    set_mark(4, MarkHow::for_command);
    EXPECT_TRUE(file_list[4].marked);
    EXPECT_EQ(mark_of(4), '.');
    EXPECT_EQ(shell.marked_count, 1);
    EXPECT_EQ(shell.marked_bytes, 3);
    set_mark(4, MarkHow::unmark);
    EXPECT_FALSE(file_list[4].marked);
    EXPECT_EQ(shell.marked_count, 0);
    EXPECT_TRUE(remembered_marks.empty());
}

TEST_F(Marking, directories_and_the_label_are_marked_only_when_the_caller_allows_them)
{
    for (Markable markable : {Markable::files, Markable::all_entries}) {
        const bool allowed = markable == Markable::all_entries;
        for (MarkHow how : {MarkHow::for_command, MarkHow::toggle}) {
            // Called by hand to start each combination from a fresh list; otherwise a second
            // toggle would take off the mark of the round before.
            SetUp();
            set_mark(2, how, markable);
            set_mark(3, how, markable);
            EXPECT_EQ(file_list[2].marked, allowed) << int(how);
            EXPECT_EQ(file_list[3].marked, allowed) << int(how);
            EXPECT_EQ(shell.marked_count, allowed ? 2 : 0) << int(how);
        }
    }
    // The key being dispatched no longer decides.
    SetUp();
    shell.last_key = 0x1352;  // R
    // Without a third argument directories are refused, whatever key shell.last_key holds.
    set_mark(2, MarkHow::toggle);
    EXPECT_FALSE(file_list[2].marked);
}

TEST_F(Marking, bad_indices_and_repeated_marks_change_nothing)
{
    set_mark(-1, MarkHow::toggle);
    set_mark(6, MarkHow::toggle);
    set_mark(1000, MarkHow::toggle);
    // The upper limit is shell.last, not the size of the vector: entry 4 still exists in file_list
    // but may not be marked now.
    shell.last = 3;
    set_mark(4, MarkHow::toggle);  // beyond last
    // Must not subtract anything, or the count would fall to -1.
    set_mark(0, MarkHow::unmark);  // unmarking an unmarked entry
    EXPECT_EQ(shell.marked_count, 0);
    set_mark(0, MarkHow::for_command);
    // Unlike toggle, for_command leaves a marked entry marked and does not add its 100 bytes a
    // second time.
    set_mark(0, MarkHow::for_command);  // marked already
    EXPECT_EQ(shell.marked_count, 1);
    EXPECT_EQ(shell.marked_bytes, 100);
}

TEST_F(Marking, marking_all_twice_like_f10_toggles_the_files_only)
{
    set_mark(0, MarkHow::toggle);
    set_mark(5, MarkHow::toggle);
    shell.last_key = key_f10;
    // Entries 0 and 5 lose their marks and are remembered, while 1 and 4 gain theirs: 20 + 3 = 23
    // bytes. The directory and the label are passed over.
    for (int i = 0; i <= shell.last; ++i) set_mark(i, MarkHow::toggle);
    EXPECT_FALSE(file_list[0].marked);
    EXPECT_TRUE(file_list[1].marked);
    EXPECT_FALSE(file_list[2].marked);
    EXPECT_FALSE(file_list[3].marked);
    EXPECT_TRUE(file_list[4].marked);
    EXPECT_FALSE(file_list[5].marked);
    EXPECT_EQ(shell.marked_count, 2);
    EXPECT_EQ(shell.marked_bytes, 23);
    EXPECT_EQ(remembered_marks.size(), 2u);
}

TEST_F(Marking, a_remembered_entry_toggles_to_the_mark_glyph)
{
    // The state after a read that found a remembered key: the glyph is there, but the entry is not
    // marked, so toggling marks it.
    file_list[0].display[mark_position] = char(remembered_glyph);
    set_mark(0, MarkHow::toggle);
    EXPECT_EQ(mark_of(0), char(mark_glyph));
    EXPECT_EQ(shell.marked_count, 1);
}

TEST_F(Marking, every_entry_is_remembered_past_the_1499_of_the_dos_list)
{
    const int count = exchange_sort_entries + 500;
    std::vector<FileEntry> many;
    for (int i = 0; i < count; ++i) many.push_back(make_entry("F" + std::to_string(i), archive, 1));
    use_list(std::move(many));
    for (int i = 0; i <= shell.last; ++i) set_mark(i, MarkHow::toggle);
    EXPECT_EQ(shell.marked_count, count);
    EXPECT_EQ(shell.marked_bytes, count);
    for (int i = 0; i <= shell.last; ++i) set_mark(i, MarkHow::unmark);
    EXPECT_EQ(remembered_marks.size(), size_t(count));
    // Checking the last key as well as the number shows that the newest marks are kept, not
    // dropped at a limit.
    EXPECT_EQ(remembered_marks.back(), remembered_key(file_list[size_t(count - 1)].display, file_list.back().name));
    EXPECT_EQ(shell.marked_count, 0);
}

TEST_F(Marking, forgetting_empties_the_marks_and_the_temporary_mark)
{
    set_mark(0, MarkHow::toggle);
    set_mark(0, MarkHow::unmark);
    shell.temp_mark = true;
    forget_remembered_marks();
    EXPECT_TRUE(remembered_marks.empty());
    EXPECT_FALSE(shell.temp_mark);
}

class FindByName : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::vector<FileEntry> entries;
        // The names run from FILE10 to FILE59, so the index is the number less 10.
        for (int i = 0; i < 50; ++i) entries.push_back(make_entry("FILE" + std::to_string(10 + i) + ".TXT"));
        use_list(std::move(entries));
        shell.page_size = 20;
    }
};

TEST_F(FindByName, moves_the_cursor_and_the_page_to_the_named_entry)
{
    struct Case {
        int top;
        const char* name;
        int cursor;
        int new_top;
    };
    // A target off the page becomes its first line, unless that would leave lines empty at the
    // end. FILE55 is entry 45, but the last full page of 50 entries starts at 50 - 20 = 30, so top
    // is 30. With top 10 the page covers 10 to 29, and entry 30 already moves it.
    const Case cases[] = {
        {0, "FILE15.TXT", 5, 0},    // on the page
        {0, "file15.txt", 5, 0},    // without regard to case
        {0, "FILE40.TXT", 30, 30},  // below the page: first of the page
        {0, "FILE55.TXT", 45, 30},  // but the page does not run past the end
        {20, "FILE13.TXT", 3, 3},   // above the page
        {20, "FILE39.TXT", 29, 20}, // last of the page
        {10, "FILE40.TXT", 30, 30}, // one past the page
    };
    for (const Case& c : cases) {
        shell.top = int16_t(c.top);
        shell.cursor = 0;
        shell.find_name = c.name;
        EXPECT_TRUE(find_entry_by_name()) << c.name;
        EXPECT_EQ(shell.cursor, c.cursor) << c.name;
        EXPECT_EQ(shell.top, c.new_top) << c.name;
        // A successful search uses up the name; the next test shows that a failed one keeps it.
        EXPECT_TRUE(shell.find_name.empty());
    }
}

TEST_F(FindByName, leaves_everything_when_nothing_matches)
{
    shell.top = 7;
    shell.cursor = 9;
    // Only the extension's last letter is missing: a prefix of a name is no match.
    shell.find_name = "FILE15.TX";
    EXPECT_FALSE(find_entry_by_name());
    EXPECT_EQ(shell.cursor, 9);
    EXPECT_EQ(shell.top, 7);
    EXPECT_EQ(shell.find_name, "FILE15.TX");
    // An empty name counts as not found, and the cursor stays.
    shell.find_name.clear();
    EXPECT_FALSE(find_entry_by_name());
    EXPECT_EQ(shell.cursor, 9);
}

TEST_F(FindByName, keeps_the_page_at_the_start_of_a_short_list)
{
    use_list({make_entry("A"), make_entry("B"), make_entry("b")});
    shell.top = 2;
    shell.find_name = "b";
    EXPECT_TRUE(find_entry_by_name());
    EXPECT_EQ(shell.cursor, 1);  // the first match, whatever its case
    // Entry 1 lies above top, and a full page would have to start at 3 - 20 = -17, so top is held
    // at 0.
    EXPECT_EQ(shell.top, 0);
}

}  // namespace
}  // namespace koz
