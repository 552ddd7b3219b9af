// The drive table: DOS drive letters over host directories, a current drive and
// a current directory per drive. The host working directory follows the current
// directory of the current drive, so children start there.
#pragma once

#include <string>
#include <string_view>

#include "dos/error.h"
#include "dos/path_ref.h"

namespace koz::dos {

struct Drive {
    char letter = 0;        // 'A' to 'Z'
    std::string host_root;  // host directory of the drive's root, no trailing '/' ("/" for the host root)
    std::string label;      // volume label in CP437, empty = none
};

// Reads the table from KOZDRIVES ("C=/;D=/home/ann|ANN": letter, '=', host
// directory, optionally '|' and a volume label; entries separated by ';').
// Without KOZDRIVES: C: = "/" and D: = $HOME when set and not "/". Every drive
// starts at its root; the current drive and directory are then taken from the
// host working directory (dos_path_from_host); outside every drive the host
// working directory moves to the root of the first mapped drive. Malformed
// entries (no letter, no '=', a directory that is not absolute, a letter given
// twice after its first entry) are skipped; a table with no usable entry gives
// the default table, so there is always a drive.
void load_drive_table();
void load_drive_table(std::string_view table);

// Returns the number of logical drives: index of the highest mapped letter + 1,
// at least 5 (A: to E:).
int drive_count();

// Returns the drive of a letter (either case), or nullptr when it is not mapped.
const Drive* find_drive(char letter);

// Returns true when the letter is mapped and its host directory exists.
bool drive_ready(char letter);

// Returns the current drive letter, upper case.
char current_drive();

// Selects the current drive; the host working directory moves to that drive's
// current directory. Returns invalid_drive or not_ready and changes nothing
// when the drive cannot be used.
Error set_current_drive(char letter);

// Returns the current directory of a drive (0 = the current one) as a DOS path:
// "C:\" or "C:\SRC\LIB" (CP437, names as the host spells them). Returns an empty
// text for a drive that is not mapped.
std::string current_directory(char letter = 0);

// Returns, beside each byte of current_directory(letter), the host character
// it stands for where CP437 lacks it, else 0 (see stand_in_glyphs); empty
// when no character of the path is missing.
std::u32string current_directory_glyphs(char letter = 0);

// Makes sure the current directory of the current drive is still there, as
// each re-read of the list needs: when it was removed, the nearest parent on
// the same drive that still exists (the root at the last) becomes the current
// directory, and the host working directory follows. Returns none when it
// stayed, path_not_found when it moved up, invalid_drive without a drive.
Error recheck_current_directory();

// Returns the current directory of a drive (0 = the current one) as the exact
// host path it is ("/home/ann/漢字dir", the bytes as on disk, never a CP437
// rendering), for shell text and for anything that must name the directory
// itself. Returns an empty text for a drive that is not mapped.
std::string current_host_directory(char letter = 0);

// The current directory of a drive (0 = the current one) as a built DOS
// path: "C:\" and each component as its exact host bytes, so that a path
// made from it names that very directory whatever shows alike. Empty for a
// drive that is not mapped.
PathText current_directory_text(char letter = 0);

// An absolute host path as a built DOS path on the drive whose host
// directory is its longest prefix, each component its exact bytes. Empty
// when it lies on no drive.
PathText dos_path_text_from_host(std::string_view host_path);

// Changes the current directory of the drive the path names (or of the current
// drive), as DOS chdir does: "D:\X" changes D's directory, not the current drive.
// Relative paths, ".", ".." and names in any case are resolved; a listed
// entry (dos::listed(host name)) is entered exactly. Returns path_not_found
// (or invalid_drive) and changes nothing on failure.
Error change_directory(const PathRef& dos_path);

// Turns a DOS path (absolute or relative to the current directory of its
// drive) into the host path it names, resolving every existing component
// (exact, then without regard to case, then by CP437 rendering); components
// that do not exist are translated as typed, less the trailing dots and
// blanks DOS never stores (so it is also the name a new file gets). Returns
// an empty text when the drive is not mapped or the path climbs above its
// root.
std::string host_path(const PathRef& dos_path);

// Turns an absolute host path into a DOS path on the drive whose host
// directory is its longest prefix; a path outside every drive becomes the root
// of the first mapped drive.
std::string dos_path_from_host(std::string_view host_path);

}  // namespace koz::dos
