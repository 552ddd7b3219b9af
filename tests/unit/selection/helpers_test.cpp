// The helpers the commands share: the go-back list, the destination history,
// the one-line prompts, the walk over marked entries and the panel's numbers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/config_file.h"
#include "config/config_image.h"
#include "filelist/display.h"
#include "filelist/entries.h"
#include "filelist/marking.h"
#include "selection/helpers.h"
#include "selection/screen.h"
#include "state/state.h"
#include "ui/keys.h"
#include "ui/memory/memory_backend.h"
#include "ui/toolkit.h"

namespace koz {
namespace {

namespace key = ui::key;

// Copies the slots out as plain strings, empty ones included, so a test can compare the whole list
// at once.
std::vector<std::string> go_back()
{
    std::vector<std::string> out;
    for (const auto& slot : config.go_back_history) out.push_back(slot.str());
    return out;
}

void set_go_back(const std::vector<std::string>& dirs)
{
    // Slots beyond the given list are emptied, so nothing from an earlier case stays in the global
    // config.
    for (size_t i = 0; i < 10; ++i) config.go_back_history[i].set(i < dirs.size() ? dirs[i] : "");
}

TEST(remember_directory, follows_the_three_rules)
{
    struct Case {
        const char* name;
        std::vector<std::string> before;
        std::string dir;
        std::vector<std::string> after;
    };
    // A directory found further down moves to the front, and only the slots before it shift: with
    // C:\X in slot 2, slots 0 and 1 go down by one and C:\C stays in slot 3. The last entry drops
    // out only when a new directory meets a full list.
    const Case cases[] = {
        {"already newest: unchanged", {"C:\\A", "C:\\B"}, "C:\\A", {"C:\\A", "C:\\B", "", "", "", "", "", "", "", ""}},
        {"found in slot 2: moved to the front", {"C:\\A", "C:\\B", "C:\\X", "C:\\C"}, "C:\\X",
         {"C:\\X", "C:\\A", "C:\\B", "C:\\C", "", "", "", "", "", ""}},
        {"new: pushed in front", {"C:\\A", "C:\\B"}, "D:\\", {"D:\\", "C:\\A", "C:\\B", "", "", "", "", "", "", ""}},
        {"full: slot 9 is lost",
         {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"},
         "N",
         {"N", "0", "1", "2", "3", "4", "5", "6", "7", "8"}},
        {"found in slot 9",
         {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"},
         "9",
         {"9", "0", "1", "2", "3", "4", "5", "6", "7", "8"}},
        {"comparison is exact", {"C:\\a"}, "C:\\A", {"C:\\A", "C:\\a", "", "", "", "", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_go_back(c.before);
        // remember_directory takes no argument; it reads the directory from the shell state.
        shell.current_dir = c.dir;
        remember_directory();
        EXPECT_EQ(go_back(), c.after);
    }
}

TEST(remember_directory, leaves_out_a_directory_longer_than_a_slot)
{
    set_go_back({"C:\\A"});
    // With "C:\" the path has 83 characters. It is left out rather than cut to fit, since a
    // shortened path would name a different directory.
    shell.current_dir = "C:\\" + std::string(80, 'X');
    remember_directory();
    EXPECT_EQ(go_back()[0], "C:\\A");
    EXPECT_EQ(go_back()[1], "");
}

TEST(dest_history, stores_new_texts_in_front_and_skips_empty_and_repeated_ones)
{
    // The shell state is global, so the history may still hold texts from a test that ran before.
    for (auto& slot : shell.dest_history) slot.clear();
    add_dest_history("A:\\");
    add_dest_history("");
    // The empty text in between was not stored, so "A:\" is still the newest entry and its
    // repetition is skipped.
    add_dest_history("A:\\");
    add_dest_history("B:\\");
    EXPECT_EQ(shell.dest_history[0], "B:\\");
    EXPECT_EQ(shell.dest_history[1], "A:\\");
    EXPECT_EQ(shell.dest_history[2], "");
    // Twelve texts go into ten slots: slot 0 ends with T11 and slot 9 with T2, while T0, T1 and
    // the two drive texts have dropped out.
    for (int i = 0; i < 12; ++i) add_dest_history("T" + std::to_string(i));
    EXPECT_EQ(shell.dest_history[0], "T11");
    EXPECT_EQ(shell.dest_history[9], "T2");
}

TEST(format_number, groups_digits_in_14_columns)
{
    EXPECT_EQ(format_number(0), "             0");
    EXPECT_EQ(format_number(999), "           999");
    EXPECT_EQ(format_number(1000), "         1.000");
    EXPECT_EQ(format_number(1234567), "     1.234.567");
    // With its dots this number has exactly 14 characters, so it is the largest that can be shown
    // in plain bytes.
    EXPECT_EQ(format_number(99999999999), "99.999.999.999");
    // Too wide for 14 columns: in K, then in M.
    EXPECT_EQ(format_number(int64_t(1) << 40), "1.073.741.824K");
    // 2^50 bytes are 2^40 K, which is again too wide with its dots, so the number is divided once
    // more: 2^30 M gives 13 characters and the letter.
    EXPECT_EQ(format_number(int64_t(1) << 50), "1.073.741.824M");
}

// The prompts and the walk over marked entries run on a memory display.
class ShellScreen : public testing::Test {
protected:
    void SetUp() override
    {
        // The config and shell objects are shared by the whole test program, so the values these
        // tests depend on are set again for each one.
        set_default_config(config);
        ASSERT_TRUE(ui::init(backend));
        shell.screen_rows = 25;
        shell.screen_cols = 80;
        shell.main_window = ui::window_open(0, 0, 24, 79, ui::border_none, 7, 7);
        shell.current_dir = "C:\\";
    }
    void TearDown() override { ui::shutdown(); }

    // Runs a prompt over the scripted keys; returns its end and its text.
    std::pair<PromptEnd, std::string> prompt(const std::string& label, const std::string& default_text,
                                             int start_index)
    {
        // The history works on shell.dest_history, so a test prepares and checks those slots
        // directly. A start index of -1 begins with the default text, and 0 or more begins at that
        // slot.
        PromptHistory history = dest_history_prompt();
        std::string text;
        // This value is returned only when the script runs out before the prompt ends; the failure
        // added below then marks the test.
        PromptEnd end = PromptEnd::esc;
        try {
            // The keys must be queued before this call, because the prompt runs to its end inside
            // it.
            end = title_prompt(label, 5, default_text, 74, 44, &history, start_index, text);
        } catch (const ui::MemoryBackend::ScriptEnd&) {
            ADD_FAILURE() << "the prompt wanted more keys";
        }
        return {end, text};
    }

    void list_of(std::vector<std::pair<std::string, uint8_t>> entries)
    {
        file_list.clear();
        for (auto& [name, attr] : entries) {
            FileEntry entry;
            entry.name = name;
            entry.attr = attr;
            entry.size = 10;
            // The display form is made from the entry, so the name, attribute and size have to be
            // set first.
            make_display(entry);
            file_list.push_back(entry);
        }
        // This is the index of the last entry, not a count; an empty list gives -1.
        shell.last = int16_t(file_list.size() - 1);
        shell.top = 0;
        shell.cursor = 0;
        // The fresh entries carry no marks, so the totals have to start at zero to agree with
        // them.
        shell.marked_count = 0;
        shell.marked_bytes = 0;
        shell.list_rows = 20;
        shell.page_size = 60;
        // Marks remembered from an earlier walk would spoil the tests that count them.
        remembered_marks.clear();
    }

    // As a member it outlives TearDown, so the toolkit still has its display while it shuts down.
    ui::MemoryBackend backend;
};

TEST_F(ShellScreen, prompt_returns_the_typed_text_on_enter_and_stores_it)
{
    for (auto& slot : shell.dest_history) slot.clear();
    backend.keys("A:\\");
    backend.key(key::enter);
    auto [end, text] = prompt("To :", "", -1);
    EXPECT_EQ(end, PromptEnd::enter);
    EXPECT_EQ(text, "A:\\");
    EXPECT_EQ(shell.dest_history[0], "A:\\");
}

TEST_F(ShellScreen, prompt_cancelled_with_esc_still_stores_the_text)
{
    for (auto& slot : shell.dest_history) slot.clear();
    backend.keys("B:\\X");
    backend.key(key::esc);
    auto [end, text] = prompt("To :", "", -1);
    EXPECT_EQ(end, PromptEnd::esc);
    // Esc gives up the command but not the typing: the text can be fetched back from the history
    // at the next prompt.
    EXPECT_EQ(shell.dest_history[0], "B:\\X");
}

TEST_F(ShellScreen, prompt_pages_through_the_history_with_up_and_down)
{
    for (auto& slot : shell.dest_history) slot.clear();
    shell.dest_history[0] = "NEW";
    shell.dest_history[1] = "OLD";
    // From the default: Up shows slot 0, Up slot 1, Up an empty slot 2, Down slot 1.
    backend.key(key::up);
    backend.key(key::up);
    backend.key(key::up);
    backend.key(key::down);
    // The snapshot is a step in the key script, taken after Down and before Enter, so it shows the
    // prompt while it is still open.
    backend.snapshot();
    backend.key(key::enter);
    auto [end, text] = prompt("To :", "DEFAULT", -1);
    EXPECT_EQ(end, PromptEnd::enter);
    // The step onto the empty slot 2 did not end the paging or lose the place, since one Down
    // comes back to slot 1.
    EXPECT_EQ(text, "OLD");
    EXPECT_EQ(backend.snapshots().at(0).text(0, 0, 8), "To : OLD");
}

TEST_F(ShellScreen, prompt_up_from_the_oldest_slot_wraps_to_the_newest)
{
    for (auto& slot : shell.dest_history) slot.clear();
    shell.dest_history[0] = "NEWEST";
    for (int i = 0; i < 10; ++i) backend.key(key::up);  // slots 1..9, then 0 again
    backend.key(key::enter);
    // The walk starts at slot 0, so the tenth Up is the one that wraps. From -1 the same ten keys
    // would stop at the empty slot 9.
    auto [end, text] = prompt("To :", "", 0);
    EXPECT_EQ(text, "NEWEST");
}

TEST_F(ShellScreen, prompt_keys_type_the_placeholders)
{
    backend.key(key::f2);
    backend.keys(".BAK");
    backend.key(key::f9);
    backend.key(key::enter);
    auto [end, text] = prompt("To :", "", -1);
    // The function keys insert their names as ordinary characters, and the prompt returns them
    // unexpanded; putting a file name in their place is left to the caller.
    EXPECT_EQ(text, "<F2>.BAK<F9>");
}

TEST_F(ShellScreen, walk_over_marked_entries_visits_them_in_order_and_remembers_them)
{
    list_of({{"A.TXT", 0x20}, {"B.TXT", 0x20}, {"C.TXT", 0x20}, {"D.TXT", 0x20}});
    shell.last_key = 0x2E63;  // c
    set_mark(3, MarkHow::toggle);
    // The marks are set in the order 3, 1 to show that the walk follows the list and not the order
    // of marking.
    set_mark(1, MarkHow::toggle);
    // The cursor starts on an entry without a mark, so its return after the walk can be told from
    // simply staying on the last one visited.
    shell.cursor = 2;
    std::vector<int> seen;
    std::vector<int> cursors;
    for_each_marked([&](int index) {
        seen.push_back(index);
        // During the walk the cursor stands on the entry being handled, so code called from here
        // can work on the current entry.
        cursors.push_back(shell.cursor);
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 3}));
    EXPECT_EQ(cursors, (std::vector<int>{1, 3}));
    EXPECT_EQ(shell.cursor, 2);
    // The walk takes the marks off but keeps them in remembered_marks, from where they can be set
    // again.
    EXPECT_EQ(shell.marked_count, 0);
    EXPECT_EQ(shell.mode_letter, ModeLetter::single_file);
    EXPECT_EQ(remembered_marks.size(), 2u);
}

TEST_F(ShellScreen, walk_with_nothing_marked_takes_the_current_entry_and_leaves_no_trace)
{
    list_of({{"A.TXT", 0x20}, {"B.TXT", 0x20}});
    shell.last_key = 0x2E63;
    shell.cursor = 1;
    std::vector<int> seen;
    for_each_marked([&](int index) { seen.push_back(index); });
    EXPECT_EQ(seen, (std::vector<int>{1}));
    // The entry under the cursor was never marked by the user, so it must not replace or join the
    // remembered marks.
    EXPECT_TRUE(remembered_marks.empty());
    EXPECT_EQ(shell.marked_count, 0);
}

TEST_F(ShellScreen, walk_on_a_directory_does_nothing_for_copy_but_takes_it_for_rename)
{
    // Attribute 0x10 is the directory bit and 0x20 the archive bit of an ordinary file, so the
    // cursor stands on a directory.
    list_of({{"SUB", 0x10}, {"B.TXT", 0x20}});
    shell.cursor = 0;
    std::vector<int> seen;
    // c: directories are refused
    for_each_marked([&](int index) { seen.push_back(index); });
    // The refused walk left the list empty and the cursor in place, so the same variables serve
    // for the second walk, which differs only in its option.
    EXPECT_TRUE(seen.empty());
    // r: directories are taken
    for_each_marked([&](int index) { seen.push_back(index); }, {.markable = Markable::all_entries});
    EXPECT_EQ(seen, (std::vector<int>{0}));
}

TEST_F(ShellScreen, a_walk_that_is_stopped_ends_there_and_every_marked_entry_is_remembered)
{
    list_of({{"A.TXT", 0x20}, {"B.TXT", 0x20}, {"C.TXT", 0x20}, {"D.TXT", 0x20}});
    for (int i : {0, 1, 3}) set_mark(i, MarkHow::toggle);
    shell.cursor = 2;
    std::vector<int> seen;
    const bool done = for_each_marked_until([&](int index) {
        seen.push_back(index);
        // False ends the walk. It comes after the index was noted, so entry 1 counts as visited
        // and entry 3 is never reached.
        return index != 1;  // stopped in the second entry
    });
    EXPECT_FALSE(done);
    EXPECT_EQ(seen, (std::vector<int>{0, 1}));
    // Stopping early tidies up like a full walk: the cursor returns, the marks are gone and the
    // mode is back to a single file.
    EXPECT_EQ(shell.cursor, 2);
    EXPECT_EQ(shell.marked_count, 0);
    EXPECT_EQ(shell.mode_letter, ModeLetter::single_file);
    EXPECT_EQ(remembered_marks.size(), 3u);  // the one not reached too, for F4
}

}  // namespace
}  // namespace koz
