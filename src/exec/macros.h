// Command templates: the placeholders <F1> <F2> <F7> <F8> <F9> and their
// expansion in command_buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace koz {

// The command or name being prepared: copied in, expanded in place, then read
// by the runner or by the file command that asked for the expansion. It never
// holds more than command_buffer_limit characters after an expansion.
extern std::string command_buffer;
inline constexpr size_t command_buffer_limit = 255;

// What the expanded text is for.
enum class MacroForm {
    // The program's own prompts (copy and move destinations, rename, split,
    // join, asciify, binify): DOS names and paths, unquoted.
    dos_text,
    // Text for the command interpreter (bindings, macros, the cOmmd line, P):
    // names and host paths, each one literal shell word.
    shell_text,
};

// What the placeholders stand for: the current entry's whole name, the DOS
// directory, and for shell text the host directory of its drive and the host
// path of the directory.
struct MacroContext {
    std::string name;
    std::string current_dir;
    std::string host_root;  // drive's host directory, no trailing '/' ("" for the host root)
    std::string host_dir;   // host path of current_dir, no trailing '/' except for "/"
};

// Returns the context of the entry at shell.cursor (an empty name when the
// list has no such entry) in shell.current_dir; the host paths in CP437.
MacroContext current_macro_context();

// Expands a template for a context: every placeholder in any letter case
// becomes its text (marker bytes 1 to 5 already in the template count as
// placeholders, as they did in DOS). Returns false and leaves result alone
// when the expansion would exceed command_buffer_limit characters.
bool expand_template(std::string_view template_text, const MacroContext& context, MacroForm form,
                     std::string& result);

// Expands command_buffer in place for the entry at cursor and current_dir.
// Returns false when the result would not fit command_buffer: a message
// window says so, waits for a key, and command_buffer keeps the template
// (the caller runs nothing).
bool expand_macros(MacroForm form);

// The message of a refused expansion: a small window with
// expansion_too_long_text that waits for a key (nothing without a display).
void show_expansion_refused();
extern const char* const expansion_too_long_text;

}  // namespace koz
