// DOS swapped the program out through a launcher or stayed resident; here
// the interpreter simply runs while the terminal is handed over. The caret
// still separates commands, the pause is written by the program itself on the
// same screen as the commands' output, and the DOS command-tail limits are
// gone.
#include "exec/run_command.h"

#include "config/config_image.h"
#include "dos/process.h"
#include "exec/shell_reader.h"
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

    ShellReader reader;
    std::string segment;
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '^' && reader.caret_separates()) {
            plan.segments.push_back(std::move(segment));
            segment.clear();
            reader = ShellReader();
            if (i + 1 == text.size()) plan.pause = false;
            continue;
        }
        reader.read(std::string_view(&ch, 1));
        segment += ch;
    }
    plan.segments.push_back(std::move(segment));
    return plan;
}

void run_command(std::string_view text, const RunOptions& options, const CommandNames& names)
{
    CommandPlan plan = plan_command(text, options, config.swap_mode);
    const Expansion written = write_commands(plan.segments, names);
    if (written != Expansion::done) {
        show_expansion_refused(written);
        return;
    }

    const PanelPage saved_page = shell.panel_page;
    shell.panel_page = PanelPage::letter_keys;
    const ui::MousePosition mouse = ui::mouse_position();
    ui::key_flush();
    ui::cursor_show();

    if (shell.main_window) ui::window_activate(shell.main_window);
    if (options.clear_screen) ui::window_clear(config.color_files);
    // The child's output starts on the second row, below a blank title row.
    const std::string blanks(size_t(ui::screen_cols()), ' ');
    ui::print_at(0, 0, config.color_files, blanks);
    ui::print_at(1, 0, config.color_files, blanks);
    ui::window_set_cursor(1, 0);

    // One hand-over for all segments, so their output and the pause stay on
    // one screen, as they did under DOS.
    ui::shell_out_begin(options.clear_screen);
    for (const std::string& segment : plan.segments) {
        if (blank_text(segment)) continue;
        dos::run_host_interpreter(segment);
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
    // Written on the child's screen, cleared as the main window was (what an
    // earlier command left there goes), where the shell's prompt follows it.
    ui::shell_out_begin(true);
    ui::shell_out_write("Type EXIT to return....\r\n");
    dos::run_interactive_shell();
    ui::shell_out_end();
    ui::key_flush();
    ui::cursor_hide();
    draw_frame();
    draw_title_row();
}

}  // namespace koz
