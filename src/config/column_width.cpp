// The column width that goes with the user's line layout.
#include "config/config_file.h"

namespace koz {
namespace {

// Far above any width; keeps the sum of a slot full of digits from overflowing.
constexpr long sum_limit = 1000000;

}  // namespace

int layout_column_width(std::string_view layout)
{
    long sum = 0;
    long number = 0;
    bool in_number = false;
    for (char c : layout) {
        if (c >= '0' && c <= '9') {
            number = number * 10 + (c - '0');
            if (number > sum_limit) number = sum_limit;
            in_number = true;
            continue;
        }
        if (in_number) sum += number;
        if (sum > sum_limit) sum = sum_limit;
        number = 0;
        in_number = false;
    }
    if (in_number) sum += number;

    long width = sum < 1 ? 1 : sum;
    width += 1;  // the column separator
    // These widths would select a built-in view instead of the layout.
    if (is_builtin_view(int(width))) width += 1;
    if (width > widest_column_width) width = widest_column_width;
    return int(width);
}

void recompute_column_width()
{
    config.column_width = int16_t(layout_column_width(config.line_layout.view()));
    save_config();
}

}  // namespace koz
