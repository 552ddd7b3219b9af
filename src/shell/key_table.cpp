// The key table of the file selection screen: key codes, help category, and
// what the loop does before the command (remember the directory, remember the
// current name, run the idle routine in its dialogs).
#include "exec/bindings.h"
#include "exec/command_line.h"
#include "exec/user_macros.h"
#include "shell/main_loop.h"
#include "ui/keys.h"

namespace koz {
namespace {

using Dir = KeyCommand::Dir;
namespace k = ui::key;

constexpr KeyCommand key_table[] = {
    // codes                                   help  dir        find   idle   command
    {{k::esc},                                    1, Dir::no,    false, false, escape_key},
    {{0x1051, 0x1071},                           58, Dir::no,    false, true,  quit_key},
    {{0x1157, 0x1177},                           64, Dir::no,    true,  false, width_key},
    {{0x264C, 0x266C},                           53, Dir::no,    true,  false, lowercase_key},
    {{0x3042, 0x3062},                           43, Dir::no,    false, false, black_white_key},
    {{0x254B, 0x256B, k::alt_k},                 52, Dir::no,    false, false, keys_key},
    {{k::f1},                                     0, Dir::no,    false, false, help_key},
    {{k::space, k::f8},                           1, Dir::yes,   false, false, mark_key},
    {{k::f4},                                     1, Dir::yes,   false, false, remark_key},
    {{k::f5},                                     1, Dir::yes,   true,  false, fresh_key},
    {{k::f6},                                    73, Dir::yes,   true,  true,  sort_key_command},
    {{0x2146, 0x2166},                           47, Dir::no,    false, true,  mask_key},
    {{k::f7},                                    74, Dir::no,    false, true,  drive_key},
    {{k::f9},                                    76, Dir::no,    false, true,  back_key},
    {{k::f10},                                    1, Dir::yes,   true,  false, mark_all_key},
    {{k::enter, 0x2D58, 0x2D78},                 65, Dir::yes,   true,  false, execute_entry_key},
    {{0x1245, 0x1265},                           46, Dir::yes,   false, false, edit_entry_key},
    {{k::ins, k::grey_ins, 0x1F13, k::keypad5},  30, Dir::files, false, false, enter_directory},
    {{0x1F53, 0x1F73},                           60, Dir::files, false, false, show_entry_key},
    {{0x2C5A, 0x2C7A},                           67, Dir::yes,   true,  false, zip_key},
    {{0x1950, 0x1970},                           57, Dir::yes,   false, false, print_key},
    {{0x1559, 0x1579},                           66, Dir::yes,   true,  true,  user_macro_dialog},
    {{0x184F, 0x186F},                           56, Dir::yes,   false, false, command_prompt},
    {{k::home, k::grey_home},                     1, Dir::no,    false, false, cursor_home},
    {{k::up, k::grey_up},                         1, Dir::no,    false, false, cursor_up},
    {{k::pgup, k::grey_pgup},                     1, Dir::no,    false, false, page_up},
    {{k::left, k::grey_left},                     1, Dir::no,    false, false, cursor_left},
    {{k::right, k::grey_right},                   1, Dir::no,    false, false, cursor_right},
    {{k::end, k::grey_end},                       1, Dir::no,    false, false, cursor_end},
    {{k::down, k::grey_down},                     1, Dir::no,    false, false, cursor_down},
    {{k::pgdn, k::grey_pgdn},                     1, Dir::no,    false, false, page_down},
};

}  // namespace

const KeyCommand* find_command(uint16_t key)
{
    if (key == 0) return nullptr;
    for (const KeyCommand& command : key_table) {
        for (uint16_t code : command.codes) {
            if (code == key) return &command;
        }
    }
    return nullptr;
}

}  // namespace koz
