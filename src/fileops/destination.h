// Where a copy or move goes: the typed destination completed and classified
// as the copy and move commands do it.
#pragma once

#include <string>

#include "dos/path_ref.h"
#include "filelist/entries.h"

namespace koz {

// A destination: a DOS path (its names taken from entries exact), or a
// directory (opened once) that takes the entry under its own exact host name.
struct Destination {
    dos::PathText path;           // as completed; into a directory, that directory
    dos::OpenDirectory directory;  // open when the entry goes into a directory
    std::string host_leaf;        // the entry's exact host name there

    dos::PathRef ref() const { return directory.is_open() ? dos::inside(directory, host_leaf) : dos::PathRef(path); }
};

// A drive-relative destination ("A:" alone, or "A:NAME" without a '\'
// third) becomes that drive's current directory, a '\' unless it is a root,
// and the rest. Returns false when the drive's current directory cannot be
// had (not a letter, not a drive); the text is then unchanged.
// The current directory goes in with its exact host names.
bool complete_drive_relative(dos::PathText& destination);

enum class DestinationKind { directory, existing_file, new_name };

// "\", a drive root ("A:\") and ".." are directories; otherwise one trailing
// '\' is taken off and the name looked up: a directory (a link to one
// counts), an existing file, or a new name.
DestinationKind classify_destination(dos::PathText& destination);

// What one command found its destination texts to name, so that a text that
// names a directory is looked up and opened once for all the files that go
// there (a copy or move never turns a directory into anything else, and the
// files all go into the directory that was looked at).
struct DestinationMemo {
    dos::PathText typed;           // the text as expanded for a file
    dos::PathText directory_text;  // the directory it names, completed
    dos::OpenDirectory directory;  // that directory, opened
};

// The destination of a copy: into a directory the source goes under its own
// name. Returns false when a drive-relative destination cannot be completed.
bool copy_destination(const FileEntry& source, dos::PathText typed, Destination& out, DestinationMemo* memo = nullptr);

// The destination of a move: as the copy's, and while the source's exact
// name inside the directory is a directory itself, into that one (X to D
// where D\X is a directory goes to D\X\X), each step by the exact name.
bool move_destination(const FileEntry& source, dos::PathText typed, Destination& out, DestinationMemo* memo = nullptr);

// The destination as the user knows it, for a message: into a directory,
// that directory and the source's name.
std::string destination_text(const FileEntry& source, const Destination& target);

// True when a completed destination names another drive letter than the
// current directory's.
bool crosses_drives(const Destination& target);

// True when a destination is, by its absolute name without regard to case,
// the source itself (a typed name: two host files whose names differ in case
// alone are one DOS name). Into a directory the source's exact host name
// goes, where the comparison as files (device and inode) tells.
bool names_source_absolutely(const FileEntry& source, const Destination& target);

}  // namespace koz
