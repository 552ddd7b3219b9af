// The key reader of the settings pages' forms.
#pragma once

#include <cstdint>

namespace koz::ui {
class Form;
}

namespace koz {

// Reads one key and stores it at once in *end_key (so the page can tell which
// key ended it; end_key may be null). Returns the key the form is to see:
// Ctrl-End gives clear-to-end-of-field; F1 F2 F7 F8 F9 give '<' with the rest
// of their placeholder pushed behind it; PgDn and PgUp give Ctrl-Enter (the
// form is accepted); any other key unchanged.
uint16_t settings_key_filter(uint16_t* end_key);

// Installs settings_key_filter as the form's key reader with end_key as the
// form's end-key variable.
void use_settings_key_filter(ui::Form& form, uint16_t& end_key);

}  // namespace koz
