// The fixed parts of the file selection screen: frame, title row, right panel
// with the clock and the key legends; the mouse mapping and the idle routine.
#pragma once

#include <cstdint>
#include <string>

namespace koz {

// Clears the main window and draws its lines and the status row labels.
void draw_frame();
// Reads current_dir anew and draws row 0: the directory at the left (its end
// when it is too long), include_mask at the right.
void draw_title_row();
// How much of the right panel to draw.
enum class PanelPart {
    whole,
    marked_figures,  // on the status panel only the marked figures and the mode text
};

// Draws the right panel for panel_page.
void draw_panel(PanelPart part = PanelPart::whole);
// A value as 14 characters, right-aligned, '.' between groups of three digits;
// a value too wide for 14 columns is shown in K, then M.
std::string format_number(int64_t value);

// The idle routine: clock, pointer shape, dragging dialogs by their top border,
// the Alt legend, the drive list's letters. install_idle_routine() puts it in
// place for one wait; remove_idle_routine() takes it away.
void idle_routine();
void install_idle_routine();
void remove_idle_routine();
// Forgets the clock's last text so the next idle call writes it at once.
void reset_clock();

// Maps a left click at a screen row and column (the mouse position) on the
// main screen: moves the cursor and/or sets last_key. double_click makes a click on
// a list entry an Enter. Returns true when the panel changed page (the caller
// redraws at level screen).
bool handle_click(int row, int col, bool double_click);

}  // namespace koz
