// Host characters on the screen: the columns each one takes, and texts that
// carry them beside the CP437 bytes the program's logic uses.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace koz::ui {

// Returns the columns a host character takes on the screen: 2 for the wide
// East Asian characters and the emoji drawn as pictures, 1 for the others,
// and 0 for one that cannot stand in a cell of its own (controls, combining
// marks, zero-width and format characters), which is drawn as '?'. The same
// answer on every host (a table of its own); it agrees with wcwidth in
// C.UTF-8 on this one.
int glyph_columns(char32_t ch);

// A text to draw: one CP437 byte per character, and beside each byte the
// host character it stands for (0: the byte's own glyph). glyphs is empty
// when no byte stands for another character, else exactly as long as text.
// A character two columns wide takes two columns; one that cannot be drawn
// (glyph_columns 0) is a '?' in one column.
struct GlyphText {
    std::string text;
    std::u32string glyphs;

    GlyphText() = default;
    explicit GlyphText(std::string cp437, std::u32string host = {});

    // The host character of character i, 0 for the byte's own glyph.
    char32_t glyph(size_t i) const { return i < glyphs.size() ? glyphs[i] : 0; }
    size_t size() const { return text.size(); }

    void append(std::string_view cp437, std::u32string_view host = {});
    void append(const GlyphText& other) { append(other.text, other.glyphs); }
    void append(size_t count, char ch);

    // Columns the text takes.
    int columns() const;
    // Cut or padded with blanks to exactly n columns (at least 0); a
    // character two columns wide that the cut would halve becomes '?'.
    void fit(int n);
    // Keeps the last n columns (a two-column character halved becomes '?').
    void keep_last(int n);
};

// Columns of a character as drawn: 1 for a CP437 byte's own glyph.
inline int columns_of(char32_t glyph) { return glyph == 0 ? 1 : glyph_columns(glyph) == 2 ? 2 : 1; }

}  // namespace koz::ui
