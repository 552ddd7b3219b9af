// The keypad's buttons: their characters, the keys a click stands for and
// where they are on the screen.
#include <gtest/gtest.h>

#include <optional>

#include "calc/keypad.h"

namespace koz {
namespace {

// Looks each button up by its character and then asks for its key. The low byte of each expected
// key is the character typed: 0x0231 ends in 0x31, '1'. C is the exception in case, its key ending
// in 0x63, the small 'c', which is why the lookup must accept both cases.
TEST(calculator, clicked_buttons_stand_for_the_keys_that_type_them)
{
    const struct {
        char ch;
        uint16_t key;
    } cases[] = {{'1', 0x0231}, {'0', 0x0B30}, {'+', 0x4E2B}, {'-', 0x4A2D}, {'*', 0x372A}, {'/', 0x352F},
                 {'%', 0x0625}, {'(', 0x0A28}, {')', 0x0B29}, {'.', 0x342E}, {'C', 0x2E63}, {'=', 0x0D3D}};
    for (const auto& c : cases) {
        const std::optional<ButtonPosition> button = button_of_char(uint8_t(c.ch));
        ASSERT_TRUE(button.has_value()) << c.ch;
        EXPECT_EQ(button_key(*button), c.key) << c.ch;
    }
    ASSERT_TRUE(button_of_char('c').has_value());
    EXPECT_EQ(button_char(*button_of_char('c')), 'C');
    EXPECT_FALSE(button_of_char('x').has_value());
    EXPECT_FALSE(button_of_char(0x0D).has_value());
}

TEST(calculator, a_click_is_on_a_button_only_on_its_cell)
{
    // Button cells move with the window's first two numbers, its top row and left column: '1' at
    // 10,43 lies 5 rows down and 3 columns right of 5,40. In the moved window the same offsets
    // from 7,20 give 12,23, and the old cell no longer hits.
    const ui::WindowPosition home{5, 40, 19, 58};
    const struct {
        int row, col;
        ui::WindowPosition window;
        std::optional<char> button;
    } cases[] = {
        {10, 43, home, '1'}, {12, 46, home, '7'}, {14, 52, home, '/'}, {16, 55, home, '='},
        {10, 44, home, std::nullopt}, {11, 43, home, std::nullopt}, {9, 43, home, std::nullopt},
        {10, 42, home, std::nullopt}, {18, 43, home, std::nullopt}, {10, 58, home, std::nullopt},
        // A window moved elsewhere (dragged, or fitted to a small screen).
        {12, 23, {7, 20, 21, 38}, '1'}, {10, 43, {7, 20, 21, 38}, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<ButtonPosition> button = button_at(c.row, c.col, c.window);
        // Stops before the characters are compared when only one side has a button; a miss
        // expected and found passes with nothing more to check.
        ASSERT_EQ(button.has_value(), c.button.has_value()) << c.row << "," << c.col;
        if (button) {
            EXPECT_EQ(button_char(*button), *c.button) << c.row << "," << c.col;
        }
    }
}

}  // namespace
}  // namespace koz
