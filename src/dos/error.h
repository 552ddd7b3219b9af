// DOS error codes: the platform layer answers with these, never with errno.
#pragma once

#include <cstdint>

namespace koz::dos {

enum class Error : uint8_t {
    none = 0,
    invalid_function = 1,
    file_not_found = 2,
    path_not_found = 3,
    too_many_open_files = 4,
    access_denied = 5,
    invalid_handle = 6,
    insufficient_memory = 8,
    invalid_drive = 15,
    current_directory = 16,  // removing the current directory
    not_same_device = 17,
    no_more_files = 18,
    write_protected = 19,
    not_ready = 21,
    write_fault = 29,
    read_fault = 30,
    general_failure = 31,
    disk_full = 39,
    file_exists = 80,
    cannot_make = 82,
};

// Returns the DOS wording of an error ("File not found", ...).
const char* error_text(Error error);

}  // namespace koz::dos
