#include "filelist/layout.h"

#include "config/config_image.h"
#include "filelist/details.h"
#include "filelist/display.h"
#include "filelist/shown_names.h"
#include "filelist/types.h"

namespace koz {

bool layout_mode() { return !is_builtin_view(config.column_width); }

namespace {

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// The piece of one element at its natural length, with the host characters
// of a name where `host` is set; false when the two letters name no element.
bool element_piece(const FileEntry& entry, char first, char second, bool lowercase, bool host, ui::GlyphText& text)
{
    std::string_view display(entry.display, display_length);
    auto is = [&](const char* pair) { return first == pair[0] && second == pair[1]; };
    std::string& piece = text.text;
    text.glyphs.clear();
    if (is("NA")) {
        if (host) {
            text = shown_name(entry, lowercase);
            return true;
        }
        piece = entry.name;
        if (lowercase) lower_ascii(piece);
    } else if (is("NE")) {
        if (host) {
            text = shown_display(entry, 12);
            return true;
        }
        piece = display.substr(0, 12);
    } else if (is("MK")) {
        unsigned char glyph = static_cast<unsigned char>(entry.display[mark_position]);
        piece = (glyph == mark_glyph || glyph == remembered_glyph) ? std::string(1, char(glyph)) : " ";
    } else if (is("SP")) {
        piece.clear();
    } else if (is("DA")) {
        piece = date_da(entry.date);
    } else if (is("DB")) {
        piece = date_db(entry.date);
    } else if (is("DC")) {
        piece = date_dc(entry.date);
    } else if (is("TI")) {
        piece = time_ti(entry.time);
    } else if (is("TJ")) {
        piece = time_tj(entry.time);
    } else if (is("TK")) {
        piece = time_tk(entry.time);
    } else if (is("AT")) {
        piece = attribute_letters(entry.attr);
    } else if (is("TY")) {
        piece = entry_type(entry);
        if (lowercase) lower_ascii(piece);
    } else if (is("SI")) {
        piece = display.substr(size_column_position, size_column_length);
    } else if (is("SJ")) {
        piece = short_size(entry);
    } else {
        return false;
    }
    return true;
}

// The line of a layout; with `host`, the names carry their host characters
// and widths count columns.
ui::GlyphText build_line(const FileEntry& entry, std::string_view layout, bool lowercase, bool host)
{
    ui::GlyphText line;
    int columns = 0;
    size_t at = 0;  // start of what remains of the work string
    ui::GlyphText piece;
    while (layout.size() - at > 2) {
        if (!element_piece(entry, layout[at], layout[at + 1], lowercase, host, piece)) {
            ++at;
            continue;
        }
        at += 2;
        // The digits stay in the work string; later rounds skip them.
        int width = 0;
        for (size_t k = at; k < layout.size() && is_digit(layout[k]); ++k) {
            width = width * 10 + (layout[k] - '0');
            if (width > int(max_layout_line)) width = int(max_layout_line);
        }
        const int room = int(max_layout_line) - columns;
        piece.fit(width < room ? width : room);
        line.append(piece);
        columns += width < room ? width : room;
    }
    return line;
}

}  // namespace

std::string build_layout_line(const FileEntry& entry, std::string_view layout, bool lowercase)
{
    return build_line(entry, layout, lowercase, false).text;
}

std::string build_layout_line(const FileEntry& entry)
{
    return build_layout_line(entry, config.line_layout.view(), config.lowercase_names != 0);
}

ui::GlyphText shown_layout_line(const FileEntry& entry)
{
    return build_line(entry, config.line_layout.view(), config.lowercase_names != 0, true);
}

}  // namespace koz
