// The page display: every text row built from the stream and shown (the
// unprintables filter, logging, the match highlight), and the status line.
#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "viewer/viewer_state.h"

namespace koz::viewer {
namespace {

unsigned char upper(unsigned char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

// The column of the first occurrence of the (upper-case) search text in a
// row, compared without regard to case; -1 when there is none.
int find_search_text(const std::string& row, const std::string& text)
{
    if (text.size() > row.size()) return -1;
    for (size_t p = 0; p + text.size() <= row.size(); ++p) {
        size_t i = 0;
        while (i < text.size() && upper(uint8_t(row[p + i])) == uint8_t(text[i])) ++i;
        if (i == text.size()) return int(p);
    }
    return -1;
}

// from_file: a row image built from the file (not a separator or the
// hexadecimal digits), which the filter and the highlight apply to, and
// beside which the characters of UTF-8 text stand.
void show_row(ViewerState& v, int r, std::string& image, bool from_file)
{
    const std::u32string_view glyphs = from_file ? std::u32string_view(v.row.glyphs) : std::u32string_view();
    if (from_file && v.unprintables_filter) {
        const int last = std::min(v.row.k, v.width - 1);
        for (int c = 0; c <= last && c < int(image.size()); ++c) {
            // A character of UTF-8 text is text, not an unprintable byte.
            if (size_t(c) < glyphs.size() && glyphs[size_t(c)] != 0) continue;
            const uint8_t ch = uint8_t(image[size_t(c)]);
            if ((ch < 0x20 || ch > 0x7E) && ch != fold_marker) image[size_t(c)] = '.';
        }
    }
    if (v.logging) log_row(v, image);
    ui::print_cells(r, 0, text_attr, image, glyphs);
    if (from_file && v.match_highlight) {
        const int at = find_search_text(image, v.search_text);
        if (at >= 0) {
            const size_t length = v.search_text.size();
            ui::print_cells(r, at, match_attr, std::string_view(image).substr(size_t(at), length),
                            glyphs.substr(std::min(glyphs.size(), size_t(at)), length));
            v.match_highlight = false;
        }
    }
}

void display_hex_groups(ViewerState& v)
{
    for (int g = 0; g < v.text_rows / 3; ++g) {
        build_row(v);
        if (v.read_error) return;
        show_row(v, 3 * g, v.line_row, false);
        show_row(v, 3 * g + 1, v.row.hex, false);
        show_row(v, 3 * g + 2, v.row.image, true);
    }
}

bool too_long_for_variable_mode(const ViewerState& v)
{
    return !v.fixed_mode && v.record_length == 0 && v.row.line_bytes > v.max_line_length;
}

}  // namespace

void display_page(ViewerState& v)
{
    v.top_offset = v.stream_position;
    v.previous_terminator = 0;
    const int forms = int(v.form_table.size());
    if (forms > 0) v.form_index = (v.form_index % forms + forms) % forms;
    v.running_form_index = v.form_index;
    if (v.hex_mode) {
        display_hex_groups(v);
        return;
    }
    for (int r = 0; r < v.text_rows; ++r) {
        build_row(v);
        if (v.read_error) return;
        if (too_long_for_variable_mode(v)) {
            // The page is shown again from its top in fixed mode.
            v.fixed_mode = true;
            reposition(v);
            v.previous_terminator = 0;
            for (int above = 0; above < r; ++above) {
                build_row(v);
                if (v.read_error) return;
                show_row(v, above, v.row.image, true);
            }
            build_row(v);
            if (v.read_error) return;
        }
        show_row(v, r, v.row.image, true);
    }
}

void redisplay(ViewerState& v)
{
    reposition(v);
    display_page(v);
}

ui::GlyphText status_text(const ViewerState& v)
{
    char numbers[80];
    ui::GlyphText text = v.shown_name;
    if (v.information_display) {
        if (text.columns() < 12) text.fit(12);
        std::snprintf(numbers, sizeof numbers, " = %8" PRId64 " Bytes, ", v.file_size);
        text.append(numbers);
        text.append(v.file_time_text);
        return text;
    }
    std::snprintf(numbers, sizeof numbers, " %" PRId64 ":%" PRId64 ":+%d     ", v.file_size, v.top_offset,
                  v.horizontal_offset);
    text.append(numbers);
    text.append(v.status_tag);
    return text;
}

void draw_status_line(ViewerState& v)
{
    ui::GlyphText text = status_text(v);
    if (reads_utf8(v)) {
        // The mode stands just before "F1=Help" while rows are read as UTF-8.
        if (text.columns() < v.width - 14) text.fit(v.width - 14);
        text.append("UTF-8 ");
    }
    if (text.columns() < v.width - 8) text.fit(v.width - 8);
    text.append("F1=Help");
    ui::print_at(v.text_rows, 0, status_attr, text);
}

}  // namespace koz::viewer
