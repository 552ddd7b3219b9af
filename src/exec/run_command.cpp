// DOS swapped the program out through a launcher or stayed resident; here
// the interpreter simply runs while the terminal is handed over. The caret
// still separates commands, the pause is written by the program itself on the
// same screen as the commands' output, and the DOS command-tail limits are
// gone.
#include "exec/run_command.h"

#include "config/config_image.h"
#include "dos/process.h"
#include "selection/screen.h"
#include "state/state.h"
#include "ui/toolkit.h"

namespace koz {

namespace {

bool blank(char ch) { return ch == ' ' || ch == '\t'; }

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    return text;
}

bool blank_text(std::string_view text) { return trimmed(text).empty(); }

}  // namespace

CommandPlan plan_command(std::string_view text, const RunOptions& options, int swap_mode)
{
    CommandPlan plan;
    plan.pause = options.pause;
    plan.swap = options.swap && swap_mode != 0;
    text = trimmed(text);
    if (text.substr(0, 2) == "/-") {
        plan.swap = false;
        text.remove_prefix(2);
    }
    if (text.substr(0, 2) == "/+") {
        plan.swap = true;
        text.remove_prefix(2);
    }
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);

    // Names substituted into the text are single-quoted words: a caret inside
    // quotes (or escaped) must not split them, or a name could run as a
    // command of its own.
    std::string segment;
    enum class Quote { none, single, dual } quote = Quote::none;
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (quote == Quote::single) {
            if (ch == '\'') quote = Quote::none;
        } else if (ch == '\\' && i + 1 < text.size()) {
            segment += ch;
            segment += text[++i];
            continue;
        } else if (quote == Quote::dual) {
            if (ch == '"') quote = Quote::none;
        } else if (ch == '\'') {
            quote = Quote::single;
        } else if (ch == '"') {
            quote = Quote::dual;
        } else if (ch == '^') {
            plan.segments.push_back(std::move(segment));
            segment.clear();
            if (i + 1 == text.size()) plan.pause = false;
            continue;
        }
        segment += ch;
    }
    plan.segments.push_back(std::move(segment));
    return plan;
}

void run_command(std::string_view text, const RunOptions& options)
{
    const PanelPage saved_page = shell.panel_page;
    shell.panel_page = PanelPage::letter_keys;
    const ui::MousePosition mouse = ui::mouse_position();
    ui::key_flush();
    ui::cursor_show();

    const CommandPlan plan = plan_command(text, options, config.swap_mode);

    if (shell.main_window) ui::window_activate(shell.main_window);
    if (options.clear_screen) ui::window_clear(config.color_files);
    // The child's output starts on the second row, below a blank title row.
    const std::string blanks(80, ' ');
    ui::print_at(0, 0, config.color_files, blanks);
    ui::print_at(1, 0, config.color_files, blanks);
    ui::window_set_cursor(1, 0);

    // One hand-over for all segments, so their output and the pause stay on
    // one screen, as they did under DOS.
    ui::shell_out_begin(options.clear_screen);
    for (const std::string& segment : plan.segments) {
        if (blank_text(segment)) continue;
        dos::run_interpreter(segment);
    }
    if (plan.pause) {
        ui::shell_out_write("\r\n** Press any key **");
        ui::shell_out_read_key();
    }
    ui::shell_out_end();

    ui::set_bright_backgrounds(true);
    ui::cursor_hide();
    shell.panel_page = saved_page;
    reset_clock();
    ui::mouse_move(mouse.row, mouse.col);
}

void run_interactive_shell_screen()
{
    ui::cursor_show();
    if (shell.main_window) ui::window_activate(shell.main_window);
    ui::window_clear(config.color_files);
    // Written on the child's screen, where the shell's prompt follows it.
    ui::shell_out_begin(false);
    ui::shell_out_write("Type EXIT to return....\r\n");
    dos::run_interactive_shell();
    ui::shell_out_end();
    ui::key_flush();
    ui::cursor_hide();
    draw_frame();
    draw_title_row();
}

}  // namespace koz
