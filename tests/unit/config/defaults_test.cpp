// The settings of a new KOZ.CNF, byte for byte.
#include <gtest/gtest.h>

#include <vector>

#include "config/config_file.h"
#include "raw_image.h"

namespace koz {
namespace {

using test::RawImage;
namespace at = test::at;

// The new-file defaults, written at their file offsets.
RawImage expected_defaults()
{
    // The image starts as 11774 zero bytes, so an offset not written below, such as legacy_macros,
    // reserved_text or the dialog corners, is expected to be zero. Because the values go in at raw
    // offsets, a field that moves in the struct shows up as a difference.
    RawImage raw;
    raw.put_text(at::version_tag, "weergave");
    // Numbers are stored low byte first: 22 becomes 0x16 at offset 10 and 0 at offset 11.
    raw.put16(at::column_width, 22);
    raw.put8(at::sort_key, 'E');
    // Ten of the colours lie side by side at offsets 13 to 22, but color_dirs and color_hidden sit
    // behind the macro table at 11736 and 11737, so each value is paired with its own offset.
    const std::pair<size_t, uint8_t> colours[] = {
        {at::color_files, 7},     {at::color_lines, 2},    {at::color_pointer, 0x5F}, {at::color_input, 0x1F},
        {at::color_attrln, 6},    {at::color_attrib, 0x0E}, {at::color_disk, 0x2A},    {at::color_info, 0x2F},
        {at::color_keys, 0x2A},   {at::color_hotkeys, 0x2F}, {at::color_dirs, 3},      {at::color_hidden, 4},
    };
    for (auto [offset, value] : colours) raw.put8(offset, value);
    raw.put_text(at::editor_command, "${VISUAL:-${EDITOR:-vi}}");
    raw.put_text(at::viewer_command, "${PAGER:-less}");
    raw.put_text(at::arc_tool_command, "${PAGER:-less}");
    raw.put_text(at::print_command, "lpr");

    const std::vector<std::string> commands = {
        "BAT <F1>", "COM <F1>", "EXE <F1>", "ZIP autokey @13^shez <F2>", "ARJ autokey @13^shez <F2>",
        "ZOO autokey @13^shez <F2>", "LZH autokey @13^shez <F2>", "PNL ppe <F2>", "MAK make -f<F2>",
    };
    const std::vector<std::string> viewers = {
        "PCX vpic <F2>", "TIF vpic <F2>", "GIF vpic <F2>", "PIC vpic <F2>", "ANS atype <F2>", "AVT atype <F2>",
    };
    const std::vector<std::string> macros = {
        "UNZ pkunzip <F2>",        "E arj e <F2>",    "CLEAR del *.sym^del *.map^del *.obj^del *.lst",
        "M mem /program>_^! _^del _", "FA360 format a:/u /q /4", "D diskcopy a: a:",
    };
    // The three tables have 44 rows of 75 bytes, 3300 bytes each. The commands therefore run from
    // 937 up to 4237, where the viewers begin, and the macros from 8436 up to 11736, where
    // color_dirs begins. Rows past the end of a list hold the filler text: rows 9 to 43 for
    // commands, 6 to 43 for viewers and macros.
    for (size_t row = 0; row < 44; ++row) {
        raw.put_text(at::ext_command_bindings + row * at::row,
                     row < commands.size() ? commands[row]
                                           : "XXX rem voor deze extensie is nog geen kommando vastgesteld");
        raw.put_text(at::ext_viewer_bindings + row * at::row,
                     row < viewers.size() ? viewers[row]
                                          : "XXX rem voor deze extensie is nog geen viewer vastgesteld");
        raw.put_text(at::user_macros + row * at::row, row < macros.size() ? macros[row] : "? rem leeg");
    }
    raw.put_text(at::go_back_history, "cd .");
    raw.put16(at::preferred_lines, 25);
    raw.put16(at::pointer_type, 1);
    raw.put16(at::swap_mode, 1);
    raw.put16(at::lowercase_names, 0);
    raw.put_text(at::line_layout, "NA15 SJ4 MK1 DC6 SP1 TI5");
    return raw;
}

TEST(Defaults, new_image_matches_the_default_table_byte_for_byte)
{
    ConfigImage image;
    set_default_config(image);
    std::string actual = test::image_bytes(image);
    std::string expected = expected_defaults().bytes;
    ASSERT_EQ(actual.size(), 11774u);
    // The size check above must come first, because the loop indexes both strings by the expected
    // length. ASSERT ends the test at the first wrong byte, so the message names one offset
    // instead of thousands.
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(uint8_t(actual[i]), uint8_t(expected[i])) << "first difference at offset " << i;
    }
}

TEST(Defaults, every_byte_not_named_by_a_default_is_zero_even_over_an_old_image)
{
    ConfigImage image;
    // The fill byte is not zero, so a byte that set_default_config leaves untouched would stay
    // 0xA5 and break the comparison.
    std::memset(static_cast<void*>(&image), 0xA5, sizeof image);
    set_default_config(image);
    EXPECT_EQ(test::image_bytes(image), expected_defaults().bytes);
}

// The width worked out from the default layout is 33, while the stored column_width default is 22;
// the two are separate values. A fresh image must also be a fixed point of upgrade_config, or new
// files would change at their first load.
TEST(Defaults, default_layout_gives_width_33_and_tables_pass_the_upgrade_chain_unchanged)
{
    ConfigImage image;
    set_default_config(image);
    EXPECT_EQ(layout_column_width(image.line_layout.view()), 33);
    std::string before = test::image_bytes(image);
    upgrade_config(image);
    EXPECT_EQ(test::image_bytes(image), before);
}

}  // namespace
}  // namespace koz
