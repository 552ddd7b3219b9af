// The field being edited in a form: its picture, parsed into positions,
// and its text padded to the picture's width, with the editing rules that
// keep every position holding what its picture lets it. Internal to forms.
#pragma once

#include <string>
#include <vector>

namespace koz::ui::detail {

// One position of a picture.
struct Slot {
    enum class Kind { any, digit, set, literal } kind = Kind::any;
    char literal = ' ';
    std::string set;
};

// '*' any character, '#' and '9' a digit, "<...>" one of a set, anything
// else a literal shown and skipped.
std::vector<Slot> parse_picture(const std::string& picture);
// True when a position takes the character.
bool accepts(const Slot& slot, unsigned char ch);

struct Editor {
    std::vector<Slot> slots;
    std::string text;
    std::vector<int> editable;  // positions that are not literals

    explicit Editor(const std::string& picture = {});
    // The text from outside, cut or padded to the width, literals in place.
    void load(const std::string& from);
    // The text without trailing blanks.
    std::string trimmed() const;
    // Index into editable of a position (the next editable one at or after it).
    int index_of(int pos) const;
    void clear_from(int index);
    // Removes the character at an editable index; the rest moves left where
    // the picture lets it, else the position is blanked.
    void remove_at(int index);
    // Inserts at an editable index; false when the last position is taken or
    // a moved character would not fit its new position (nothing changes).
    bool insert_at(int index, char ch);
    // Typing a literal: the part before it (from the previous literal) is
    // right-aligned against it; returns the index after it, or -1.
    int jump_to_literal(int index, char ch);
};

}  // namespace koz::ui::detail
