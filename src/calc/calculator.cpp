// The calculator's windows and its key function. The display is an entry
// field: digits go into it, operator keys read the number from it, write the
// tape and show the result in the display until the next digit is typed.
#include "calc/calculator.h"

#include <string>

#include "calc/keypad.h"
#include "calc/operators.h"
#include "calc/tape.h"
#include "state/state.h"
#include "ui/form.h"
#include "ui/keys.h"
#include "ui/toolkit.h"

namespace koz {

CalculatorState calculator;

void start_calculation(CalculatorState& s)
{
    s.accumulator = 0;
    s.entry = 0;
    s.operation_pending = false;
    s.pending_operator = no_operator;
    s.display.clear();
    s.tape_count = 0;
    s.tape_origin = 0;
}

namespace {

constexpr uint8_t window_attr = 0x71;
constexpr uint8_t shadow_attr = 0x07;
// Screen corners of the two windows, border included.
constexpr int window_top = 5, window_bottom = 19;
constexpr int results_left = 26, results_right = 39;
constexpr int calculator_left = 40, calculator_right = 58;
// Inside the Calculator window: the display box, its field and the keypad box.
constexpr int inner_last_col = 16;
constexpr int display_row = 1, display_col = 2;
constexpr const char* display_picture = "99999999.99";

struct Windows {
    ui::WindowHandle results = 0;
    ui::WindowHandle calculator = 0;
};
Windows windows;         // of the calculator that is open
std::string field_text;  // the display field's text as the form edits it

// Draws into a window that need not be the active one.
template <class Draw>
void draw_in(ui::WindowHandle window, Draw draw)
{
    const ui::WindowHandle was_active = ui::window_active();
    if (was_active != window) ui::window_activate(window);
    draw();
    if (was_active != window) ui::window_activate(was_active);
}

// The display row shows the display buffer over the field's own text.
void repaint_display()
{
    draw_in(windows.calculator, [] {
        ui::window_fill(display_row, ui::window_cursor_col(), display_row, inner_last_col, ' ', window_attr);
        ui::window_vline(0, inner_last_col, 2, ui::border_double, window_attr);  // the box edge just cleared
        ui::window_set_cursor(display_row, display_col);
        ui::window_puts(calculator.display);
    });
}

bool on_results_right_border(ui::MousePosition mouse)
{
    const ui::WindowPosition at = ui::window_position(windows.results);
    return mouse.col == at.right && mouse.row >= at.top && mouse.row <= at.bottom;
}

// Keys that are not buttons: editing and mouse keys go to the field, the
// tape keys scroll the tape, anything else is refused.
uint16_t other_key(uint16_t key)
{
    namespace k = ui::key;
    switch (key) {
    case k::esc: case k::backspace: case k::enter: case k::keypad_enter:
    case k::home: case k::left: case k::right: case k::end: case k::ins: case k::del:
    case k::grey_home: case k::grey_left: case k::grey_right: case k::grey_end: case k::grey_ins: case k::grey_del:
    case k::mouse_left_double: case k::mouse_left_release: case k::wheel_left: case k::wheel_right:
    // Presses come before the releases that are the clicks; a resize
    // redraws the field.
    case k::mouse_left_press: case k::mouse_right_press: case k::mouse_middle_press: case ui::key_resize:
        break;
    default:
        if (!scroll_tape(calculator, key)) {
            ui::beep();
            key = k::enter;
        }
        break;
    }
    ui::window_view_from(windows.results, calculator.tape_origin, 0);
    return key;
}

// Ends the program when a window of the calculator cannot be opened.
[[noreturn]] void end_without_window()
{
    ui::beep();
    ui::shutdown();
    exit_program(ExitCode::done);
}

}  // namespace

uint16_t calculator_key_function()
{
    if (calculator.repaint_display) repaint_display();
    uint16_t key = ui::key_wait();
    const ui::MousePosition mouse = ui::mouse_position();
    if (key == ui::key::mouse_left_release && on_results_right_border(mouse)) {
        ui::window_activate(windows.results);
        return key;
    }
    if (ui::window_active() != windows.calculator) ui::window_activate(windows.calculator);
    if (key == ui::key::mouse_left_release) {
        const std::optional<ButtonPosition> button =
            button_at(mouse.row, mouse.col, ui::window_position(windows.calculator));
        key = button ? button_key(*button) : ui::key::home;
    }

    const std::optional<ButtonPosition> button =
        ui::key::is_mouse(key) || key == ui::key_resize ? std::nullopt : button_of_char(ui::key::char_of(key));
    if (!button) return other_key(key);
    draw_button(calculator.highlighted, button_attr);
    draw_button(*button, highlighted_attr);
    calculator.highlighted = *button;
    const char ch = button_char(*button);
    if ((ch >= '0' && ch <= '9') || ch == decimal_separator) {
        calculator.repaint_display = false;
        return key;  // the field takes it
    }

    const OperatorOutcome outcome = press_operator(calculator, char(ui::key::char_of(key)), field_text);
    for (const std::string& line : outcome.tape) tape_write(calculator, windows.results, line);
    if (outcome.field_text) field_text = *outcome.field_text;
    return outcome.entry_refused ? ui::key::of_char(error_mark) : ui::key::enter;
}

void run_calculator()
{
    windows.results = ui::window_open_virtual(tape_rows, tape_cols, window_top, results_left, window_bottom,
                                              results_right, ui::border_double, window_attr, window_attr);
    if (!windows.results) end_without_window();
    ui::window_title("Results", ui::TitlePos::centre, window_attr);
    ui::window_shadow(shadow_attr);
    windows.calculator = ui::window_open(window_top, calculator_left, window_bottom, calculator_right,
                                         ui::border_double, window_attr, window_attr);
    if (!windows.calculator) end_without_window();
    ui::window_title("Calculator", ui::TitlePos::centre, window_attr);
    ui::window_shadow(shadow_attr);
    draw_keypad();
    ui::window_box(0, 0, 2, inner_last_col, ui::border_double, window_attr);
    ui::window_box(3, 0, 11, inner_last_col, ui::border_double, window_attr);

    start_calculation(calculator);
    field_text = calculator.display;
    ui::Form form(window_attr, window_attr);
    form.add_field(display_row, display_col, &field_text, display_picture);
    // The display takes the calculator's keys only: a paste does nothing here.
    form.options = ui::form_enter_stays | ui::form_keys_only;
    form.key_reader = calculator_key_function;
    // Only Esc ends the form: Enter stays in the field, and the key function
    // turns every key that would accept it into Enter.
    while (form.run(1) == 0) form.untouch_fields();

    ui::window_close(windows.calculator);
    ui::window_close(windows.results);
    windows = {};
}

Redraw calc_key()
{
    ui::cursor_show();
    run_calculator();
    ui::cursor_hide();
    return Redraw::none;
}

}  // namespace koz
