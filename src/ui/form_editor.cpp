// The editing rules of one form field under its picture.
#include "ui/form_editor.h"

#include <algorithm>

namespace koz::ui::detail {
namespace {

// A position may hold a blank (nothing typed there yet) or what it accepts.
bool may_hold(const Slot& slot, unsigned char ch) { return ch == ' ' || accepts(slot, ch); }

}  // namespace

// Makes one slot per position, so a bracketed set counts as a single position: "<YN>9" gives two
// slots, a set holding "YN" and a digit.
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
            // Leaves i on the '>' so that the loop's own increment steps past it.
            i = close;
        } else {
            // A '<' with no '>' after it also lands here and is shown as itself.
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

Editor::Editor(const std::string& picture) : slots(parse_picture(picture))
{
    // The positions go in ascending, which index_of relies on. The text stays empty until load
    // fills it to the picture's width, so load must come before any edit.
    for (size_t p = 0; p < slots.size(); ++p)
        if (slots[p].kind != Slot::Kind::literal) editable.push_back(int(p));
}

void Editor::load(const std::string& from)
{
    text = from.substr(0, std::min(from.size(), slots.size()));
    text.resize(slots.size(), ' ');
    // A character that falls on a literal's position is lost, not moved along: "12345" under
    // "99/99" becomes "12/45".
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].kind == Slot::Kind::literal) text[i] = slots[i].literal;
}

std::string Editor::trimmed() const
{
    size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

int Editor::index_of(int pos) const
{
    for (size_t i = 0; i < editable.size(); ++i)
        if (editable[i] >= pos) return int(i);
    // Beyond the last editable position the last index is returned; with nothing editable that is
    // -1.
    return int(editable.size()) - 1;
}

void Editor::clear_from(int index)
{
    for (size_t i = size_t(std::max(index, 0)); i < editable.size(); ++i) text[size_t(editable[i])] = ' ';
}

void Editor::remove_at(int index)
{
    // Kept because the shift is tried on the text itself and undone if any position ends up with a
    // character it cannot hold. Under "99/99", removing index 0 of "12/34" gives "23/4 "; under
    // "#<AB>", the 'A' of "1A" cannot become a digit, so the result is " A".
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

bool Editor::insert_at(int index, char ch)
{
    if (editable.empty() || text[size_t(editable.back())] != ' ') return false;
    std::string before = text;
    // Runs from the end so that each character is copied before its position is overwritten;
    // literals are stepped over because only editable positions are visited.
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

int Editor::jump_to_literal(int index, char ch)
{
    int pos = editable[size_t(index)];
    int lit = -1;
    for (int p = pos; p < int(slots.size()); ++p)
        if (slots[size_t(p)].kind == Slot::Kind::literal && slots[size_t(p)].literal == ch) {
            lit = p;
            break;
        }
    if (lit < 0) return -1;
    // Goes back to just after the previous literal. Typing '.' in "5 .  " under "99.99" takes the
    // part "5 ", aligns it to " 5" and returns index 2, the first digit after the point.
    int start = lit;
    while (start > 0 && slots[size_t(start - 1)].kind != Slot::Kind::literal) --start;
    std::string part = text.substr(size_t(start), size_t(lit - start));
    size_t first = part.find_first_not_of(' '), last = part.find_last_not_of(' ');
    part = first == std::string::npos ? std::string() : part.substr(first, last - first + 1);
    std::string aligned = std::string(size_t(lit - start) - part.size(), ' ') + part;
    bool fits = true;
    for (int p = start; p < lit; ++p) fits = fits && may_hold(slots[size_t(p)], uint8_t(aligned[size_t(p - start)]));
    // A part that does not fit when aligned stays as it was, but the cursor still moves on.
    if (fits) text.replace(size_t(start), aligned.size(), aligned);
    int after = index_of(lit + 1);
    // index_of falls back to the last index when nothing editable follows the literal, so the
    // position is checked and the cursor then stays put.
    return editable[size_t(after)] > lit ? after : index;
}

}  // namespace koz::ui::detail
