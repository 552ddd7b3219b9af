// Logging what is shown: every displayed row appended to "!.LOG" in the
// current directory, as CP437 bytes, one line each.
#include "viewer/viewer_state.h"

namespace koz::viewer {
namespace {

constexpr const char* log_name = "!.LOG";

// Opens the log for appending, created when missing. Returns false when it
// cannot be opened (a read-only file, a directory, anything but a file, and a
// symbolic link: one planted in a folder must not carry what is shown into
// the file it points at).
bool open_log(dos::Handle& handle)
{
    dos::Error e = dos::open_file(log_name, dos::OpenMode::write, handle, dos::AtName::refuse_link);
    if (e == dos::Error::file_not_found) e = dos::create_file(log_name, handle);
    if (e != dos::Error::none) return false;
    int64_t end = 0;
    if (dos::seek_file(handle, 0, dos::SeekFrom::end, end) != dos::Error::none) {
        dos::close_file(handle);
        return false;
    }
    return true;
}

}  // namespace

void toggle_logging(ViewerState& v)
{
    if (v.logging) {
        close_log(v);
        v.status_tag = "       ";
        return;
    }
    dos::Handle handle = 0;
    if (!open_log(handle)) return;
    v.log_file = handle;
    v.logging = true;
    v.status_tag = "LOGGING";
}

void log_row(ViewerState& v, const std::string& row)
{
    // A line of the host's text files; a failed write is not reported, as a
    // DOS stream's was not.
    std::string line = row.substr(0, size_t(v.width));
    line += '\n';
    size_t done = 0;
    dos::write_file(v.log_file, line.data(), line.size(), done);
}

void close_log(ViewerState& v)
{
    if (!v.logging) return;
    dos::close_file(v.log_file);
    v.log_file = 0;
    v.logging = false;
}

}  // namespace koz::viewer
