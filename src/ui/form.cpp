// Forms: fields under pictures, edited where they stand on the screen, typed
// over or edited, run until accepted, Esc or the right button.
#include "ui/form.h"

#include <algorithm>

#include "ui/keys.h"
#include "ui/toolkit_state.h"

namespace koz::ui {
namespace {

// One position of a picture.
struct Slot {
    enum class Kind { any, digit, set, literal } kind = Kind::any;
    char literal = ' ';
    std::string set;
};

std::vector<Slot> parse_picture(const std::string& picture)
{
    std::vector<Slot> slots;
    for (size_t i = 0; i < picture.size(); ++i) {
        char c = picture[i];
        Slot slot;
        if (c == '*') {
            slot.kind = Slot::Kind::any;
        } else if (c == '#' || c == '9') {
            slot.kind = Slot::Kind::digit;
        } else if (c == '<' && picture.find('>', i + 1) != std::string::npos) {
            size_t close = picture.find('>', i + 1);
            slot.kind = Slot::Kind::set;
            slot.set = picture.substr(i + 1, close - i - 1);
            i = close;
        } else {
            slot.kind = Slot::Kind::literal;
            slot.literal = c;
        }
        slots.push_back(slot);
    }
    return slots;
}

bool accepts(const Slot& slot, unsigned char ch)
{
    switch (slot.kind) {
    case Slot::Kind::any: return true;
    case Slot::Kind::digit: return ch >= '0' && ch <= '9';
    case Slot::Kind::set: return slot.set.find(char(ch)) != std::string::npos;
    case Slot::Kind::literal: return false;
    }
    return false;
}

// A position may hold a blank (nothing typed there yet) or what it accepts.
bool may_hold(const Slot& slot, unsigned char ch) { return ch == ' ' || accepts(slot, ch); }

// The field being edited: its picture and its text padded to the width.
struct Editor {
    std::vector<Slot> slots;
    std::string text;
    std::vector<int> editable;  // positions that are not literals

    void load(const std::string& from)
    {
        text = from.substr(0, std::min(from.size(), slots.size()));
        text.resize(slots.size(), ' ');
        for (size_t i = 0; i < slots.size(); ++i)
            if (slots[i].kind == Slot::Kind::literal) text[i] = slots[i].literal;
    }
    std::string trimmed() const
    {
        size_t end = text.find_last_not_of(' ');
        return end == std::string::npos ? std::string() : text.substr(0, end + 1);
    }
    // Index into editable of a position (the next editable one at or after it).
    int index_of(int pos) const
    {
        for (size_t i = 0; i < editable.size(); ++i)
            if (editable[i] >= pos) return int(i);
        return int(editable.size()) - 1;
    }
    void clear_from(int index)
    {
        for (size_t i = size_t(std::max(index, 0)); i < editable.size(); ++i) text[size_t(editable[i])] = ' ';
    }
    // Removes the character at an editable index; the rest moves left where
    // the picture lets it, else the position is blanked.
    void remove_at(int index)
    {
        std::string before = text;
        for (size_t i = size_t(index); i + 1 < editable.size(); ++i)
            text[size_t(editable[i])] = text[size_t(editable[i + 1])];
        if (!editable.empty()) text[size_t(editable.back())] = ' ';
        for (int p : editable)
            if (!may_hold(slots[size_t(p)], uint8_t(text[size_t(p)]))) {
                text = before;
                text[size_t(editable[size_t(index)])] = ' ';
                return;
            }
    }
    // Inserts at an editable index; false when the last position is taken or
    // a moved character would not fit its new position (nothing changes).
    bool insert_at(int index, char ch)
    {
        if (editable.empty() || text[size_t(editable.back())] != ' ') return false;
        std::string before = text;
        for (size_t i = editable.size() - 1; i > size_t(index); --i)
            text[size_t(editable[i])] = text[size_t(editable[i - 1])];
        text[size_t(editable[size_t(index)])] = ch;
        for (int p : editable)
            if (!may_hold(slots[size_t(p)], uint8_t(text[size_t(p)]))) {
                text = before;
                return false;
            }
        return true;
    }
    // Typing a literal: the part before it (from the previous literal) is
    // right-aligned against it; returns the index after it, or -1.
    int jump_to_literal(int index, char ch)
    {
        int pos = editable[size_t(index)];
        int lit = -1;
        for (int p = pos; p < int(slots.size()); ++p)
            if (slots[size_t(p)].kind == Slot::Kind::literal && slots[size_t(p)].literal == ch) {
                lit = p;
                break;
            }
        if (lit < 0) return -1;
        int start = lit;
        while (start > 0 && slots[size_t(start - 1)].kind != Slot::Kind::literal) --start;
        std::string part = text.substr(size_t(start), size_t(lit - start));
        size_t first = part.find_first_not_of(' '), last = part.find_last_not_of(' ');
        part = first == std::string::npos ? std::string() : part.substr(first, last - first + 1);
        std::string aligned = std::string(size_t(lit - start) - part.size(), ' ') + part;
        bool fits = true;
        for (int p = start; p < lit; ++p) fits = fits && may_hold(slots[size_t(p)], uint8_t(aligned[size_t(p - start)]));
        if (fits) text.replace(size_t(start), aligned.size(), aligned);
        int after = index_of(lit + 1);
        return editable[size_t(after)] > lit ? after : index;
    }
};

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

using namespace detail;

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

void Form::set_field_mode(int mode)
{
    if (mode == 1)
        for (Field& f : fields_) f.touched = false;
}

int Form::run(int first_field)
{
    const int count = int(fields_.size());
    if (count == 0) return -1;
    for (const Field& f : fields_)
        if (!f.text) return -1;

    std::vector<Editor> editors(static_cast<size_t>(count));
    std::vector<std::string> handed_out(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Editor& e = editors[size_t(i)];
        e.slots = parse_picture(fields_[size_t(i)].picture);
        for (size_t p = 0; p < e.slots.size(); ++p)
            if (e.slots[p].kind != Slot::Kind::literal) e.editable.push_back(int(p));
        e.load(*fields_[size_t(i)].text);
        handed_out[size_t(i)] = *fields_[size_t(i)].text;
    }

    const int saved_help = help_category();
    int current = std::clamp(first_field, 1, count) - 1;
    int index = 0;  // into the current field's editable positions

    auto draw = [&](int i) {
        const Field& f = fields_[size_t(i)];
        Window* w = find_window(f.window);
        if (!w) return;
        const Editor& e = editors[size_t(i)];
        uint8_t attr = i == current ? active_attr_ : field_attr_;
        for (size_t p = 0; p < e.text.size(); ++p) put_inner(*w, f.row, f.col + int(p), uint8_t(e.text[p]), attr);
    };
    auto enter_field = [&](int i, int at_index) {
        int before = current;
        current = i;
        draw(before);
        index = std::clamp(at_index, 0, std::max(int(editors[size_t(i)].editable.size()) - 1, 0));
        fields_[size_t(i)].touched = false;
    };
    auto finish = [&](int result, uint16_t code) {
        for (int i = 0; i < count; ++i) *fields_[size_t(i)].text = editors[size_t(i)].trimmed();
        int last = current;
        current = -1;  // every field in the field attribute again
        draw(last);
        help_set_category(saved_help);
        if (!key_reader && end_key) *end_key = code;
        return result;
    };
    // The screen position of a click, as a field and an editable index.
    auto field_at = [&](int row, int col, int& at_index) {
        for (int i = 0; i < count; ++i) {
            const Field& f = fields_[size_t(i)];
            Window* w = find_window(f.window);
            if (!w) continue;
            Rect in = w->inner_rect();
            int r = in.top + f.row - w->view_row, c = in.left + f.col - w->view_col;
            int width = int(editors[size_t(i)].text.size());
            if (row == r && col >= c && col < c + width) {
                at_index = editors[size_t(i)].index_of(col - c);
                return i;
            }
        }
        return -1;
    };
    for (int i = 0; i < count; ++i) draw(i);

    for (;;) {
        Field& field = fields_[size_t(current)];
        Editor* ed = &editors[size_t(current)];
        index = std::clamp(index, 0, std::max(int(ed->editable.size()) - 1, 0));
        draw(current);
        if (Window* w = find_window(field.window)) {
            w->cursor_row = field.row;
            w->cursor_col = field.col + (ed->editable.empty() ? 0 : ed->editable[size_t(index)]);
        }
        if (field.help_category) help_set_category(field.help_category);
        for (int i = 0; i < count; ++i) {
            handed_out[size_t(i)] = editors[size_t(i)].trimmed();
            *fields_[size_t(i)].text = handed_out[size_t(i)];
        }

        uint16_t code = key_reader ? key_reader() : key_wait();

        // The reader (or a hot key) may have changed a text: show it as it is now.
        for (int i = 0; i < count; ++i)
            if (*fields_[size_t(i)].text != handed_out[size_t(i)]) {
                editors[size_t(i)].load(*fields_[size_t(i)].text);
                draw(i);
            }
        const uint16_t typed_code = code;
        code = plain(code);
        const bool edit_mode = (field.options & field_edit) != 0;
        const int last_index = int(ed->editable.size()) - 1;

        if (code == key::esc || code == key::mouse_right_release) return finish(-1, typed_code);
        if (code == key::ctrl_enter) return finish(0, typed_code);
        if (code == key::enter) {
            if (current == count - 1 && !(options & form_enter_stays)) return finish(0, typed_code);
            enter_field((current + 1) % count, 0);
            continue;
        }
        if (code == key::tab || code == key::down) {
            enter_field((current + 1) % count, 0);
            continue;
        }
        if (code == key::shift_tab || code == key::up) {
            enter_field((current + count - 1) % count, 0);
            continue;
        }
        if (code == key::mouse_left_release || code == key::mouse_left_double) {
            MousePosition m = mouse_position();
            int at = 0;
            int i = field_at(m.row, m.col, at);
            if (i >= 0 && i != current) enter_field(i, at);
            else if (i == current) {
                index = at;
                field.touched = true;
            }
            continue;
        }
        if (code == key_resize) {
            for (int i = 0; i < count; ++i) draw(i);
            continue;
        }
        if (code == key::ins) {
            overwrite_ = !overwrite_;
            continue;
        }
        if (last_index < 0) continue;  // a field of literals only
        switch (code) {
        case key::left: index = std::max(index - 1, 0); field.touched = true; continue;
        case key::right: index = std::min(index + 1, last_index); field.touched = true; continue;
        case key::home: index = 0; field.touched = true; continue;
        case key::end: {
            int after = 0;
            for (int i = 0; i <= last_index; ++i)
                if (ed->text[size_t(ed->editable[size_t(i)])] != ' ') after = i + 1;
            index = std::min(after, last_index);
            field.touched = true;
            continue;
        }
        case key::backspace:
            field.touched = true;
            if (index > 0) {
                // At the last position, filled: Backspace takes that character.
                bool at_filled_end = index == last_index && ed->text[size_t(ed->editable[size_t(index)])] != ' ';
                if (!at_filled_end) --index;
                ed->remove_at(index);
            }
            continue;
        case key::del: field.touched = true; ed->remove_at(index); continue;
        case key::ctrl_end:
        case key::clear_to_end: field.touched = true; ed->clear_from(index); continue;
        default: break;
        }
        if (!printable(code)) continue;
        char ch = char(key::char_of(code));
        const Slot& slot = ed->slots[size_t(ed->editable[size_t(index)])];
        if (!accepts(slot, uint8_t(ch))) {
            int after = ed->jump_to_literal(index, ch);
            if (after >= 0) {
                index = after;
                field.touched = true;
            }
            continue;
        }
        if (!field.touched && !edit_mode) {
            ed->clear_from(0);  // typed over: the first character replaces the text
            index = 0;
        }
        field.touched = true;
        bool typed = true;
        if (overwrite_) ed->text[size_t(ed->editable[size_t(index)])] = ch;
        else typed = ed->insert_at(index, ch);
        if (typed) index = std::min(index + 1, last_index);
        else beep();  // the field is full: nothing typed is lost
    }
}

}  // namespace koz::ui
