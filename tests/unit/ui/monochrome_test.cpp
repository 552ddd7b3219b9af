// The monochrome mapping: normal, bright or reverse, with every highlight
// (a list's bar, the highlighted button, the field being edited) set off
// against the window it stands in, as the display receives the cells.
#include "ui/monochrome.h"

#include "toolkit_fixture.h"
#include "ui/form.h"
#include "ui/lists.h"

namespace koz::ui::test {
namespace {

using MonochromeTest = ToolkitTest;

TEST(Monochrome, each_attribute_maps_to_normal_bright_or_reverse_against_its_window)
{
    struct Case {
        uint8_t attr, window, expected;
    };
    const Case cases[] = {
        {0x07, 0x07, mono_normal},   // grey on black
        {0x0E, 0x07, mono_bright},   // bright foreground, same background
        {0x08, 0x07, mono_normal},   // dark grey is no bright foreground
        {0x70, 0x70, mono_reverse},  // a light background on its own
        {0x1F, 0x1F, mono_bright},   // a dialog in white on blue
        {0x5F, 0x1F, mono_reverse},  // its bar on magenta: set off in reverse
        {0x2F, 0x1F, mono_reverse},  // its highlighted button on green
        {0x0F, 0x70, mono_bright},   // a bar on black in a reverse window: not reverse
        {0x9C, 0x1C, mono_reverse},  // a bright background is another background
    };
    for (const Case& c : cases)
        EXPECT_EQ(monochrome_attr(c.attr, c.window), c.expected)
            << std::hex << int(c.attr) << " on " << int(c.window);
}

// The highlight and a cell beside it, as the display shows them.
struct Seen {
    uint8_t highlight, beside;
};

TEST_F(MonochromeTest, a_pick_lists_bar_a_highlighted_button_and_the_edited_field_show_in_reverse)
{
    set_monochrome(true);
    window_open(0, 0, 24, 79, border_none, 0x07, 0x07);
    // Each case opens its dialog in white on blue, shows the highlight in
    // another background, and snapshots the display while it waits.
    std::vector<Seen> seen;
    auto look = [&](int row, int col, int row2, int col2) {
        display.call([&, row, col, row2, col2] {
            seen.push_back({display.shown().at(row, col).attr, display.shown().at(row2, col2).attr});
        });
    };

    PickList list;
    list.top = 3;
    list.left = 10;
    list.bottom = 7;
    list.right = 30;
    list.items = {"Alpha", "Beta", "Gamma"};
    list.text_attr = list.border_attr = 0x1F;
    list.bar_attr = 0x5F;
    look(4, 12, 5, 12);  // the bar on Alpha, Beta beside it
    display.key(key::esc);
    EXPECT_EQ(pick_list(list), -1);

    window_open(3, 10, 10, 49, border_single, 0x1F, 0x1F);
    ButtonRow row;
    row.row = 3;
    row.labels = {"Yes", "No"};
    row.initial = 1;
    row.attr = 0x1F;
    row.hot_attr = 0x2F;
    // Inner row 3 is screen row 7; "No" stands right of "Yes".
    int no_col = 0, yes_col = 0;
    display.call([&] {
        const auto& shown = display.shown();
        for (int c = 11; c < 49; ++c) {
            if (shown.text(7, c, 2) == "No" && !no_col) no_col = c;
            if (shown.text(7, c, 3) == "Yes" && !yes_col) yes_col = c;
        }
        seen.push_back({shown.at(7, no_col + 1).attr, shown.at(7, yes_col + 1).attr});
    });
    display.key(key::esc);
    EXPECT_EQ(button_row(row), -1);
    window_close();

    window_open(3, 10, 10, 49, border_single, 0x1F, 0x1F);
    std::string first = "one", second = "two";
    Form form(0x1F, 0x70);
    form.add_field(1, 1, &first, "*****");
    form.add_field(2, 1, &second, "*****");
    look(5, 12, 6, 12);  // the field being edited and the other one
    display.key(key::esc);
    EXPECT_EQ(form.run(), -1);

    ASSERT_EQ(seen.size(), 3u);
    const char* what[] = {"the pick list's bar", "the highlighted button", "the field being edited"};
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].highlight, mono_reverse) << what[i];
        EXPECT_EQ(seen[i].beside, mono_bright) << what[i];
    }
    EXPECT_TRUE(display.shown().monochrome);
}

}  // namespace
}  // namespace koz::ui::test
