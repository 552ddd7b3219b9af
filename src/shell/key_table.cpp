// The key table of the file selection screen: key codes, help category, and
// what the loop does before the command (remember the directory, remember the
// current name, run the idle routine in its dialogs).
#include "calc/calculator.h"
#include "exec/bindings.h"
#include "exec/command_line.h"
#include "exec/user_macros.h"
#include "fileops/commands.h"
#include "settings/choices.h"
#include "settings/settings_pages.h"
#include "shell/main_loop.h"
#include "state/help_categories.h"
#include "sysinfo/info_screen.h"
#include "tools/tools.h"
#include "ui/keys.h"

namespace koz {
namespace {

using Dir = KeyCommand::Dir;
namespace k = ui::key;
namespace help = help_category;

// The key that types a character.
constexpr uint16_t key(char ch) { return k::of_char(static_cast<unsigned char>(ch)); }

// find_command picks a row and run_command plays it from left to right: help category,
// remember_directory, find_name, idle routine, then the command. A row holds up to four codes, and
// the slots left out are filled with zero. Letters are listed in both cases because the codes
// differ: Q is 0x1051, q is 0x1071. Dir::files remembers the directory only when the current entry
// is neither a directory nor the label. Help 0 on the F1 row leaves the category in force. The
// search runs from the top, so a code given twice would reach only the upper row.
constexpr KeyCommand key_table[] = {
    // codes                                                  help                  dir         find   idle   command
    {{k::esc},                                                help::file_selection, Dir::no,    false, false, escape_key},
    {{key('Q'), key('q')},                                    help::quit,           Dir::no,    false, true,  quit_key},
    {{key('W'), key('w')},                                    help::width,          Dir::no,    true,  false, width_key},
    {{key('L'), key('l')},                                    help::lower_case,     Dir::no,    true,  false, lowercase_key},
    {{key('B'), key('b')},                                    help::black_white,    Dir::no,    false, false, black_white_key},
    {{key('K'), key('k'), k::alt_k},                          help::keys,           Dir::no,    false, false, keys_key},
    {{k::f1},                                                 0,                    Dir::no,    false, false, help_key},
    {{k::space, k::f8},                                       help::file_selection, Dir::yes,   false, false, mark_key},
    {{k::f4},                                                 help::file_selection, Dir::yes,   false, false, remark_key},
    {{k::f5},                                                 help::file_selection, Dir::yes,   true,  false, fresh_key},
    {{k::f6},                                                 help::sort,           Dir::yes,   true,  true,  sort_key_command},
    {{key('F'), key('f')},                                    help::include_mask,   Dir::no,    false, true,  mask_key},
    {{k::f7},                                                 help::drive,          Dir::no,    false, true,  drive_key},
    {{k::f9},                                                 help::go_back,        Dir::no,    false, true,  back_key},
    {{k::f10},                                                help::file_selection, Dir::yes,   true,  false, mark_all_key},
    {{k::enter, key('X'), key('x')},                          help::execute,        Dir::yes,   true,  false, execute_entry_key},
    {{key('E'), key('e')},                                    help::edit,           Dir::yes,   false, false, edit_entry_key},
    {{k::ins, k::grey_ins, k::ctrl_letter('S'), k::keypad5},  help::view,           Dir::files, false, false, view_entry_key},
    {{key('S'), key('s')},                                    help::show,           Dir::files, false, false, show_entry_key},
    {{key('Z'), key('z')},                                    help::zip_view,       Dir::yes,   true,  false, zip_key},
    {{key('P'), key('p')},                                    help::print,          Dir::yes,   false, false, print_key},
    {{key('Y'), key('y')},                                    help::user_macros,    Dir::yes,   true,  true,  user_macro_dialog},
    {{key('O'), key('o')},                                    help::command_line,   Dir::yes,   false, false, command_prompt},
    {{k::alt_a},                                              help::asciify,        Dir::yes,   false, false, asciify_key},
    {{k::alt_b},                                              help::asciify,        Dir::yes,   false, false, binify_key},
    {{k::alt_s},                                              help::split,          Dir::yes,   false, false, split_key},
    {{k::alt_j},                                              help::split,          Dir::yes,   false, false, join_key},
    {{key('C'), key('c')},                                    help::copy,           Dir::yes,   false, false, copy_key},
    {{key('V'), key('v')},                                    help::move,           Dir::yes,   true,  false, move_key},
    {{key('D'), key('d')},                                    help::remove,         Dir::yes,   false, true,  delete_key},
    {{key('A'), key('a')},                                    help::attributes,     Dir::no,    false, true,  attr_key},
    {{key('R'), key('r')},                                    help::rename,         Dir::yes,   false, false, rename_key},
    {{key('M'), key('m')},                                    help::make_directory, Dir::yes,   false, false, mkdir_key},
    {{key('T'), key('t')},                                    help::touch,          Dir::yes,   false, false, touch_key},
    {{key('N'), key('n')},                                    help::new_file,       Dir::yes,   false, true,  new_file_key},
    {{key('I'), key('i')},                                    help::information,    Dir::no,    false, true,  info_key},
    {{key('U'), key('u')},                                    help::settings,       Dir::no,    false, true,  settings_key},
    {{key('J'), key('j')},                                    help::calculator,     Dir::no,    false, true,  calc_key},
    {{key('G'), key('g')},                                    help::pointer,        Dir::no,    false, true,  pointer_key},
    {{key('H'), key('h')},                                    help::height,         Dir::no,    true,  false, height_key},
    {{k::alt_f1, k::f11},                                     help::swap_mode,      Dir::no,    false, false, swap_key},
    {{k::home, k::grey_home},                                 help::file_selection, Dir::no,    false, false, cursor_home},
    {{k::up, k::grey_up},                                     help::file_selection, Dir::no,    false, false, cursor_up},
    {{k::pgup, k::grey_pgup},                                 help::file_selection, Dir::no,    false, false, page_up},
    {{k::left, k::grey_left},                                 help::file_selection, Dir::no,    false, false, cursor_left},
    {{k::right, k::grey_right},                               help::file_selection, Dir::no,    false, false, cursor_right},
    {{k::end, k::grey_end},                                   help::file_selection, Dir::no,    false, false, cursor_end},
    {{k::down, k::grey_down},                                 help::file_selection, Dir::no,    false, false, cursor_down},
    {{k::pgdn, k::grey_pgdn},                                 help::file_selection, Dir::no,    false, false, page_down},
};

// The codes the DOS program's table gave, checked where they are easy to get wrong.
static_assert(key('Q') == 0x1051 && key('q') == 0x1071 && key('X') == 0x2D58 && key('k') == 0x256B);
// The high byte 0x1F is the scan code of the S key and the low byte 0x13 is the control character:
// 'S' is 0x53, and its low five bits give 0x13. A mismatch stops the build, so Ctrl-S cannot
// quietly lose its place in the view row.
static_assert(k::ctrl_letter('S') == 0x1F13);
// Alt combinations carry no character, so the low byte is zero and the scan code alone tells them
// apart. Alt-S (0x1F00) and Ctrl-S (0x1F13) share the high byte 0x1F but run different commands,
// split and view, so a code must be kept and compared as all 16 bits.
static_assert(k::alt_a == 0x1E00 && k::alt_b == 0x3000 && k::alt_s == 0x1F00 && k::alt_j == 0x2400);

}  // namespace

// Searches the rows in order and the codes within each row, so the first match wins. For q
// (0x1071) the Esc row fails, then the second code of the next row matches and the quit_key row
// comes back. The pointer leads into the constant table: it stays valid for the whole run and the
// caller must not free it. The main loop calls this after translate_mouse, so a wheel turn already
// arrives as Up or Down. Inside this function the parameter hides the helper key(char) used to
// build the table.
const KeyCommand* find_command(uint16_t key)
{
    // Zero marks an unused slot, not a key. Without this test a key of 0 would match the second
    // slot of the Esc row and run escape_key, which can leave the current directory.
    if (key == 0) return nullptr;
    // Taken by reference because the address is handed out below; a copy would be gone once the
    // function returns.
    for (const KeyCommand& command : key_table) {
        // Visits all four slots, the zero ones too, which cannot match now that key is known to be
        // nonzero. The view row fills all four, so a fifth code there needs a larger codes array
        // in KeyCommand.
        for (uint16_t code : command.codes) {
            // Compares scan code and character together, with no folding of case: a letter listed
            // in one case only would not answer to the other.
            if (code == key) return &command;
        }
    }
    // An ordinary result, not an error: the loop then runs no command and keeps the redraw level
    // translate_mouse gave, as after a click on the list.
    return nullptr;
}

}  // namespace koz
