// Forms: fields under pictures, edited where they stand on the screen, typed
// over or edited, run until accepted, Esc or the right button.
#include "ui/form.h"

#include <algorithm>
#include <optional>

#include "dos/cp437.h"
#include "ui/form_editor.h"
#include "ui/keys.h"
#include "ui/toolkit_state.h"

namespace koz::ui {

using namespace detail;

namespace {

bool printable(uint16_t code)
{
    unsigned char ch = key::char_of(code);
    if (key::is_mouse(code) || ch < 0x20 || ch == 0x7F) return false;
    return !(ch == 0xE0 && key::scan_of(code) != 0);  // a grey key, not the character alpha
}

// Grey keys act as the plain ones.
uint16_t plain(uint16_t code)
{
    switch (code) {
    case key::grey_home: return key::home;
    case key::grey_end: return key::end;
    case key::grey_left: return key::left;
    case key::grey_right: return key::right;
    case key::grey_up: return key::up;
    case key::grey_down: return key::down;
    case key::grey_ins: return key::ins;
    case key::grey_del: return key::del;
    case key::keypad_enter: return key::enter;
    default: return code;
    }
}

}  // namespace

// One run of a form: an editor per field, the field and position being
// edited, and the steps each key goes through.
class Form::Session {
public:
    explicit Session(Form& form) : form_(form), saved_help_(help_category()) {}
    int run(int first_field);

private:
    Form& form_;
    std::vector<Editor> editors_;
    std::vector<std::string> handed_out_;  // the texts as the key reader got them
    const int saved_help_;
    int current_ = 0;
    int index_ = 0;  // into the current field's editable positions

    int count() const { return int(form_.fields_.size()); }
    Field& field() { return form_.fields_[size_t(current_)]; }
    Editor& editor() { return editors_[size_t(current_)]; }
    void draw(int i);
    void draw_all();
    // Before a key: the cursor in place, the field's help, the texts handed out.
    void prepare_key();
    // After a key: a text the key reader (or a hot key) changed is shown as it is now.
    void take_back_texts();
    // The result when the key ends the form (0 accepted, -1 Esc).
    std::optional<int> ending(uint16_t code) const;
    int finish(int result, uint16_t typed);
    // Keys that move between fields or change the mode; false for others.
    bool move(uint16_t code);
    void enter_field(int i, int at_index);
    void click();
    int field_at(int row, int col, int& at_index) const;
    // Keys that edit the current field.
    void edit(uint16_t code);
    enum class Typed { placed, refused, no_room };
    Typed type(char ch);
    void paste(const std::string& text);
};

int Form::Session::run(int first_field)
{
    if (count() == 0) return -1;
    for (const Field& f : form_.fields_)
        if (!f.text) return -1;
    for (const Field& f : form_.fields_) {
        editors_.emplace_back(f.picture);
        editors_.back().load(*f.text);
        handed_out_.push_back(*f.text);
    }
    current_ = std::clamp(first_field, 1, count()) - 1;
    draw_all();
    for (;;) {
        prepare_key();
        const uint16_t typed = read_key_for_field(form_.key_reader, !(form_.options & form_keys_only));
        take_back_texts();
        if (typed == key_paste) {
            paste(take_paste());
            continue;
        }
        const uint16_t code = plain(typed);
        if (const std::optional<int> result = ending(code)) return finish(*result, typed);
        if (!move(code)) edit(code);
    }
}

void Form::Session::draw(int i)
{
    const Field& f = form_.fields_[size_t(i)];
    Window* w = find_window(f.window);
    if (!w) return;
    const Editor& e = editors_[size_t(i)];
    const uint8_t attr = i == current_ ? form_.active_attr_ : form_.field_attr_;
    for (size_t p = 0; p < e.text.size(); ++p) put_inner(*w, f.row, f.col + int(p), uint8_t(e.text[p]), attr);
}

void Form::Session::draw_all()
{
    for (int i = 0; i < count(); ++i) draw(i);
}

void Form::Session::prepare_key()
{
    index_ = std::clamp(index_, 0, std::max(int(editor().editable.size()) - 1, 0));
    draw(current_);
    if (Window* w = find_window(field().window)) {
        w->cursor_row = field().row;
        w->cursor_col = field().col + (editor().editable.empty() ? 0 : editor().editable[size_t(index_)]);
    }
    if (field().help_category) help_set_category(field().help_category);
    for (int i = 0; i < count(); ++i) {
        handed_out_[size_t(i)] = editors_[size_t(i)].trimmed();
        *form_.fields_[size_t(i)].text = handed_out_[size_t(i)];
    }
}

void Form::Session::take_back_texts()
{
    for (int i = 0; i < count(); ++i)
        if (*form_.fields_[size_t(i)].text != handed_out_[size_t(i)]) {
            editors_[size_t(i)].load(*form_.fields_[size_t(i)].text);
            draw(i);
        }
}

std::optional<int> Form::Session::ending(uint16_t code) const
{
    if (code == key::esc || code == key::mouse_right_release) return -1;
    if (code == key::ctrl_enter) return 0;
    if (code == key::enter && current_ == count() - 1 && !(form_.options & form_enter_stays)) return 0;
    return std::nullopt;
}

int Form::Session::finish(int result, uint16_t typed)
{
    for (int i = 0; i < count(); ++i) *form_.fields_[size_t(i)].text = editors_[size_t(i)].trimmed();
    const int last = current_;
    current_ = -1;  // every field in the field attribute again
    draw(last);
    help_set_category(saved_help_);
    if (!form_.key_reader && form_.end_key) *form_.end_key = typed;
    return result;
}

bool Form::Session::move(uint16_t code)
{
    switch (code) {
    case key::enter: case key::tab: case key::down: enter_field((current_ + 1) % count(), 0); return true;
    case key::shift_tab: case key::up: enter_field((current_ + count() - 1) % count(), 0); return true;
    case key::mouse_left_release: case key::mouse_left_double: click(); return true;
    case key_resize: draw_all(); return true;
    case key::ins: form_.overwrite_ = !form_.overwrite_; return true;
    default: return false;
    }
}

void Form::Session::enter_field(int i, int at_index)
{
    const int before = current_;
    current_ = i;
    draw(before);
    index_ = std::clamp(at_index, 0, std::max(int(editors_[size_t(i)].editable.size()) - 1, 0));
    form_.fields_[size_t(i)].touched = false;
}

void Form::Session::click()
{
    const MousePosition m = mouse_position();
    int at = 0;
    const int i = field_at(m.row, m.col, at);
    if (i >= 0 && i != current_) {
        enter_field(i, at);
    } else if (i == current_) {
        index_ = at;
        field().touched = true;
    }
}

// The screen position of a click, as a field and an editable index.
int Form::Session::field_at(int row, int col, int& at_index) const
{
    for (int i = 0; i < count(); ++i) {
        const Field& f = form_.fields_[size_t(i)];
        Window* w = find_window(f.window);
        if (!w) continue;
        Rect in = w->inner_rect();
        int r = in.top + f.row - w->view_row, c = in.left + f.col - w->view_col;
        int width = int(editors_[size_t(i)].text.size());
        if (row == r && col >= c && col < c + width) {
            at_index = editors_[size_t(i)].index_of(col - c);
            return i;
        }
    }
    return -1;
}

void Form::Session::edit(uint16_t code)
{
    Editor& ed = editor();
    const int last_index = int(ed.editable.size()) - 1;
    if (last_index < 0) return;  // a field of literals only
    switch (code) {
    case key::left: index_ = std::max(index_ - 1, 0); field().touched = true; return;
    case key::right: index_ = std::min(index_ + 1, last_index); field().touched = true; return;
    case key::home: index_ = 0; field().touched = true; return;
    case key::end: {
        int after = 0;
        for (int i = 0; i <= last_index; ++i)
            if (ed.text[size_t(ed.editable[size_t(i)])] != ' ') after = i + 1;
        index_ = std::min(after, last_index);
        field().touched = true;
        return;
    }
    case key::backspace:
        field().touched = true;
        if (index_ > 0) {
            // At the last position, filled: Backspace takes that character.
            bool at_filled_end = index_ == last_index && ed.text[size_t(ed.editable[size_t(index_)])] != ' ';
            if (!at_filled_end) --index_;
            ed.remove_at(index_);
        }
        return;
    case key::del: field().touched = true; ed.remove_at(index_); return;
    case key::ctrl_end:
    case key::clear_to_end: field().touched = true; ed.clear_from(index_); return;
    default: break;
    }
    if (printable(code) && type(char(key::char_of(code))) == Typed::no_room) beep();  // nothing typed is lost
}

Form::Session::Typed Form::Session::type(char ch)
{
    Editor& ed = editor();
    const int last_index = int(ed.editable.size()) - 1;
    if (last_index < 0) return Typed::no_room;
    const Slot& slot = ed.slots[size_t(ed.editable[size_t(index_)])];
    if (!accepts(slot, uint8_t(ch))) {
        int after = ed.jump_to_literal(index_, ch);
        if (after >= 0) {
            index_ = after;
            field().touched = true;
        }
        return Typed::refused;
    }
    if (!field().touched && !(field().options & field_edit)) {
        ed.clear_from(0);  // typed over: the first character replaces the text
        index_ = 0;
    }
    field().touched = true;
    if (form_.overwrite_) ed.text[size_t(ed.editable[size_t(index_)])] = ch;
    else if (!ed.insert_at(index_, ch)) return Typed::no_room;
    index_ = std::min(index_ + 1, last_index);
    return Typed::placed;
}

// The paste's characters typed one after the other, as far as the field
// takes them; typing over stops at the field's last position.
void Form::Session::paste(const std::string& text)
{
    const int last_index = int(editor().editable.size()) - 1;
    bool last_taken = false;
    for (size_t i = 0; i < text.size();) {
        char32_t ch = 0;
        const size_t length = dos::decode_utf8(text, i, ch);
        if (length == 0) {  // not UTF-8: left out
            ++i;
            continue;
        }
        i += length;
        if (ch == '\r' && i < text.size() && text[i] == '\n') ++i;  // one line end, one blank
        if (ch == '\r' || ch == '\n' || ch == '\t') ch = ' ';
        const int byte = dos::unicode_to_cp437(ch);
        if (byte < 0x20 || byte == 0x7F) continue;  // a control, or a character CP437 lacks
        if (last_taken && form_.overwrite_) {
            beep();
            return;
        }
        const int at = index_;
        const Typed typed = type(char(byte));
        if (typed == Typed::no_room) {
            beep();
            return;
        }
        if (typed == Typed::placed && at == last_index) last_taken = true;
    }
}

Form::Form(uint8_t field_attr, uint8_t active_attr) : field_attr_(field_attr), active_attr_(active_attr) {}

int Form::add_field(int row, int col, std::string* text, std::string picture, int help_category, int options)
{
    Field field;
    field.row = row;
    field.col = col;
    field.text = text;
    field.picture = std::move(picture);
    field.help_category = help_category;
    field.options = options;
    field.window = window_active();
    fields_.push_back(std::move(field));
    return int(fields_.size());
}

void Form::set_field_options(int field, int options)
{
    if (field >= 1 && field <= int(fields_.size())) fields_[size_t(field - 1)].options = options;
}

void Form::set_field_position(int field, int row, int col)
{
    if (field < 1 || field > int(fields_.size())) return;
    fields_[size_t(field - 1)].row = row;
    fields_[size_t(field - 1)].col = col;
}

void Form::untouch_fields()
{
    for (Field& f : fields_) f.touched = false;
}

int Form::run(int first_field)
{
    if (options & form_overwrite) overwrite_ = true;
    Session session(*this);
    return session.run(first_field);
}

}  // namespace koz::ui
