// Extension bindings: the first three characters of a row are a pattern for
// the extension shown in the list; the rest of the row is the command.
#include "exec/bindings.h"

#include <string>

#include "dos/ascii.h"
#include "exec/macros.h"
#include "exec/run_command.h"
#include "exec/shell_word.h"
#include "state/state.h"
#include "ui/toolkit.h"

namespace koz {

namespace {

std::string extension_of(const FileEntry& entry)
{
    std::string extension(entry.display + extension_position, 3);
    for (char& ch : extension) {
        if (ch == '\0') ch = ' ';
    }
    return extension;
}

// Copies the command of a binding row into command_buffer and expands it.
// Returns false when the expansion was refused.
bool prepare_row(std::string_view row)
{
    command_buffer = std::string(row.size() > 3 ? row.substr(3) : std::string_view());
    return expand_macros(MacroForm::shell_text);
}

void run_fallback_viewer(const FileEntry& entry)
{
    run_command(program_with_name(config.viewer_command.view(), entry.name), {});
}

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
        const char shown = i < extension.size() ? extension[i] : ' ';
        if (pattern[i] == '\0' || dos::ascii_upper(pattern[i]) != dos::ascii_upper(shown)) return false;
    }
    return true;
}

int find_binding(const BindingTable& table, const FileEntry& entry)
{
    const std::string extension = extension_of(entry);
    for (int row = 0; row < 44; ++row) {
        if (binding_matches(table[row].view(), extension)) return row;
    }
    return -1;
}

BindingChoice choose_binding(const FileEntry& entry, bool commands, bool viewers)
{
    const std::string extension = extension_of(entry);
    for (int row = 0; row < 44; ++row) {
        if (commands && binding_matches(config.ext_command_bindings[row].view(), extension))
            return {BindingChoice::Kind::command, row};
        if (viewers && binding_matches(config.ext_viewer_bindings[row].view(), extension))
            return {BindingChoice::Kind::viewer, row};
    }
    return {};
}

namespace {

// Enter and X share the search; a directory is the loop's to enter.
Redraw execute_entry(bool x_key)
{
    const FileEntry* entry = current_entry();
    if (!entry || is_directory(*entry)) return Redraw::none;
    const BindingChoice choice = choose_binding(*entry, true, !x_key);
    Redraw level = Redraw::reread;
    if (choice.kind == BindingChoice::Kind::command) {
        if (prepare_row(config.ext_command_bindings[choice.row].view()))
            run_command(command_buffer, {.clear_screen = true, .pause = true, .swap = true});
    } else if (choice.kind == BindingChoice::Kind::viewer) {
        if (prepare_row(config.ext_viewer_bindings[choice.row].view()))
            run_command(command_buffer, {.clear_screen = true, .pause = true});
    } else if (x_key) {
        // DOS looked in the current directory first; a POSIX shell only
        // searches PATH, so the file is named with its directory.
        run_command(shell_word("./" + entry->name), {.clear_screen = true, .pause = true, .swap = true});
    } else {
        run_fallback_viewer(*entry);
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
    const BindingChoice choice = choose_binding(*entry, false, true);
    if (choice.kind == BindingChoice::Kind::viewer) {
        if (prepare_row(config.ext_viewer_bindings[choice.row].view()))
            run_command(command_buffer, {.clear_screen = true, .pause = true});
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
    shell.find_name = entry->name;
    run_command(program_with_name(config.editor_command.view(), entry->name), {.swap = true});
    ui::cursor_hide();
    return Redraw::reread;
}

Redraw zip_key()
{
    const FileEntry* entry = current_entry();
    if (!entry) return Redraw::none;
    run_command(program_with_name(config.arc_tool_command.view(), entry->name), {.swap = true});
    ui::cursor_hide();
    return Redraw::reread;
}

bool build_print_text(std::string_view print_setting, const MacroContext& context, std::string& text)
{
    std::string expanded;
    if (!expand_template(print_setting, context, MacroForm::shell_text, expanded)) return false;
    if (!dos::contains_without_case(print_setting, context.name) && !dos::contains_without_case(print_setting, "<F2>")) {
        expanded += ' ';
        expanded += shell_name(context.name);
    }
    text = std::move(expanded);
    return true;
}

Redraw print_key()
{
    const FileEntry* entry = current_entry();
    if (!entry || is_directory(*entry) || is_label(*entry)) return Redraw::none;
    std::string text;
    if (build_print_text(config.print_command.view(), current_macro_context(), text))
        run_command(text, {});
    else
        show_expansion_refused();
    ui::cursor_hide();
    return Redraw::screen;
}

}  // namespace koz
