// The helpers every command of the file selection screen shares.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "filelist/marking.h"
#include "ui/glyph_text.h"

namespace koz {

// How much the main loop reads and draws again after a command, cheapest first.
enum class Redraw { none, list, screen, reread, reset };

// Enters current_dir into go_back_history: unchanged when it is entry 0;
// moved to the front when it is already there; else pushed in front (entry 9
// is lost). A directory longer than a slot holds is not remembered.
void remember_directory();

// How a command walks the marked entries.
struct MarkedWalk {
    bool progress = true;                 // flash each processed entry (show_progress)
    Markable markable = Markable::files;  // all_entries: directories and the label too (R, A, D)
};

// Runs an operation on every marked entry in list order, each made the current
// entry in turn and unmarked afterwards (remembered for F4 when the user had
// marked it); with nothing marked the current entry is marked for this command
// only, if walk.markable lets it be marked. The cursor comes back to where it
// was, and shows.
void for_each_marked(const std::function<void(int index)>& operation, const MarkedWalk& walk = {});
// The same for work the user may stop: the operation returns false when it
// was stopped, and the walk ends there; the entries still marked are
// unmarked too (remembered, so F4 marks the same set again). Returns false
// when it was stopped.
bool for_each_marked_until(const std::function<bool(int index)>& operation, const MarkedWalk& walk = {});

// Brings an entry onto the page and flashes it once.
void show_progress(int index);

// How a one-line prompt ended.
enum class PromptEnd { enter, esc };

// A history of prompt answers (slot 0 newest) and the rule that adds to it.
struct PromptHistory {
    std::string* slots = nullptr;
    int size = 0;
    std::function<void(const std::string&)> add;
};

// The one-line prompt of the title row: label at column 0, a field of width
// characters at column; history index start (-1 shows the default text); Up
// and Down page through the history. The text is added to the history however
// the prompt ends. Returns enter only for Enter with a non-empty text;
// otherwise the title row is redrawn and esc is returned.
PromptEnd title_prompt(const std::string& label, int column, const std::string& default_text, int width,
                       int help, const PromptHistory* history, int start_index, std::string& text);

// The key reader of title_prompt's form and of the plain one-line prompts:
// Ctrl-End clears to the end, F1 F2 F7 F8 F9 type their placeholders, Up,
// Down, Enter and Esc end the form and are stored in prompt_end_key.
uint16_t prompt_key_filter();
extern uint16_t prompt_end_key;

// What the prompts' and the settings pages' key readers make of Ctrl-End (the
// form's clear-to-end key) and of F1 F2 F7 F8 F9 (their placeholder, typed
// through pushed keys); 0 for every other key.
uint16_t placeholder_key(uint16_t key);

// A plain one-field form on the title row (Mkdir, Split, Join, Asciify,
// Binify): label at column 0, field at column, width characters. with_filter
// uses prompt_key_filter (Up and Down end it like Esc). Returns enter only for
// Enter; the text may be empty.
PromptEnd title_row_form(const std::string& label, int column, int width, int help, bool with_filter,
                         std::string& text);
// The same with a label that shows a name with its host characters.
PromptEnd title_row_form(const ui::GlyphText& label, int column, int width, int help, bool with_filter,
                         std::string& text);

// While a prompt of the title row runs: its row cleared and its label drawn
// again, over the title row a new screen size drew below it (the form draws
// its field itself). Nothing otherwise.
void draw_running_prompt_label();

// dest_history's rule: an empty text or one equal to slot 0 is not stored;
// otherwise the others move down and slot 0 gets the text.
void add_dest_history(const std::string& text);
PromptHistory dest_history_prompt();

}  // namespace koz
