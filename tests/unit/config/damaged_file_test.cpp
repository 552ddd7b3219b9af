// Short, NUL-less and random files load without reading past any slot.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "config/config_file.h"
#include "raw_image.h"
#include "state/state.h"
#include "support/temp_drive.h"

namespace koz {
namespace {

// Checks that a slot's text lies inside the slot and returns its length.
template <size_t N>
size_t checked_length(const TextSlot<N>& slot)
{
    std::string_view text = slot.view();
    EXPECT_EQ(text.data(), slot.bytes);
    EXPECT_LE(text.size(), N);
    return text.size();
}

template <size_t N, size_t Rows>
size_t checked_length(const TextSlot<N> (&table)[Rows])
{
    size_t total = 0;
    for (const TextSlot<N>& slot : table) total += checked_length(slot);
    return total;
}

// The summed length of every text of an image, each checked against its slot.
size_t all_text_lengths(const ConfigImage& image)
{
    return checked_length(image.version_tag) + checked_length(image.editor_command) +
           checked_length(image.viewer_command) + checked_length(image.arc_tool_command) +
           checked_length(image.print_command) + checked_length(image.legacy_macros) +
           checked_length(image.ext_command_bindings) + checked_length(image.ext_viewer_bindings) +
           checked_length(image.go_back_history) + checked_length(image.reserved_text) +
           checked_length(image.user_macros) + checked_length(image.line_layout);
}

// An all-zero file as loaded: zero is in range for every number but the
// width (13, as W gives), the sort letter ('E') and the height (25).
test::RawImage zero_file_loaded()
{
    test::RawImage raw;
    raw.put16(test::at::column_width, 13);
    raw.put8(test::at::sort_key, 'E');
    raw.put16(test::at::preferred_lines, 25);
    return raw;
}

// Number of text bytes in an image: every slot counted whole.
constexpr size_t all_slot_bytes = 10 + 4 * 41 + (10 + 44 + 44 + 10 + 44) * 75 + 41 + 36;

TEST(DamagedFile, five_thousand_bytes_fill_the_start_of_the_image_and_leave_the_rest_zero)
{
    test::TempDir dir;
    ConfigImage defaults;
    set_default_config(defaults);
    std::string full = test::image_bytes(defaults);
    shell.config_path = dir.write("KOZ.CNF", full.substr(0, 5000));
    config = ConfigImage{};  // as at start-up

    load_config();

    // The rest stays zero but for the one number a zero is out of range for.
    test::RawImage expected(full.substr(0, 5000));
    expected.put16(test::at::preferred_lines, 25);
    EXPECT_EQ(test::image_bytes(config), expected.bytes);
    EXPECT_EQ(config.version_tag.view(), "weergave");
    EXPECT_EQ(config.line_layout.view(), "");
    EXPECT_EQ(layout_column_width(config.line_layout.view()), 2);
    // Loading alone does not write.
    EXPECT_EQ(dir.read("KOZ.CNF").size(), 5000u);
}

TEST(DamagedFile, short_bytes_leave_the_rest_zero_whatever_the_image_held)
{
    ConfigImage image;
    std::memset(static_cast<void*>(&image), 0x5A, sizeof image);
    std::string bytes(5000, 'b');
    load_config_from_bytes(image, bytes.data(), bytes.size());
    test::RawImage expected(bytes);
    expected.put16(test::at::column_width, 13);
    expected.put8(test::at::sort_key, 'E');
    expected.put16(test::at::preferred_lines, 25);
    EXPECT_EQ(test::image_bytes(image), expected.bytes);
    load_config_from_bytes(image, nullptr, 0);
    EXPECT_EQ(test::image_bytes(image), zero_file_loaded().bytes);
}

TEST(DamagedFile, an_empty_file_loads_as_an_all_zero_image)
{
    test::TempDir dir;
    shell.config_path = dir.write("KOZ.CNF", "");
    config = ConfigImage{};  // as at start-up
    live_sort_key = 'N';
    load_config();
    EXPECT_EQ(test::image_bytes(config), zero_file_loaded().bytes);
    EXPECT_EQ(live_sort_key, 'E');
}

TEST(DamagedFile, slots_without_any_nul_are_read_up_to_their_end_only)
{
    for (char fill : {'A', char(0xFF), char(0x80)}) {
        SCOPED_TRACE(int(uint8_t(fill)));
        std::string bytes(11774, fill);
        ConfigImage image;
        load_config_from_bytes(image, bytes.data(), bytes.size());
        EXPECT_EQ(all_text_lengths(image), all_slot_bytes);
        EXPECT_EQ(image.line_layout.view(), std::string(36, fill));
        EXPECT_EQ(image.version_tag.str(), std::string(10, fill));
    }
}

TEST(DamagedFile, a_longer_file_is_read_only_as_far_as_the_image_goes)
{
    std::string bytes(20000, 'Q');
    ConfigImage image;
    load_config_from_bytes(image, bytes.data(), bytes.size());
    test::RawImage expected(std::string(11774, 'Q'));
    expected.put16(test::at::column_width, 13);
    expected.put8(test::at::sort_key, 'E');
    expected.put16(test::at::preferred_lines, 25);
    expected.put16(test::at::pointer_type, 0);
    for (size_t slot = 15; slot < 25; ++slot) {
        expected.put16(test::at::dialog_rows + 2 * slot, 0);
        expected.put16(test::at::dialog_cols + 2 * slot, 0);
    }
    expected.put16(test::at::swap_mode, 1);
    expected.put16(test::at::lowercase_names, 1);
    EXPECT_EQ(test::image_bytes(image), expected.bytes);
}

TEST(DamagedFile, random_files_of_any_length_load_and_every_text_stays_in_its_slot)
{
    std::mt19937 random(1075);
    for (int round = 0; round < 200; ++round) {
        size_t length = random() % 12000;
        std::string bytes(length, '\0');
        for (char& c : bytes) c = char(random() % 4 == 0 ? 0 : random() % 256);
        // Some rounds carry an old tag so that the chain runs on random data.
        if (length >= 10 && round % 3 == 0) std::memcpy(bytes.data(), "hstd1075", 9);
        ConfigImage image;
        load_config_from_bytes(image, bytes.data(), bytes.size());
        all_text_lengths(image);
        int width = layout_column_width(image.line_layout.view());
        EXPECT_GE(width, 2);
        EXPECT_LE(width, 255);
        if (HasFailure()) {
            ADD_FAILURE() << "round " << round << ", length " << length;
            return;
        }
    }
}

}  // namespace
}  // namespace koz
