// The file selection screen as it is drawn: title row, list, frame, status
// row, status panel, the two key legends and the clock, at 80 x 25, on 50
// rows, narrower than 80 columns and after the screen changed size.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "screen/file_screen_fixture.h"
#include "selection/screen.h"

namespace koz::test {
namespace {

namespace key = ui::key;
using Shown = ui::MemoryBackend::Screen;

// The attributes the default settings are expected to give. Disk and keys share 0x2A, and info and
// hotkeys share 0x2F, so an attribute check alone cannot tell the status panel from a legend; the
// texts have to do that.
constexpr uint8_t lines = 2, attrln = 6, attrib = 0x0E, files = 7, dirs = 3, hidden = 4, pointer = 0x5F,
                  disk = 0x2A, info = 0x2F, keys = 0x2A, hotkeys = 0x2F;

// C:\WORK: a subdirectory, a hidden dot-file and three files of fixed sizes and times.
void make_work_directory(const Scenario& s)
{
    // The file times are set in UTC, so the program must also show them in UTC. In another zone
    // the hours, and near midnight the dates, would differ from the expected texts.
    use_utc();
    s.drives.dir.mkdir("C/WORK/SUB");
    make_file(s, "C/WORK/ALPHA.TXT", 1234, 1993, 12, 31, 17, 35, 18);
    // The size is too long for the column as plain digits and is shown in units of 1024: 2000000 /
    // 1024 is 1953.1, hence "1.953K". The single-digit day, month and time parts show up a missing
    // leading zero or a swapped day and month.
    make_file(s, "C/WORK/BETA.EXE", 2000000, 2000, 1, 2, 3, 4, 6);
    // 999999 still fits the size column unshortened, as "999.999". No time is given, so
    // make_file's default of 15-03-1994 10:20:30 applies.
    make_file(s, "C/WORK/CONFIG.SYS", 999999);
    make_file(s, "C/WORK/.hidden", 5);
}

struct Text {
    int row, col;
    std::string text;
};

void expect_texts(const Shown& shown, const std::vector<Text>& texts)
{
    // Reads as many cells as the expected text has, so blanks at its end are part of the check.
    // EXPECT rather than ASSERT lets one run report each text that differs.
    for (const Text& t : texts)
        EXPECT_EQ(shown.text(t.row, t.col, int(t.text.size())), t.text) << "row " << t.row << " col " << t.col;
}

// Every cell of row, columns from..to (inclusive), has the attribute.
void expect_attr(const Shown& shown, int row, int from, int to, uint8_t attr)
{
    // The casts make a failure print numbers; an 8-bit value would be printed as a character.
    for (int c = from; c <= to; ++c)
        EXPECT_EQ(int(shown.at(row, c).attr), int(attr)) << "row " << row << " col " << c;
}

TEST(file_screen, first_screen_shows_title_entries_frame_and_status_panel)
{
    Scenario s;
    make_work_directory(s);
    s.args = {"C:\\WORK"};
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    const Shown& shown = s.screen.snapshots().at(0);
    // Disk capacity depends on the machine, so it is asked from the host instead of being written
    // into the test.
    const uint64_t total = std::filesystem::space(s.on('C', "")).capacity;

    // Sorted by extension with the directories first; width 22 shows name,
    // extension and size column; a line closes every list column.
    expect_texts(shown, {
        {0, 0, "C:\\WORK "},
        {0, 76, "*.* "},
        {2, 0, ".               <DIR>\xB3"},
        {3, 0, "..              <DIR>\xB3"},
        {4, 0, "SUB             <DIR>\xB3"},
        {5, 0, ".hidden             5\xB3"},
        {6, 0, "BETA    .EXE   1.953K\xB3"},
        {7, 0, "CONFIG  .SYS  999.999\xB3"},
        {8, 0, "ALPHA   .TXT    1.234\xB3"},
        {9, 0, std::string(21, ' ') + "\xB3"},
        {2, 43, "\xB3"},
        {2, 65, "\xB3"},
        {23, 65, "\xB3"},
        {1, 0, std::string(21, '\xC4')},
        {22, 0, std::string(21, '\xC4')},
        {24, 66, std::string(14, '\xC4')},
        {2, 66, "Files/Bytes   "},
        {3, 66, format_number(7)},
        {4, 66, format_number(1234 + 2000000 + 999999 + 5)},
        {6, 66, "Disk/Free     "},
        {7, 66, format_number(int64_t(total))},
        {10, 66, "Marked/Bytes "},
        {11, 66, format_number(0)},
        {12, 66, format_number(0)},
        {14, 66, "Mode/Keys    "},
        {15, 66, "    SingleFile"},
        {16, 66, "     Press 'K'"},
        {19, 66, "Date/Time    "},
        {23, 0, "Date "},
        {23, 18, "Time "},
        {23, 33, "Attr  "},
        {23, 49, "Type "},
        {23, 54, "SUBDIR "},
    });
    // The panel texts above are built with format_number itself, so a mistake in it would appear
    // on both sides and cancel out. This literal pins the format: 14 characters, right-aligned,
    // with dots between groups of three.
    EXPECT_EQ(format_number(3001238), "     3.001.238");
    // The free space is the host's, which other programs change meanwhile:
    // a grouped number in the Info colour.
    const std::string free = shown.text(8, 66, 14);
    EXPECT_NE(free.find_first_of("0123456789"), std::string::npos) << free;
    // Together with the check before it this demands at least one digit and nothing but digits,
    // blanks, dots and the unit letters K and M.
    EXPECT_EQ(free.find_first_not_of(" 0123456789.KM"), std::string::npos) << free;

    // Colours: title texts Attrib., lines Lines, the bar in Pointer over the
    // 21 characters only, directories Dirs, the dot-file Hidden, files Files.
    expect_attr(shown, 0, 0, 6, attrib);
    expect_attr(shown, 0, 7, 75, files);
    expect_attr(shown, 0, 76, 78, attrib);
    expect_attr(shown, 1, 0, 79, lines);
    // The bar hides the directory colour of the "." entry, so that colour is checked on the two
    // rows below it. Column 21, the line that closes the list column, must keep its own colour
    // beside the bar.
    expect_attr(shown, 2, 0, 20, pointer);
    expect_attr(shown, 2, 21, 21, lines);
    expect_attr(shown, 3, 0, 20, dirs);
    expect_attr(shown, 4, 0, 20, dirs);
    expect_attr(shown, 5, 0, 20, hidden);
    for (int r = 6; r <= 8; ++r) expect_attr(shown, r, 0, 20, files);
    expect_attr(shown, 22, 0, 64, lines);
    expect_attr(shown, 2, 66, 79, disk);
    expect_attr(shown, 3, 66, 79, info);
    expect_attr(shown, 15, 66, 79, info);
    expect_attr(shown, 16, 66, 79, info);
    expect_attr(shown, 23, 0, 3, attrln);
    expect_attr(shown, 23, 18, 21, attrln);
    expect_attr(shown, 23, 54, 60, attrib);
    EXPECT_FALSE(shown.monochrome);
}

// The entries are in extension order, so 3 presses reach .hidden, 4 BETA.EXE, 5 CONFIG.SYS and 6
// ALPHA.TXT.
TEST(file_screen, status_row_shows_the_details_of_the_current_entry)
{
    struct Case {
        int downs;        // Down presses from the first entry
        std::string row;  // status row, columns 0..64
    };
    // Kept apart from the letters because a hex escape takes in the hex digits that follow it:
    // "\xFA" written directly before an A or a D would be read as one longer number.
    const std::string dot = "\xFA";
    const Case cases[] = {
        {0, ""},  // the directory's own date: only its attributes are fixed
        {3, "Date 15-03-1994   Time 10:20:30  Attr  " + dot + dot + dot + "H" + dot + "A    Type DATA   "},
        {4, "Date 02-01-2000   Time 03:04:06  Attr  " + dot + dot + dot + dot + dot + "A    Type PROGRAM"},
        {5, "Date 15-03-1994   Time 10:20:30  Attr  " + dot + dot + dot + dot + dot + "A    Type SYSTEM "},
        {6, "Date 31-12-1993   Time 17:35:18  Attr  " + dot + dot + dot + dot + dot + "A    Type DATA   "},
    };
    for (const Case& c : cases) {
        Scenario s;
        make_work_directory(s);
        s.args = {"C:\\WORK"};
        SCOPED_TRACE(c.downs);
        for (int i = 0; i < c.downs; ++i) s.screen.key(key::down);
        s.screen.snapshot();
        EXPECT_EQ(s.run(), -1);
        const Shown& shown = s.screen.snapshots().at(0);
        if (c.row.empty()) {
            // The six attribute places start at column 39. D takes the second; in the file rows of
            // the table H takes the fourth and A the sixth.
            EXPECT_EQ(shown.text(23, 39, 6), dot + "D" + dot + dot + dot + dot);
            EXPECT_EQ(shown.text(23, 54, 7), "SUBDIR ");
            continue;
        }
        // The expected text is padded to 65 characters, up to the panel's border, so anything left
        // over from an earlier, longer row would fail.
        EXPECT_EQ(shown.text(23, 0, 65), c.row + std::string(65 - c.row.size(), ' ')) << dump_of(shown);
        expect_attr(shown, 23, 5, 14, attrib);
        expect_attr(shown, 23, 15, 17, attrln);
        expect_attr(shown, 23, 23, 30, attrib);
        expect_attr(shown, 23, 33, 36, attrln);
        expect_attr(shown, 23, 39, 44, attrib);
        expect_attr(shown, 23, 49, 52, attrln);
        expect_attr(shown, 23, 54, 60, attrib);
        // The list begins on row 2, so 6 presses put the bar on row 8.
        EXPECT_EQ(bar_position(shown), (Position{2 + c.downs, 0}));
    }
}

TEST(file_screen, clock_shows_the_date_and_time_on_the_status_panel)
{
    Scenario s;
    make_work_directory(s);
    s.args = {"C:\\WORK"};
    s.screen.wait_ms(1500);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    const Shown& shown = s.screen.snapshots().at(0);
    // The memory display's clock starts at 14-11-2023 22:13:20.
    EXPECT_EQ(shown.text(20, 70, 10), "14-11-2023") << dump_of(shown);
    // 1.5 seconds after 22:13:20 the clock shows the last full second, 21. Date and time are both
    // right-aligned and end in column 79.
    EXPECT_EQ(shown.text(21, 72, 8), "22:13:21");
    expect_attr(shown, 20, 70, 79, info);
    expect_attr(shown, 21, 72, 79, info);
}

TEST(file_screen, the_first_frame_has_the_clock_and_idle_waits_wake_once_a_second)
{
    Scenario s;
    make_work_directory(s);
    s.args = {"C:\\WORK"};
    s.screen.alt_reported = false;  // a terminal: nothing to poll for the Alt key
    int first_presents = 0, waits_before = 0;
    std::string first_clock;
    // The function runs inside run(), when the script reaches this point, and stores its readings
    // in the locals above through references. They must therefore outlive the call to run().
    s.screen.call([&] {
        first_presents = s.screen.presents();
        first_clock = s.screen.shown().text(21, 72, 8);
        waits_before = s.screen.waits();
    });
    s.screen.wait_ms(10000);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    // A count of one together with the time read at that moment shows that the clock was part of
    // the first frame and not added by a second one.
    EXPECT_EQ(first_presents, 1) << "one frame, complete";
    EXPECT_EQ(first_clock, "22:13:20");
    const Shown& shown = s.screen.snapshots().at(0);
    EXPECT_EQ(shown.text(21, 72, 8), "22:13:30") << dump_of(shown);
    // Waits made before the ten seconds began are taken off. Ten clock changes need ten wake-ups
    // and the limit leaves room for one more; polling at a shorter interval would go past it.
    const int waits = s.screen.waits() - waits_before;
    EXPECT_GE(waits, 10);
    EXPECT_LE(waits, 11) << "one wake-up a second, for the clock";
}

// Each row is two fields of 7 characters, the full 14 columns of the panel. The blank rows 15 and
// 23 are expected as well, so status panel text left there would fail.
const Text letter_legend[] = {
    {2, 66, "Attr   B/W    "},      {3, 66, "Copy   Delete "},      {4, 66, "Edit   FMask  "},
    {5, 66, "GrMou  Height "},      {6, 66, "Info   J calc "},      {7, 66, "Keys   tgLcase"},
    {8, 66, "Mkdir  NewFile"},      {9, 66, "cOmmd  Print  "},      {10, 66, "Quit   Rename "},
    {11, 66, "Show   Touch  "},     {12, 66, "UsrCfg moVe   "},     {13, 66, "Width  eXecute"},
    {14, 66, "Your   ZipView"},     {15, 66, "              "},     {16, 66, "1Name  2Nm.Ext"},
    {17, 66, "3Help! 4ReMark"},     {18, 66, "5Fresh 6Sort  "},     {19, 66, "7Drive 8Mark  "},
    {20, 66, "9Back  0MrkAll"},     {21, 66, "11Swap 12     "},     {22, 66, "<Ins> View    "},
    {23, 66, "              "},
};

TEST(file_screen, letter_key_legend_shows_every_command_with_its_hot_key)
{
    Scenario s;
    make_work_directory(s);
    s.args = {"C:\\WORK"};
    s.screen.keys("k");
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    const Shown& shown = s.screen.snapshots().at(0);
    expect_texts(shown, std::vector<Text>(std::begin(letter_legend), std::end(letter_legend)));
    // The hot keys in the Hotkeys colour, the rest in the Keys colour.
    struct Hot {
        // The offset counts from column 66, the panel's first. In "Keys   tgLcase" the L is at
        // offset 9, which is column 75.
        int row, offset, length;
    };
    const Hot hot[] = {{2, 0, 1},  {2, 7, 1},  {7, 9, 1},  {9, 1, 1},  {12, 9, 1}, {13, 8, 1},
                       {21, 0, 2}, {21, 7, 2}, {22, 0, 5}, {20, 7, 1}, {14, 7, 1}};
    for (const Hot& h : hot) {
        for (int i = 0; i < h.length; ++i)
            EXPECT_EQ(int(shown.at(h.row, 66 + h.offset + i).attr), int(hotkeys)) << h.row << " " << h.offset;
    }
    expect_attr(shown, 2, 67, 72, keys);
    // The hot key need not be the first letter: in "cOmmd" the c keeps the Keys colour and only
    // the O after it is highlighted.
    expect_attr(shown, 9, 66, 66, keys);
    expect_attr(shown, 9, 68, 72, keys);
    expect_attr(shown, 22, 71, 79, keys);
    expect_attr(shown, 23, 66, 79, keys);
    // The file list is untouched.
    EXPECT_EQ(shown.text(8, 0, 21), "ALPHA   .TXT    1.234");
}

TEST(file_screen, alt_key_legend_shows_the_alt_commands)
{
    Scenario s;
    s.screen.alt_reported = false;  // as in a terminal: only Alt-K shows the legend
    make_work_directory(s);
    s.args = {"C:\\WORK"};
    s.screen.key(key::alt_k);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    const Shown& shown = s.screen.snapshots().at(0);
    expect_texts(shown, {
        {2, 66, "Asciify Binify"},
        {3, 66, "C       D     "},
        {6, 66, "I       Join  "},
        {7, 66, "Keys    L     "},
        {11, 66, "Split   T     "},
        {14, 66, "Y       Z     "},
        {15, 66, "              "},
        {16, 66, "1Swap   2     "},
        {20, 66, "9       0     "},
        {21, 66, "11      12    "},
        {22, 66, "              "},
    });
    for (int r = 2; r <= 14; ++r) {
        EXPECT_EQ(int(shown.at(r, 66).attr), int(hotkeys)) << r;
        // The second field starts at offset 8 here, one column further right than in the letter
        // legend, because "Asciify" needs 7 characters and a blank.
        EXPECT_EQ(int(shown.at(r, 74).attr), int(hotkeys)) << r;
    }
    expect_attr(shown, 2, 67, 73, keys);
    expect_attr(shown, 16, 67, 70, keys);
    expect_attr(shown, 21, 66, 67, hotkeys);
}

TEST(file_screen, fifty_rows_give_a_list_of_45_rows_and_legends_on_rows_2_to_22)
{
    Scenario s(50, 80);
    use_utc();
    s.drives.dir.mkdir("C/MANY");
    // Starting at 100 gives each name three digits, so name order is also number order. The 50
    // files with "." and ".." make the 52 entries checked below.
    for (int i = 0; i < 50; ++i) make_file(s, "C/MANY/F" + std::to_string(100 + i) + ".DAT", size_t(i));
    s.args = {"C:\\MANY"};
    s.screen.snapshot();
    s.screen.keys("k");
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    const Shown& status = s.screen.snapshots().at(0);
    // ".", ".." and F100..F142 fill the 45 rows of the first column.
    EXPECT_EQ(status.text(2, 0, 4), ".   ") << dump_of(status);
    EXPECT_EQ(status.text(46, 0, 4), "F142");
    // A list column is 22 wide with its closing line, so the second one starts at column 22. Rows
    // 2 to 46 hold 45 entries, and the 46th, F143, goes to its top.
    EXPECT_EQ(status.text(2, 22, 4), "F143");
    EXPECT_EQ(status.text(47, 0, 21), std::string(21, '\xC4'));
    EXPECT_EQ(status.text(48, 0, 5), "Date ");
    EXPECT_EQ(status.text(49, 0, 80), std::string(65, '\xC4') + "\xC1" + std::string(14, '\xC4'));
    EXPECT_EQ(status.text(3, 66, 14), format_number(52));
    // The panel keeps the rows it has on a 25-row screen; the extra height is left empty below it
    // instead of moving the clock down.
    EXPECT_EQ(status.text(19, 66, 13), "Date/Time    ");
    expect_attr(status, 48, 66, 79, disk);  // the panel is cleared down to row rows - 2
    const Shown& legend = s.screen.snapshots().at(1);
    EXPECT_EQ(legend.text(2, 66, 10), "Attr   B/W");
    EXPECT_EQ(legend.text(22, 66, 10), "<Ins> View");
    // The rows below the legend must be blanked down to the status row, not just those that the
    // legend writes.
    for (int r = 23; r <= 48; ++r) EXPECT_EQ(legend.text(r, 66, 14), std::string(14, ' ')) << r;
}

TEST(file_screen, screen_narrower_than_80_columns_shows_only_date_and_time)
{
    Scenario s(25, 60);
    make_work_directory(s);
    s.args = {"C:\\WORK"};
    // Moves to ALPHA.TXT, which has a fixed time. The date of the first entry, ".", is whatever
    // the host gave the directory.
    s.screen.key(key::end);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    const Shown& shown = s.screen.snapshots().at(0);
    // With 60 columns the panel starts at 46 and its border is column 45, which leaves 45 cells:
    // 31 for date and time and 14 that must be blank, with no trace of the Attr and Type fields.
    EXPECT_EQ(shown.text(23, 0, 45), "Date 31-12-1993   Time 17:35:18" + std::string(14, ' ')) << dump_of(shown);
    EXPECT_EQ(shown.text(0, 56, 3), "*.*");
    EXPECT_EQ(shown.text(2, 46, 14), "Files/Bytes   ");
}

TEST(file_screen, resize_redraws_the_whole_screen_at_the_new_size)
{
    Scenario s;
    make_work_directory(s);
    s.args = {"C:\\WORK"};
    // Leaves the first entry, so that a resize which put the cursor back to the start of the list
    // would be noticed.
    s.screen.key(key::end);
    s.screen.resize(30, 100);
    s.screen.snapshot();
    s.screen.resize(24, 80);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    const Shown& big = s.screen.snapshots().at(0);
    // A smaller screen would make the reads below meaningless, so a wrong size ends the test here.
    ASSERT_EQ(big.rows, 30);
    ASSERT_EQ(big.cols, 100);
    EXPECT_EQ(big.text(0, 96, 3), "*.*") << dump_of(big);
    EXPECT_EQ(big.text(2, 86, 14), "Files/Bytes   ");
    EXPECT_EQ(big.text(3, 86, 14), format_number(7));
    EXPECT_EQ(big.text(8, 0, 21), "ALPHA   .TXT    1.234");
    // The lower frame line is the third row from the bottom: 27 of 30 rows here, 21 of 24 after
    // the second resize. The junction in column 21 meets the line of the first list column.
    EXPECT_EQ(big.text(27, 0, 22), std::string(21, '\xC4') + "\xC1");
    EXPECT_EQ(big.text(28, 0, 5), "Date ");
    EXPECT_EQ(big.text(29, 85, 1), "\xC1");
    // A resize keeps the cursor where End put it.
    EXPECT_EQ(bar_position(big), (Position{8, 0}));
    expect_attr(big, 28, 5, 14, attrib);
    // Shrinking is checked after growing, so the panel has to come back from column 86 to 66 and
    // the frame has to move up.
    const Shown& small = s.screen.snapshots().at(1);
    ASSERT_EQ(small.rows, 24);
    EXPECT_EQ(small.text(21, 0, 21), std::string(21, '\xC4')) << dump_of(small);
    EXPECT_EQ(small.text(22, 0, 5), "Date ");
    EXPECT_EQ(small.text(23, 65, 1), "\xC1");
    EXPECT_EQ(small.text(2, 66, 14), "Files/Bytes   ");
}

}  // namespace
}  // namespace koz::test
