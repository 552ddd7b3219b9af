// How a file service is told which entry to act on.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "dos/error.h"
#include "dos/path_text.h"

namespace koz::dos {

namespace detail {
struct OpenedDirectory;
}
class PathRef;

// A directory opened once by its DOS path, to name entries inside it by
// their exact host names (a copy of many files into one directory, a move
// going down into D\X\X): it stays the directory that was opened, whatever
// becomes of its path meanwhile, and it is not looked up again for each
// name. Copies share the one opened directory; it closes with the last.
class OpenDirectory {
public:
    bool is_open() const { return impl_ != nullptr; }
    // The DOS path it was opened as, its components spelled as the host
    // lists them ("C:\BACKUP\a?b"), for what the program shows; empty when
    // not open.
    const std::string& dos_path() const;
    // What the layer keeps of it (for the layer's own use).
    const detail::OpenedDirectory* opened() const { return impl_.get(); }

private:
    friend Error open_directory(const PathRef& dos_dir, OpenDirectory& out);
    std::shared_ptr<const detail::OpenedDirectory> impl_;
};

// Either a DOS path as a user types it ("C:\SRC\x.txt", "..\DOCS"), walked
// component by component and each component resolved on the host (exactly,
// then without regard to case, then by its CP437 rendering, where it must
// match one entry alone); or a path the program built (PathText), whose
// components taken from host names go as their exact bytes; or the exact
// host name of an entry of the current directory, as a listing gave it
// (FindRecord::host_name), taken byte for byte and never resolved, so that
// two entries that show alike each stay themselves; or such an exact host
// name inside an opened directory (a copy into a directory takes the
// source's own name there).
//
// A PathRef only refers to the caller's text and directory: pass it as a
// parameter, keep it no longer than they live.
class PathRef {
public:
    PathRef(std::string_view dos_path) : text_(dos_path) {}
    PathRef(const std::string& dos_path) : text_(dos_path) {}
    PathRef(const char* dos_path) : text_(dos_path) {}
    PathRef(const PathText& built) : text_(built.text()), built_(&built), kind_(Kind::built) {}

    bool is_listed() const { return kind_ == Kind::listed; }
    bool is_inside() const { return kind_ == Kind::inside; }
    // The DOS path (a built one as the user sees it), or the listed or
    // inside host name.
    std::string_view text() const { return text_; }
    // The built path, or nullptr.
    const PathText* built() const { return built_; }
    // The opened directory of an inside name.
    const OpenDirectory* directory() const { return directory_; }

private:
    enum class Kind { dos_path, built, listed, inside };
    friend PathRef listed(std::string_view host_name);
    friend PathRef inside(const OpenDirectory& dir, std::string_view host_name);
    PathRef(Kind kind, std::string_view text, const OpenDirectory* directory = nullptr)
        : text_(text), directory_(directory), kind_(kind)
    {
    }
    std::string_view text_;
    const PathText* built_ = nullptr;
    const OpenDirectory* directory_ = nullptr;
    Kind kind_ = Kind::dos_path;
};

// Names an entry of the current directory of the current drive by its exact
// host name (one component: no '/', no NUL; "." and ".." name the directory
// itself and its parent). A name that is not one component names nothing:
// the services answer path_not_found.
inline PathRef listed(std::string_view host_name) { return PathRef(PathRef::Kind::listed, host_name); }

// Names the entry of exact host name `host_name` (one component, not "." or
// "..") inside an opened directory. The services answer path_not_found when
// the directory is not open or host_name is not one component.
inline PathRef inside(const OpenDirectory& dir, std::string_view host_name)
{
    return PathRef(PathRef::Kind::inside, host_name, &dir);
}

// Opens the directory a path names (a DOS path, "" for the current
// directory, a listed entry or an entry inside another opened directory).
// Returns path_not_found, with `out` closed, when it names no directory.
Error open_directory(const PathRef& dos_dir, OpenDirectory& out);

}  // namespace koz::dos
