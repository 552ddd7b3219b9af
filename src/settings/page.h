// What every settings page shares: its window at a dialog slot, with the
// pages' own fixed colours, and its form run through the settings key filter.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ui/form.h"
#include "ui/toolkit.h"

namespace koz {

// The pages' fixed colours (not the configured ones).
inline constexpr uint8_t page_attr = 0x74;         // window, title and legend: red on light grey
inline constexpr uint8_t viewer_page_attr = 0x72;  // the viewer binding pages: green on light grey
inline constexpr uint8_t label_attr = 0x71;        // labels and help lines: blue on light grey
inline constexpr uint8_t field_attr = 0x71;
inline constexpr uint8_t active_field_attr = 0x4F; // the field being edited: white on red

struct PageWindow {
    const char* title;
    int rows, cols;         // border included
    int slot;
    int default_row, default_col;
    const char* legend;     // in the bottom border
    int legend_col;
    uint8_t attr;           // window and legend
};

// Opens a page's window at its slot's corner with its title, legend and
// shadow. Ends the program through fatal_exit(1) when it cannot be opened.
ui::WindowHandle open_page_window(const PageWindow& page);
// Stores the window's corner in the page's slot and closes it.
void close_page_window(const PageWindow& page, ui::WindowHandle window);

// How a page's form ended.
enum class PageEnd { esc, pgup, completed };

// A form in the pages' field colours.
ui::Form page_form();
// Runs a page's form from its first field with the settings key filter.
PageEnd run_page_form(ui::Form& form);

// A field's working copy: the setting as the field shows it (cut to its
// width). put_back() gives the text to store, or nothing when the field was
// not changed, so a longer setting the field could not show stays whole.
struct FieldCopy {
    FieldCopy(std::string_view setting, int width);
    std::string text;
    std::optional<std::string> put_back() const;

private:
    std::string shown_;
};

}  // namespace koz
