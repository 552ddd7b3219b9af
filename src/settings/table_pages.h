// The table pages: the user macros (M1-M3), the extension-to-command
// bindings (C1-C3) and the extension-to-viewer bindings (V1-V3), each table of
// 44 rows on three pages in one window.
#pragma once

#include "settings/page.h"

namespace koz {

enum class Table { user_macros, command_bindings, viewer_bindings };

// How a table's pages ended.
enum class TableEnd {
    esc,        // the settings end
    back,       // PgUp on the first page: to the page before the table
    completed,  // the third page was completed
};

// Runs a table's pages in its window at slot 3: PgDn (or Enter on the last
// field) stores the page's rows in config and saves KOZ.CNF, then goes on;
// PgUp on the second or third page goes back to the first, in a window
// opened anew. Esc leaves the page's rows as they were; the pages completed
// before it are saved already.
TableEnd table_pages(Table table);

}  // namespace koz
