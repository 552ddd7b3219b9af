// The macro prompt runs a macro the moment the typed name equals one, so a
// short name shadows longer ones that begin with it, as in DOS.
#include "exec/user_macros.h"

#include "config/config_image.h"
#include "config/dialog_position.h"
#include "dos/ascii.h"
#include "exec/macros.h"
#include "exec/run_command.h"
#include "ui/keys.h"
#include "ui/toolkit.h"

namespace koz {

namespace {

inline constexpr int macro_count = 44;
inline constexpr int longest_name = 8;
inline constexpr unsigned char vertical_line = 0xB3;

void store_position(ui::WindowHandle window) { store_dialog_corner(dialog_slot::user_macro, window); }

void draw_grid()
{
    for (int i = 0; i < macro_count; ++i) {
        std::string cell(config.user_macros[i].view().substr(0, 14));
        cell.resize(14, ' ');
        if (i < 33) cell[13] = char(vertical_line);
        ui::print_at(3 + i % 11, 1 + 16 * (i / 11), config.color_input, cell);
    }
}

}  // namespace

std::string macro_name(std::string_view row)
{
    row = row.substr(0, longest_name);
    const size_t blank = row.find(' ');
    return std::string(blank == std::string_view::npos ? row : row.substr(0, blank));
}

int match_user_macro(std::string_view typed)
{
    for (int i = 0; i < macro_count; ++i) {
        if (dos::same_without_case(macro_name(config.user_macros[i].view()), typed)) return i;
    }
    return -1;
}

void macro_name_key(std::string& typed, uint16_t key)
{
    if (key == ui::key::esc || key == ui::key::mouse_right_release) {
        typed.assign(longest_name + 1, ' ');
        return;
    }
    const char ch = char(key & 0xFF);
    const int scan = key >> 8;
    // Main row digits and the letter keys only: the numeric keypad and the
    // mouse codes carry characters too.
    if (ch >= '0' && ch <= '9' && scan >= 0x02 && scan <= 0x0B) {
        typed += ch;
    } else if (((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z')) && scan >= 0x10 && scan <= 0x32) {
        typed += dos::ascii_upper(ch);
    }
}

Redraw user_macro_dialog()
{
    const ui::WindowHandle window =
        open_slot_dialog(dialog_slot::user_macro, 1, 1, 17, 69, ui::border_single, config.color_input, ui::dialog_shadow);
    if (!window) return Redraw::reread;
    ui::print_at(1, 1, config.color_input, "Enter the name of your macro NOW, or press <escape> .......");
    draw_grid();

    std::string typed;
    for (;;) {
        if (typed.size() > size_t(longest_name)) {
            store_position(window);
            ui::window_close(window);
            return Redraw::reread;
        }
        const uint16_t key = ui::key_wait();
        // A new screen size is no key: a row with a blank name would run on it.
        if (key == ui::key_resize) continue;
        macro_name_key(typed, key);
        ui::print_at(1, 53, config.color_input, typed);
        const int row = match_user_macro(typed);
        if (row < 0) continue;
        store_position(window);
        ui::window_close(window);
        const std::string_view text = config.user_macros[row].view();
        const MacroContext context = current_macro_context();
        run_command(typed.size() < text.size() ? text.substr(typed.size()) : std::string_view(),
                    {.clear_screen = true, .pause = true, .swap = true}, CommandNames{&context, std::nullopt});
        ui::cursor_hide();
        return Redraw::reread;
    }
}

}  // namespace koz
