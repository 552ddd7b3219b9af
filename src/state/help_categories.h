// The help categories of KOZ.MSG: every command sets its own before it runs
// (F3 shows that topic), and the main loop sets file_selection again after
// each command. The numbers are those of the key table and of the commands'
// own dialogs.
#pragma once

namespace koz::help_category {

inline constexpr int file_selection = 1;  // the main screen: movement, marking, F4, F5, F10
inline constexpr int swap_mode = 20;      // Alt-F1, F11
inline constexpr int view = 30;           // Ins, keypad 5, Ctrl-S
inline constexpr int pointer = 37;        // G: the mouse pointer
inline constexpr int attributes = 42;     // A
inline constexpr int black_white = 43;    // B
inline constexpr int copy = 44;           // C
inline constexpr int remove = 45;         // D: delete
inline constexpr int edit = 46;           // E
inline constexpr int include_mask = 47;   // F
inline constexpr int height = 49;         // H
inline constexpr int information = 50;    // I
inline constexpr int calculator = 51;     // J
inline constexpr int keys = 52;           // K, Alt-K
inline constexpr int lower_case = 53;     // L
inline constexpr int make_directory = 54; // M
inline constexpr int new_file = 55;       // N
inline constexpr int command_line = 56;   // O
inline constexpr int print = 57;          // P
inline constexpr int quit = 58;           // Q
inline constexpr int rename = 59;         // R
inline constexpr int show = 60;           // S
inline constexpr int touch = 61;          // T
inline constexpr int settings = 62;       // U
inline constexpr int move = 63;           // V
inline constexpr int width = 64;          // W
inline constexpr int execute = 65;        // Enter, X
inline constexpr int user_macros = 66;    // Y
inline constexpr int zip_view = 67;       // Z
inline constexpr int sort = 73;           // F6
inline constexpr int drive = 74;          // F7
inline constexpr int go_back = 76;        // F9
inline constexpr int asciify = 81;        // Alt-A, Alt-B
inline constexpr int split = 84;          // Alt-S, Alt-J

}  // namespace koz::help_category
