// Reading the current directory into the file list, and the free space.
#pragma once

namespace koz {

// Rebuilds file_list from the current directory and shell.include_mask: in a
// root directory the volume label first, then every entry the search gives
// with the attributes 0x17 (hidden and system files included), however many
// there are. Resets the counters and mode_letter, sets current_dir, last,
// and keeps top and cursor inside the list; entries the last command
// remembered show the glyph 0xF8; then forgets the remembered marks. A
// directory that cannot be searched gives an empty list (last = -1).
void read_directory();

// Sets shell.disk_total and shell.disk_free of the current drive (64-bit);
// both are 0 when the drive cannot be asked.
void read_disk_space();

}  // namespace koz
