// The settings pages' key reader, through a real form.
#include <gtest/gtest.h>

#include <string>

#include "exec/settings_filter.h"
#include "exec_fixture.h"
#include "ui/form.h"
#include "ui/keys.h"

namespace koz::test {
namespace {

// Feeds queued keys to a one-field form whose key reader is replaced by use_settings_key_filter,
// then looks at the edited text, the form's result and the stored end key. The keys must be queued
// before run_form, since form.run reads them until one ends the page. PgUp and PgDn give 0 and Esc
// gives -1, so a caller needs end_key to tell the two page keys apart.
class SettingsFilter : public ExecTest {
protected:
    void SetUp() override
    {
        ExecTest::SetUp();
        start_toolkit();
    }
    int run_form(std::string& text, uint16_t& end_key)
    {
        ui::Form form(0x1F, 0x1F);
        form.add_field(2, 2, &text, std::string(40, '*'), 0, ui::field_edit);
        use_settings_key_filter(form, end_key);
        return form.run();
    }
};

TEST_F(SettingsFilter, function_keys_type_their_placeholders_and_pgdn_ends_the_page)
{
    std::string text;
    uint16_t end_key = 0;
    display.keys("vi ");
    display.key(ui::key::f2);
    display.keys(" ");
    for (uint16_t key : {ui::key::f1, ui::key::f7, ui::key::f8, ui::key::f9}) display.key(key);
    display.key(ui::key::pgdn);
    EXPECT_EQ(run_form(text, end_key), 0);
    EXPECT_EQ(text, "vi <F2> <F1><F7><F8><F9>");
    EXPECT_EQ(end_key, ui::key::pgdn);
}

TEST_F(SettingsFilter, pgup_accepts_and_ctrl_end_clears_to_the_end)
{
    std::string text = "abcdef";
    uint16_t end_key = 0;
    display.key(ui::key::home);
    display.key(ui::key::right);
    display.key(ui::key::right);
    // Home and two steps right put the cursor on 'c', so clearing from there leaves "ab".
    display.key(ui::key::ctrl_end);
    display.key(ui::key::pgup);
    EXPECT_EQ(run_form(text, end_key), 0);
    EXPECT_EQ(text, "ab");
    EXPECT_EQ(end_key, ui::key::pgup);
}

TEST_F(SettingsFilter, the_key_that_ends_the_form_is_stored)
{
    std::string text;
    uint16_t end_key = 0;
    display.keys("x");
    display.key(ui::key::esc);
    EXPECT_EQ(run_form(text, end_key), -1);
    EXPECT_EQ(end_key, ui::key::esc);
}

}  // namespace
}  // namespace koz::test
