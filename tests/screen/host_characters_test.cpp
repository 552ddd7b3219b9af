// Names with characters that CP437 lacks show as themselves in every view of
// the list and in the title row, in the columns their CP437 names take, while
// the cells keep the stand-ins the logic reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "config/config_file.h"
#include "screen/file_screen_fixture.h"

namespace koz::test {
namespace {

namespace key = ui::key;
using Shown = ui::MemoryBackend::Screen;

// C:\ДОКИ with Cyrillic, Polish and CJK names; Мир and Сыр were both "???"
// in CP437.
void make_names(const Scenario& s)
{
    use_utc();
    s.drives.dir.mkdir("C/ДОКИ/Дом");
    make_file(s, "C/ДОКИ/Привет.txt", 10, 1993, 12, 31, 17, 35, 18);
    make_file(s, "C/ДОКИ/Żółw_zółty.doc", 20);
    make_file(s, "C/ДОКИ/日本語.txt", 30);
    make_file(s, "C/ДОКИ/日本語ファイル.md", 40);
    make_file(s, "C/ДОКИ/notes.日本語", 50);
    make_file(s, "C/ДОКИ/Мир.txt", 60);
    make_file(s, "C/ДОКИ/Сыр.txt", 70);
}

// The list row (from column 0, as drawn) that starts with a text; empty when none does.
std::string list_row(const Shown& shown, const std::string& start)
{
    for (int r = 2; r < shown.rows - 3; ++r) {
        const std::string row = shown.utf8(r, 0, shown.cols - 15);
        if (row.compare(0, start.size(), start) == 0) return row;
    }
    return {};
}

std::string dump(const Shown& shown)
{
    std::string all;
    for (int r = 0; r < shown.rows; ++r) all += shown.row_utf8(r) + "\n";
    return all;
}

TEST(host_characters, names_show_as_themselves_in_every_view_in_their_columns)
{
    struct View {
        int width;
        std::vector<std::string> rows;  // each the start of a list row as drawn
    };
    const View views[] = {
        {22,
         {"Привет  .txt       10│", "Żółw_zó~.doc       20│", "日本語  .txt       30│", "日本語?~.md        40│",
          "notes   .日?       50│", "Мир     .txt       60│", "Сыр     .txt       70│", "Дом             <DIR>│"}},
        {66,
         {"Привет  .txt       10  31-12-1993  17:35:18  ·····A  DATA        ",
          "日本語?~.md        40  15-03-1994  10:20:30  ·····A  DATA        ", "Дом             <DIR>  "}},
        // The default layout NA15 SJ4 MK1 DC6 SP1 TI5.
        {33,
         {"Привет.txt      10b 931231 17:35│", "Żółw_zółty.doc  20b 940315 10:20│",
          "日本語ファイル. 40b 940315 10:20│", "notes.日本語    50b 940315 10:20│"}},
        {13, {"Привет  .txt│", "日本語?~.md │", "notes   .日?│", "Дом        »│"}},
    };
    Scenario s;
    make_names(s);
    s.args = {"C:\\ДОКИ"};
    s.screen.snapshot();
    for (int i = 1; i < 4; ++i) {
        s.screen.keys("w");
        s.screen.snapshot();
    }
    EXPECT_EQ(s.run(), -1);
    for (size_t i = 0; i < 4; ++i) {
        const View& view = views[i];
        SCOPED_TRACE(view.width);
        const Shown& shown = s.shot(i);
        EXPECT_EQ(shown.utf8(0, 0, 8), "C:\\ДОКИ ");
        for (const std::string& row : view.rows) EXPECT_NE(list_row(shown, row), "") << row << "\n" << dump(shown);
    }
    // The cells still hold the CP437 names, one stand-in per column taken.
    EXPECT_NE(list_row(s.shot(0), "Мир"), list_row(s.shot(0), "Сыр"));
    bool stand_ins = false;
    for (int r = 2; r < 22; ++r) stand_ins = stand_ins || s.shot(0).text(r, 0, 12) == "??????  .txt";
    EXPECT_TRUE(stand_ins);
}

TEST(host_characters, ne_and_lowercase_keep_the_host_characters_and_columns_never_move)
{
    ConfigImage image;
    set_default_config(image);
    image.line_layout.set("NE12 NA6 SI9");
    image.column_width = 28;
    image.lowercase_names = 1;
    Scenario s;
    s.write_config(image);
    use_utc();
    make_file(s, "C/ПРИВЕТ.TXT", 1);
    make_file(s, "C/日本語日本語日本語.TXT", 2);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    const Shown& shown = s.shot(0);
    // NE is the 8.3 display of the list, NA the name cut at 6 columns.
    EXPECT_NE(list_row(shown, "ПРИВЕТ  .txtПРИВЕТ        1│"), "") << dump(shown);
    EXPECT_NE(list_row(shown, "日本語?~.txt日本語        2│"), "") << dump(shown);
}

TEST(host_characters, a_deep_path_of_wide_names_shows_its_end_in_the_title_row)
{
    Scenario s;
    std::string deep = "C";
    const std::string name = "日本語日本語日本語日本語x";  // 25 columns
    for (int i = 0; i < 5; ++i) deep += "/" + name;
    s.drives.dir.mkdir(deep);
    std::filesystem::current_path(s.drives.dir / deep);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    const Shown& shown = s.shot(0);
    // 75 columns beside the mask: "..." and the last 72, which start with a
    // character cut in half.
    EXPECT_EQ(shown.utf8(0, 0, 80), "...?日本語日本語日本語x\\" + name + "\\" + name + " *.* ") << dump(shown);
    EXPECT_EQ(shown.text(0, 76, 3), "*.*");
}

}  // namespace
}  // namespace koz::test
