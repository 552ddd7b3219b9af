// Arbitrary file bytes and viewer settings (modes, record length, end-of-line
// setting, maximum line length, fold, horizontal offset, screen size, form
// merge) through the line builder, the page display and the movements, once
// as bytes and once as UTF-8 text: nothing crashes, nothing is written
// outside a row, every row has exactly W cells and characters only beside
// rows read as UTF-8.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ui/memory/memory_backend.h"
#include "ui/toolkit.h"
#include "viewer/form_merge.h"
#include "viewer/viewer.h"
#include "viewer/viewer_state.h"

using namespace koz;
using namespace koz::viewer;

namespace {

constexpr size_t header = 16;

int number(const uint8_t* data, size_t at) { return data[at] | data[at + 1] << 8; }

void check_row(const ViewerState& v)
{
    if (v.row.image.size() != size_t(v.width)) std::abort();
    if (v.hex_mode && v.row.hex.size() != size_t(v.width)) std::abort();
    if (!v.row.glyphs.empty() && (v.row.glyphs.size() != size_t(v.width) || !reads_utf8(v))) std::abort();
}

void view(const uint8_t* data, size_t size, bool utf8)
{
    const uint8_t flags = data[0];
    const int width = 1 + number(data, 11) % 300;
    const int rows = 1 + data[13] % 60;

    ui::MemoryBackend backend(rows, width);
    if (!ui::init(backend)) return;
    if (!open_viewer_window()) std::abort();

    const std::string_view bytes(reinterpret_cast<const char*>(data + header), size - header);
    MemorySource source(bytes);
    ViewerState v;
    v.window = ui::window_active();
    v.file = &source;
    v.file_size = int64_t(bytes.size());
    set_geometry(v, rows, width);
    v.utf8_mode = utf8;
    v.fixed_mode = flags & 0x01;
    v.hex_mode = v.fixed_mode && (flags & 0x02);
    v.wrap = flags & 0x04;
    v.unprintables_filter = flags & 0x08;
    if (flags & 0x10) {
        v.tab_character = tab_block;
        v.line_end_character = end_mark;
    }
    static constexpr EndOfLine settings[] = {EndOfLine::cr_or_lf, EndOfLine::lf, EndOfLine::cr, EndOfLine::cr_or_lf};
    v.end_of_line = settings[(flags >> 5) & 0x03];
    const int record = number(data, 1) % 32768;
    v.record_length = record >= 2 ? record : 0;
    v.max_line_length = int16_t(number(data, 3));
    v.fold_start = number(data, 5) % 2000;
    v.fold_end = number(data, 7) % 2000;
    v.horizontal_offset = number(data, 9) % 2000;
    v.top_offset = data[14] % 64;
    if (flags & 0x80) {
        // The file's own bytes read as a form file, laid over its rows.
        v.form_table = form_lines(bytes);
        v.form_merge_mode = true;
        v.form_index = int8_t(data[10]);
    }

    // Rows as the line builder makes them.
    reposition(v);
    for (int i = 0; i < 64 && !v.read_error; ++i) {
        build_row(v);
        check_row(v);
    }
    // The page display and the movements, one per bit of the script byte.
    redisplay(v);
    check_row(v);
    const uint8_t script = data[15];
    void (*const moves[])(ViewerState&) = {page_down, page_up, to_end, byte_on, byte_back, to_start,
                                           previous_line_start, page_down};
    for (int bit = 0; bit < 8; ++bit) {
        if (script & (1 << bit)) moves[bit](v);
        else if (bit % 2) line_down(v, true);
        else line_up(v, true);
        check_row(v);
        if (v.read_error) std::abort();  // the bytes in memory never fail
        draw_status_line(v);
    }
    ui::shutdown();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < header) return 0;
    view(data, size, false);
    view(data, size, true);
    return 0;
}
