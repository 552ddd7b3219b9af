/*
 * Pins the settings record to the byte layout of KOZ.CNF and defines the image in force and the
 * live sort letter. The checks run at compile time, so a field that is moved, resized or padded
 * stops the build instead of shifting every setting behind it in existing files. Both globals hold
 * only start values until a load fills them.
 */
#include "config/config_image.h"

#include <type_traits>

namespace koz {

// load_config_from_bytes copies file bytes over the image with memcpy, which needs a trivially
// copyable type.
static_assert(std::is_trivially_copyable_v<ConfigImage>);
static_assert(alignof(ConfigImage) == 1, "the image is packed");
static_assert(sizeof(ConfigImage) == config_image_size);
static_assert(offsetof(ConfigImage, version_tag) == 0);
static_assert(offsetof(ConfigImage, column_width) == 10);
static_assert(offsetof(ConfigImage, sort_key) == 12);
static_assert(offsetof(ConfigImage, color_files) == 13);
static_assert(offsetof(ConfigImage, color_lines) == 14);
static_assert(offsetof(ConfigImage, color_pointer) == 15);
static_assert(offsetof(ConfigImage, color_input) == 16);
static_assert(offsetof(ConfigImage, color_attrln) == 17);
static_assert(offsetof(ConfigImage, color_attrib) == 18);
static_assert(offsetof(ConfigImage, color_disk) == 19);
static_assert(offsetof(ConfigImage, color_info) == 20);
static_assert(offsetof(ConfigImage, color_keys) == 21);
static_assert(offsetof(ConfigImage, color_hotkeys) == 22);
static_assert(offsetof(ConfigImage, editor_command) == 23);
static_assert(offsetof(ConfigImage, viewer_command) == 64);
static_assert(offsetof(ConfigImage, arc_tool_command) == 105);
static_assert(offsetof(ConfigImage, print_command) == 146);
static_assert(offsetof(ConfigImage, legacy_macros) == 187);
// A table takes its rows times 75 bytes: 187 + 10 * 75 = 937, then 937 + 44 * 75 = 4237.
static_assert(offsetof(ConfigImage, ext_command_bindings) == 937);
static_assert(offsetof(ConfigImage, ext_viewer_bindings) == 4237);
static_assert(offsetof(ConfigImage, go_back_history) == 7537);
static_assert(offsetof(ConfigImage, preferred_lines) == 8287);
static_assert(offsetof(ConfigImage, reserved_text) == 8289);
static_assert(offsetof(ConfigImage, pointer_type) == 8330);
static_assert(offsetof(ConfigImage, dialog_rows) == 8332);
static_assert(offsetof(ConfigImage, dialog_cols) == 8382);
static_assert(offsetof(ConfigImage, swap_mode) == 8432);
static_assert(offsetof(ConfigImage, lowercase_names) == 8434);
static_assert(offsetof(ConfigImage, user_macros) == 8436);
static_assert(offsetof(ConfigImage, color_dirs) == 11736);
static_assert(offsetof(ConfigImage, color_hidden) == 11737);
static_assert(offsetof(ConfigImage, line_layout) == 11738);

ConfigImage config{};
// Apart from config.sort_key, which takes this value only when save_config runs.
char live_sort_key = 'E';

}  // namespace koz
