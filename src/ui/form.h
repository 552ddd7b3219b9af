// Forms: fields with pictures, edited in place, run until accepted or Esc.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace koz::ui {

// Field options.
inline constexpr int field_edit = 0x004;  // edit mode: typing edits the text where it stands
// Without field_edit the field is typed over: the first character typed into
// an untouched field replaces its contents.
// The field type the viewer's entry fields are declared with: accepted, and
// changes nothing here.
inline constexpr int field_entry_type = 0x800;

// Form options.
inline constexpr int form_enter_stays = 0x001;  // Enter on the last field goes on to the first one
inline constexpr int form_overwrite = 0x004;    // a run starts typing over, not inserting (Ins switches)
inline constexpr int form_keys_only = 0x100;    // a paste does not reach the fields (they take keys only)
// 0x002 (keep the definition for another run) is how every Form behaves.

class Form {
public:
    // Attribute pair: fields are shown in field_attr, the field being edited
    // in active_attr.
    Form(uint8_t field_attr, uint8_t active_attr);

    // Adds a field at a row and column of the active window. The picture gives
    // the width: '*' any character, '#' and '9' a digit, "<+-=>" one of a set
    // of characters; any other character is shown and skipped. text is edited
    // in place; it must outlive the form. Returns the field's number from 1.
    int add_field(int row, int col, std::string* text, std::string picture, int help_category = 0,
                  int options = 0);

    // A key reader: called for every key instead of key_wait(); its result is
    // taken as the key typed.
    std::function<uint16_t()> key_reader;
    // The end-key variable: without a key reader the form stores the key that
    // ended it; with one, the reader owns it.
    uint16_t* end_key = nullptr;
    int options = 0;  // form_enter_stays, form_overwrite

    void set_field_options(int field, int options);
    // Moves a field to another row and column of its window, also while the
    // form runs (a key reader that laid its window out again for a new
    // screen size); the field is drawn there when the form draws next.
    void set_field_position(int field, int row, int col);
    // Every field is untouched again: the next character typed into one
    // replaces its text (as a new run starts over). A field is untouched
    // again too whenever the form moves into it.
    void untouch_fields();

    // Runs the form from a field (numbered from 1). The field texts are
    // edited in place: a key reader sees them as they stand (without trailing
    // blanks) and may change them; the form shows what it finds. Typing a
    // literal of the picture (the '.' of "99999999.99") right-aligns what
    // stands before it and goes on after it. Editing keys: Left, Right,
    // Home, End, Backspace, Del, Ins (insert / overwrite), Ctrl-End and
    // clear_to_end (clear to the end of the field), Tab, Shift-Tab, Up and
    // Down between fields. Enter on the last field and Ctrl-Enter accept;
    // Esc and the right mouse button give -1. Returns 0 when accepted.
    // Trailing blanks are not part of a field's text. A paste is typed into
    // the field being edited as far as it takes it (line ends and tabs as
    // blanks, characters CP437 lacks left out); it never ends the form.
    int run(int first_field = 1);

private:
    class Session;  // one run (form.cpp)
    struct Field {
        int row = 0;
        int col = 0;
        std::string* text = nullptr;
        std::string picture;
        int help_category = 0;
        int options = 0;
        bool touched = false;
        int window = 0;  // the window that was active when the field was added
    };
    uint8_t field_attr_;
    uint8_t active_attr_;
    std::vector<Field> fields_;
    bool overwrite_ = false;  // Ins switches between inserting and typing over
};

}  // namespace koz::ui
