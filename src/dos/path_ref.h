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
// entries that show alike each stay themselves; or such an exact host name
// inside a directory that a DOS path names (a copy into a directory takes the
// source's own name there).
//
// A PathRef only refers to the caller's text: pass it as a parameter, keep it
// no longer than that text.
class PathRef {
public:
    PathRef(std::string_view dos_path) : text_(dos_path) {}
    PathRef(const std::string& dos_path) : text_(dos_path) {}
    PathRef(const char* dos_path) : text_(dos_path) {}

    bool is_listed() const { return kind_ == Kind::listed; }
    bool is_inside() const { return kind_ == Kind::inside; }
    // The DOS path, the listed host name, or (inside) the directory's DOS path.
    std::string_view text() const { return text_; }
    // The exact host name inside text()'s directory (inside only).
    std::string_view host_leaf() const { return leaf_; }

private:
    enum class Kind { dos_path, listed, inside };
    friend PathRef listed(std::string_view host_name);
    friend PathRef inside(std::string_view dos_dir, std::string_view host_name);
    PathRef(Kind kind, std::string_view text, std::string_view leaf = {}) : text_(text), leaf_(leaf), kind_(kind) {}
    std::string_view text_;
    std::string_view leaf_;
    Kind kind_ = Kind::dos_path;
};

// Names an entry of the current directory of the current drive by its exact
// host name (one component: no '/', no NUL; "." and ".." name the directory
// itself and its parent). A name that is not one component names nothing:
// the services answer path_not_found.
inline PathRef listed(std::string_view host_name) { return PathRef(PathRef::Kind::listed, host_name); }

// Names the entry of exact host name `host_name` (one component, not "." or
// "..") inside the existing directory that the DOS path `dos_dir` names
// ("D:\BACKUP", "..", "" for the current directory). The services answer
// path_not_found when dos_dir names no directory or host_name is not one
// component.
inline PathRef inside(std::string_view dos_dir, std::string_view host_name)
{
    return PathRef(PathRef::Kind::inside, dos_dir, host_name);
}

}  // namespace koz::dos
