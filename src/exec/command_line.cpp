// The command line of the title row: a line typed once per marked file.
#include "exec/command_line.h"

#include <utility>

#include "exec/macros.h"
#include "exec/run_command.h"
#include "filelist/marking.h"
#include "state/help_categories.h"
#include "state/state.h"
#include "ui/keys.h"

namespace koz {

namespace {

inline constexpr int command_width = 79;

void run_for_current(const std::string& line)
{
    const MacroContext context = current_macro_context();
    run_command(line, {.clear_screen = true, .pause = true, .swap = true}, CommandNames{&context, std::nullopt});
}

}  // namespace

void add_command_history(const std::string& text)
{
    auto& slots = shell.command_history;
    if (text.empty()) return;
    for (size_t n = slots.size() - 1; n >= 1; --n) {
        if (slots[n] == text) {
            std::swap(slots[n], slots[0]);
            break;
        }
    }
    if (slots[0] == text) return;
    for (size_t k = slots.size() - 1; k >= 1; --k) slots[k] = std::move(slots[k - 1]);
    slots[0] = text;
}

PromptHistory command_history_prompt()
{
    return PromptHistory{shell.command_history.data(), int(shell.command_history.size()), add_command_history};
}

Redraw command_prompt()
{
    remember_directory();
    const PromptHistory history = command_history_prompt();
    std::string line;
    if (title_prompt("", 0, "", command_width, help_category::command_line, &history, 0, line) != PromptEnd::enter) {
        // title_prompt answers esc for an empty line too; the key tells them apart.
        if (prompt_end_key != ui::key::enter) return Redraw::none;
        run_interactive_shell_screen();
        return Redraw::reread;
    }

    if (shell.marked_count == 0) {
        set_mark(shell.cursor, MarkHow::for_command);
        shell.mode_letter = ModeLetter::multi_file;
        shell.temp_mark = true;
    }
    if (shell.marked_count == 0) {
        // A directory, the label or an empty list: once, naming the first entry.
        shell.saved_cursor = shell.cursor;
        shell.cursor = 0;
        run_for_current(line);
        shell.cursor = shell.saved_cursor;
        shell.mode_letter = ModeLetter::single_file;
        if (shell.temp_mark) forget_remembered_marks();
        return Redraw::reread;
    }
    for_each_marked([&line](int) { run_for_current(line); }, {.progress = false});
    return Redraw::reread;
}

}  // namespace koz
