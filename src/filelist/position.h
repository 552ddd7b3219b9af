// The cursor and the page of the file list, kept valid by one rule: the
// cursor is an entry of the list (-1 only when the list is empty) and shows
// on the page, which starts at top (0 <= top <= cursor, and the cursor within
// page_size entries of it). Movement keys, find_entry_by_name, re-reads,
// resizes, clicks and the walk over the marked entries all go through here.
#pragma once

namespace koz {

// Puts the cursor on index (kept within the list) and the page at top, which
// is then kept so that the cursor shows. Returns true when top changed: the
// caller draws the page; otherwise only the old and the new current entry
// need drawing.
bool set_position(int index, int top);

// Puts the cursor on index (kept within the list) and moves the page by as
// little as shows it. Returns true when top changed.
bool set_cursor(int index);

// Moves the page by as little as shows entry index, leaving the cursor where
// it is (the walk over the marked entries shows each one it processes).
// Returns true when top changed.
bool bring_onto_page(int index);

// After the list was read again: a page that starts past the end goes back to
// the start with the cursor; a cursor past the end goes to the last entry,
// with the page ending there; a cursor left before the list by an empty
// listing comes back to the first entry; the cursor shows.
void keep_position_after_reread();

// After the page changed size (a resize): the cursor stays on its entry and
// shows, and the page does not leave slots empty at its end while entries
// before it are hidden.
void fit_page_to_cursor();

}  // namespace koz
