// The global state of the file selection screen and the program's exits.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/toolkit.h"

namespace koz {

struct ShellState {
    int16_t cursor = 0;        // index of the current entry in the file list
    int16_t top = 0;           // first entry shown on the page
    int16_t last = -1;         // last entry; -1 for an empty list
    int16_t saved_cursor = 0;  // cursor kept while a command walks the marked entries
    char mode_letter = 'S';    // 'M' MultiFile, 'S' SingleFile
    // Byte counters and sizes are 64-bit: today's files and disks outgrow 32 bits.
    int32_t marked_count = 0;
    int64_t marked_bytes = 0;
    int64_t listed_bytes = 0;
    uint64_t disk_total = 0;
    uint64_t disk_free = 0;
    bool temp_mark = false;        // the current entry was marked only for the running command
    std::string include_mask = "*.*";  // at most 12 characters
    std::string current_dir;       // DOS path of any length ("C:\", "C:\SRC\LIB")
    std::string config_path;       // host path of KOZ.CNF as located at start
    std::string find_name;         // entry to put the cursor on at the next redraw; empty = none
    int16_t screen_rows = 25;
    int16_t screen_cols = 80;
    int16_t start_rows = 25;
    int16_t drive_count = 5;
    int16_t list_rows = 20;        // screen_rows - 5
    int16_t page_size = 60;        // ((screen_cols - 14) / column_width) * list_rows
    int16_t panel_page = 4;        // 4 status panel, 5 letter keys, 6 Alt keys
    bool alt_latch = false;
    bool mono = false;
    uint16_t last_key = 0;         // key of the command being dispatched
    ui::WindowHandle main_window = 0;
    std::array<std::string, 40> command_history;  // slot 0 newest; empty = unused
    std::array<std::string, 10> dest_history;     // slot 0 newest; empty = unused
    bool drive_list_open = false;  // the drive pick list is up (the idle routine confirms a..e at once)
};

extern ShellState shell;

// Ends the program with the fixed messages: 1 the toolkit's error text between
// bell characters (exit code 255), 2 the usage text (exit code 2), 4
// "conffile not o.k. !?!" (exit code 4); code 0 returns. The terminal is given
// back before anything is printed.
void fatal_exit(int code);

// True when a drive can be used; letters outside 'A'..'Z' count as present. A
// drive that is not ready counts as missing.
bool drive_exists(char letter);

// The usage text of fatal_exit(2).
extern const char* const usage_text;

}  // namespace koz
