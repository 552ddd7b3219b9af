// The keys that choose what is listed and in which order: F6 (sort), F (the
// include mask), F5 (fresh), F7 (drive) and F9 (go back).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "filelist/choices.h"
#include "screen/file_screen_fixture.h"

namespace koz::test {
namespace {

namespace key = ui::key;
using Shown = ui::MemoryBackend::Screen;

// C:\SORT: the directory ZDIR and four files of distinct sizes and dates;
// ".", ".." and ZDIR dated so that the date order of directories is fixed.
void make_sort_directory(const Scenario& s)
{
    use_utc();
    s.drives.dir.mkdir("C/SORT/ZDIR");
    // The sizes and dates give each order its own sequence of files: by size D 50, A.EXE 100,
    // C.BAT 200, B.TXT 300; by date, newest first, D 1997, A.EXE 1996, B.TXT 1995, C.BAT 1994.
    // Changing one value here can change the expected lists in the sort tests.
    make_file(s, "C/SORT/B.TXT", 300, 1995, 5, 5, 10, 0, 0);
    make_file(s, "C/SORT/A.EXE", 100, 1996, 1, 1, 9, 0, 0);
    make_file(s, "C/SORT/C.BAT", 200, 1994, 1, 1, 8, 0, 0);
    make_file(s, "C/SORT/D", 50, 1997, 1, 1, 7, 0, 0);
    // The directory dates come last because creating an entry updates the modification time of the
    // directory that holds it; set earlier, the date of SORT would be overwritten by the files
    // made in it. On screen SORT is "." and the root is "..", so newest first gives ZDIR 1992,
    // ".." 1991, "." 1990.
    set_mtime(s.on('C', "SORT/ZDIR"), 1992, 1, 1, 0, 0, 0);
    set_mtime(s.on('C', ""), 1991, 1, 1, 0, 0, 0);
    set_mtime(s.on('C', "SORT"), 1990, 1, 1, 0, 0, 0);
}

// The names of the listed entries, read off the first list column.
std::vector<std::string> listed(const Shown& shown)
{
    std::vector<std::string> names;
    // The list begins on row 2 and stops before the last three rows: on a screen of 25 rows it
    // takes rows 2 to 21, which is 20 names. A longer list would go on in the next column, which
    // is not read here.
    for (int r = 2; r < shown.rows - 3; ++r) {
        // Columns 0 to 7 hold the base and 9 to 11 the extension. Column 8 between them is
        // skipped, as it can hold a mark instead of a blank.
        std::string base = shown.text(r, 0, 8);
        std::string ext = shown.text(r, 9, 3);
        while (!base.empty() && base.back() == ' ') base.pop_back();
        while (!ext.empty() && ext.back() == ' ') ext.pop_back();
        // A blank base marks the end of the list, so an empty list gives an empty vector.
        if (base.empty()) break;
        // A name without an extension gets no dot, so "D", "." and ".." come back just as they
        // are.
        names.push_back(ext.empty() ? base : base + "." + ext);
    }
    return names;
}

using Names = std::vector<std::string>;

// Each case picks an order in the F6 dialog and compares the whole list, so the place of the
// directories is checked along with that of the files.
TEST(sort_key, each_order_of_the_sort_dialog_and_esc)
{
    struct Case {
        const char* name;
        std::vector<uint16_t> keys;  // after F6
        Names order;
    };
    // The arrow cases start from Extension, the highlighted button: one step left is Name, two
    // steps right pass Size and reach Date+Time. Esc must leave the starting order, which is by
    // extension with directories first: D has none, then BAT, EXE, TXT.
    const Case cases[] = {
        {"Name", {key::of_char('n')}, {".", "..", "ZDIR", "A.EXE", "B.TXT", "C.BAT", "D"}},
        {"Name by the arrow keys", {key::left, key::enter}, {".", "..", "ZDIR", "A.EXE", "B.TXT", "C.BAT", "D"}},
        {"Extension", {key::of_char('E')}, {".", "..", "ZDIR", "D", "C.BAT", "A.EXE", "B.TXT"}},
        {"Size", {key::of_char('s')}, {".", "..", "ZDIR", "D", "A.EXE", "C.BAT", "B.TXT"}},
        {"Date+Time", {key::right, key::right, key::enter}, {"ZDIR", "..", ".", "D", "A.EXE", "B.TXT", "C.BAT"}},
        {"Esc keeps the order", {key::esc}, {".", "..", "ZDIR", "D", "C.BAT", "A.EXE", "B.TXT"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new Scenario for each case keeps the order and cursor left by one case out of the
        // next.
        Scenario s;
        make_sort_directory(s);
        s.args = {"C:\\SORT"};
        s.screen.key(key::end);  // the cursor on B.TXT, the last by extension
        s.screen.key(key::f6);
        // Taken while the dialog is open, so it becomes snapshot 0; the one after the case's keys
        // is snapshot 1. The checks below depend on this order.
        s.screen.snapshot();
        for (uint16_t k : c.keys) s.screen.key(k);
        s.screen.snapshot();
        // The keys and snapshots above are only queued; run() plays them in that order, so the
        // snapshots can be read only after it.
        EXPECT_EQ(s.run(), -1);
        const Shown& dialog = s.screen.snapshots().at(0);
        const Shown& shown = s.screen.snapshots().at(1);
        EXPECT_EQ(listed(shown), c.order) << s.dump();
        // The cursor stays on the same file.
        EXPECT_EQ(bar_text(shown), "B       .TXT");
        // The dialog at row 1, column 1: rows 1..9, columns 1..68, its
        // buttons on window row 3 with Extension highlighted at the start.
        EXPECT_EQ(dialog.text(3, 3, 9), "Sort by :");
        EXPECT_EQ(dialog.text(1, 1, 1), "\xDA");
        EXPECT_EQ(dialog.text(9, 68, 1), "\xD9");
        EXPECT_EQ(dialog.text(5, 3, 48), "\xB3 Name \xB3  \xB3 Extension \xB3  \xB3 Size \xB3  \xB3 Date+Time \xB3");
        EXPECT_EQ(dialog.text(5, 53, 14), "\xB3 As on disk \xB3");
        EXPECT_EQ(int(dialog.at(5, 5).attr), 0x2F);   // N of Name: Hotkeys
        EXPECT_EQ(int(dialog.at(5, 6).attr), 0x1F);   // Input
        // Column 15 holds the E of Extension, so column 16 is its second letter and column 24 the
        // blank after the word. Both must be 0x2F, which tells the highlight from a mere hotkey
        // letter: in Name, not highlighted, the second letter is 0x1F.
        EXPECT_EQ(int(dialog.at(5, 16).attr), 0x2F);  // Extension highlighted
        EXPECT_EQ(int(dialog.at(5, 24).attr), 0x2F);
        EXPECT_EQ(int(dialog.at(10, 3).attr), 0x08);  // shadow
        EXPECT_EQ(int(dialog.at(2, 69).attr), 0x08);
    }
}

// NEW.DAT appears on disk while the program already shows its list. "As on disk" must show it,
// while sorting by name must work on the entries already in memory and leave it out.
TEST(sort_key, as_on_disk_reads_the_directory_again_and_other_orders_only_sort)
{
    for (const bool on_disk : {true, false}) {
        SCOPED_TRACE(on_disk);
        Scenario s;
        make_sort_directory(s);
        s.args = {"C:\\SORT"};
        // A file made after the list was read shows only when the directory is read again.
        s.screen.call([&] { make_file(s, "C/SORT/NEW.DAT", 1); });
        s.screen.key(key::f6);
        s.screen.keys(on_disk ? "a" : "n");
        s.screen.snapshot();
        EXPECT_EQ(s.run(), -1);
        const Names names = listed(s.screen.snapshots().at(0));
        if (on_disk) {
            // "." and "..", then the host's own order.
            Names host{".", ".."};
            // The standard leaves the iteration order unspecified, so the expected order is taken
            // from the same directory instead of being written out. The iterator skips "." and
            // "..", which is why they are put in by hand.
            for (const auto& e : std::filesystem::directory_iterator(s.on('C', "SORT")))
                host.push_back(e.path().filename().string());
            EXPECT_EQ(names, host);
        } else {
            EXPECT_EQ(names, (Names{".", "..", "ZDIR", "A.EXE", "B.TXT", "C.BAT", "D"}));
        }
    }
}

TEST(include_mask, a_mask_lists_the_matching_entries_and_esc_or_nothing_gives_all)
{
    struct Case {
        const char* name;
        std::vector<uint16_t> keys;  // after F
        std::string mask;
        Names order;
    };
    const auto text = [](std::string_view t) {
        std::vector<uint16_t> codes;
        // The cast to unsigned char keeps a character above 0x7F from being widened as a negative
        // number where char is signed.
        for (char ch : t) codes.push_back(key::of_char(static_cast<unsigned char>(ch)));
        return codes;
    };
    std::vector<uint16_t> txt = text("*.TXT");
    txt.push_back(key::enter);
    // The "?" stands for the single letter A and "e*" for EXE, so A.EXE is the one match; ZDIR and
    // the dot entries are filtered like files.
    std::vector<uint16_t> lower = text("?.e*");
    lower.push_back(key::enter);
    std::vector<uint16_t> path = text("\\/:*.TXT");  // a path: its separators are refused
    path.push_back(key::enter);
    std::vector<uint16_t> typed_then_esc = text("*.TXT");
    typed_then_esc.push_back(key::esc);
    const Names all{".", "..", "ZDIR", "D", "C.BAT", "A.EXE", "B.TXT"};
    const Case cases[] = {
        {"*.TXT", txt, "*.TXT", {"B.TXT"}},
        {"letters without regard to case", lower, "?.e*", {"A.EXE"}},
        {"\\, / and : refused", path, "*.TXT", {"B.TXT"}},
        {"Esc", typed_then_esc, "*.*", all},
        {"an empty answer", {key::enter}, "*.*", all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s;
        make_sort_directory(s);
        // Starting with *.BAT shows that Esc and an empty answer really set *.*: if they merely
        // kept the old mask, C.BAT alone would be listed.
        s.args = {"C:\\SORT\\*.BAT"};
        s.screen.keys("f");
        s.screen.snapshot();
        for (uint16_t k : c.keys) s.screen.key(k);
        s.screen.snapshot();
        EXPECT_EQ(s.run(), -1);
        const Shown& dialog = s.screen.snapshots().at(0);
        // The question starts empty, in a window at row 1, column 1.
        EXPECT_EQ(dialog.text(3, 2, 23), " Include :             ") << s.dump();
        EXPECT_EQ(dialog.text(1, 1, 1), "\xDA");
        EXPECT_EQ(dialog.text(5, 32, 1), "\xD9");
        const Shown& shown = s.screen.snapshots().at(1);
        // The mask is right-aligned to end in column 78, with a blank in column 79. "*.TXT" has 5
        // characters, so the text is read from column 74 for 6 characters.
        EXPECT_EQ(shown.text(0, 79 - int(c.mask.size()), int(c.mask.size()) + 1), c.mask + " ");
        EXPECT_EQ(listed(shown), c.order) << s.dump();
        // After a new mask the bar is on the first slot of the list, whatever entry is there.
        EXPECT_EQ(bar_position(shown), (Position{2, 0}));
    }
}

TEST(fresh_key, lists_everything_again_and_keeps_the_cursor_on_its_entry)
{
    Scenario s;
    make_sort_directory(s);
    // This mask matches B.TXT alone, so the cursor starts on the first slot. After F5 the same
    // file is the last of seven entries, which shows that the cursor follows the entry and not the
    // slot.
    s.args = {"C:\\SORT\\*.T*"};
    s.screen.key(key::f5);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    const Shown& shown = s.screen.snapshots().at(0);
    EXPECT_EQ(shown.text(0, 76, 3), "*.*") << s.dump();
    EXPECT_EQ(listed(shown), (Names{".", "..", "ZDIR", "D", "C.BAT", "A.EXE", "B.TXT"}));
    EXPECT_EQ(bar_text(shown), "B       .TXT");
}

TEST(drive_key, drive_list_shows_five_drives_and_a_letter_chooses_at_once)
{
    struct Case {
        const char* name;
        std::vector<uint16_t> keys;  // in the drive list
        std::string title;
    };
    // The bar starts on A:, so three steps right reach D:. Choosing A:, for which the Scenario has
    // no drive, leaves C:\SORT in place.
    const Case cases[] = {
        {"d", {key::of_char('d')}, "D:\\ "},
        {"E", {key::of_char('E')}, "E:\\ "},
        {"c keeps the directory of C", {key::of_char('c')}, "C:\\SORT "},
        {"a drive that is not ready", {key::of_char('a')}, "C:\\SORT "},
        {"arrows and Enter", {key::right, key::right, key::right, key::enter}, "D:\\ "},
        {"Esc", {key::esc}, "C:\\SORT "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s(25, 80, "CDE");
        make_sort_directory(s);
        s.drives.dir.write("D/ON_D.TXT", "d");
        s.drives.dir.write("E/ON_E.TXT", "e");
        // The starting mask differs from *.*, so the last check can see it being reset even where
        // the drive stays the same.
        s.args = {"C:\\SORT\\*.TXT"};
        s.screen.key(key::f7);
        s.screen.snapshot();
        for (uint16_t k : c.keys) s.screen.key(k);
        s.screen.snapshot();
        EXPECT_EQ(s.run(), -1);
        const Shown& list = s.screen.snapshots().at(0);
        EXPECT_EQ(list.text(1, 1, 20), "\xDA[ Select drive: ]\xC4\xBF") << s.dump();
        // Four drives fit on a row, each taking 4 columns, so E: wraps to the second row. A: and
        // B: are offered although the Scenario is given C, D and E.
        EXPECT_EQ(list.text(2, 2, 17), " A:  B:  C:  D:  ");
        EXPECT_EQ(list.text(3, 2, 17), " E:              ");
        EXPECT_EQ(list.text(4, 1, 1), "\xC0");
        EXPECT_EQ(int(list.at(2, 3).attr), 0x5F);  // the bar on A:
        EXPECT_EQ(int(list.at(2, 7).attr), 0x1F);
        const Shown& shown = s.screen.snapshots().at(1);
        EXPECT_EQ(shown.text(0, 0, int(c.title.size())), c.title) << s.dump();
        // A drive change lists everything; the mask goes back to *.* in every case.
        EXPECT_EQ(shown.text(0, 76, 3), "*.*");
    }
}

TEST(drive_key, reading_disk_box_follows_the_drive_list)
{
    Scenario s(25, 80, "CD");
    Shown box;
    // select_drive() runs from inside the script and takes its answer from the same queue, so the
    // Esc queued after this call closes the drive list. The screen is copied as soon as it
    // returns, because later drawing would replace the box.
    s.screen.call([&] {
        select_drive();
        box = s.screen.shown();
    });
    s.screen.key(key::esc);
    EXPECT_EQ(s.run(), -1);
    // Stops the test here if the callback never filled the copy, before cells are read from an
    // empty screen.
    ASSERT_EQ(box.rows, 25);
    EXPECT_EQ(box.text(12, 34, 15), "Reading Disk...") << s.dump();
    EXPECT_EQ(int(box.at(12, 34).attr), 0x1F);
    // The corners are those of a double frame: top left at row 10, column 21 and bottom right at
    // row 14, column 59. The blank boxes checked further down reach one cell beyond it.
    EXPECT_EQ(box.text(10, 21, 1), "\xC9");
    EXPECT_EQ(box.text(14, 59, 1), "\xBC");
    EXPECT_EQ(box.text(11, 22, 37), std::string(37, ' '));
    EXPECT_EQ(int(box.at(11, 22).attr), 0x1F);
    EXPECT_EQ(int(box.at(10, 21).attr), 0x1F);
    // The borderless boxes around it in the Files colour, the shadow in 7.
    EXPECT_EQ(box.text(9, 20, 41), std::string(41, ' '));
    EXPECT_EQ(int(box.at(9, 20).attr), 0x07);
    EXPECT_EQ(box.text(15, 22, 39), std::string(39, ' '));
    EXPECT_EQ(int(box.at(15, 22).attr), 0x07);
    EXPECT_EQ(int(box.at(13, 60).attr), 0x07);
}

TEST(back_key, go_back_list_offers_the_visited_directories_and_changes_there)
{
    struct Case {
        const char* name;
        std::vector<uint16_t> keys;  // in the list
        std::string title;
    };
    const Case cases[] = {
        {"the newest", {key::enter}, "C:\\A "},
        {"the second", {key::down, key::enter}, "C:\\ "},
        {"the default entry changes nothing", {key::end, key::enter}, "C:\\A\\B "},
        {"Esc", {key::esc}, "C:\\A\\B "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s;
        s.drives.dir.mkdir("C/A/B");
        s.screen.key(key::enter);  // into A (C:\ remembered)
        // The root has no "." or "..", so A was under the cursor at once. In A those two come
        // first, and two steps down are needed to reach B.
        s.screen.key(key::down);
        s.screen.key(key::down);
        s.screen.key(key::enter);  // into B (C:\A remembered)
        s.screen.key(key::f9);
        s.screen.snapshot();
        for (uint16_t k : c.keys) s.screen.key(k);
        s.screen.snapshot();
        EXPECT_EQ(s.run(), -1);
        const Shown& list = s.screen.snapshots().at(0);
        // At row 3, column 1; entry 0 highlighted; the configuration's first
        // entry "cd ." is still there at the end.
        EXPECT_EQ(list.text(3, 1, 17), "\xDA[ Go Back To: ]\xBF") << s.dump();
        EXPECT_EQ(list.text(4, 2, 15), "C:\\A           ");
        EXPECT_EQ(list.text(5, 2, 15), "C:\\            ");
        EXPECT_EQ(list.text(6, 2, 15), "cd .           ");
        EXPECT_EQ(list.text(7, 1, 1), "\xC0");
        // The bar has 0x5F and the other entries 0x1F, as in the drive list. The frame ends on row
        // 7, so the cell checked on row 8 is its shadow.
        EXPECT_EQ(int(list.at(4, 2).attr), 0x5F);
        EXPECT_EQ(int(list.at(5, 2).attr), 0x1F);
        EXPECT_EQ(int(list.at(8, 3).attr), 0x08);
        const Shown& shown = s.screen.snapshots().at(1);
        EXPECT_EQ(shown.text(0, 0, int(c.title.size())), c.title) << s.dump();
    }
}

}  // namespace
}  // namespace koz::test
