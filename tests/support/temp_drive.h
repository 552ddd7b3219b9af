// A fresh temporary folder per test, and drives mapped onto folders in it.
#pragma once

#include <string>
#include <string_view>

#include "dos/path_ref.h"

namespace koz::test {

class TempDir {
public:
    TempDir();
    ~TempDir();  // removes the folder and everything in it
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // Host path of a name inside the folder.
    std::string operator/(std::string_view name) const;
    // Creates a file (parents included) with the given bytes; returns its path.
    std::string write(std::string_view name, std::string_view bytes = {}) const;
    std::string mkdir(std::string_view name) const;
    std::string read(std::string_view name) const;
    bool exists(std::string_view name) const;

private:
    std::string path_;
};

// Maps drive letters onto subfolders of a TempDir ("C" -> <tmp>/C, ...),
// sets KOZDRIVES and loads the drive table; the host working directory starts
// at the first drive's root.
class TempDrives {
public:
    explicit TempDrives(std::string_view letters = "C", std::string_view labels = {});
    std::string root(char letter) const;  // host path of a drive's root
    TempDir dir;
};

// What a file holds as the DOS layer reads it (at most max bytes), or
// "<not opened>" when the layer does not open it.
std::string read_through_layer(const dos::PathRef& name, size_t max = 300);

}  // namespace koz::test
