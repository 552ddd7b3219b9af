// The upgrade chain and the old view codes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/config_file.h"
#include "config/defaults.h"
#include "raw_image.h"

namespace koz {
namespace {

using test::RawImage;
namespace at = test::at;

// Field names by offset, to say where two images differ.
std::string field_at(size_t offset)
{
    const std::pair<size_t, const char*> fields[] = {
        {at::version_tag, "version_tag"},         {at::column_width, "column_width"},
        {at::sort_key, "sort_key"},               {at::color_files, "colours"},
        {at::editor_command, "editor_command"},   {at::viewer_command, "viewer_command"},
        {at::arc_tool_command, "arc_tool_command"}, {at::print_command, "print_command"},
        {at::legacy_macros, "legacy_macros"},     {at::ext_command_bindings, "ext_command_bindings"},
        {at::ext_viewer_bindings, "ext_viewer_bindings"}, {at::go_back_history, "go_back_history"},
        {at::preferred_lines, "preferred_lines"}, {at::reserved_text, "reserved_text"},
        {at::pointer_type, "pointer_type"},       {at::dialog_rows, "dialog_rows"},
        {at::dialog_cols, "dialog_cols"},         {at::swap_mode, "swap_mode"},
        {at::lowercase_names, "lowercase_names"}, {at::user_macros, "user_macros"},
        {at::color_dirs, "color_dirs"},           {at::color_hidden, "color_hidden"},
        {at::line_layout, "line_layout"},
    };
    const char* name = "?";
    for (auto [start, field] : fields) {
        if (offset >= start) name = field;
    }
    return std::string(name) + " (offset " + std::to_string(offset) + ")";
}

void expect_same_image(const ConfigImage& image, const RawImage& expected)
{
    std::string actual = test::image_bytes(image);
    for (size_t i = 0; i < expected.bytes.size(); ++i) {
        if (actual[i] != expected.bytes[i]) {
            ADD_FAILURE() << "differs in " << field_at(i) << ": " << int(uint8_t(actual[i])) << " instead of "
                          << int(uint8_t(expected.bytes[i]));
            return;
        }
    }
}

// An old file in which every byte has a value of its own, so that a change to
// a field the chain must not touch shows. Legacy macro rows 0 to 8 hold
// texts; row 9 is 75 characters without a NUL.
RawImage old_file(std::string_view tag)
{
    RawImage raw;
    for (size_t i = 0; i < raw.bytes.size(); ++i) raw.bytes[i] = char('!' + (i * 7) % 90);
    raw.put_text(at::version_tag, tag);
    // Numbers in the ranges the load keeps, each unlike what a step writes.
    raw.put16(at::column_width, 66);
    raw.put8(at::sort_key, 'S');
    raw.put16(at::preferred_lines, 43);
    raw.put16(at::pointer_type, 2);
    for (size_t slot = 0; slot < 25; ++slot) {
        raw.put16(at::dialog_rows + 2 * slot, slot < 15 ? int(slot) + 1 : 0);
        raw.put16(at::dialog_cols + 2 * slot, slot < 15 ? int(slot) + 20 : 0);
    }
    raw.put16(at::swap_mode, 0);
    raw.put16(at::lowercase_names, 1);
    for (size_t row = 0; row < 9; ++row) raw.put_text(at::legacy_macros + row * at::row, "OLD" + std::to_string(row) + " dir");
    return raw;
}

const std::vector<std::string> chain_tags = {"hstd1075", "lines", "mover", "grmouse", "swapmode", "lowercase", "yyour"};

// What the steps from a tag onwards must do, applied at raw offsets.
RawImage upgraded(RawImage raw, std::string_view tag)
{
    size_t first = 0;
    while (first < chain_tags.size() && chain_tags[first] != tag) ++first;
    for (size_t step = first; step < chain_tags.size(); ++step) {
        // Each step writes its new tag over the old one; bytes behind stay.
        raw.put_text(at::version_tag, step + 1 < chain_tags.size() ? chain_tags[step + 1] : "weergave");
        switch (step) {
        case 0: raw.put16(at::preferred_lines, 25); break;
        case 1: raw.put8(at::reserved_text, 0); break;
        case 2: raw.put16(at::pointer_type, 1); break;
        case 3:
            for (size_t slot = 0; slot < 25; ++slot) {
                raw.put16(at::dialog_rows + 2 * slot, 0);
                raw.put16(at::dialog_cols + 2 * slot, 0);
            }
            raw.put16(at::swap_mode, 1);
            break;
        case 4: raw.put16(at::lowercase_names, 0); break;
        case 5:
            raw.put8(at::color_dirs, 6);
            raw.put8(at::color_hidden, 10);
            for (size_t row = 0; row < 10; ++row) {
                std::string text = raw.bytes.substr(at::legacy_macros + row * at::row, at::row);
                text = text.substr(0, std::min(text.find('\0'), at::row - 1));
                raw.put_text(at::user_macros + row * at::row, text);
            }
            for (size_t row = 10; row < 44; ++row) raw.put_text(at::user_macros + row * at::row, "? rem leeg");
            break;
        case 6: raw.put_text(at::line_layout, "NA15 SJ4 MK1 DC6 SP1 TI5"); break;
        }
    }
    return raw;
}

TEST(UpgradeChain, each_old_tag_passes_through_every_later_step_and_nothing_else_changes)
{
    for (const std::string& tag : chain_tags) {
        SCOPED_TRACE("tag " + tag);
        RawImage file = old_file(tag);
        ConfigImage image;
        load_config_from_bytes(image, file.bytes.data(), file.bytes.size());
        EXPECT_EQ(image.version_tag.view(), "weergave");
        expect_same_image(image, upgraded(file, tag));
    }
}

TEST(UpgradeChain, current_unknown_and_near_miss_tags_leave_the_image_as_read)
{
    // A slot of ten characters without a NUL, and tags that differ only in case
    // or by a trailing blank, match no step.
    for (std::string tag : {"weergave", "zzz", "", "Lines", "yyour ", "hstd107", "hstd1075xy"}) {
        SCOPED_TRACE("tag '" + tag + "'");
        RawImage file = old_file("");
        std::memcpy(&file.bytes[at::version_tag], tag.data(), tag.size());
        if (tag.size() < 10) file.bytes[at::version_tag + tag.size()] = '\0';
        ConfigImage image;
        load_config_from_bytes(image, file.bytes.data(), file.bytes.size());
        expect_same_image(image, file);
    }
}

TEST(UpgradeChain, oldest_file_gets_every_new_setting)
{
    RawImage file = old_file("hstd1075");
    ConfigImage image;
    load_config_from_bytes(image, file.bytes.data(), file.bytes.size());
    EXPECT_EQ(image.preferred_lines, 25);
    EXPECT_EQ(image.reserved_text.view(), "");
    EXPECT_EQ(image.pointer_type, 1);
    for (int slot = 0; slot < 25; ++slot) {
        EXPECT_EQ(image.dialog_rows[slot], 0);
        EXPECT_EQ(image.dialog_cols[slot], 0);
    }
    EXPECT_EQ(image.swap_mode, 1);
    EXPECT_EQ(image.lowercase_names, 0);
    EXPECT_EQ(image.color_dirs, 6);
    EXPECT_EQ(image.color_hidden, 10);
    EXPECT_EQ(image.user_macros[0].view(), "OLD0 dir");
    EXPECT_EQ(image.user_macros[8].view(), "OLD8 dir");
    // An old row without a NUL keeps the 74 characters a row can hold.
    EXPECT_EQ(image.user_macros[9].view(), file.bytes.substr(at::legacy_macros + 9 * at::row, 74));
    for (int row = 10; row < 44; ++row) EXPECT_EQ(image.user_macros[row].view(), "? rem leeg");
    EXPECT_EQ(image.line_layout.view(), "NA15 SJ4 MK1 DC6 SP1 TI5");
    EXPECT_EQ(image.version_tag.view(), "weergave");
    // The legacy rows themselves are carried along unchanged.
    EXPECT_EQ(image.legacy_macros[3].view(), "OLD3 dir");
}

TEST(ViewCodes, old_codes_are_translated_whatever_the_tag)
{
    struct Case {
        int stored;
        int loaded;
    };
    // Every tag ends with the default layout (33 columns). Widths that are
    // neither a view nor that layout's become 13, as W would make them.
    const Case cases[] = {{100, 13}, {60, 22}, {20, 66}, {13, 13},  {22, 22},     {66, 66},    {21, 13},
                          {101, 13}, {0, 13},  {-1, 13}, {33, 33},  {1, 13},      {2, 13},     {255, 13},
                          {256, 13}, {-32768, 13}, {32767, 13}};
    for (const char* tag : {"weergave", "hstd1075", "yyour", "unknown"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(tag) + " width " + std::to_string(c.stored));
            RawImage file = old_file(tag);
            file.put_text(at::line_layout, default_line_layout);
            file.put16(at::column_width, c.stored);
            ConfigImage image;
            load_config_from_bytes(image, file.bytes.data(), file.bytes.size());
            EXPECT_EQ(image.column_width, c.loaded);
        }
    }
    // A width that goes with a layout of the user's stays with it.
    RawImage file = old_file("weergave");
    file.put_text(at::line_layout, "NA100");
    file.put16(at::column_width, 101);
    ConfigImage image;
    load_config_from_bytes(image, file.bytes.data(), file.bytes.size());
    EXPECT_EQ(image.column_width, 101);
}

TEST(ViewCodes, translation_runs_on_every_upgrade_call)
{
    // A user layout whose width is exactly 60 comes back as the second view.
    ConfigImage image;
    set_default_config(image);
    image.column_width = 60;
    upgrade_config(image);
    EXPECT_EQ(image.column_width, 22);
}

}  // namespace
}  // namespace koz
