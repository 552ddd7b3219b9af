/*
 * Builds the messages for file operations that did not happen. Each failure text is put together
 * from a prefix for the operation and a reason for the fault, and with_name then adds the name on
 * the rows below. The two reason functions differ in the kind of error they translate, and both
 * have an answer for values without a case of their own. The fixed texts for stopped commands and
 * for directories copied into themselves carry no name.
 */
#include "fileops/failure_texts.h"

namespace koz {

// A const at namespace scope is local to its file by default; the extern declarations in the
// included header are what let other files link to these.
const char* const copy_into_itself_text = "Cannot copy a directory into itself";
const char* const move_into_itself_text = "Cannot move a directory into itself";
const char* const copy_stopped_text = "Copy stopped";
const char* const move_stopped_text = "Move stopped";
const char* const delete_stopped_text = "Delete stopped";

namespace {

// The failure box holds 58 columns on three rows: the reason, then the name.
constexpr size_t box_columns = 58;
constexpr size_t name_rows = 2;

const char* prefix(NotDone what)
{
    switch (what) {
    case NotDone::copied: return "Not copied: ";
    case NotDone::moved: return "Not moved: ";
    case NotDone::renamed: return "Not renamed: ";
    case NotDone::made: return "Not made: ";
    case NotDone::deleted: return "Not deleted: ";
    }
    // Reached only by a value outside the enumeration.
    return "";
}

const char* reason(dos::CopyFault why)
{
    using dos::CopyFault;
    switch (why) {
    case CopyFault::source_denied: return "no permission to read it";
    case CopyFault::source_gone: return "it is gone";
    case CopyFault::source_not_file: return "not a regular file";
    case CopyFault::no_folder: return "no such folder";
    case CopyFault::read_only: return "read-only";
    case CopyFault::denied: return "no permission to write there";
    case CopyFault::directory_there: return "a directory has that name";
    case CopyFault::file_there: return "a file has that name";
    case CopyFault::bad_name: return "the name cannot be made";
    case CopyFault::other_file_system: return "another file system";
    // Leaves the switch for the general wording below, so a text comes back even without a fault.
    case CopyFault::none: break;
    }
    return "it could not be done";
}

const char* reason(dos::Error why, bool taken)
{
    using dos::Error;
    switch (why) {
    // The same error can mean a name in the way or a lack of rights; only the caller's look at the
    // name tells them apart.
    case Error::access_denied: return taken ? "the name is taken" : "no permission";
    case Error::file_exists: return "the name is taken";
    case Error::file_not_found: return "it is gone";
    case Error::path_not_found: return "no such folder";
    case Error::not_same_device: return "another drive";
    case Error::invalid_drive: return "no such drive";
    case Error::write_protected: return "read-only";
    case Error::current_directory: return "it is a current directory";
    case Error::disk_full: return "the disk is full";
    case Error::cannot_make: return "the name cannot be made";
    default: break;
    }
    return dos::error_text(why);
}

// The name on the rows below the reason; a longer one keeps its end, where
// a path says most.
std::string with_name(std::string text, std::string_view name)
{
    // Room is 58 * 2 = 116 characters. A name of 120 is shown as "..." and its last 113, which
    // fills both rows exactly.
    const size_t room = box_columns * name_rows;
    std::string shown;
    if (name.size() > room) {
        shown = "...";
        shown.append(name.substr(name.size() - (room - 3)));
    } else {
        shown.assign(name);
    }
    // Each row begins with its own line break, and append stops at the end of the text: 70
    // characters give rows of 58 and 12. An empty name adds no row.
    for (size_t at = 0; at < shown.size(); at += box_columns) {
        text += '\n';
        text.append(shown, at, box_columns);
    }
    return text;
}

}  // namespace

bool is_source_fault(dos::CopyFault why)
{
    return why == dos::CopyFault::source_denied || why == dos::CopyFault::source_gone ||
           why == dos::CopyFault::source_not_file;
}

std::string failure_text(NotDone what, dos::CopyFault why, std::string_view name)
{
    return with_name(std::string(prefix(what)) + reason(why), name);
}

// Here `taken` changes the wording of access_denied alone.
std::string failure_text(NotDone what, dos::Error why, std::string_view name, bool taken)
{
    return with_name(std::string(prefix(what)) + reason(why, taken), name);
}

std::string not_empty_text(std::string_view name)
{
    // No error code stands for this case: delete_entry finds it by looking into the directory
    // after an access_denied, so the reason is written out here.
    return with_name(std::string(prefix(NotDone::deleted)) + "the directory is not empty", name);
}

}  // namespace koz
