// The information screen's lines for the facts of DOS machines and of this
// host: each line's absent form, overprinted where the fact holds.
#include <gtest/gtest.h>

#include <string>

#include "sysinfo/info_screen.h"
#include "ui/memory/memory_backend.h"
#include "ui/toolkit.h"

namespace koz {
namespace {

// Draws the information screen's lines into a screen held in memory and compares the cells read
// back with exact strings. The fixture starts the toolkit and opens the window, a test prepares a
// SystemFacts, print_info_lines draws from it, and text() reads the result through
// ui::screen_cell. One test covers both columns for a plain host; the InfoFacts table then alters
// that host entry by entry and looks at one row per entry. Memory figures are also checked
// directly, without a screen.
constexpr uint8_t attr = 0x1F;

class InfoLines : public testing::Test {
protected:
    // If an ASSERT here fails, gtest skips the test body but still calls TearDown, so ui::shutdown
    // also runs after a failed start.
    void SetUp() override
    {
        ASSERT_TRUE(ui::init(display));
        // The border starts at row 1, column 6, which puts the first inner cell at row 2, column
        // 7, where text() begins counting.
        ASSERT_NE(ui::window_open(1, 6, 16, 36, ui::border_single, attr, attr), 0);
    }
    void TearDown() override { ui::shutdown(); }

    // Inner rows and columns of the window.
    static std::string text(int row, int col, int length)
    {
        std::string out;
        // Narrowing the code to char makes codes above 127, such as 0xFB, compare equal to the
        // same byte in the expected strings.
        for (int c = col; c < col + length; ++c) out += char(ui::screen_cell(2 + row, 7 + c).ch);
        return out;
    }
    static std::string left(int row) { return text(row, 1, 12); }
    static std::string right(int row) { return text(row, 16, 12); }

    // gtest runs TearDown before it destroys the fixture, so the display still exists while the
    // toolkit shuts down.
    ui::MemoryBackend display{25, 80};
};

const std::string check = "\xFB";
const std::string separator(12, '\xC4');

SystemFacts this_host()
{
    // Fields not set here keep their defaults, and the expected lines depend on them: swap shows
    // YES and the pointer GRA.
    SystemFacts f;
    f.mouse = true;
    f.memory_kb = 8000000;
    f.free_kb = 3000000;
    return f;
}

TEST_F(InfoLines, this_host_shows_no_dos_and_its_own_memory)
{
    print_info_lines(this_host(), attr);
    // A nullptr stands for a separator row, which the loop below replaces with 12 line characters.
    const char* left_column[] = {"  KOZ v 5.42", nullptr, "  MS-DOS N/A", "  DR-DOS N/A", "  OS/2   N/A",
                                 "  PC-MOS N/A", "  MS-Windows", "  DesqV  N/A", "\xFB Mouse  GRA", nullptr};
    for (int r = 0; r < 10; ++r) EXPECT_EQ(left(r), left_column[r] ? left_column[r] : separator) << r;
    // Neither KB count fits in four digits, so both are shown in M, rounded down: 8000000 / 1024 =
    // 7812 and 3000000 / 1024 = 2929.
    const std::string right_column[] = {check + " MEM  7812M", "  free 2929M", check + " Swap   YES",
                                        check + " UMB   ???K", separator,       "  HMA     0K",
                                        separator,             "  XMS       ", "  free    0K",
                                        "  DPMI   N/A",        "  VCPI   N/A",  separator,
                                        "  EMS     0K",        "  free    0K"};
    for (int r = 0; r < 14; ++r) EXPECT_EQ(right(r), right_column[r]) << r;
    EXPECT_EQ(ui::screen_cell(2, 8).attr, attr);
}

struct Fact {
    const char* what;
    // Edits the host's facts in place before drawing. A plain function pointer is enough because
    // the table's lambdas capture nothing.
    void (*set)(SystemFacts&);
    int row;
    bool right_column;
    std::string shown;
};

class InfoFacts : public InfoLines, public testing::WithParamInterface<Fact> {};

TEST_P(InfoFacts, overprint_their_line)
{
    SystemFacts facts = this_host();
    GetParam().set(facts);
    print_info_lines(facts, attr);
    const Fact& f = GetParam();
    // The length of shown sets how many cells are read, so an entry can look past the 12 cells of
    // its column.
    EXPECT_EQ(text(f.row, f.right_column ? 16 : 1, int(f.shown.size())), f.shown) << f.what;
}

// Several entries pin which fact wins. DOS version 20.10 is read as OS/2 2.10, and then neither
// MS-DOS nor DR-DOS is shown, even with VER set. VER turns 6.0 into DR-DOS, but means nothing
// without a DOS version. Windows hides DesqV. Pointer types 0 and 2 both give BLK. The figures
// follow from the facts: 64 EMS pages of 16 KB are 1024K, and 0x0FFF = 4095 gives an HMA of 4095 /
// 16 = 255K. The long VER fills columns 10 to 15, and column 16 must still hold the UMB mark.
INSTANTIATE_TEST_SUITE_P(
    info_screen, InfoFacts,
    testing::Values(
        Fact{"MS-DOS 6.22", [](SystemFacts& f) { f.dos = {6, 22}; }, 2, false, check + " MS-DOS 6.22"},
        Fact{"MS-DOS leaves DR-DOS", [](SystemFacts& f) { f.dos = {6, 22}; }, 3, false, "  DR-DOS N/A"},
        Fact{"MS-DOS leaves OS/2", [](SystemFacts& f) { f.dos = {6, 22}; }, 4, false, "  OS/2   N/A"},
        Fact{"OS/2 2.1", [](SystemFacts& f) { f.dos = {20, 10}; }, 4, false, check + " OS/2   2.10"},
        Fact{"OS/2 is no MS-DOS", [](SystemFacts& f) { f.dos = {20, 10}; }, 2, false, "  MS-DOS N/A"},
        Fact{"OS/2 with VER", [](SystemFacts& f) { f.dos = {20, 10}; f.ver = "7.0"; }, 3, false, "  DR-DOS N/A"},
        Fact{"DR-DOS", [](SystemFacts& f) { f.dos = {6, 0}; f.ver = "7.0"; }, 3, false, check + " DR-DOS 7.0 "},
        Fact{"DR-DOS is no MS-DOS", [](SystemFacts& f) { f.dos = {6, 0}; f.ver = "7.0"; }, 2, false, "  MS-DOS N/A"},
        Fact{"no DOS, VER set", [](SystemFacts& f) { f.ver = "7.0"; }, 3, false, "  DR-DOS N/A"},
        // A long VER runs past the line up to the right column.
        Fact{"long VER", [](SystemFacts& f) { f.dos = {6, 0}; f.ver = "7.03 beta"; }, 3, false,
             check + " DR-DOS 7.03 b" + check + " UMB"},
        Fact{"windir", [](SystemFacts& f) { f.windows = true; }, 6, false, check + " MS-Windows"},
        Fact{"Windows is the multitasker", [](SystemFacts& f) { f.windows = f.multitasker = true; }, 7, false,
             "  DesqV  N/A"},
        Fact{"DesqView", [](SystemFacts& f) { f.multitasker = true; }, 7, false, check + " DesqV     "},
        Fact{"no mouse", [](SystemFacts& f) { f.mouse = false; }, 8, false, "  Mouse  N/A"},
        Fact{"block pointer", [](SystemFacts& f) { f.pointer_type = 0; }, 8, false, check + " Mouse  BLK"},
        Fact{"blinking pointer", [](SystemFacts& f) { f.pointer_type = 2; }, 8, false, check + " Mouse  BLK"},
        Fact{"conventional memory", [](SystemFacts& f) { f.memory_kb = 640; }, 0, true, check + " MEM   640K"},
        Fact{"free memory", [](SystemFacts& f) { f.free_kb = 583; }, 1, true, "  free  583K"},
        Fact{"memory not known", [](SystemFacts& f) { f.memory_kb.reset(); }, 0, true, check + " MEM   ???K"},
        Fact{"swap off", [](SystemFacts& f) { f.swap_mode = 0; }, 2, true, "  Swap    NO"},
        Fact{"HMA used by DOS", [](SystemFacts& f) { f.hma = true; }, 5, true, check + " HMA     0K"},
        Fact{"HMA free", [](SystemFacts& f) { f.hma = true; f.hma_figure = 0x0FFF; }, 5, true, check + " HMA   255K"},
        Fact{"XMS", [](SystemFacts& f) { f.xms = true; f.xms_free_kb = 3072; }, 7, true, check + " XMS       "},
        Fact{"XMS free", [](SystemFacts& f) { f.xms = true; f.xms_free_kb = 3072; }, 8, true, "  free 3072K"},
        Fact{"DPMI", [](SystemFacts& f) { f.dpmi = true; }, 9, true, check + " DPMI  Inst"},
        Fact{"VCPI", [](SystemFacts& f) { f.vcpi = true; }, 10, true, check + " VCPI  Inst"},
        Fact{"EMS", [](SystemFacts& f) { f.ems = true; f.ems_total_pages = 64; }, 12, true, check + " EMS  1024K"},
        Fact{"EMS free", [](SystemFacts& f) { f.ems = true; f.ems_free_pages = 32; }, 13, true, "  free  512K"}));

// A figure moves to the next unit once it needs five digits, and the division by 1024 drops the
// remainder. So 9999 stays in K, 10000 / 1024 gives 9M, 10239999 is still 9999M, and 10240000 is
// 10000M and therefore 9G.
TEST(info_screen, memory_figures_keep_four_places)
{
    const struct {
        std::optional<uint64_t> kb;
        const char* shown;
    } cases[] = {{640, " 640K"},       {9999, "9999K"},        {10000, "   9M"},           {10239999, "9999M"},
                 {10240000, "   9G"}, {16777216, "  16G"}, {uint64_t(12) << 30, "  12T"}, {std::nullopt, " ???K"}};
    for (const auto& c : cases) EXPECT_EQ(memory_figure(c.kb), c.shown);
}

}  // namespace
}  // namespace koz
