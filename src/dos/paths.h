// DOS path text: splitting, full paths and name resolution against the host.
#pragma once

#include <string>
#include <string_view>

#include "dos/error.h"
#include "dos/path_ref.h"

namespace koz::dos {

// The parts of a path as DOS path splitting gives them.
struct PathParts {
    std::string drive;  // "C:" or empty
    std::string dir;    // "\SRC\" with its trailing backslash, or empty
    std::string name;   // at most 8 characters
    std::string ext;    // the dot and at most 3 characters, or empty
};

// Splits like DOS: drive (letter and colon), directory up to and including the
// last '\' (or '/'), then the rest at its last '.'; name cut to 8 characters,
// extension to the dot and 3 characters. "." and ".." are names.
PathParts split_path(std::string_view path);

// Returns the absolute DOS path of a name ("X.TXT" -> "C:\SRC\X.TXT"), with
// "." and ".." folded and '/' taken as '\'. Existing components are spelled as
// the host spells them, new ones without trailing dots and blanks. Returns an
// empty text when the drive is not mapped or the path climbs above its root.
std::string full_path(const PathRef& name);

// Returns true when the text is a root directory ("C:\", exactly 3 characters).
bool is_root(std::string_view dos_dir);

// Resolves one name inside a host directory: exact, then without regard to
// ASCII case, then by CP437 rendering. Returns the host spelling, or an empty
// text when nothing matches or two or more entries match by their rendering
// alone.
std::string resolve_name(const std::string& host_dir, std::string_view cp437_name);

}  // namespace koz::dos
