// Forms: pictures, typed-over and edit mode, editing keys, ending keys, the
// key reader with pushed keys, the end key, re-running.
#include "ui/form.h"

#include <cstring>

#include "toolkit_fixture.h"

namespace koz::ui::test {
namespace {

using std::vector;

// Scripts keys, clicks, pastes and checks on the in-memory display, then lets run() consume that
// script in order until a key ends the form. The script has to be complete, ending key included,
// before run() is called. A check queued with display.call runs at its place in the script, so it
// sees the screen while the form still waits. The form edits the caller's string through the
// pointer given to add_field, and the tests read that string afterwards. The window opened first
// is borderless and covers the 25 by 80 screen, so field positions and screen positions are the
// same numbers.
class FormTest : public ToolkitTest {
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        window_open(0, 0, 24, 79, border_none, 0x07, 0x07);
    }
    // Queues the codes on the display and returns; nothing reads them until a form runs.
    void type(const vector<uint16_t>& codes)
    {
        for (uint16_t c : codes) display.key(c);
    }
};

// The cast keeps a char above 0x7F from turning negative where char is signed.
uint16_t ch(char c) { return key::of_char(static_cast<unsigned char>(c)); }

// The same steps run for each row: one field, a script of keys, then the edited text, the result
// and the ending key.
TEST_F(FormTest, one_field_edits_by_picture_mode_and_keys)
{
    struct Case {
        const char* picture;
        const char* initial;
        int options;
        vector<uint16_t> keys;
        const char* expected;
        int result;
    };
    // A character typed first replaces the old text, but a moving or editing key first switches to
    // editing it: End then x gives "oldx", Del then x gives "xld". With 0x800 alone x still
    // replaces the text, while 0x804 inserts it. In "9999.99", typing 12 and the point moves the
    // 12 to the right end of the four leading positions, so two blanks come first; the unused last
    // position is a trailing blank and is dropped.
    const Case cases[] = {
        {"******", "old", 0, {ch('n'), ch('e'), ch('w'), key::enter}, "new", 0},             // typed over
        {"******", "old", field_edit, {ch('x'), key::enter}, "xold", 0},                      // edit mode
        {"******", "old", 0x804, {ch('x'), key::enter}, "xold", 0},
        {"******", "old", 0x800, {ch('x'), key::enter}, "x", 0},
        {"******", "old", 0, {key::end, ch('x'), key::enter}, "oldx", 0},                    // moving touches
        {"******", "old", 0, {key::del, ch('x'), key::enter}, "xld", 0},
        {"******", "old", 0, {key::end, key::backspace, key::backspace, key::enter}, "o", 0},
        {"******", "abc", field_edit, {key::ins, ch('X'), key::enter}, "Xbc", 0},           // overwrite
        {"******", "abc", field_edit, {key::ins, key::ins, ch('X'), key::enter}, "Xabc", 0},
        {"******", "abcdef", 0, {key::right, key::right, key::clear_to_end, key::enter}, "ab", 0},
        {"******", "abcdef", 0, {key::right, key::ctrl_end, key::enter}, "a", 0},
        {"******", "abcdef", 0, {key::grey_right, key::grey_del, key::keypad_enter}, "acdef", 0},
        {"###", "7  ", 0, {ch('2'), ch('a'), ch('5'), key::enter}, "25", 0},                 // digits only
        {"999", "", 0, {ch('1'), ch('2'), ch('3'), ch('4'), key::enter}, "123", 0},          // full: 4 refused
        {"<+-=>**", "", 0, {ch('x'), ch('+'), ch('a'), ch('b'), key::enter}, "+ab", 0},      // a set is one position
        {"<+-=>**", "", 0, {key::keypad_minus, ch('a'), key::enter}, "-a", 0},
        {"##-##", "", 0, {ch('1'), ch('2'), ch('3'), ch('4'), key::enter}, "12-34", 0},       // literals skipped
        {"9999.99", "", 0, {ch('1'), ch('2'), ch('.'), ch('5'), key::enter}, "  12.5", 0},   // aligned at the literal
        {"******", "old", 0, {ch('a'), ch('b'), key::esc}, "ab", -1},                        // Esc keeps what was typed
        {"******", "old", 0, {key::mouse_right_release}, "old", -1},
        {"******", "   ", 0, {key::enter}, "", 0},                                          // no trailing blanks
    };
    for (const Case& c : cases) {
        std::string text = c.initial;
        uint16_t end = 0;
        // A new form per row, so that neither the touched state nor Ins mode carries over from the
        // row before.
        Form form(0x1F, 0x4F);
        form.add_field(2, 5, &text, c.picture, 0, c.options);
        form.end_key = &end;
        type(c.keys);
        EXPECT_EQ(form.run(), c.result) << c.picture << " " << c.initial;
        EXPECT_EQ(text, c.expected) << c.picture << " " << c.initial;
        // The last scripted key has to be the one that ended the form. This shows that no earlier
        // key ended it, and that keypad_enter is reported as itself and not as enter.
        EXPECT_EQ(end, c.keys.back());
    }
}

TEST_F(FormTest, fields_show_in_their_attributes_and_the_cursor_stands_at_the_edit_position)
{
    std::string a = "ab", b = "cd";
    Form form(0x1F, 0x4F);
    // The starting text is not checked against the picture: letters stand in a digits field and
    // are shown as given.
    form.add_field(3, 10, &a, "#####");
    form.add_field(4, 10, &b, "**-**");
    cursor_show();
    display.key(key::right);
    // Runs once Right has been handled, with the cursor moved from column 10 to 11.
    display.call([&] {
        const auto& s = display.shown();
        EXPECT_EQ(s.text(3, 10, 5), "ab   ");
        EXPECT_EQ(s.at(3, 14).attr, 0x4F);
        EXPECT_EQ(s.text(4, 10, 5), "cd-  ");
        EXPECT_EQ(s.at(4, 10).attr, 0x1F);
        EXPECT_EQ(s.cursor.row, 3);
        EXPECT_EQ(s.cursor.col, 11);
    });
    display.key(key::tab);
    // The second field starts at column 10. The first Right goes to 11, the second passes column
    // 12, which holds the literal, and stops at 13.
    display.key(key::right);
    display.key(key::right);
    display.call([&] {
        EXPECT_EQ(display.shown().cursor.col, 13);  // the '-' is skipped
        EXPECT_EQ(display.shown().at(4, 10).attr, 0x4F);
    });
    display.key(key::ctrl_enter);
    EXPECT_EQ(form.run(), 0);
}

TEST_F(FormTest, keys_move_between_fields_and_enter_on_the_last_accepts)
{
    std::string a = "1", b = "2", c = "3";
    Form form(0x1F, 0x4F);
    // Enter on the first two fields would move on; on this last one it accepts the form.
    form.add_field(0, 0, &a, "***");
    form.add_field(1, 0, &b, "***");
    form.add_field(2, 0, &c, "***");
    // From field 2: Up to 1, Shift-Tab wraps to 3, Tab wraps to 1, Down to 2, Enter to 3.
    type({key::up, ch('a'), key::shift_tab, ch('c'), key::tab, key::down, ch('b'), key::enter, key::end, ch('!'),
          key::enter});
    // Fields are counted from 1, so the form starts in the one holding "2".
    EXPECT_EQ(form.run(2), 0);
    EXPECT_EQ(a, "a");
    EXPECT_EQ(b, "b");
    EXPECT_EQ(c, "c!");
}

TEST_F(FormTest, ctrl_enter_accepts_from_any_field_and_a_click_moves_to_a_field)
{
    std::string a = "one", b = "two";
    Form form(0x1F, 0x4F);
    form.add_field(0, 0, &a, "*****");
    form.add_field(5, 20, &b, "*****");
    // The field covers columns 20 to 24, so column 22 lies inside it. The left button's release
    // that follows the press does not end the form, unlike a right release.
    display.click(5, 22);  // onto the second field, at its third position
    display.keys("X");
    display.key(key::ctrl_enter);
    EXPECT_EQ(form.run(1), 0);
    EXPECT_EQ(a, "one");
    EXPECT_EQ(b, "X");  // entering a field makes it untouched: typed over
    // This run starts in field 2, so the first click changes the field and the second one, at
    // column 2, sets the cursor before the 'e'. The '!' is then inserted there, giving "on!e".
    display.click(0, 1);
    display.click(0, 2);  // within the current field: moves the cursor and touches it
    display.keys("!");
    display.key(key::ctrl_enter);
    EXPECT_EQ(form.run(2), 0);
    EXPECT_EQ(a, "on!e");
}

// The reader stands between the key queue and the form: it may swap a key for another, push
// further text, or keep the real ending key for its caller.
TEST_F(FormTest, the_key_reader_types_pushed_keys_and_owns_the_end_key)
{
    std::string text = "old";
    uint16_t reader_end = 0, form_end = 0;
    Form form(0x07, 0x07);
    form.add_field(0, 5, &text, std::string(74, '*'), 31);
    form.end_key = &form_end;
    int help_seen = 0;
    form.key_reader = [&] {
        // Read while the form runs, so it holds the category of the field, 31, and not the 1 set
        // before the run.
        help_seen = help_category();
        uint16_t k = key_wait();
        if (k == key::f1) {
            // Pushed keys come before display input. The '<' returned now is typed first, then
            // "F1>", then the x still waiting on the display, which gives "<F1>".
            key_push_text("F1>");
            return uint16_t(ch('<'));
        }
        if (k == key::ctrl_end) return key::clear_to_end;
        if (k == key::enter || k == key::esc || k == key::up || k == key::down) {
            // The form gets ctrl_enter in place of these keys and accepts from whatever field it
            // is in; the key really typed survives only here.
            reader_end = k;
            return key::ctrl_enter;
        }
        return k;
    };
    help_set_category(1);
    display.keys("cp ");
    display.key(key::f1);
    display.keys("x");
    display.key(key::enter);
    EXPECT_EQ(form.run(), 0);
    EXPECT_EQ(text, "cp <F1>x");
    EXPECT_EQ(reader_end, key::enter);
    // With a reader in place the form leaves its end_key variable alone, so it still holds the
    // starting 0.
    EXPECT_EQ(form_end, 0);
    EXPECT_EQ(help_seen, 31);
    // The run puts the caller's help category back.
    EXPECT_EQ(help_category(), 1);
}

TEST_F(FormTest, a_reader_may_change_the_text_and_the_form_shows_it)
{
    std::string text;
    Form form(0x71, 0x71);
    form.add_field(1, 2, &text, "99999999.99");
    form.key_reader = [&] {
        uint16_t k = key_wait();
        if (k == ch('=')) {
            // Eleven characters, as wide as the picture: eight positions, the point and two more.
            text = "      12.00";
            return key::enter;
        }
        return k;
    };
    // Enter then does not end the form but enters the field again, so the script needs Esc to
    // finish.
    form.options = form_enter_stays;
    display.keys("12=");
    display.call([&] { EXPECT_EQ(display.shown().text(1, 2, 11), "      12.00"); });
    display.keys("3");  // the field was entered again: the next digit starts a new number
    display.key(key::esc);
    EXPECT_EQ(form.run(), -1);
    // The '3' replaced the whole amount and stands at the first of the eight leading positions.
    // Seven blanks follow, then the point, a literal of the picture; the two blanks after it are
    // dropped. Without a typed point nothing is aligned.
    EXPECT_EQ(text, "3       .");
}

TEST_F(FormTest, a_form_runs_again_and_untouched_fields_are_typed_over)
{
    std::string text = "5";
    Form form(0x07, 0x07);
    form.add_field(0, 0, &text, "*****");
    // Right touches the field, so x is added behind the 5 instead of replacing it.
    type({key::right, ch('x'), key::ctrl_enter});
    EXPECT_EQ(form.run(), 0);
    EXPECT_EQ(text, "5x");
    // The touched state lives in the form and outlasts run(), but the cursor starts at the front
    // again, so y goes before "5x".
    type({ch('y'), key::ctrl_enter});
    EXPECT_EQ(form.run(), 0);
    EXPECT_EQ(text, "y5x");  // still touched: edited
    form.untouch_fields();
    type({ch('z'), key::ctrl_enter});
    EXPECT_EQ(form.run(), 0);
    EXPECT_EQ(text, "z");
}

TEST_F(FormTest, a_form_that_starts_typing_over_replaces_characters_until_ins)
{
    std::string text = "abc";
    Form form(0x1F, 0x4F);
    form.options = form_overwrite;
    form.add_field(2, 5, &text, "***", 0, field_edit);
    // Right and X turn "abc" into "aXc" with the cursor on c. The three positions are full, so Del
    // first removes the c; after Home, Y can then be inserted before "aX".
    type({key::right, ch('X'), key::ins, key::del, key::home, ch('Y'), key::enter});
    EXPECT_EQ(form.run(), 0);
    EXPECT_EQ(text, "YaX");  // X typed over b; after Ins (and room made) Y is inserted
}

TEST_F(FormTest, a_paste_is_typed_into_the_field_and_only_a_key_typed_afterwards_ends_the_form)
{
    struct Case {
        const char* name;
        const char* initial;
        int field_options, form_options;
        const char* picture;
        vector<uint16_t> before;  // keys typed before the paste
        const char* pasted;
        const char* expected;
    };
    // In the first row CR LF counts as one blank, LF and tab as one each, and the blank from the
    // last CR is trimmed. Typing over, WXYZ12 covers "abc", fills the five positions with WXYZ1
    // and loses the 2. In the last row Esc, 0x01 and 0xFF go, while "[A" stays as plain
    // characters. That literal is split before the b because a hex escape would otherwise take the
    // b as another digit.
    const Case cases[] = {
        {"line ends and tabs as blanks", "", 0, 0, "******************************", {}, "ls\r\nrm -rf x\n\tq\r", "ls rm -rf x  q"},
        {"typed over where the field is", "old", 0, 0, "**********", {}, "new", "new"},
        {"at the cursor in edit mode", "old", field_edit, 0, "**********", {key::right}, "NEW", "oNEWld"},
        {"as far as the field takes it", "", 0, 0, "*****", {}, "abcdefgh", "abcde"},
        {"typing over stops at the last position", "abc", field_edit, form_overwrite, "*****", {}, "WXYZ12", "WXYZ1"},
        {"the picture's rule for each character", "", 0, 0, "###", {}, "1a2b3c4", "123"},
        {"CP437 bytes, characters it lacks left out", "", 0, 0, "**********", {}, "caf\xC3\xA9 \xE2\x82\xAC\xD0\x96!", "caf\x82 !"},
        {"no controls, no broken UTF-8", "", 0, 0, "**********", {}, "a\x1B[A\x01\xFF" "b", "a[Ab"},
    };
    for (const Case& c : cases) {
        std::string text = c.initial;
        uint16_t end = 0;
        Form form(0x1F, 0x4F);
        form.options = c.form_options;
        form.add_field(2, 5, &text, c.picture, 0, c.field_options);
        form.end_key = &end;
        type(c.before);
        display.paste(c.pasted);
        // Checked before Esc is read, so the paste has to be in the field already while the form
        // waits; a line end in it must not have ended the run.
        display.call([&] { EXPECT_EQ(display.shown().text(2, 5, int(std::strlen(c.expected))), c.expected) << c.name; });
        display.key(key::esc);  // the form was still running
        EXPECT_EQ(form.run(), -1) << c.name;
        EXPECT_EQ(text, c.expected) << c.name;
        EXPECT_EQ(end, key::esc) << c.name;
    }
}

// The CR in the paste must arrive as a blank. Had the reader seen it as Enter, the form would have
// ended with "one" and left the rest behind.
TEST_F(FormTest, a_paste_reaches_the_field_through_a_key_reader_and_never_as_its_keys)
{
    std::string text;
    uint16_t reader_end = 0;
    Form form(0x07, 0x07);
    form.add_field(0, 5, &text, std::string(40, '*'));
    form.key_reader = [&] {
        const uint16_t k = key_wait();
        if (k == key::enter || k == key::esc) {
            reader_end = k;
            return key::ctrl_enter;
        }
        return k;
    };
    display.paste("one\rtwo");
    display.keys("!");
    display.key(key::enter);
    EXPECT_EQ(form.run(), 0);
    EXPECT_EQ(text, "one two!");
    EXPECT_EQ(reader_end, key::enter);
}

TEST_F(FormTest, a_form_of_keys_only_and_a_wait_inside_a_hot_key_let_a_paste_go_by)
{
    std::string text = "5";
    Form form(0x07, 0x07);
    // With this option the paste is thrown away together with its CR, so the Enter typed
    // afterwards is what ends the form.
    form.options = form_keys_only;
    form.add_field(0, 0, &text, "*****", 0, field_edit);
    display.paste("123\r");
    display.key(key::enter);
    EXPECT_EQ(form.run(), 0);
    EXPECT_EQ(text, "5");

    // A dialog of a hot key, opened while a field waits, gets nothing of it.
    std::vector<uint16_t> hot_key_read;
    // The nested key_wait passes over the paste "x\r" and returns y. When the function is done the
    // field's own wait goes on, and the paste "z" is inserted at the start of "5".
    hotkey_install(key::f(5), [&] { hot_key_read.push_back(key_wait()); });
    Form field(0x07, 0x07);
    field.add_field(0, 0, &text, "*****", 0, field_edit);
    display.key(key::f(5));
    display.paste("x\r");
    display.keys("y");
    display.paste("z");
    display.key(key::enter);
    EXPECT_EQ(field.run(), 0);
    EXPECT_EQ(hot_key_read, vector<uint16_t>{ch('y')});
    EXPECT_EQ(text, "z5");
}

TEST_F(FormTest, a_form_without_fields_fails)
{
    Form form(0x07, 0x07);
    // Nothing is scripted here: run() has to fail without waiting for a key.
    EXPECT_EQ(form.run(), -1);
}

}  // namespace
}  // namespace koz::ui::test
