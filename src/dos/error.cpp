/*
 * Maps each error code to a fixed English text through a single switch.
 */
#include "dos/error.h"

namespace koz::dos {

// The texts are string literals: they stay valid for the whole run and the caller must not free
// them.
const char* error_text(Error error)
{
    // There is no default label, so a compiler that checks switches over enumerations can point
    // out a newly added code without a text.
    switch (error) {
    case Error::none: return "No error";
    case Error::invalid_function: return "Invalid function";
    case Error::file_not_found: return "File not found";
    case Error::path_not_found: return "Path not found";
    case Error::too_many_open_files: return "Too many open files";
    case Error::access_denied: return "Access denied";
    case Error::invalid_handle: return "Invalid handle";
    case Error::insufficient_memory: return "Insufficient memory";
    case Error::invalid_drive: return "Invalid drive";
    case Error::current_directory: return "Attempt to remove current directory";
    case Error::not_same_device: return "Not same device";
    case Error::no_more_files: return "No more files";
    case Error::write_protected: return "Write protect error";
    case Error::not_ready: return "Drive not ready";
    case Error::write_fault: return "Write fault";
    case Error::read_fault: return "Read fault";
    case Error::general_failure: return "General failure";
    case Error::disk_full: return "Disk full";
    case Error::file_exists: return "File exists";
    case Error::cannot_make: return "Cannot make directory entry";
    }
    // Reached by a value without an enumerator, such as Error(7), which the uint8_t underlying
    // type can hold.
    return "Unknown error";
}

}  // namespace koz::dos
