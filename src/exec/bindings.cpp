// Extension bindings: the first three characters of a row are a pattern for
// the extension shown in the list; the rest of the row is the command.
#include "exec/bindings.h"

#include <string>

#include "dos/ascii.h"
#include "exec/macros.h"
#include "exec/run_command.h"
#include "state/state.h"
#include "ui/toolkit.h"

namespace koz {

namespace {

// Takes exactly three characters of the display text from extension_position on, NULs included,
// and turns each NUL into a blank. A short extension is thus padded to three characters, and
// binding_matches can compare the padding with a blank in a pattern.
std::string extension_of(const FileEntry& entry)
{
    std::string extension(entry.display + extension_position, 3);
    for (char& ch : extension) {
        if (ch == '\0') ch = ' ';
    }
    return extension;
}

// Runs the command of a binding row, expanded for the current entry.
void run_row(std::string_view row, const RunOptions& options)
{
    // CommandNames holds only a pointer to this context, so it has to stay a local that lives
    // until run_command returns.
    const MacroContext context = current_macro_context();
    // A row of three characters or fewer has no command part and runs as an empty command.
    run_command(row.size() > 3 ? row.substr(3) : std::string_view(), options, CommandNames{&context, std::nullopt});
}

// A configured program and the entry's name, run as built.
void run_with_name(std::string_view program, const FileEntry& entry, const RunOptions& options)
{
    // There is no macro context here, unlike in run_row: the entry reaches the command only as the
    // appended host name.
    run_command(program, options, CommandNames{nullptr, host_name_of(entry)});
}

void run_fallback_viewer(const FileEntry& entry) { run_with_name(config.viewer_command.view(), entry, {}); }

}  // namespace

bool binding_matches(std::string_view row, std::string_view extension)
{
    char pattern[3];
    for (size_t i = 0; i < 3; ++i) pattern[i] = i < row.size() ? row[i] : '\0';
    if (pattern[0] == '*')
        pattern[0] = pattern[1] = pattern[2] = '?';
    else if (pattern[1] == '*')
        pattern[1] = pattern[2] = '?';
    else if (pattern[2] == '*')
        pattern[2] = '?';
    for (size_t i = 0; i < 3; ++i) {
        if (pattern[i] == '?') continue;
        // An extension shorter than three characters compares as if filled up with blanks.
        const char shown = i < extension.size() ? extension[i] : ' ';
        if (pattern[i] == '\0' || dos::ascii_upper(pattern[i]) != dos::ascii_upper(shown)) return false;
    }
    return true;
}

int find_binding(const BindingTable& table, const FileEntry& entry)
{
    const std::string extension = extension_of(entry);
    // The bound is the length of BindingTable. The first match wins, so a row starting with '*'
    // hides every row below it.
    for (int row = 0; row < 44; ++row) {
        if (binding_matches(table[row].view(), extension)) return row;
    }
    return -1;
}

BindingChoice choose_binding(const FileEntry& entry, bool commands, bool viewers)
{
    const std::string extension = extension_of(entry);
    // Row order outranks the kind of binding: a viewer match in row 2 is chosen before a command
    // match in row 5. Only within the same row does the command come first.
    for (int row = 0; row < 44; ++row) {
        if (commands && binding_matches(config.ext_command_bindings[row].view(), extension))
            return {BindingChoice::Kind::command, row};
        if (viewers && binding_matches(config.ext_viewer_bindings[row].view(), extension))
            return {BindingChoice::Kind::viewer, row};
    }
    // The row stays -1 here, so callers must check the kind before using it as an index.
    return {};
}

namespace {

// Enter and X share the search; a directory is the loop's to enter.
Redraw execute_entry(bool x_key)
{
    const FileEntry* entry = current_entry();
    // The volume label passes this test, while show_key, edit_key and print_key turn it away.
    if (!entry || is_directory(*entry)) return Redraw::none;
    const BindingChoice choice = choose_binding(*entry, true, !x_key);
    Redraw level = Redraw::reread;
    if (choice.kind == BindingChoice::Kind::command) {
        run_row(config.ext_command_bindings[choice.row].view(), {.clear_screen = true, .pause = true, .swap = true});
    } else if (choice.kind == BindingChoice::Kind::viewer) {
        run_row(config.ext_viewer_bindings[choice.row].view(), {.clear_screen = true, .pause = true});
    } else if (x_key) {
        // The name alone stands where the command does: ./name, as DOS
        // looked in the current directory first.
        run_with_name("", *entry, {.clear_screen = true, .pause = true, .swap = true});
    } else {
        run_fallback_viewer(*entry);
        // Only the fallback viewer lowers the level; the other three ways keep reread.
        level = Redraw::screen;
    }
    ui::cursor_hide();
    return level;
}

}  // namespace

Redraw execute_key() { return execute_entry(false); }

Redraw execute_x_key() { return execute_entry(true); }

Redraw show_key()
{
    const FileEntry* entry = current_entry();
    if (!entry || is_directory(*entry) || is_label(*entry)) return Redraw::none;
    // With commands off the kind can only be viewer or none, so the else branch below means that
    // no row matched.
    const BindingChoice choice = choose_binding(*entry, false, true);
    if (choice.kind == BindingChoice::Kind::viewer) {
        run_row(config.ext_viewer_bindings[choice.row].view(), {.clear_screen = true, .pause = true});
    } else {
        run_fallback_viewer(*entry);
    }
    ui::cursor_hide();
    return Redraw::reread;
}

Redraw edit_key()
{
    const FileEntry* entry = current_entry();
    if (!entry || is_directory(*entry) || is_label(*entry)) return Redraw::none;
    // The name is copied before the editor runs and the list is reread.
    shell.find_name = entry->name;
    run_with_name(config.editor_command.view(), *entry, {.swap = true});
    ui::cursor_hide();
    return Redraw::reread;
}

Redraw zip_key()
{
    const FileEntry* entry = current_entry();
    // Directories and the volume label go through as well; only a missing entry stops the key.
    if (!entry) return Redraw::none;
    run_with_name(config.arc_tool_command.view(), *entry, {.swap = true});
    ui::cursor_hide();
    return Redraw::reread;
}

bool print_appends_name(std::string_view print_setting, std::string_view name)
{
    // With the name A.TXT, the setting "PRINT" gets the name appended, while "PRINT <f2>" and
    // "PRINT a.txt" do not.
    return !dos::contains_without_case(print_setting, name) && !dos::contains_without_case(print_setting, "<F2>");
}

Redraw print_key()
{
    const FileEntry* entry = current_entry();
    if (!entry || is_directory(*entry) || is_label(*entry)) return Redraw::none;
    const MacroContext context = current_macro_context();
    CommandNames names{&context, std::nullopt};
    // The test looks for context.name in the setting, but what gets appended is context.host_name.
    if (print_appends_name(config.print_command.view(), context.name)) names.appended_name = context.host_name;
    run_command(config.print_command.view(), {}, names);
    ui::cursor_hide();
    return Redraw::screen;
}

}  // namespace koz
