// How a file service is told which entry to act on.
#pragma once

#include <string>
#include <string_view>

namespace koz::dos {

// Either a DOS path as a user types it ("C:\SRC\x.txt", "..\DOCS"), walked
// component by component and each component resolved on the host (exactly,
// then without regard to case, then by its CP437 rendering); or the exact host
// name of an entry of the current directory, as a listing gave it
// (FindRecord::host_name), taken byte for byte and never resolved, so that two
// entries that show alike each stay themselves.
//
// A PathRef only refers to the caller's text: pass it as a parameter, keep it
// no longer than that text.
class PathRef {
public:
    PathRef(std::string_view dos_path) : text_(dos_path) {}
    PathRef(const std::string& dos_path) : text_(dos_path) {}
    PathRef(const char* dos_path) : text_(dos_path) {}

    bool is_listed() const { return listed_; }
    std::string_view text() const { return text_; }

private:
    friend PathRef listed(std::string_view host_name);
    PathRef(std::string_view text, bool listed) : text_(text), listed_(listed) {}
    std::string_view text_;
    bool listed_ = false;
};

// Names an entry of the current directory of the current drive by its exact
// host name (one component: no '/', no NUL; "." and ".." name the directory
// itself and its parent). A name that is not one component names nothing:
// the services answer path_not_found.
inline PathRef listed(std::string_view host_name) { return PathRef(host_name, true); }

}  // namespace koz::dos
