/*
 * Gives the settings pages their common window handling, form run and field copies. A page opens
 * its window, fills a form with pointers to FieldCopy texts, runs it, and stores what put_back
 * returns unless the end was Esc. The window's corner is stored before closing, while the handle
 * is still valid.
 */
#include "settings/page.h"

#include "config/dialog_position.h"
#include "exec/settings_filter.h"
#include "ui/keys.h"

namespace koz {
namespace {

std::string without_trailing_blanks(std::string_view text)
{
    const size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

}  // namespace

ui::WindowHandle open_page_window(const PageWindow& page)
{
    const ui::WindowHandle window = open_slot_dialog(page.slot, page.default_row, page.default_col, page.rows,
                                                     page.cols, ui::border_single, page.attr, ui::dialog_shadow);
    ui::window_title(page.title, ui::TitlePos::left, page_attr);
    ui::window_bottom_text(page.legend, page.legend_col, page.attr);
    return window;
}

void close_page_window(const PageWindow& page, ui::WindowHandle window)
{
    store_dialog_corner(page.slot, window);
    ui::window_close(window);
}

ui::Form page_form() { return ui::Form(field_attr, active_field_attr); }

PageEnd run_page_form(ui::Form& form)
{
    // Stays 0 unless the key filter records a key, and anything other than the two PgUp codes
    // counts as completed.
    uint16_t end_key = 0;
    use_settings_key_filter(form, end_key);
    if (form.run(1) != 0) return PageEnd::esc;
    return end_key == ui::key::pgup || end_key == ui::key::grey_pgup ? PageEnd::pgup : PageEnd::completed;
}

// shown_ can copy text because text is declared first and is therefore initialised first.
FieldCopy::FieldCopy(std::string_view setting, int width)
    : text(without_trailing_blanks(setting.substr(0, size_t(width)))), shown_(text)
{
}

std::optional<std::string> FieldCopy::put_back() const
{
    if (text == shown_) return std::nullopt;
    return text;
}

}  // namespace koz
