// The global state of the file selection screen and the program's exits.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/toolkit.h"

namespace koz {

// The page of the right panel; the numbers are those of the DOS program.
enum class PanelPage : int16_t {
    status = 4,       // counters and the clock
    letter_keys = 5,  // the letter-key legend
    alt_keys = 6,     // the Alt-key legend
};

// What a command works on: the marked entries, or the current one alone.
enum class ModeLetter : char {
    multi_file = 'M',
    single_file = 'S',
};

// Indices and page figures are plain ints: a directory may hold a million
// entries here, far past the DOS program's 16-bit indices.
struct ShellState {
    int cursor = 0;            // index of the current entry in the file list
    int top = 0;               // first entry shown on the page
    int last = -1;             // last entry; -1 for an empty list
    int saved_cursor = 0;      // cursor kept while a command walks the marked entries
    ModeLetter mode_letter = ModeLetter::single_file;
    // Byte counters and sizes are 64-bit: today's files and disks outgrow 32 bits.
    int marked_count = 0;
    int64_t marked_bytes = 0;
    int64_t listed_bytes = 0;
    uint64_t disk_total = 0;
    uint64_t disk_free = 0;
    bool temp_mark = false;        // the current entry was marked only for the running command
    std::string include_mask = "*.*";  // at most 12 characters
    std::string current_dir;       // DOS path of any length ("C:\", "C:\SRC\LIB")
    std::string config_path;       // host path of KOZ.CNF as located at start
    std::string cwd_file;          // KOZ_CWD_FILE as an absolute host path, empty: none
    std::string find_name;         // entry to put the cursor on at the next redraw; empty = none
    int screen_rows = 25;
    int screen_cols = 80;
    int start_rows = 25;
    int drive_count = 5;
    int list_rows = 20;            // screen_rows - 5
    int page_size = 60;            // ((screen_cols - 14) / column_width) * list_rows
    PanelPage panel_page = PanelPage::status;
    bool alt_latch = false;
    bool mono = false;
    uint16_t last_key = 0;         // key of the command being dispatched
    ui::WindowHandle main_window = 0;
    std::array<std::string, 40> command_history;  // slot 0 newest; empty = unused
    std::array<std::string, 10> dest_history;     // slot 0 newest; empty = unused
    // Beside config.go_back_history, slot for slot: the exact host directory
    // of an entry made in this run (empty for one read from KOZ.CNF, whose
    // texts are CP437 only).
    std::array<std::string, 10> go_back_host_paths;
    bool drive_list_open = false;  // the drive pick list is up (the idle routine confirms a..e at once)
};

extern ShellState shell;

// The process exit codes of the ways out.
enum class ExitCode : int {
    done = 0,           // leave_program
    environment = 1,    // "Geen COMSPEC", "Geen TEMP=//TMP="
    usage = 2,          // an unknown switch letter
    config_file = 4,    // "conffile not o.k. !?!"
    toolkit = 255,      // a window that cannot be opened
};

// What fatal_exit reports; the numbers are those of the DOS program.
enum class Fatal : int {
    none = 0,         // nothing: the call returns
    toolkit = 1,      // the toolkit's error text between bell characters, exit code 255
    usage = 2,        // the usage text, exit code 2
    config_file = 4,  // "conffile not o.k. !?!", exit code 4
};

// Ends the program with the fixed message of the code (Fatal::none returns).
// The terminal is given back before anything is printed.
void fatal_exit(Fatal code);

// Ends the process with an exit code; never returns.
[[noreturn]] void exit_program(ExitCode code);

// True when a drive can be used; letters outside 'A'..'Z' count as present. A
// drive that is not ready counts as missing.
bool drive_exists(char letter);

// The usage text of fatal_exit(2).
extern const char* const usage_text;

}  // namespace koz
