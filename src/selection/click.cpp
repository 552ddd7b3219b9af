// The mouse mapping of the file selection screen.
#include "config/config_image.h"
#include "filelist/drawing.h"
#include "filelist/position.h"
#include "selection/screen.h"
#include "state/state.h"
#include "ui/keys.h"

namespace koz {
namespace {

// The letter legend: left-half and right-half keys of rows 2..14 and 16..21.
constexpr char left_letters[] = "acegikmoqsuwy";
constexpr char right_letters[] = "bdfhjlnprtvxz";

uint16_t legend_key(int row, bool right_half)
{
    if (row >= 2 && row <= 14) return ui::key::of_char(static_cast<unsigned char>((right_half ? right_letters : left_letters)[row - 2]));
    if (row >= 16 && row <= 21) return ui::key::f(2 * (row - 16) + (right_half ? 2 : 1));
    if (row == 22) return ui::key::ins;
    return 0;
}

// The cursor put on an edge of the page for PgUp or PgDn (the bottom edge
// may lie past the last entry; the key brings it back). An empty list keeps
// its absent cursor.
void put_cursor_on_edge(int index)
{
    if (shell.last < 0) return;
    draw_entry(shell.cursor, EntryLook::normal);
    shell.cursor = index;
}

}  // namespace

bool handle_click(int row, int col, bool double_click)
{
    const int rows = shell.screen_rows;
    const int cols = shell.screen_cols;
    // The title row pages up and the rows below the list page down: the cursor
    // is put on the page's edge so that PgUp and PgDn turn the page. They draw
    // the entry they find current normal, which is no longer the one with the
    // bar, so the bar goes first.
    if (row < 2) {
        put_cursor_on_edge(shell.top);
        shell.last_key = ui::key::pgup;
        return false;
    }
    if (row > rows - 4 && col < cols - 14) {
        put_cursor_on_edge(shell.top + shell.page_size - 1);
        shell.last_key = ui::key::pgdn;
        return false;
    }
    if (shell.panel_page == PanelPage::status && col > cols - 15 && row > 1 && row < rows - 3) {
        shell.last_key = ui::key::of_char('k');
        return false;
    }
    if (shell.panel_page == PanelPage::letter_keys) {
        if (col > cols - 15 && col < cols - 7) {
            if (uint16_t key = legend_key(row, false)) shell.last_key = key;
            return false;
        }
        if (col > cols - 8 && col < cols) {
            if (uint16_t key = legend_key(row, true)) shell.last_key = key;
            return false;
        }
    }
    if (shell.panel_page == PanelPage::alt_keys) {
        if (col > cols - 15 && col <= cols - 7) {
            if (row == 2) shell.last_key = ui::key::alt_a;
            if (row == 16) shell.last_key = ui::key::alt_f1;
            return false;
        }
        if (col > cols - 7 && col < cols) {
            if (row == 2) shell.last_key = ui::key::alt_b;
            return false;
        }
    }
    // A click on the list.
    const int width = config.column_width > 0 ? int(config.column_width) : 1;
    const int slot = (col / width) * shell.list_rows + row - 1;
    if (slot == 0) return false;
    const int index = shell.top + slot - 1;
    // Past the page's last column (the blank strip of a wide screen, the
    // separator) there is no entry: the cursor must not leave the page.
    if (index <= shell.last && slot <= shell.page_size) {
        draw_entry(shell.cursor, EntryLook::normal);
        set_cursor(index);
        draw_entry(shell.cursor, EntryLook::bar);
        if (double_click) shell.last_key = ui::key::enter;
    }
    if (shell.panel_page != PanelPage::status) return false;
    shell.panel_page = PanelPage::letter_keys;
    draw_panel();
    return true;
}

}  // namespace koz
