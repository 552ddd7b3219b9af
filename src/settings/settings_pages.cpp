// The page flow: G, L, then each table's three pages; PgUp from L goes back
// to G, from the first page of a table to the page before the table.
#include "settings/settings_pages.h"

#include "config/config_file.h"
#include "settings/general_page.h"
#include "settings/layout_page.h"
#include "settings/table_pages.h"
#include "ui/toolkit.h"

namespace koz {
namespace {

enum class Step { general, layout, macros, commands, viewers, done };

// A table's step: where its pages lead.
Step after_table(Table table, Step before, Step next)
{
    switch (table_pages(table)) {
    case TableEnd::esc: return Step::done;
    case TableEnd::back: return before;
    case TableEnd::completed: return next;
    }
    return Step::done;
}

}  // namespace

void settings_pages()
{
    Step step = Step::general;
    while (step != Step::done) {
        switch (step) {
        case Step::general:
            // PgUp completes this page as PgDn does: there is no page before it.
            if (general_page() == PageEnd::esc) {
                step = Step::done;
                break;
            }
            save_config();
            step = Step::layout;
            break;
        case Step::layout:
            switch (layout_page()) {
            case PageEnd::esc: step = Step::done; break;
            case PageEnd::pgup: step = Step::general; break;
            case PageEnd::completed:
                recompute_column_width();  // which saves
                step = Step::macros;
                break;
            }
            break;
        case Step::macros: step = after_table(Table::user_macros, Step::layout, Step::commands); break;
        case Step::commands: step = after_table(Table::command_bindings, Step::macros, Step::viewers); break;
        case Step::viewers: step = after_table(Table::viewer_bindings, Step::commands, Step::done); break;
        case Step::done: break;
        }
    }
}

Redraw settings_key()
{
    settings_pages();
    ui::cursor_hide();
    return Redraw::reset;
}

}  // namespace koz
