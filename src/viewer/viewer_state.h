// The viewer's one record and the operations its pieces share: the read
// block and stream, the line builder, the page display, the movements.
// Offsets and sizes are 64-bit: a file of any size is viewed.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dos/files.h"
#include "ui/toolkit.h"
#include "viewer/file_source.h"

namespace koz::viewer {

inline constexpr int read_block_size = 4096;
inline constexpr int default_max_line_length = 1500;
inline constexpr int default_fold_column = 40;
// Looking back for the start of a line stops this far back: a stretch without
// line ends (a binary part of a huge file) is not crossed byte by byte for
// hours; any line that long is shown in fixed mode anyway.
inline constexpr int64_t longest_line_looked_for = int64_t(16) << 20;

// Glyphs of code page 437 the viewer shows.
inline constexpr uint8_t middle_dot = 0xFA;     // a byte that cannot be shown; the tab-display template
inline constexpr uint8_t fold_marker = 0xDE;    // the columns hidden by the fold
inline constexpr uint8_t end_mark = 0xAE;       // «: the end of the file; line ends in tab-display mode
inline constexpr uint8_t tab_block = 0xB0;      // tabs in tab-display mode
inline constexpr uint8_t separator_line = 0xC4; // the first row of a hexadecimal group
inline constexpr uint8_t page_break = '~';

inline constexpr uint8_t text_attr = 0x07;
inline constexpr uint8_t status_attr = 0x71;
inline constexpr uint8_t match_attr = 0x0E;

// The end-of-line setting: the bytes that end a line in variable mode.
enum class EndOfLine : uint8_t { cr_or_lf = 0, lf = 0x0A, cr = 0x0D };

// The row the line builder is making.
struct RowBuild {
    std::string image;  // width characters
    // Beside image in UTF-8 text mode: per cell the character it shows (0:
    // the byte's own glyph; ui::Cell::wide_tail: the second cell of a wide
    // one); empty while no cell has one.
    std::u32string glyphs;
    std::string hex;    // hexadecimal digits above the image (hexadecimal mode)
    int k = 0;          // output column
    int line_bytes = 0;
    int tab_column = 0;
    bool complete = false;
};

struct ViewerState {
    // The file.
    std::string file_name;        // the listed name (CP437)
    ui::GlyphText shown_name;     // the same as the status line shows it, with its host characters
    std::string host_name;        // its exact host name, for opening it again
    FileSource* file = nullptr;
    HandleSource* opened = nullptr;  // the file as the DOS layer opened it (none for bytes in memory)
    int64_t file_size = 0;        // at entry
    int64_t top_offset = 0;
    int64_t stream_position = 0;  // offset of the next byte the line builder takes
    int64_t file_position = 0;    // where the next block read starts (the file's position)
    std::array<uint8_t, read_block_size> read_block{};
    int block_index = read_block_size;  // read_block_size forces a read
    int block_length = 0;               // bytes of read_block the last read filled
    int block_reads = 0;
    // A block read that yields nothing while taking a byte: the viewer goes
    // back to the file list with "leesfout!".
    bool read_error = false;

    // Modes and settings.
    bool fixed_mode = false;
    bool hex_mode = false;       // never on without fixed_mode
    int record_length = 0;       // 0: none; else at least 2
    int max_line_length = default_max_line_length;
    bool wrap = false;
    EndOfLine end_of_line = EndOfLine::cr_or_lf;
    bool unprintables_filter = false;
    bool utf8_mode = false;      // U: UTF-8 text in variable mode, off at every call
    uint8_t tab_character = ' ';
    uint8_t line_end_character = ' ';
    int fold_start = default_fold_column;
    int fold_end = default_fold_column;
    int horizontal_offset = 0;

    // Form merge (the form table is loaded at entry).
    bool form_merge_mode = false;
    int form_index = 0;
    int running_form_index = 0;
    std::vector<std::string> form_table;

    // Logging to !.LOG.
    bool logging = false;
    dos::Handle log_file = 0;
    std::string status_tag;      // "LOGGING" or seven blanks; empty at entry

    bool information_display = false;
    std::string file_time_text;  // ctime form of the file's time, for the information line

    std::string search_text;     // at most 30 characters
    int64_t next_search_start = 0;
    bool match_highlight = false;

    uint8_t previous_terminator = 0;

    // The window and its geometry.
    ui::WindowHandle window = 0;
    int screen_rows = 25;
    int text_rows = 24;  // S: the status line is row S
    int width = 80;      // W
    std::string blank_row, line_row, dot_row, tilde_row;  // the four row templates, W each

    RowBuild row;
    bool leave = false;   // Esc, Q or the right button
    bool failed = false;  // a failure ended the viewing; its message was shown
};

// ---- geometry (viewer.cpp) ----
// S for a screen height: a multiple of 3 that leaves a row for the status line.
int text_rows_for(int screen_rows);
// Sets the geometry for a screen size and builds the row templates.
void set_geometry(ViewerState& v, int screen_rows, int screen_cols);
// When the screen changed size: the viewer window covers it again, where it
// stands (below a prompt's window), and the page and the status line are
// shown again from the top offset.
void follow_screen_size(ViewerState& v);

// ---- prompts (dialogs.cpp) ----
// The key reader of a prompt's form: a new screen size lays the viewer out
// at once and calls relayout, which puts the prompt where it now belongs
// (its label again, set_field_position); the form then draws its fields
// there, with what was typed.
std::function<uint16_t()> prompt_key_reader(ViewerState& v, std::function<void()> relayout);

// ---- read block and stream (stream.cpp) ----
enum class SeekTarget { top_offset, stream_position, stream_position_before, before_end };
// Sets the file position to a target (before_end also sets the top offset to
// file size - 2); a target before the start of the file makes the top offset
// 0 and seeks there instead. The stream position becomes the result.
void seek(ViewerState& v, SeekTarget target);
// Reads up to a block at the file position; returns the bytes read.
int read_block(ViewerState& v);
// Seek to the top offset and read a block; at or past the end the view
// starts again from offset 0.
void reposition(ViewerState& v);
// Returns the next byte of the stream. When the block it needs cannot be
// read, sets read_error and returns 0.
uint8_t take_byte(ViewerState& v);
// True with the byte when the block holds one more byte after the last taken.
bool next_in_block(const ViewerState& v, uint8_t& byte);
// Skips that byte; gives back count bytes taken (they start the next row).
void skip_next(ViewerState& v);
void give_back(ViewerState& v, int count);

// Single bytes read going backwards from an offset, a block at a time.
struct BackReader {
    int64_t start = 0;
    std::vector<uint8_t> bytes;
};
// Returns true with the byte at offset; false (and read_error set) when it
// cannot be read.
bool byte_at(ViewerState& v, BackReader& reader, int64_t offset, uint8_t& byte);

// ---- line builder (line_builder.cpp) ----
// Builds one row into v.row from the stream position.
void build_row(ViewerState& v);
// Bytes a row holds in fixed mode (W, or W / 2 in hexadecimal mode; at least 1).
int fixed_bytes_per_row(const ViewerState& v);
// True when rows are read as UTF-8 text: the mode is on and the view in
// variable mode (fixed and hexadecimal rows stay bytes).
inline bool reads_utf8(const ViewerState& v) { return v.utf8_mode && !v.fixed_mode; }

// ---- page display (page.cpp) ----
// Builds and draws every text row from the stream position (the top offset
// becomes the stream position); changes to fixed mode on a line longer than
// the maximum line length.
void display_page(ViewerState& v);
// reposition, then display_page.
void redisplay(ViewerState& v);
// Draws the status line (or the information line) on row S.
void draw_status_line(ViewerState& v);
// The status line's text before its blanks and "F1=Help".
ui::GlyphText status_text(const ViewerState& v);

// ---- movement (movement.cpp) ----
// Bytes one row up or down moves in fixed mode or with a record length.
int bytes_per_row(const ViewerState& v);
void line_down(ViewerState& v, bool redraw);
void line_up(ViewerState& v, bool redraw);
void previous_line_start(ViewerState& v);
void page_down(ViewerState& v);
void page_up(ViewerState& v);
void to_start(ViewerState& v);
void to_end(ViewerState& v);
void byte_back(ViewerState& v);
void byte_on(ViewerState& v);
void horizontal_offset_up(ViewerState& v, int n);
void horizontal_offset_down(ViewerState& v, int n);

// ---- edge scrolling (edge_scroll.cpp) ----
// One call of the idle handler: scrolls when the pointer rests on an edge.
void edge_scroll(ViewerState& v);
void install_edge_scroll(ViewerState& v);
void remove_edge_scroll();

// ---- logging (log.cpp) ----
void toggle_logging(ViewerState& v);
void log_row(ViewerState& v, const std::string& row);
void close_log(ViewerState& v);

// ---- commands (commands.cpp) ----
// The grey cursor keys act as the plain ones.
uint16_t plain_key(uint16_t key);
// Carries out one key of the viewer's key table (unknown keys do nothing).
void run_key(ViewerState& v, uint16_t key);

// ---- dialogs and windows (dialogs.cpp, search.cpp, ruler.cpp, windows.cpp) ----
void lengths_dialog(ViewerState& v);
void go_to_offset(ViewerState& v);
// Z: asks for the search text, then searches as get_next.
void search(ViewerState& v);
// O: searches from the next search start.
void get_next(ViewerState& v);
void ruler(ViewerState& v);
// Alt-F3: the printable start of the top line edited in place (edit.cpp).
void edit_top_line(ViewerState& v);
void help_window(ViewerState& v);
void about_window();
void folding_window();
// A message the DOS viewer wrote to the standard error stream: a small
// window with the same words that waits for a key.
void show_message(const ui::GlyphText& text);
inline void show_message(const std::string& text) { show_message(ui::GlyphText(text)); }

// The decimal reading of the dialogs: leading blanks, an optional sign, the
// leading digits; 0 without digits; saturates at the 64-bit limits.
int64_t read_decimal(const std::string& text);

}  // namespace koz::viewer
