// Command templates: the placeholders <F1> <F2> <F7> <F8> <F9> and their
// expansion, in DOS text for the program's own prompts and in shell text for
// the commands the interpreter runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dos/path_text.h"
#include "filelist/entries.h"

namespace koz {

// The name being prepared at the program's own prompts: copied in, expanded
// in place, then read by the file command that asked for the expansion. It
// never holds more than command_buffer_limit characters after an expansion.
extern std::string command_buffer;
inline constexpr size_t command_buffer_limit = 255;

// What the expanded text is for.
enum class MacroForm {
    // The program's own prompts (copy and move destinations, rename, split,
    // join, asciify, binify): DOS names and paths, unquoted, in CP437.
    dos_text,
    // One command for the interpreter, in host bytes: the exact host names and
    // paths, each written as literal text for its place (ShellReader).
    shell_text,
};

// What the placeholders stand for: the current entry's name, the DOS
// directory, and for shell text the exact host bytes of the name, of the
// drive's host directory and of the directory's host path.
struct MacroContext {
    std::string name;       // CP437
    std::string host_name;  // exact bytes
    std::string current_dir;
    std::string host_root;  // drive's host directory, no trailing '/' ("" for the host root)
    std::string host_dir;   // host path of current_dir, no trailing '/' except for "/"
    // current_dir with each component's exact host bytes (empty: only the
    // CP437 text is known, as in a context made by hand).
    dos::PathText dir_text;
};

// Returns the context of the entry at shell.cursor (empty names when the list
// has no such entry) in shell.current_dir.
MacroContext current_macro_context();

// Returns the exact host bytes of an entry's name (for the volume label,
// which has none, its name in UTF-8).
std::string host_name_of(const FileEntry& entry);

enum class Expansion {
    done,
    too_long,    // more than command_buffer_limit characters
    unquotable,  // a name stands where it cannot be made literal
};

// Expands a template for a context: every placeholder in any letter case
// becomes its text (marker bytes 1 to 5 already in the template count as
// placeholders, as they did in DOS). Shell text is one command: a caret is an
// ordinary character here (run_command cuts a text at its carets first). The
// result is left alone unless the answer is done.
Expansion expand_template(std::string_view template_text, const MacroContext& context, MacroForm form,
                          std::string& result);

// Expands a template as DOS text into a built path: the placeholders become
// the entry's name and the directory with their exact host bytes (runs the
// template already holds as exact, a name a prompt offered, are names and
// hold no placeholder). Returns too_long when the text would exceed
// command_buffer_limit characters; the result is then left alone.
Expansion expand_path(const dos::PathText& template_text, const MacroContext& context, dos::PathText& result);

// Expands a prompt's answer for the entry at cursor and current_dir, as
// expand_path does; command_buffer gets its text. Returns false when it would
// not fit: a message window says so and waits for a key (the caller goes no
// further).
bool expand_macros(dos::PathText& path);

// Expands command_buffer in place as DOS text for the entry at cursor and
// current_dir. Returns false when the result would not fit command_buffer: a
// message window says so, waits for a key, and command_buffer keeps the
// template (the caller goes no further).
bool expand_macros();

// How run_command writes the commands of a text.
struct CommandNames {
    // The placeholders are expanded for this context; without one the text
    // runs as it was built (E, Z, N, the fallback viewer).
    const MacroContext* context = nullptr;
    // A blank and this host name as one literal word after the text (E, Z, N,
    // P, the fallback viewer; the X fallback with an empty text).
    std::optional<std::string> appended_name;
};

// Writes commands already cut at their carets (CP437) as shell text in host
// bytes: each one read by a fresh ShellReader, its placeholders (with a
// context) and the appended name (after the last) written as literals for
// their places. Returns too_long when, with a context, the commands and their
// carets exceed command_buffer_limit bytes, unquotable when a name cannot be
// made literal where it stands; the commands are then left half written.
Expansion write_commands(std::vector<std::string>& commands, const CommandNames& names);

// The message of a refused expansion: a small window with its text that
// waits for a key (nothing without a display).
void show_expansion_refused(Expansion why);
extern const char* const expansion_too_long_text;
extern const char* const unquotable_name_text;

}  // namespace koz
