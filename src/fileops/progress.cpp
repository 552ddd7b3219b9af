/*
 * Draws the progress bar of a copy, the window naming what a long command works on, and the
 * failure box. The first two keep their window open for the life of an object, while the failure
 * box opens, waits for a key and closes within one call.
 */
#include "fileops/progress.h"

#include <algorithm>

#include "config/config_image.h"
#include "config/dialog_position.h"
#include "state/state.h"
#include "ui/keys.h"

namespace koz {

const char* const copy_failed_text = "Something went wrong....!";
const char* const rename_failed_text = "Something went wrong..!";

namespace {

constexpr uint8_t failure_attr = 0x70;

int cells_done(int64_t size, int64_t copied)
{
    // Whole division makes the bar fill slightly early: 1000 bytes give cells of 15, so all 64 are
    // done at 960, and the cap holds it there. Under 64 bytes the cell is 0, and -1 avoids
    // dividing by it.
    const int64_t cell = size / progress_bar_cells;
    if (cell <= 0) return -1;
    return int(std::min<int64_t>(copied / cell, progress_bar_cells));
}

}  // namespace

std::string progress_bar_text(int64_t size, int64_t copied)
{
    const int done = cells_done(size, copied);
    if (done < 0) return {};
    std::string bar(static_cast<size_t>(done), static_cast<char>(bar_done_glyph));
    bar.append(size_t(progress_bar_cells - done), char(bar_todo_glyph));
    return bar;
}

ProgressBar::ProgressBar(int64_t size) : size_(size)
{
    const int row = shell.screen_rows - 2;
    window_ = ui::window_open(row, 0, row, progress_bar_cells - 1, ui::border_none, config.color_files,
                              config.color_files);
}

ProgressBar::~ProgressBar()
{
    if (window_) ui::window_close(window_);
}

void ProgressBar::show(int64_t copied)
{
    const int done = cells_done(size_, copied);
    // Starting from -1, the first call draws even with no cell done; later calls that change no
    // cell draw nothing.
    if (!window_ || done < 0 || done == shown_) return;
    shown_ = done;
    ui::print_at(0, 0, config.color_files, progress_bar_text(size_, copied));
    ui::flush();
}

NameWindow::NameWindow(const char* label) : label_(label), window_(open_report_window()) {}

NameWindow::~NameWindow()
{
    ui::window_activate(window_);
    // The corner is taken while the window is still open.
    store_dialog_corner(dialog_slot::report, window_);
    ui::window_close(window_);
}

void NameWindow::show(std::string_view name, std::u32string_view glyphs)
{
    ui::DrawInto into(window_);
    ui::window_clear();
    ui::print_at(1, 1, config.color_input, label_);
    ui::print_at(3, 1, config.color_input, name, glyphs);
    ui::flush();
}

void show_failure(std::string_view text)
{
    const ui::WindowHandle window = ui::window_open(5, 1, 9, 60, ui::border_single, failure_attr, failure_attr);
    if (window == 0) fatal_exit(Fatal::toolkit);
    ui::window_puts(text);
    ui::wait_for_any_key();
    ui::window_close(window);
}

}  // namespace koz
