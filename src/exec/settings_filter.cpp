// The settings pages type placeholders on F1 F2 F7 F8 F9 as the title-row
// prompts do, and end a page on PgDn or PgUp, which the page's caller reads
// back from the end-key variable to decide where to go.
#include "exec/settings_filter.h"

#include "ui/form.h"
#include "ui/keys.h"
#include "ui/toolkit.h"

namespace koz {

uint16_t settings_key_filter(uint16_t* end_key)
{
    const uint16_t key = ui::key_wait();
    if (end_key) *end_key = key;
    switch (key) {
    case ui::key::ctrl_end:
        return ui::key::clear_to_end;
    case ui::key::f1: ui::key_push_text("F1>"); return ui::key::of_char('<');
    case ui::key::f2: ui::key_push_text("F2>"); return ui::key::of_char('<');
    case ui::key::f7: ui::key_push_text("F7>"); return ui::key::of_char('<');
    case ui::key::f8: ui::key_push_text("F8>"); return ui::key::of_char('<');
    case ui::key::f9: ui::key_push_text("F9>"); return ui::key::of_char('<');
    case ui::key::pgdn:
    case ui::key::pgup:
    case ui::key::grey_pgdn:
    case ui::key::grey_pgup:
        return ui::key::ctrl_enter;
    default:
        return key;
    }
}

void use_settings_key_filter(ui::Form& form, uint16_t& end_key)
{
    form.end_key = &end_key;
    uint16_t* target = &end_key;
    form.key_reader = [target] { return settings_key_filter(target); };
}

}  // namespace koz
