// What the failure box says when a file operation does not happen: a line
// that says what was not done and why, then the name it was done to.
#pragma once

#include <string>
#include <string_view>

#include "dos/copy.h"
#include "dos/error.h"

namespace koz {

// What was not done.
enum class NotDone { copied, moved, renamed, made, deleted };

// "Not copied: no permission to read it" and the name below, for a copy (or
// the copy of a move) that did not happen; the name cut to the box's two
// rows (its end kept).
std::string failure_text(NotDone what, dos::CopyFault why, std::string_view name);

// Whether a copy's fault lies with its source (then the source is named).
bool is_source_fault(dos::CopyFault why);

// The same for a DOS error of a rename, a directory made or removed: a name
// taken, no permission, no such folder, another drive, ... `taken` says an
// access_denied is a name already there.
std::string failure_text(NotDone what, dos::Error why, std::string_view name, bool taken = false);

// A directory that is not empty, for D answered with Yes.
std::string not_empty_text(std::string_view name);

// A copy or move of a directory to a place inside itself.
extern const char* const copy_into_itself_text;
extern const char* const move_into_itself_text;

// What each long command says when Esc or the right button stopped it.
extern const char* const copy_stopped_text;
extern const char* const move_stopped_text;
extern const char* const delete_stopped_text;

}  // namespace koz
