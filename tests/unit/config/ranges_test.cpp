// Every number of KOZ.CNF comes out of the load in the range the program
// works with, by the program's own rule for that setting.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "config/config_file.h"
#include "raw_image.h"

namespace koz {
namespace {

namespace at = test::at;

struct Case {
    const char* field;
    size_t offset;
    int width;  // bytes
    int stored;
    int loaded;
};

const Case cases[] = {
    // A built-in view or the width of the layout (33 for the default one)
    // stays; any other is 13.
    {"column_width", at::column_width, 2, 13, 13},
    {"column_width", at::column_width, 2, 66, 66},
    {"column_width", at::column_width, 2, 33, 33},
    {"column_width", at::column_width, 2, 34, 13},
    {"column_width", at::column_width, 2, 2, 13},
    {"column_width", at::column_width, 2, 255, 13},
    {"column_width", at::column_width, 2, 1, 13},
    {"column_width", at::column_width, 2, 0, 13},
    {"column_width", at::column_width, 2, -5, 13},
    {"column_width", at::column_width, 2, 256, 13},
    {"column_width", at::column_width, 2, 32767, 13},
    {"column_width", at::column_width, 2, -32768, 13},
    // One of N E S D A; else Extension, where the sort dialog starts.
    {"sort_key", at::sort_key, 1, 'N', 'N'},
    {"sort_key", at::sort_key, 1, 'A', 'A'},
    {"sort_key", at::sort_key, 1, 'D', 'D'},
    {"sort_key", at::sort_key, 1, 'n', 'E'},
    {"sort_key", at::sort_key, 1, 0, 'E'},
    {"sort_key", at::sort_key, 1, 0xFF, 'E'},
    {"sort_key", at::sort_key, 1, 'X', 'E'},
    // 25, 43 or 50 lines; else 25.
    {"preferred_lines", at::preferred_lines, 2, 43, 43},
    {"preferred_lines", at::preferred_lines, 2, 50, 50},
    {"preferred_lines", at::preferred_lines, 2, 0, 25},
    {"preferred_lines", at::preferred_lines, 2, 24, 25},
    {"preferred_lines", at::preferred_lines, 2, 32767, 25},
    {"preferred_lines", at::preferred_lines, 2, -1, 25},
    // 1 graphic, 2 blinking; everything else is the block pointer.
    {"pointer_type", at::pointer_type, 2, 1, 1},
    {"pointer_type", at::pointer_type, 2, 2, 2},
    {"pointer_type", at::pointer_type, 2, 0, 0},
    {"pointer_type", at::pointer_type, 2, 3, 0},
    {"pointer_type", at::pointer_type, 2, -1, 0},
    {"pointer_type", at::pointer_type, 2, 32767, 0},
    // Corners: a negative one is the screen's first row or column; the
    // toolkit moves a window that does not fit.
    {"dialog_rows[0]", at::dialog_rows, 2, 7, 7},
    {"dialog_rows[0]", at::dialog_rows, 2, 32767, 32767},
    {"dialog_rows[0]", at::dialog_rows, 2, -1, 0},
    {"dialog_rows[14]", at::dialog_rows + 28, 2, -32768, 0},
    {"dialog_cols[3]", at::dialog_cols + 6, 2, -200, 0},
    {"dialog_cols[14]", at::dialog_cols + 28, 2, 9999, 9999},
    {"dialog_rows[15], reserved", at::dialog_rows + 30, 2, 5, 0},
    {"dialog_cols[24], reserved", at::dialog_cols + 48, 2, -5, 0},
    // Switches read as "not 0".
    {"swap_mode", at::swap_mode, 2, 0, 0},
    {"swap_mode", at::swap_mode, 2, 7, 1},
    {"swap_mode", at::swap_mode, 2, -32768, 1},
    {"lowercase_names", at::lowercase_names, 2, 1, 1},
    {"lowercase_names", at::lowercase_names, 2, -1, 1},
    // Every byte is a colour.
    {"color_files", at::color_files, 1, 0xFF, 0xFF},
    {"color_hidden", at::color_hidden, 1, 0, 0},
};

int read_back(const test::RawImage& raw, const Case& c)
{
    return c.width == 1 ? int(uint8_t(raw.bytes.at(c.offset))) : raw.get16(c.offset);
}

TEST(Ranges, every_number_is_brought_into_its_range_at_load_and_the_rest_stays)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " stored " + std::to_string(c.stored));
        ConfigImage defaults;
        set_default_config(defaults);
        test::RawImage file(test::image_bytes(defaults));
        if (c.width == 1) file.put8(c.offset, uint8_t(c.stored));
        else file.put16(c.offset, c.stored);
        ConfigImage image;
        load_config_from_bytes(image, file.bytes.data(), file.bytes.size());
        const test::RawImage loaded(test::image_bytes(image));
        EXPECT_EQ(read_back(loaded, c), c.loaded);
        // Nothing else moved.
        test::RawImage expected = file;
        if (c.width == 1) expected.put8(c.offset, uint8_t(c.loaded));
        else expected.put16(c.offset, c.loaded);
        EXPECT_EQ(loaded.bytes, expected.bytes);
    }
}

}  // namespace
}  // namespace koz
