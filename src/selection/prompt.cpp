// The one-line prompts of the title row and their histories.
#include <string>

#include "config/config_image.h"
#include "selection/helpers.h"
#include "selection/screen.h"
#include "state/state.h"
#include "ui/form.h"
#include "ui/keys.h"
#include "ui/toolkit.h"

namespace koz {

// The filter ends the form with the same key code for Enter, Up, Down and Esc, so the real one is
// kept here for run_title_field. Zero means that the filter has stored none.
uint16_t prompt_end_key = 0;

namespace {

// The label of the prompt on the title row while its field runs.
const ui::GlyphText* running_label = nullptr;

void clear_title_row(const ui::GlyphText& label)
{
    ui::print_at(0, 0, config.color_files, std::string(size_t(shell.screen_cols), ' '));
    ui::print_at(0, 0, config.color_files, label);
}

// Runs one field on the title row after its label; returns the key that ended
// it (Esc when the form failed).
uint16_t run_title_field(const ui::GlyphText& label, int column, int width, int help, bool with_filter,
                         std::string& field)
{
    clear_title_row(label);
    // Publishes the label for draw_running_prompt_label and puts the earlier one back on every way
    // out, so a prompt run inside another returns the outer label. Only a pointer is kept, which
    // holds because the label outlives this call.
    struct Running {
        explicit Running(const ui::GlyphText& label) : before(running_label) { running_label = &label; }
        ~Running() { running_label = before; }
        const ui::GlyphText* before;
    } running(label);
    ui::Form form(config.color_files, config.color_files);
    form.add_field(0, column, &field, std::string(size_t(width), '*'), help);
    uint16_t end_key = 0;
    if (with_filter) form.key_reader = prompt_key_filter;
    form.end_key = &end_key;
    // Cleared before the form runs, or the key that ended an earlier prompt could be taken for
    // this one's.
    prompt_end_key = 0;
    const bool cursor_was_visible = ui::cursor_visible();
    ui::cursor_show();
    const int result = form.run();
    if (!cursor_was_visible) ui::cursor_hide();
    if (result != 0) return ui::key::esc;
    // A form that succeeded without the filter storing a key counts as ended by Enter.
    if (with_filter) return prompt_end_key != 0 ? prompt_end_key : ui::key::enter;
    return ui::key::enter;
}

}  // namespace

// F1 returns '<' and queues "F1>", so the field receives "<F1>" as if typed. The queued characters
// come back through the key reader as ordinary keys.
uint16_t placeholder_key(uint16_t key)
{
    const char* rest = nullptr;
    switch (key) {
    case ui::key::ctrl_end: return ui::key::clear_to_end;
    case ui::key::f1: rest = "F1>"; break;
    case ui::key::f2: rest = "F2>"; break;
    case ui::key::f7: rest = "F7>"; break;
    case ui::key::f8: rest = "F8>"; break;
    case ui::key::f9: rest = "F9>"; break;
    default: return 0;
    }
    // The field takes '<' now and the rest of the placeholder from the queue.
    ui::key_push_text(rest);
    return ui::key::of_char('<');
}

// Translates placeholders first, then turns each ending key into Ctrl-Enter, which ends the form;
// the grey, keypad and mouse variants are stored as their plain key.
uint16_t prompt_key_filter()
{
    const uint16_t key = ui::key_wait();
    if (const uint16_t typed = placeholder_key(key)) return typed;
    switch (key) {
    case ui::key::ctrl_enter:
    case ui::key::keypad_enter:
    case ui::key::enter:
        prompt_end_key = ui::key::enter;
        return ui::key::ctrl_enter;
    case ui::key::up:
    case ui::key::grey_up:
        prompt_end_key = ui::key::up;
        return ui::key::ctrl_enter;
    case ui::key::down:
    case ui::key::grey_down:
        prompt_end_key = ui::key::down;
        return ui::key::ctrl_enter;
    case ui::key::esc:
    case ui::key::mouse_right_release:
        prompt_end_key = ui::key::esc;
        return ui::key::ctrl_enter;
    default:
        return key;
    }
}

// Runs a new form for every history step, so text typed before Up or Down is dropped when the
// field is filled again.
PromptEnd title_prompt(const std::string& label, int column, const std::string& default_text, int width,
                       int help, const PromptHistory* history, int start_index, std::string& text)
{
    const ui::GlyphText shown_label(label);
    int index = history ? start_index : -1;
    for (;;) {
        std::string field = index < 0 || !history ? default_text : history->slots[index];
        const uint16_t end = run_title_field(shown_label, column, width, help, true, field);
        if (history && end == ui::key::up) {
            // Up goes from the default text (-1) to slot 0, then to older slots, and from the
            // oldest back to slot 0. Down stops at slot 0 and does not return to the default text.
            index = index + 1 >= history->size ? 0 : index + 1;
            continue;
        }
        if (history && end == ui::key::down) {
            if (index > 0) --index;
            continue;
        }
        // Comes before the test for Enter, so an answer left with Esc can still be recalled. Empty
        // text is passed on too; the add rule has to turn it away, as add_dest_history does.
        if (history && history->add) history->add(field);
        if (end == ui::key::enter && !field.empty()) {
            text = field;
            return PromptEnd::enter;
        }
        draw_title_row();
        return PromptEnd::esc;
    }
}

PromptEnd title_row_form(const std::string& label, int column, int width, int help, bool with_filter,
                         std::string& text)
{
    return title_row_form(ui::GlyphText(label), column, width, help, with_filter, text);
}

// The form edits the caller's string directly, so what it wrote there remains even when esc is
// returned, unlike title_prompt, which sets its text only on Enter.
PromptEnd title_row_form(const ui::GlyphText& label, int column, int width, int help, bool with_filter,
                         std::string& text)
{
    const uint16_t end = run_title_field(label, column, width, help, with_filter, text);
    return end == ui::key::enter ? PromptEnd::enter : PromptEnd::esc;
}

void draw_running_prompt_label()
{
    if (running_label) clear_title_row(*running_label);
}

void add_dest_history(const std::string& text)
{
    auto& slots = shell.dest_history;
    if (text.empty() || text == slots[0]) return;
    // Runs from the oldest slot down, so each text is moved on before its slot is overwritten.
    // Only slot 0 was compared, so a text equal to an older slot is stored a second time.
    for (size_t k = slots.size() - 1; k >= 1; --k) slots[k] = std::move(slots[k - 1]);
    slots[0] = text;
}

// The slots point straight into shell.dest_history, so the prompt sees its current contents
// without a copy.
PromptHistory dest_history_prompt()
{
    return PromptHistory{shell.dest_history.data(), int(shell.dest_history.size()), add_dest_history};
}

}  // namespace koz
