// Texts that carry host characters beside their CP437 bytes, measured and
// cut in columns.
#include "ui/glyph_text.h"

namespace koz::ui {

GlyphText::GlyphText(std::string cp437, std::u32string host) : text(std::move(cp437)), glyphs(std::move(host))
{
    // Extra host characters are cut and missing ones become 0, so both strings have one length.
    if (!glyphs.empty()) glyphs.resize(text.size(), 0);
}

void GlyphText::append(std::string_view cp437, std::u32string_view host)
{
    if (!host.empty() || !glyphs.empty()) {
        // When the text so far had no glyphs, its characters get 0 first, so that the new host
        // characters line up with their own bytes.
        glyphs.resize(text.size(), 0);
        glyphs.append(host.substr(0, cp437.size()));
        glyphs.resize(text.size() + cp437.size(), 0);
    }
    text.append(cp437);
}

void GlyphText::append(size_t count, char ch)
{
    text.append(count, ch);
    if (!glyphs.empty()) glyphs.resize(text.size(), 0);
}

int GlyphText::columns() const
{
    if (glyphs.empty()) return int(text.size());
    int n = 0;
    for (char32_t g : glyphs) n += columns_of(g);
    return n;
}

void GlyphText::fit(int n)
{
    if (n < 0) n = 0;
    if (glyphs.empty()) {
        text.resize(size_t(n), ' ');
        return;
    }
    int used = 0;
    size_t i = 0;
    for (; i < text.size(); ++i) {
        const int w = columns_of(glyphs[i]);
        if (used + w > n) break;
        used += w;
    }
    // Only a two-column character can leave a column free here. Two wide characters fitted to 3
    // columns keep the first, and the second becomes '?'.
    const bool halved = i < text.size() && used < n;
    text.resize(i);
    glyphs.resize(i);
    if (halved) {
        // The wide character that does not fit whole shows its first column as '?'.
        text += '?';
        glyphs += char32_t(0);
        ++used;
    }
    // Pads through append so that glyphs grows along with the text.
    append(size_t(n - used), ' ');
}

void GlyphText::keep_last(int n)
{
    // Unlike fit, this adds no blanks: a text already narrower than n is left alone.
    if (n < 0) n = 0;
    if (glyphs.empty()) {
        if (text.size() > size_t(n)) text.erase(0, text.size() - size_t(n));
        return;
    }
    int used = 0;
    size_t i = text.size();
    // Counts from the end, so i finishes at the first character kept whole.
    while (i > 0) {
        const int w = columns_of(glyphs[i - 1]);
        if (used + w > n) break;
        used += w;
        --i;
    }
    const bool halved = i > 0 && used < n;
    text.erase(0, i);
    glyphs.erase(0, i);
    if (halved) {
        text.insert(text.begin(), '?');
        glyphs.insert(glyphs.begin(), char32_t(0));
    }
}

}  // namespace koz::ui
