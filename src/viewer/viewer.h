// The built-in file viewer: any file as text lines, fixed-width rows or a
// hexadecimal dump, with search, go-to, the ruler, folding and logging.
#pragma once

#include "filelist/entries.h"
#include "selection/helpers.h"
#include "ui/toolkit.h"

namespace koz {

// Opens the viewer's window over the whole screen (borderless, attribute 7,
// cleared). Returns 0 when it cannot be opened.
ui::WindowHandle open_viewer_window();

// Views a file of the current directory until the user leaves with Esc, Q or
// the right button; the viewer's window (open and active) is closed at the
// end. Returns 0 after a normal end; 1 when the file could not be opened or
// a read failed, after the message window said so.
int view_file(const FileEntry& entry);

// Ins on a file of the list: the viewer in its window, then the file
// selection screen redrawn (Redraw::screen). A screen size changed in the
// viewer reaches the main loop as a resize.
Redraw view_key();

}  // namespace koz
