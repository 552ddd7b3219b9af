// The viewer's key table and the commands that switch modes and settings:
// variable / fixed, hexadecimal, end of line, wrap, tab display, the filter,
// the fold, logging, the information line and form merge.
#include <algorithm>

#include "ui/keys.h"
#include "viewer/viewer_state.h"

namespace koz::viewer {
namespace {

namespace k = ui::key;

// The key that types a character.
constexpr uint16_t key(char ch) { return k::of_char(static_cast<unsigned char>(ch)); }

constexpr int fold_step = 5;
constexpr int skip_step = 10;
constexpr int fold_right_limit = 994;
constexpr int arrow_step = 10;
constexpr int64_t up_needs_more_than = 10;  // bytes: Up and PgUp do nothing on smaller files

// The state a command needs before its key does anything; applies() holds the test for each value.
enum class When { always, variable_mode, longer_than_10_bytes, form_merge_mode };

// One row of the key table. Codes not given are filled with 0, which run_key therefore never looks
// up.
struct ViewerCommand {
    uint16_t codes[4];
    When when;
    void (*run)(ViewerState&);
};

// Only raises the flag; nothing is closed or freed here.
void leave(ViewerState& v) { v.leave = true; }
void line_down_key(ViewerState& v) { line_down(v, true); }
void line_up_key(ViewerState& v) { line_up(v, true); }
// The arrows move the text: Left shows columns further right.
void left_key(ViewerState& v) { horizontal_offset_up(v, arrow_step); }
void right_key(ViewerState& v) { horizontal_offset_down(v, arrow_step); }

void skip_more_columns(ViewerState& v)
{
    // The limit is tested before the step, so the end may pass the longest line by up to 9: with a
    // length of 75, 70 becomes 80 and then stays.
    if (v.fold_end < v.max_line_length) v.fold_end += skip_step;
    redisplay(v);
}

void restore_columns(ViewerState& v)
{
    // The end never drops below the start: a fold from 5 to 12 closes at 5. An end below 10 is
    // left as it is.
    if (v.fold_end > skip_step - 1) v.fold_end = std::max(v.fold_end - skip_step, v.fold_start);
    redisplay(v);
}

void move_fold_left(ViewerState& v)
{
    // Equal ends mean there is no fold to move. Both ends shift together, so the width stays, and
    // a start below 5 stops the move before it could turn negative.
    if (v.fold_start > fold_step - 1 && v.fold_start != v.fold_end) {
        v.fold_start -= fold_step;
        v.fold_end -= fold_step;
    }
    redisplay(v);
}

void move_fold_right(ViewerState& v)
{
    // The end is tested before the step, so an end of 993 still moves, to 998.
    if (v.fold_end < fold_right_limit && v.fold_start != v.fold_end) {
        v.fold_start += fold_step;
        v.fold_end += fold_step;
    }
    redisplay(v);
}

void toggle_fixed(ViewerState& v)
{
    if (!v.fixed_mode) {
        v.fixed_mode = true;
        v.form_merge_mode = false;
    } else {
        // Hexadecimal display implies fixed mode, so leaving fixed mode has to end it too.
        v.fixed_mode = false;
        v.hex_mode = false;
    }
    // Closes the fold, since the keys that change it work only in variable mode.
    v.fold_end = v.fold_start;
    redisplay(v);
}

void toggle_hex(ViewerState& v)
{
    v.hex_mode = !v.hex_mode;
    // Fixed mode follows hexadecimal both ways: V, then H twice, ends in variable mode and not in
    // the fixed mode it started from.
    v.fixed_mode = v.hex_mode;
    v.fold_end = v.fold_start;
    v.form_merge_mode = false;
    redisplay(v);
}

void next_end_of_line(ViewerState& v)
{
    switch (v.end_of_line) {
    case EndOfLine::cr_or_lf: v.end_of_line = EndOfLine::lf; break;
    case EndOfLine::lf: v.end_of_line = EndOfLine::cr; break;
    case EndOfLine::cr: v.end_of_line = EndOfLine::cr_or_lf; break;
    }
    // The choice also returns to variable mode, whichever mode the key was pressed in. Three
    // presses come back to the first setting.
    v.fixed_mode = false;
    v.hex_mode = false;
    redisplay(v);
}

void toggle_wrap(ViewerState& v)
{
    v.wrap = !v.wrap;
    redisplay(v);
}

void toggle_filter(ViewerState& v)
{
    v.unprintables_filter = !v.unprintables_filter;
    redisplay(v);
}

void toggle_tab_display(ViewerState& v)
{
    // There is no separate flag: a blank tab character means the display is off. Both characters
    // are set together so that the one test speaks for both.
    const bool on = v.tab_character == ' ';
    v.tab_character = on ? tab_block : ' ';
    v.line_end_character = on ? end_mark : ' ';
    redisplay(v);
}

void toggle_information(ViewerState& v) { v.information_display = !v.information_display; }

// U: the rows read as UTF-8 text, or as bytes again.
void toggle_utf8(ViewerState& v)
{
    v.utf8_mode = !v.utf8_mode;
    redisplay(v);
}

void logging_key(ViewerState& v)
{
    toggle_logging(v);
    redisplay(v);  // with logging on, the rows now shown go to the log at once
}

void toggle_form_merge(ViewerState& v)
{
    v.form_merge_mode = !v.form_merge_mode;
    if (v.form_merge_mode) {
        // The filter is switched off on entry and is not restored when form merge ends; the form
        // starts again at its first row.
        v.unprintables_filter = false;
        v.form_index = 0;
    }
    redisplay(v);
}

// Ctrl-Up moves the form up one row against the data, Ctrl-Down down.
void form_up(ViewerState& v)
{
    ++v.form_index;
    redisplay(v);
}

void form_down(ViewerState& v)
{
    // No lower limit is applied here, so from 0 the index goes to -1.
    --v.form_index;
    redisplay(v);
}

// Fits a function without arguments to the table's signature, which passes the viewer state.
void about_key(ViewerState&) { about_window(); }
void folding_key(ViewerState&) { folding_window(); }

// A key belongs in one row only, because run_key stops at the first row that lists it, even when
// that row's condition fails. Letters need both cases listed, as codes are compared exactly.
constexpr ViewerCommand commands[] = {
    {{k::esc, key('Q'), key('q'), k::mouse_right_press}, When::always, leave},
    {{k::home}, When::always, to_start},
    {{k::end}, When::always, to_end},
    // The wheel steps as the arrows do (a DOS mouse had none).
    {{k::down, k::wheel_down}, When::always, line_down_key},
    {{k::up, k::wheel_up}, When::longer_than_10_bytes, line_up_key},
    {{k::pgdn}, When::always, page_down},
    {{k::pgup}, When::longer_than_10_bytes, page_up},
    {{k::left}, When::variable_mode, left_key},
    {{k::right}, When::variable_mode, right_key},
    {{k::keypad_minus}, When::always, byte_back},
    {{k::keypad_plus}, When::always, byte_on},
    {{k::del}, When::variable_mode, skip_more_columns},
    {{k::ins}, When::variable_mode, restore_columns},
    {{k::ctrl_left}, When::variable_mode, move_fold_left},
    {{k::ctrl_right}, When::variable_mode, move_fold_right},
    {{key('M'), key('m')}, When::always, folding_key},
    {{key('V'), key('v')}, When::always, toggle_fixed},
    {{key('H'), key('h'), key('X'), key('x')}, When::always, toggle_hex},
    {{key('E'), key('e')}, When::always, next_end_of_line},
    {{key('W'), key('w')}, When::variable_mode, toggle_wrap},
    {{key('T'), key('t')}, When::variable_mode, toggle_tab_display},
    {{key('F'), key('f')}, When::always, toggle_filter},
    {{key('U'), key('u')}, When::variable_mode, toggle_utf8},
    {{key('L'), key('l')}, When::always, lengths_dialog},
    {{key('G'), key('g')}, When::always, go_to_offset},
    {{key('Z'), key('z')}, When::always, search},
    {{key('O'), key('o')}, When::always, get_next},
    {{key('R'), key('r')}, When::always, ruler},
    {{key('P'), key('p')}, When::always, logging_key},
    {{key('I'), key('i')}, When::always, toggle_information},
    {{key('A'), key('a')}, When::always, about_key},
    {{k::f1}, When::always, help_window},
    {{key('D'), key('d')}, When::variable_mode, toggle_form_merge},
    {{k::ctrl_up}, When::form_merge_mode, form_up},
    {{k::ctrl_down}, When::form_merge_mode, form_down},
    {{k::alt_f3}, When::always, edit_top_line},
};

bool applies(const ViewerState& v, When when)
{
    switch (when) {
    case When::always: return true;
    // This shuts out hexadecimal display as well, since toggle_hex sets fixed_mode along with it.
    case When::variable_mode: return !v.fixed_mode;
    // A file of exactly 10 bytes does not pass; one of 11 does.
    case When::longer_than_10_bytes: return v.file_size > up_needs_more_than;
    case When::form_merge_mode: return v.form_merge_mode;
    }
    return false;
}

}  // namespace

// Brings the 0xE0 form of an extended key to the form with a zero character: 0x48E0 becomes
// 0x4800. With scan code 0 it is the character 0xE0 itself and stays unchanged.
uint16_t plain_key(uint16_t code)
{
    return k::char_of(code) == 0xE0 && k::scan_of(code) != 0 ? uint16_t(code & 0xFF00) : code;
}

void run_key(ViewerState& v, uint16_t code)
{
    code = plain_key(code);
    // Code 0 would match the unused slots of the table, the first of them in the row for Home, and
    // so run to_start.
    if (code == 0) return;
    for (const ViewerCommand& command : commands) {
        if (std::find(std::begin(command.codes), std::end(command.codes), code) == std::end(command.codes)) continue;
        // The press ends the viewer, so its release is held back from whatever reads the input
        // next.
        if (code == k::mouse_right_press) ui::swallow_release_of(code);
        if (applies(v, command.when)) command.run(v);
        // The key was found, so the search ends here; when its condition does not hold, the key is
        // ignored.
        return;
    }
}

}  // namespace koz::viewer
