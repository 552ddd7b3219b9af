// The settings pages type placeholders on F1 F2 F7 F8 F9 as the title-row
// prompts do, and end a page on PgDn or PgUp, which the page's caller reads
// back from the end-key variable to decide where to go.
#include "exec/settings_filter.h"

#include "selection/helpers.h"
#include "ui/form.h"
#include "ui/keys.h"
#include "ui/toolkit.h"

namespace koz {

uint16_t settings_key_filter(uint16_t* end_key)
{
    const uint16_t key = ui::key_wait();
    if (end_key) *end_key = key;
    if (const uint16_t typed = placeholder_key(key)) return typed;
    switch (key) {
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
