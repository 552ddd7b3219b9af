/*
 * Gives each test a folder of its own on the host and, on top of it, a drive table whose roots are
 * subfolders of it. Tests write and check files by host path, then read them back through the DOS
 * layer to compare the two views. The environment variable and the working directory belong to the
 * whole process, so the latest TempDrives decides both.
 */
#include "support/temp_drive.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "dos/drives.h"
#include "dos/files.h"

namespace fs = std::filesystem;

namespace koz::test {

TempDir::TempDir()
{
    // Not temp_directory_path(): tests point TEMP and TMP into folders of their own.
    static const std::string base = [] {
        // Read once, at the first TempDir; an unset or empty TMPDIR gives /tmp.
        const char* dir = std::getenv("TMPDIR");
        return std::string(dir && *dir ? dir : "/tmp");
    }();
    std::string pattern = base + "/koz-test-XXXXXX";
    // mkdtemp fills in the X's in place, so pattern then holds the real name.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = fs::canonical(pattern).string();
}

TempDir::~TempDir()
{
    std::error_code ec;
    // Read-only files and folders must not keep the folder alive.
    for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        // Symlinks are skipped because permissions follows them and would change a target outside
        // the folder. A folder gets its rights here before the increment descends into it.
        if (!it->is_symlink()) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(path_, ec);
}

std::string TempDir::operator/(std::string_view name) const { return path_ + "/" + std::string(name); }

std::string TempDir::write(std::string_view name, std::string_view bytes) const
{
    fs::path p = *this / name;
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return p.string();
}

std::string TempDir::mkdir(std::string_view name) const
{
    fs::path p = *this / name;
    fs::create_directories(p);
    return p.string();
}

std::string TempDir::read(std::string_view name) const
{
    std::ifstream in(*this / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool TempDir::exists(std::string_view name) const
{
    std::error_code ec;
    // The link itself is looked at, so a dangling symlink still exists.
    return fs::exists(fs::symlink_status(*this / name, ec));
}

TempDrives::TempDrives(std::string_view letters, std::string_view labels)
{
    std::string table;
    // Letters "CD" with labels " X" give C=<tmp>/C;D=<tmp>/D|LABEL_X: a blank label, or none, adds
    // nothing.
    for (size_t i = 0; i < letters.size(); ++i) {
        std::string root = dir.mkdir(std::string(1, letters[i]));
        if (!table.empty()) table += ';';
        table += std::string(1, letters[i]) + "=" + root;
        if (i < labels.size() && labels[i] != ' ') table += std::string("|LABEL_") + labels[i];
    }
    setenv("KOZDRIVES", table.c_str(), 1);
    fs::current_path(root(letters.empty() ? 'C' : letters[0]));
    dos::load_drive_table();
}

std::string TempDrives::root(char letter) const { return dir / std::string(1, letter); }

std::string read_through_layer(const dos::PathRef& name, size_t max)
{
    dos::Handle h = 0;
    if (dos::open_file(name, dos::OpenMode::read, h) != dos::Error::none) return "<not opened>";
    std::string text(max, '\0');
    size_t done = 0;
    dos::read_file(h, text.data(), text.size(), done);
    dos::close_file(h);
    // Cuts the buffer to the bytes read, so an empty file gives "" and not "<not opened>".
    text.resize(done);
    return text;
}

}  // namespace koz::test
