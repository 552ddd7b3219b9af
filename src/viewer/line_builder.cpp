// The line builder: bytes of the stream to one screen row of W characters,
// in variable mode (lines ended by CR, LF or both, tabs, the fold, the
// horizontal offset, wrap; in UTF-8 text mode each valid sequence one
// character in its cells), fixed mode (W bytes a row) or hexadecimal mode
// (W / 2 bytes under their digits).
#include <algorithm>

#include "dos/cp437.h"
#include "ui/glyph_text.h"
#include "viewer/form_merge.h"
#include "viewer/viewer_state.h"

namespace koz::viewer {
namespace {

constexpr uint8_t tab = 0x09;
constexpr uint8_t lf = 0x0A;
constexpr uint8_t form_feed = 0x0C;
constexpr uint8_t cr = 0x0D;
constexpr char hex_digits[] = "0123456789ABCDEF";

// Bytes the fixed modes show as the middle dot (they would move the cursor
// or ring on a DOS screen).
bool dotted_in_fixed_mode(uint8_t c) { return c == 0x00 || c == 0x1B || (c >= 0x07 && c <= 0x0D); }
// The same for variable mode, where CR, LF, tab and form feed have meanings.
bool dotted_when_placed(uint8_t c) { return c == 0x00 || c == 0x1B || c == 0x07 || c == 0x08; }

void put(std::string& image, int column, uint8_t c)
{
    if (column >= 0 && column < int(image.size())) image[size_t(column)] = char(c);
}

void put_glyph(RowBuild& row, int column, char32_t glyph)
{
    if (column < 0 || column >= int(row.image.size())) return;
    if (row.glyphs.empty()) row.glyphs.assign(row.image.size(), 0);
    row.glyphs[size_t(column)] = glyph;
}

// Columns still to hide for the horizontal offset, and to the fold's start
// and end; all count from the start of the line.
struct Countdowns {
    int hidden;
    int to_fold_start;
    int to_fold_end;
};

// Places a byte, or in UTF-8 text mode a cell of a character (glyph: the
// character, or ui::Cell::wide_tail for a wide one's second cell). A wide
// character the offset, the fold or the row's end cuts shows what is left
// as '?' (the toolkit's rule for a pair not whole).
void place(RowBuild& row, Countdowns& left, uint8_t x, char32_t glyph = 0)
{
    if (glyph == 0 && dotted_when_placed(x)) x = middle_dot;
    if (left.hidden > 0) {
        --left.hidden;
    } else if (left.to_fold_start == 0 && left.to_fold_end != 0) {
        // The whole fold is one marker column.
        put(row.image, row.k, fold_marker);
        if (left.to_fold_end == 1) ++row.k;
    } else {
        put(row.image, row.k, x);
        if (glyph != 0) put_glyph(row, row.k, glyph);
        ++row.k;
    }
    if (left.to_fold_start > 0) --left.to_fold_start;
    if (left.to_fold_end > 0) --left.to_fold_end;
}

bool ends_line(const ViewerState& v, uint8_t c)
{
    switch (c) {
    case cr: return v.end_of_line != EndOfLine::lf;
    case lf: return v.end_of_line != EndOfLine::cr;
    case form_feed: return v.unprintables_filter;
    default: return false;
    }
}

void end_line(ViewerState& v, Countdowns& left, uint8_t terminator)
{
    v.previous_terminator = terminator;
    place(v.row, left, v.stream_position >= v.file_size ? end_mark : v.line_end_character);
    v.row.complete = true;
}

void hex_byte(ViewerState& v, uint8_t c)
{
    RowBuild& row = v.row;
    put(row.hex, row.k, uint8_t(hex_digits[c >> 4]));
    put(row.hex, row.k + 1, uint8_t(hex_digits[c & 0x0F]));
    if (dotted_in_fixed_mode(c)) c = middle_dot;
    put(row.image, row.k, c);
    put(row.image, row.k + 1, ' ');
    // W / 2 bytes a row, also on a screen of odd width.
    if (row.k >= 2 * fixed_bytes_per_row(v) - 2) row.complete = true;
    row.k += 2;
}

void fixed_byte(ViewerState& v, uint8_t c)
{
    RowBuild& row = v.row;
    if (dotted_in_fixed_mode(c)) c = middle_dot;
    put(row.image, row.k, c);
    if (row.k >= v.width - 1) row.complete = true;
    ++row.k;
}

// The character a UTF-8 sequence whose first byte was just taken encodes,
// its length in bytes and the cells it takes; none (length 0) when the bytes
// are not a valid sequence or it would not fit the record.
struct Character {
    char32_t ch = 0;
    int length = 0;
    int cells = 1;
};

Character utf8_character(ViewerState& v, uint8_t lead)
{
    const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || v.stream_position + (length - 1) > v.file_size) return {};
    if (v.record_length > 0 && v.row.line_bytes + length > v.record_length) return {};
    // The rest is looked at without taking it: in the block, or where it
    // goes on past the block, straight from the file.
    uint8_t bytes[4] = {lead};
    const int rest = length - 1;
    if (v.block_index + rest <= v.block_length) {
        for (int i = 0; i < rest; ++i) bytes[1 + i] = v.read_block[size_t(v.block_index + i)];
    } else if (!v.file || v.file->read_at(v.stream_position, bytes + 1, size_t(rest)) != size_t(rest)) {
        return {};
    }
    Character c;
    const std::string_view sequence(reinterpret_cast<const char*>(bytes), size_t(length));
    if (dos::decode_utf8(sequence, 0, c.ch) != size_t(length)) return {};
    c.length = length;
    c.cells = ui::glyph_columns(c.ch) == 2 ? 2 : 1;
    return c;
}

// A character of UTF-8 text in its cells; one that cannot be shown (no
// width of its own: a combining mark, a zero-width or format character, a
// C1 control) is the middle dot, as a byte that cannot be shown.
void place_character(RowBuild& row, Countdowns& left, const Character& c)
{
    if (ui::glyph_columns(c.ch) == 0) {
        place(row, left, middle_dot);
        return;
    }
    const int cp437 = dos::unicode_to_cp437(c.ch);
    const uint8_t stand_in = cp437 < 0 ? uint8_t('?') : uint8_t(cp437);
    place(row, left, stand_in, c.ch);
    if (c.cells == 2) place(row, left, stand_in, ui::Cell::wide_tail);
}

// taken: bytes the stream advanced for c (2 for a CR-LF or LF-CR pair).
void variable_byte(ViewerState& v, Countdowns& left, uint8_t c, int taken)
{
    RowBuild& row = v.row;
    const Character character = reads_utf8(v) && c >= 0x80 ? utf8_character(v, c) : Character{};
    if (v.wrap && row.k + character.cells - 1 >= v.width - 1) {
        // The byte starts the next row; a pair goes back whole, so that it
        // still ends its line there as one. A character goes back before
        // the rest of its bytes are taken, and starts the next row whole.
        row.complete = true;
        give_back(v, taken);
        return;
    }
    bool complete_after = false;
    if (row.line_bytes > v.max_line_length && v.record_length == 0) complete_after = true;
    if (character.length > 0) {
        for (int i = 1; i < character.length && !v.read_error; ++i) take_byte(v);
        row.line_bytes += character.length;
    } else {
        ++row.line_bytes;
    }
    if (v.record_length > 0 && row.line_bytes >= v.record_length) complete_after = true;
    if (v.record_length == 0 && c < 0x0E && ends_line(v, c)) {
        end_line(v, left, c);
        return;
    }
    if (character.length > 0) {
        row.tab_column += character.cells;
        place_character(row, left, character);
    } else if (c == tab && v.record_length == 0) {
        do {
            place(row, left, v.tab_character);
            ++row.tab_column;
        } while (row.tab_column % 8 != 0);
    } else {
        ++row.tab_column;
        place(row, left, c);
    }
    if (complete_after) row.complete = true;
}

// The form's characters laid over a row replace what the row's cells showed.
void overlay_form(ViewerState& v)
{
    if (v.row.glyphs.empty()) {
        overlay_row(v);
        return;
    }
    const std::string before = v.row.image;
    overlay_row(v);
    for (size_t i = 0; i < before.size() && i < v.row.glyphs.size(); ++i)
        if (before[i] != v.row.image[i]) v.row.glyphs[i] = 0;
}

}  // namespace

int fixed_bytes_per_row(const ViewerState& v) { return v.hex_mode ? std::max(v.width / 2, 1) : std::max(v.width, 1); }

void build_row(ViewerState& v)
{
    RowBuild& row = v.row;
    row.k = 0;
    row.line_bytes = 0;
    row.tab_column = 0;
    row.complete = false;
    row.image = v.line_end_character != ' ' ? v.dot_row : v.blank_row;
    row.glyphs.clear();
    if (v.hex_mode) row.hex = v.blank_row;
    Countdowns left{v.horizontal_offset, v.fold_start, v.fold_end};

    if (v.previous_terminator == form_feed && v.unprintables_filter && v.tab_character == ' ') {
        row.image = v.tilde_row;
        v.previous_terminator = 0;
        row.k = v.width - 1;
        row.complete = true;
    }
    const bool variable = !v.fixed_mode;
    while (!row.complete) {
        if (v.stream_position >= v.file_size) {
            row.complete = true;
            if (variable && v.record_length == 0) {
                // The end-of-file mark, whatever the end-of-line setting.
                ++row.line_bytes;
                end_line(v, left, 0);
            }
            break;
        }
        uint8_t c = take_byte(v);
        if (v.read_error) break;
        int taken = 1;
        if (variable && v.end_of_line == EndOfLine::cr_or_lf) {
            uint8_t next = 0;
            if (next_in_block(v, next) && ((c == lf && next == cr) || (c == cr && next == lf))) {
                skip_next(v);
                taken = 2;
            }
        }
        if (v.hex_mode) hex_byte(v, c);
        else if (v.fixed_mode) fixed_byte(v, c);
        else variable_byte(v, left, c, taken);
    }
    row.complete = true;
    if (v.form_merge_mode && !v.form_table.empty()) overlay_form(v);
}

}  // namespace koz::viewer
