// The idle routine: runs while the program waits for a key.
#include <string>

#include "config/config_image.h"
#include "selection/screen.h"
#include "state/state.h"
#include "ui/keys.h"
#include "ui/toolkit.h"

namespace koz {
namespace {

// The Linux console tells whether Alt is held only when asked.
constexpr int alt_key_poll_ms = 50;

std::string clock_text;     // the time text last written; empty = write it at the next call
bool cursor_at_pointer = false;

bool is_drive_letter(uint16_t code)
{
    unsigned char ch = ui::key::char_of(code);
    return (ch >= 'a' && ch <= 'e') || (ch >= 'A' && ch <= 'E');
}

void write_clock()
{
    std::string time = ui::clock_time_text();
    if (time == clock_text) return;
    clock_text = time;
    std::string date = ui::clock_date_text();
    const int cols = shell.screen_cols;
    ui::screen_print(20, cols - int(date.size()), config.color_info, date);
    ui::screen_print(21, cols - 8, config.color_info, time);
}

}  // namespace

void reset_clock() { clock_text.clear(); }

void install_idle_routine() { ui::set_idle_hook(idle_routine); }

void remove_idle_routine()
{
    ui::set_idle_hook({});
    if (cursor_at_pointer) {
        ui::cursor_hide();
        cursor_at_pointer = false;
    }
}

void idle_routine()
{
    const ui::MousePosition mouse = ui::mouse_position();
    const int rows = shell.screen_rows;
    const int cols = shell.screen_cols;

    const ui::WindowHandle active = ui::window_active();

    // The Windows pointer: the text cursor marks the mouse position on the
    // main screen (the main window's cells are screen cells). The hook runs
    // for every move the terminal reports, so the cursor follows the mouse.
    if (config.pointer_type == 2 && active == shell.main_window && mouse.row < rows && mouse.col < cols) {
        ui::window_set_cursor(mouse.row, mouse.col);
        ui::cursor_show();
        cursor_at_pointer = true;
    }

    uint16_t waiting = ui::key_peek();

    // A dialog's top border is its handle: a left press there drags it.
    if (active != 0 && active != shell.main_window) {
        ui::WindowPosition at = ui::window_position(active);
        bool on_border = mouse.row == at.top && mouse.col >= at.left && mouse.col <= at.right;
        ui::set_pointer_kind(on_border ? ui::PointerKind::block : ui::PointerKind::graphic);
        if (on_border && waiting == ui::key::mouse_left_press) {
            ui::key_drop();
            ui::window_drag(active);
            waiting = ui::key_peek();
        }
    }

    if (active != 0 && active == shell.main_window) {
        if (shell.panel_page == PanelPage::status) {
            write_clock();
            ui::idle_wake_after_ms(ui::clock_ms_to_next_second());
        }
        // Holding Alt shows the Alt legend, releasing it the letter legend
        // (only where the host reports the Alt key).
        if (ui::alt_key_known()) ui::idle_wake_after_ms(alt_key_poll_ms);
        if (ui::alt_key_known() && waiting == 0) {
            const bool alt = ui::alt_key_held();
            if ((alt && shell.panel_page != PanelPage::alt_keys) || (!alt && shell.panel_page == PanelPage::alt_keys)) {
                shell.alt_latch = true;
                ui::key_push(ui::key::of_char('k'));
            }
        }
    }

    // Presses and the other buttons' doubles do not end the wait.
    switch (waiting) {
    case ui::key::mouse_right_press:
    case ui::key::mouse_middle_press:
    case ui::key::mouse_right_double:
    case ui::key::mouse_middle_double:
    case ui::key::mouse_middle_release:
        ui::key_drop();
        break;
    default:
        break;
    }

    if (shell.drive_list_open && waiting != 0 && !ui::key::is_mouse(waiting) && is_drive_letter(waiting)) {
        ui::key_push(ui::key::enter);
    }
}

}  // namespace koz
