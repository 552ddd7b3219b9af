// Shared inside the DOS layer only: how host names are shown, how a DOS path
// is walked onto the host, and the attribute rules. Not for other folders.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dos/error.h"
#include "dos/path_ref.h"

struct stat;

namespace koz::dos::detail {

// Appends the CP437 form a listing gives a host name: UTF-8 turned into CP437
// ('?' for what CP437 lacks), and a '\' inside the name, or a ':' after a
// leading letter, shown as '?' so that a listed name never reads as a path.
void append_listed_name(std::string& out, std::string_view host_name);
std::string listed_name(std::string_view host_name);

// Returns true when two texts are equal without regard to ASCII case.
bool equal_ascii_nocase(std::string_view a, std::string_view b);

// A DOS path walked onto the host, component by component.
struct ResolvedPath {
    char letter = 0;                     // upper case
    std::string root;                    // host directory of the drive's root
    std::vector<std::string> parts;      // host components below the root
    std::vector<std::string> dos_parts;  // the same as DOS names (CP437)
    bool exists = false;                 // every component was found
    bool parent_exists = false;          // every component but the last was found
    bool ends_in_dot = false;            // the text ends in "." or ".." or is a root

    std::string host() const;         // host path of the whole
    std::string parent_host() const;  // host path without the last component
};

// Walks a DOS path (absolute or relative to its drive's current directory;
// empty = the current directory), or takes a listed host name inside the
// current directory as it is. Returns false when the drive is not mapped, the
// text holds a NUL byte (which the host would cut the name at) or a listed
// name is not one component.
bool resolve_path(const PathRef& ref, ResolvedPath& out);

// Host path of a drive root plus components.
std::string join_host(const std::string& root, const std::vector<std::string>& parts);

// Returns true when a host directory is the current directory of some drive,
// or holds one.
bool holds_current_directory(const std::string& host_dir);

// Keeps the drives' current directories on a directory that was renamed.
void directory_renamed(const std::string& old_host, const std::string& new_host);

// Parses a user.DOSATTRIB value (hex text "0x21", with or without a NUL, or
// the binary form a file server writes). Returns -1 when it holds no bits.
int parse_dosattrib(const char* data, size_t size);

// Returns the stored DOS attribute byte of a host path, or -1 when none is
// stored. Sets no_xattrs when the file system keeps no such attributes.
int read_dosattrib(const char* host_path, bool* no_xattrs = nullptr);

// The attribute byte of an entry: directory from its type, read-only of a file
// from the owner's write permission, the rest from the stored value or, when
// none is stored, hidden for dot names and archive for regular files.
uint8_t attributes_from(const struct stat& st, std::string_view host_name, int stored);

// Maps an errno value to the DOS error a caller sees.
Error error_from_errno(int error, Error fallback);

}  // namespace koz::dos::detail
