/*
 * Runs the whole program inside the test process. The constructor points the environment at
 * temporary folders, and run() resets the program's global records, calls program_main on the
 * scripted screen and turns its exit, or the script's end, into a return value. The environment
 * and those records are process-wide, so a test sets its own variables after constructing the
 * Scenario and before run().
 */
#include "screen/harness.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "config/config_image.h"
#include "dos/process.h"
#include "filelist/entries.h"
#include "shell/startup.h"
#include "state/state.h"
#include "ui/toolkit.h"

namespace koz::test {
namespace {

struct ProgramExit {
    int code;
};

// Thrown instead of ending the process, so the stack unwinds back to run(), which catches the
// code.
[[noreturn]] void throw_exit(int code)
{
    // A real exit would flush stdio; a throw does not.
    std::fflush(stdout);
    throw ProgramExit{code};
}

}  // namespace

Scenario::Scenario(int rows, int cols, std::string_view letters, std::string_view labels)
    : drives(letters, labels), screen(rows, cols)
{
    const std::string home = drives.dir.mkdir("home");
    const std::string tmp = drives.dir.mkdir("tmp");
    setenv("COMSPEC", "/bin/sh", 1);
    setenv("TEMP", tmp.c_str(), 1);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    // Values inherited from the caller's shell must not reach the program.
    unsetenv("windir");
    unsetenv("ZAWENTINIT");
    unsetenv("ZAWENTEXIT");
    unsetenv("KOZ_CWD_FILE");
    const char* source = std::getenv("KOZ_SOURCE_DIR");
    std::string path = std::string(source ? source : ".") + "/data:/usr/bin:/bin";
    setenv("PATH", path.c_str(), 1);
}

void Scenario::write_config(const ConfigImage& image) const
{
    drives.dir.write("home/.config/koz/KOZ.CNF", std::string_view(reinterpret_cast<const char*>(&image), sizeof image));
}

ConfigImage Scenario::saved_config() const
{
    const std::string bytes = drives.dir.read("home/.config/koz/KOZ.CNF");
    ConfigImage image;
    // The smaller size bounds the copy: a short file is not read past its end, a long one is cut.
    std::memcpy(&image, bytes.data(), std::min(bytes.size(), sizeof image));
    return image;
}

std::string Scenario::on(char drive, std::string_view name) const { return drives.root(drive) + "/" + std::string(name); }

int Scenario::run()
{
    std::vector<std::string> storage{"koz"};
    storage.insert(storage.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& arg : storage) argv.push_back(arg.data());
    // Pointers are taken only once storage is full, since growth would move the strings. The null
    // is not counted: one argument gives argc 2 and three argv slots.
    argv.push_back(nullptr);

    // The program's records are globals: every run starts from their first state.
    shell = ShellState{};
    config = ConfigImage{};
    file_list.clear();
    remembered_marks.clear();
    dos::set_exit_handler(throw_exit);
    testing::internal::CaptureStdout();
    int code = -1;
    try {
        program_main(int(storage.size()), argv.data(), screen);
    } catch (const ProgramExit& exit) {
        code = exit.code;
    } catch (const ui::MemoryBackend::ScriptEnd&) {
        code = -1;
    }
    // The display is given back (the shown screen stays readable) so the next
    // scenario starts a fresh toolkit.
    ui::shutdown();
    // Read after shutdown, so output written while closing the display is included.
    out = testing::internal::GetCapturedStdout();
    return code;
}

std::string Scenario::dump() const
{
    std::string all;
    for (int r = 0; r < screen.shown().rows; ++r) all += row_utf8(r) + "\n";
    return all;
}

}  // namespace koz::test
