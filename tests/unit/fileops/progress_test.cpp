// What the file operations show while they work: the copy's bar as the bytes
// go, and the name of each entry a recursive deletion removes.
#include <filesystem>
#include <string>
#include <vector>

#include "fileops/commands.h"
#include "fileops/copy_move.h"
#include "fileops/progress.h"
#include "ui/keys.h"
#include "unit/fileops/fileops_fixture.h"

namespace koz::test {
namespace {

const char done = char(0xB2), todo = char(0x04);

std::string bar(int cells) { return std::string(size_t(cells), done) + std::string(size_t(64 - cells), todo); }

TEST(progress_bar_text, shades_a_cell_for_each_sixty_fourth_of_the_file)
{
    struct Case {
        int64_t size, copied;
        std::string text;
    };
    const Case cases[] = {
        {63, 63, ""},              // under 64 bytes: no bar
        {0, 0, ""},
        {64, 0, bar(0)},
        {64, 1, bar(1)},
        {6400, 3199, bar(31)},
        {6400, 6400, bar(64)},
        {6400, 99999, bar(64)},   // a file that grew: never past the end
        {int64_t(1) << 40, int64_t(1) << 39, bar(32)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " " + std::to_string(c.copied));
        EXPECT_EQ(progress_bar_text(c.size, c.copied), c.text);
    }
}

using Progress = FileOps;

// The names the "Deleting:" window showed one after the other, as drawn.
std::vector<std::string> deleted_names(const std::vector<ui::MemoryBackend::Screen>& frames)
{
    std::vector<std::string> names;
    for (const auto& frame : frames) {
        if (frame.text(3, 3, 9) != "Deleting:") continue;
        std::string name = frame.utf8(5, 3, 20);
        while (!name.empty() && name.back() == ' ') name.pop_back();
        if (names.empty() || names.back() != name) names.push_back(name);
        EXPECT_EQ(frame.at(1, 1).ch, 0xDA);  // slot 14 at its default corner
        EXPECT_EQ(frame.at(6, 71).ch, 0xD9);
        EXPECT_EQ(frame.at(3, 3).attr, 0x1F);
    }
    return names;
}

TEST_F(Progress, the_bar_grows_on_the_row_above_the_bottom_line_while_a_file_is_copied)
{
    drives.dir.write("C/BIG.DAT", std::string(16 << 20, 'x'));  // four pieces of the kernel's copy
    drives.dir.mkdir("C/DEST");
    const FileEntry& entry = read_list("BIG.DAT");
    EXPECT_EQ(copy_file(entry, "DEST"), Transfer::done);
    EXPECT_EQ(std::filesystem::file_size(drives.dir / "C/DEST/BIG.DAT"), uintmax_t(16) << 20);

    std::vector<std::string> bars;
    for (const auto& frame : display.frames) {
        const std::string row = frame.text(23, 0, 64);
        if (row.find(done) != std::string::npos && (bars.empty() || bars.back() != row)) bars.push_back(row);
    }
    EXPECT_EQ(bars, (std::vector<std::string>{bar(16), bar(32), bar(48), bar(64)}));
    ASSERT_FALSE(display.frames.empty());
    EXPECT_EQ(display.frames.back().at(23, 0).attr, 0x07);  // the Files colour
    // The window is gone afterwards: the status row is back.
    EXPECT_EQ(ui::screen_cell(23, 10).ch, uint8_t(' '));
}

TEST_F(Progress, a_recursive_deletion_shows_each_name_in_the_report_window)
{
    drives.dir.write("C/TREE/ONE.TXT", "1");
    drives.dir.write("C/TREE/SUB/TWO.TXT", "2");
    read_list("TREE");
    shell.last_key = ui::key::of_char('d');
    display.keys("rr");
    EXPECT_EQ(delete_key(), Redraw::reread);
    EXPECT_FALSE(drives.dir.exists("C/TREE"));

    EXPECT_EQ(deleted_names(display.frames),
              (std::vector<std::string>{"TREE\\SUB\\TWO.TXT", "TREE\\SUB", "TREE\\ONE.TXT", "TREE"}));
}

TEST_F(Progress, names_with_characters_cp437_lacks_show_as_themselves_while_they_are_deleted)
{
    drives.dir.write("C/Дерево/Żółw.txt", "1");
    drives.dir.write("C/Дерево/日本/x", "2");
    read_list("??????");
    shell.last_key = ui::key::of_char('d');
    display.keys("rr");
    EXPECT_EQ(delete_key(), Redraw::reread);
    EXPECT_FALSE(drives.dir.exists("C/Дерево"));

    EXPECT_EQ(deleted_names(display.frames),
              (std::vector<std::string>{"Дерево\\日本\\x", "Дерево\\日本", "Дерево\\Żółw.txt", "Дерево"}));
}

}  // namespace
}  // namespace koz::test
