// The macro prompt: names matched as typed, and the keys that type them.
#include <gtest/gtest.h>

#include <string>

#include "exec/user_macros.h"
#include "exec_fixture.h"
#include "ui/keys.h"

namespace koz::test {
namespace {

class UserMacros : public ExecTest {
protected:
    // Types keys into a name as the dialog does and returns the matching row.
    int type(std::string& typed, std::initializer_list<uint16_t> keys)
    {
        int row = -1;
        for (uint16_t key : keys) {
            macro_name_key(typed, key);
            row = match_user_macro(typed);
            if (row >= 0) break;
        }
        return row;
    }
};

TEST_F(UserMacros, a_name_is_the_first_eight_characters_up_to_a_blank)
{
    EXPECT_EQ(macro_name("UNZ pkunzip <F2>"), "UNZ");
    EXPECT_EQ(macro_name("FORMATA360 x"), "FORMATA3");
    EXPECT_EQ(macro_name(" blank first"), "");
    EXPECT_EQ(macro_name("M"), "M");
    EXPECT_EQ(macro_name(""), "");
}

TEST_F(UserMacros, the_default_macros_run_as_soon_as_their_name_is_typed)
{
    namespace k = ui::key;
    std::string typed;
    EXPECT_EQ(type(typed, {k::of_char('u'), k::of_char('n'), k::of_char('z')}), 0);
    EXPECT_EQ(typed, "UNZ");

    // M matches at once: longer names beginning with M are out of reach.
    config.user_macros[10].set("MAKE make all");
    typed.clear();
    EXPECT_EQ(type(typed, {k::of_char('m'), k::of_char('a')}), 3);
    EXPECT_EQ(typed, "M");

    config.user_macros[11].set("fa720 format b:");
    typed.clear();
    EXPECT_EQ(type(typed, {k::of_char('F'), k::of_char('A'), k::of_char('7'), k::of_char('2'), k::of_char('0')}), 11);
    // The filler "? rem leeg" can never be typed.
    EXPECT_EQ(match_user_macro("?"), 6);
    typed.clear();
    EXPECT_EQ(type(typed, {k::of_char('?')}), -1);
}

TEST_F(UserMacros, only_main_row_digits_and_letters_are_typed)
{
    namespace k = ui::key;
    std::string typed;
    for (uint16_t key : {k::of_char('a'), k::of_char('Z'), k::of_char('5'), uint16_t(0x4F31), k::space, k::f2,
                         k::alt_letter('X'), k::ctrl_letter('B'), k::keypad_plus, k::mouse_left_release})
        macro_name_key(typed, key);
    EXPECT_EQ(typed, "AZ5");
}

TEST_F(UserMacros, esc_or_a_ninth_character_ends_the_prompt)
{
    std::string typed = "AB";
    macro_name_key(typed, ui::key::esc);
    EXPECT_GT(typed.size(), 8u);
    EXPECT_EQ(match_user_macro(typed), -1);

    typed.clear();
    for (char ch : std::string("QQQQQQQQQ")) macro_name_key(typed, ui::key::of_char(static_cast<unsigned char>(ch)));
    EXPECT_EQ(typed.size(), 9u);
    EXPECT_EQ(match_user_macro(typed), -1);
}

TEST_F(UserMacros, a_row_beginning_with_a_blank_matches_the_empty_name)
{
    config.user_macros[7].set(" echo hello");
    std::string typed;
    EXPECT_EQ(type(typed, {ui::key::f5}), 7);
    EXPECT_EQ(typed, "");
}

}  // namespace
}  // namespace koz::test
