// The information screen: two columns of twelve-character lines, each first
// printed as the fact's absent form and overprinted where the fact holds.
#include "sysinfo/info_screen.h"

#include <cstdio>

#include "config/config_image.h"
#include "config/dialog_position.h"
#include "ui/keys.h"
#include "ui/toolkit.h"

namespace koz {
namespace {

constexpr const char* version_text = "5.42";
constexpr int window_rows = 16, window_cols = 31;
constexpr int default_row = 1, default_col = 6;
constexpr int left = 1, right = 16;  // the two columns
constexpr char check[] = "\xFB";     // the check mark
const std::string separator(12, '\xC4');
constexpr uint64_t four_places = 9999;

// Text past 63 characters is cut off. The values pass through C varargs, so each must match its
// conversion and strings go in as c_str().
std::string format(const char* pattern, auto... values)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

void print_left_column(const SystemFacts& f, uint8_t attr)
{
    auto at = [attr](int row, int col, const std::string& text) { ui::print_at(row, col, attr, text); };
    at(0, left, format("  KOZ v %s", version_text));
    at(1, left, separator);
    // All three systems start as N/A, and the chain below overprints at most one. A major of 20
    // with a minor of 30 gives "OS/2   2.30".
    at(2, left, "  MS-DOS N/A");
    at(3, left, "  DR-DOS N/A");
    at(4, left, "  OS/2   N/A");
    // A DOS box of OS/2 reports 10 or 20; version 0 is no DOS at all.
    if (f.dos.major >= 10) at(4, left, format("%s OS/2   %d.%d", check, f.dos.major / 10, f.dos.minor));
    else if (f.dos.major > 0 && f.ver) at(3, left, format("%s DR-DOS %s", check, f.ver->c_str()));
    else if (f.dos.major > 0) at(2, left, format("%s MS-DOS %d.%d", check, f.dos.major, f.dos.minor));
    at(5, left, "  PC-MOS N/A");
    at(6, left, "  MS-Windows");
    // Replaces just the first blank, so the name already printed stays.
    if (f.windows) at(6, left, check);
    at(7, left, "  DesqV  N/A");
    // Under MS-Windows the multitasker that answered is Windows itself.
    if (f.multitasker && !f.windows) at(7, left, format("%s DesqV     ", check));
    // Here the present form comes first; without a mouse the whole line is overprinted, otherwise
    // GRA or BLK fills its last three places. Pointer types 0 and 2 both show BLK.
    at(8, left, format("%s Mouse     ", check));
    if (!f.mouse) at(8, left, "  Mouse  N/A");
    else at(8, left + 9, f.pointer_type == 1 ? "GRA" : "BLK");
    at(9, left, separator);
}

void print_right_column(const SystemFacts& f, uint8_t attr)
{
    auto at = [attr](int row, int col, const std::string& text) { ui::print_at(row, col, attr, text); };
    at(0, right, format("%s MEM  %s", check, memory_figure(f.memory_kb).c_str()));
    at(1, right, format("  free %s", memory_figure(f.free_kb).c_str()));
    // Every swap mode other than 0 counts as YES.
    at(2, right, format("%s Swap   YES", check));
    if (f.swap_mode == 0) at(2, right, "  Swap    NO");
    at(3, right, format("%s UMB   ???K", check));  // upper memory is not measured
    at(4, right, separator);
    at(5, right, "  HMA     0K");
    if (f.hma) {
        at(5, right, check);
        // Three places that end just before the K already printed: 0x0FFF is 4095, and 4095 / 16
        // gives 255, so the line ends in "255K".
        at(5, right + 8, format("%3d", f.hma_figure / 16));
    }
    at(6, right, separator);
    at(7, right, "  XMS       ");
    at(8, right, "  free    0K");
    if (f.xms) {
        at(7, right, check);
        // Four places from offset 7 cover the 0 and leave the K at offset 11.
        at(8, right + 7, format("%4d", f.xms_free_kb));
    }
    at(9, right, "  DPMI   N/A");
    if (f.dpmi) {
        at(9, right, check);
        // Four letters from offset 8 cover the blank before N/A as well as N/A itself.
        at(9, right + 8, "Inst");
    }
    at(10, right, "  VCPI   N/A");
    if (f.vcpi) {
        at(10, right, check);
        at(10, right + 8, "Inst");
    }
    at(11, right, separator);
    at(12, right, "  EMS     0K");
    at(13, right, "  free    0K");
    if (f.ems) {
        at(12, right, check);
        // A page is 16 KB, so 512 pages show as 8192K.
        at(12, right + 7, format("%4d", f.ems_total_pages * 16));
        at(13, right + 7, format("%4d", f.ems_free_pages * 16));
    }
}

}  // namespace

std::string memory_figure(std::optional<uint64_t> kb)
{
    if (!kb) return " ???K";
    uint64_t value = *kb;
    const char* unit = "KMGT";
    // Each step divides by 1024, drops the remainder and moves to the next unit; T has none after
    // it, so the loop ends there whatever the value. 16777216 K becomes 16384 M, still above 9999,
    // then "  16G"; 10000 K becomes "   9M".
    while (value > four_places && unit[1] != '\0') {
        value /= 1024;
        ++unit;
    }
    return format("%4llu%c", static_cast<unsigned long long>(value), *unit);
}

void print_info_lines(const SystemFacts& facts, uint8_t attr)
{
    print_left_column(facts, attr);
    print_right_column(facts, attr);
}

void info_screen()
{
    const ui::WindowHandle window = open_slot_dialog(dialog_slot::info, default_row, default_col, window_rows,
                                                     window_cols, ui::border_single, config.color_input, ui::no_shadow);
    // The facts are read once, before the wait, so the figures do not change while the window is
    // open.
    print_info_lines(host_system_facts(), config.color_input);
    for (;;) {
        const uint16_t key = ui::key_wait();
        if (key == ui::key::esc || key == ui::key::mouse_right_release) break;
    }
    // Must come before window_close, as the corner is taken from the window that is still open.
    store_dialog_corner(dialog_slot::info, window);
    ui::window_close(window);
}

Redraw info_key()
{
    info_screen();
    return Redraw::none;
}

}  // namespace koz
