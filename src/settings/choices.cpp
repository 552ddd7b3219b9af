// Two one-window questions answered by a letter, and the height toggle.
#include "settings/choices.h"

#include "config/config_image.h"
#include "config/dialog_position.h"
#include "state/state.h"
#include "ui/toolkit.h"

namespace koz {
namespace {

constexpr int choice_cols = 68;

constexpr const char* pointer_text =
    "\n As a workaround for admitted (!) bugs in MS-Windows and OS/2,"
    "\n or simply to suit your taste, the GRAPHIC mouse pointer can be"
    "\n replaced by a cursor (block type) mouse pointer."
    "\n\n Please note that a change from the current setting will only"
    "\n take effect at the next startup of KOZ. Switching at this point"
    "\n is simply impossible ! See Help (F3) for more detail"
    "\n Choose now between :"
    "\n\n  [G]raphics type pointer ('just' DOS) or"
    "\n  [B]lock-cursor type pointer (DOS window in OS/2)"
    "\n  [W]indows blinking pointer (DOS window in MS/Windows) ";

constexpr const char* swap_text =
    "\n In order to have as much memory available as possible for"
    "\n commands issued from within KOZ, the program swaps itself out to"
    "\n EMS, XMS or disk, leaving only 2K of itself in memory."
    "\n\n Great as this is at most times, it is unnecessary and time-"
    "\n consuming at other times. So the choice is (as always) up to "
    "\n you :                            (See Help (F3) for more detail)"
    "\n\n  [S]wap out KOZ before executing cOmmands  -or-  [D]on't swap";

// Asks in a window at a slot (default corner 1, 1); returns the letter, 0 for
// Esc.
char ask_letter(int slot, int rows, const char* text, const char* letters, char enter_letter)
{
    const ui::WindowHandle window =
        open_slot_dialog(slot, 1, 1, rows, choice_cols, ui::border_single, config.color_input, ui::dialog_shadow);
    ui::window_puts(text);
    // Keys typed ahead are thrown away first, so that none of them can answer a question the user
    // has not read yet.
    ui::key_flush();
    const char answer = ui::accept_letter(letters, enter_letter);
    // The corner is taken from the open window, which may have been dragged since it appeared, so
    // this has to come before window_close.
    store_dialog_corner(slot, window);
    ui::window_close(window);
    return answer;
}

bool one_of(int value, std::initializer_list<int> values)
{
    for (int v : values)
        if (value == v) return true;
    return false;
}

}  // namespace

void choose_pointer_type()
{
    // The text holds twelve newlines and so takes 13 lines; with the two border rows that makes
    // 15. A line added to the text needs a larger number here.
    const char answer = ask_letter(dialog_slot::pointer, 15, pointer_text, "GgBbWw", 'G');
    // Zero covers both B and the 0 that ask_letter returns for Esc, so leaving by Esc replaces an
    // earlier 1 or 2 instead of keeping it.
    int16_t type = 0;
    if (answer == 'W' || answer == 'w') type = 2;
    if (answer == 'G' || answer == 'g') type = 1;
    config.pointer_type = type;
}

void choose_swap_mode()
{
    // Nine newlines give ten lines of text, 12 rows with the border.
    const char answer = ask_letter(dialog_slot::swap, 12, swap_text, "SsDd", 'S');
    config.swap_mode = int16_t(answer == 'S' || answer == 's' ? 1 : 0);
}

void toggle_screen_height()
{
    if (shell.screen_cols != 80 || !one_of(shell.screen_rows, {25, 43, 50})) return;
    // The stored preference decides the direction, not the rows now on the screen. On a VGA 25
    // becomes 50 and the next call makes it 25 again; with Adapter::other 25 stays 25. A value
    // other than 25, 43 or 50 is passed on unchanged.
    const int preferred = config.preferred_lines;
    if (preferred == 25) {
        switch (ui::adapter()) {
        case ui::Adapter::ega: config.preferred_lines = 43; break;
        case ui::Adapter::vga: config.preferred_lines = 50; break;
        case ui::Adapter::other: break;
        }
    } else if (preferred == 43 || preferred == 50) {
        config.preferred_lines = 25;
    }
    // screen_rows follows the screen as it then is, as after any command: a
    // terminal may not give the lines asked for.
    ui::set_screen_lines(config.preferred_lines);
    // Bit 7 of a text attribute can mean blinking or a bright background; the configured colours
    // count on the second meaning.
    ui::set_bright_backgrounds(true);
}

Redraw pointer_key()
{
    choose_pointer_type();
    return Redraw::none;
}

Redraw swap_key()
{
    choose_swap_mode();
    return Redraw::none;
}

}  // namespace koz
