// Whole-program scenarios on the memory backend: the real start-up and main
// loop with arguments, environment, drive table and screen size of the test,
// keys in, cells out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config/config_image.h"
#include "support/temp_drive.h"
#include "ui/keys.h"
#include "ui/memory/memory_backend.h"

namespace koz::test {

class Scenario {
public:
    // Drives C (and more letters) on temporary folders; COMSPEC=/bin/sh,
    // TEMP, HOME and XDG_CONFIG_HOME inside the temporary folder; KOZ.MSG on
    // PATH. The program starts in the root of the first drive.
    explicit Scenario(int rows = 25, int cols = 80, std::string_view letters = "C", std::string_view labels = {});

    // Runs the program until it exits (returns its exit code) or the script
    // runs out (returns -1; the screen then holds what it showed last).
    int run();

    // Arguments after the program name.
    std::vector<std::string> args;
    TempDrives drives;
    ui::MemoryBackend screen;
    std::string out;  // what the program wrote on standard output

    // Writes KOZ.CNF where the program finds it, with these settings.
    void write_config(const ConfigImage& image) const;
    // KOZ.CNF as the program left it (a short file leaves the rest zero).
    ConfigImage saved_config() const;
    // Host path of a name on drive C (or another drive) for fixtures.
    std::string on(char drive, std::string_view name) const;
    // The screen saved by the script's i-th snapshot().
    const ui::MemoryBackend::Screen& shot(size_t i) const { return screen.snapshots().at(i); }
    // Shown screen: one row as text, and single cells.
    std::string row(int r) const { return screen.shown().row_text(r); }
    std::string text(int r, int c, int length) const { return screen.shown().text(r, c, length); }
    // The same as drawn, in UTF-8 (host characters and CP437 glyphs).
    std::string row_utf8(int r) const { return screen.shown().row_utf8(r); }
    std::string utf8(int r, int c, int length) const { return screen.shown().utf8(r, c, length); }
    ui::Cell cell(int r, int c) const { return screen.shown().at(r, c); }
    // Every shown row as drawn (UTF-8), one per line (for failure messages).
    std::string dump() const;
};

}  // namespace koz::test
