// The viewer's prompts: the lengths dialog (L), go to offset (G) and the
// search text (Z), each a form over the status line.
#include <algorithm>
#include <limits>
#include <string>

#include "ui/form.h"
#include "ui/keys.h"
#include "viewer/search.h"
#include "viewer/viewer_state.h"

namespace koz::viewer {
namespace {

constexpr int field_column = 17;
constexpr int length_field_column = 32;
const std::string ten_characters(10, '*');

// Record length and maximum line length were 16-bit numbers: larger ones
// stop at the 16-bit limits rather than wrap.
int to_16_bits(int64_t n)
{
    return int(std::clamp<int64_t>(n, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

// The status line cleared for a prompt, the label at its start, the cursor shown.
void prompt_on_status_line(const ViewerState& v, const char* label)
{
    ui::print_at(v.text_rows, 0, status_attr, v.blank_row);
    ui::print_at(v.text_rows, 0, status_attr, label);
    ui::cursor_show();
}

// One field after a label on the status line; the text is used however the
// form ends.
void run_status_field(ViewerState& v, const char* label, std::string& text, int width)
{
    prompt_on_status_line(v, label);
    ui::Form form(status_attr, status_attr);
    form.add_field(v.text_rows, field_column, &text, std::string(size_t(width), '*'), 0, ui::field_entry_type);
    form.key_reader = prompt_key_reader(v, [&v, &form, label] {
        prompt_on_status_line(v, label);
        form.set_field_position(1, v.text_rows, field_column);
    });
    form.run();
    ui::cursor_hide();
}

}  // namespace

std::function<uint16_t()> prompt_key_reader(ViewerState& v, std::function<void()> relayout)
{
    return [&v, relayout = std::move(relayout)] {
        const uint16_t key = ui::key_wait();
        if (key == ui::key_resize) {
            follow_screen_size(v);
            relayout();
        }
        return key;
    };
}

int64_t read_decimal(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    constexpr int64_t most = std::numeric_limits<int64_t>::max();
    int64_t n = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = text[i] - '0';
        n = n > (most - digit) / 10 ? most : n * 10 + digit;
    }
    return negative ? -n : n;
}

void lengths_dialog(ViewerState& v)
{
    const ui::WindowHandle window =
        ui::window_open(v.text_rows - 1, 0, v.text_rows, v.width - 1, ui::border_none, status_attr, status_attr);
    if (!window) return;
    ui::print_at(0, 0, status_attr, "Length of records (fixed mode) :");
    ui::print_at(1, 0, status_attr, "Maximum line length (var mode) :");
    ui::cursor_show();
    v.record_length = 0;  // always offered as 0: accepting it clears a record length
    std::string record = std::to_string(v.record_length);
    std::string longest = std::to_string(v.max_line_length);
    ui::Form form(status_attr, status_attr);
    form.add_field(0, length_field_column, &record, ten_characters, 0, ui::field_entry_type);
    form.add_field(1, length_field_column, &longest, ten_characters, 0, ui::field_entry_type);
    // Over the last text row and the status line at any screen size.
    form.key_reader = prompt_key_reader(v, [&v, window] {
        ui::window_resize(window, v.text_rows - 1, 0, v.text_rows, v.width - 1);
    });
    form.run();
    ui::window_close(window);
    // 1, 0 and negative numbers leave no record length.
    const int64_t n = read_decimal(record);
    v.record_length = n >= 2 ? to_16_bits(n) : 0;
    v.max_line_length = to_16_bits(read_decimal(longest));
    ui::cursor_hide();
    v.fixed_mode = false;
    v.hex_mode = false;
    v.form_merge_mode = false;
    redisplay(v);
}

void go_to_offset(ViewerState& v)
{
    std::string text = std::to_string(v.top_offset);
    // Ten places, or as many as the file size has.
    const int width = std::max<int>(10, int(std::to_string(v.file_size).size()));
    run_status_field(v, "Go to offset :  ", text, width);
    const int64_t offset = read_decimal(text);
    v.top_offset = offset < 0 || offset > v.file_size ? 0 : offset;
    v.form_merge_mode = false;
    redisplay(v);
}

void ask_search_text(ViewerState& v)
{
    run_status_field(v, "Search for  :", v.search_text, max_search_text);
    v.next_search_start = 0;
}

}  // namespace koz::viewer
