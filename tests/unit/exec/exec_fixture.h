// A fresh program state for the command tests: default settings, a drive C
// on a temporary folder, a list of entries and, where needed, a toolkit on the
// memory display.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "config/config_file.h"
#include "config/config_image.h"
#include "filelist/display.h"
#include "filelist/entries.h"
#include "state/state.h"
#include "support/temp_drive.h"
#include "ui/memory/memory_backend.h"
#include "ui/toolkit.h"

namespace koz::test {

inline FileEntry exec_entry(std::string name, uint8_t attr = 0x20)
{
    FileEntry entry;
    entry.name = std::move(name);
    entry.attr = attr;
    make_display(entry);
    return entry;
}

inline void use_entries(std::vector<FileEntry> entries)
{
    file_list = std::move(entries);
    shell.last = int16_t(int(file_list.size()) - 1);
    shell.cursor = 0;
}

class ExecTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        set_default_config(config);
        shell = ShellState{};
        shell.current_dir = "C:\\";
        file_list.clear();
    }
    void TearDown() override
    {
        if (ui::initialised()) ui::shutdown();
    }
    // The toolkit on the memory display with the full-screen main window.
    void start_toolkit()
    {
        ASSERT_TRUE(ui::init(display));
        shell.main_window = ui::window_open(0, 0, 24, 79, ui::border_none, config.color_files, config.color_files);
        ASSERT_NE(shell.main_window, 0);
    }
    // COMSPEC: a script named as a shell (base name, default sh) that
    // records each call's arguments, one line per call ("-c|--|text|"), in the
    // file calls of the temporary folder.
    std::string use_recording_interpreter(const std::string& base_name = "sh")
    {
        const std::string calls = drives.dir / "calls";
        const std::string script = drives.dir.write("interpreter/" + base_name,
                                                    "#!/bin/sh\nprintf '%s|' \"$@\" >> '" + calls +
                                                        "'\necho >> '" + calls + "'\n");
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        setenv("COMSPEC", script.c_str(), 1);
        return calls;
    }
    static void use_real_shell() { setenv("COMSPEC", "/bin/sh", 1); }
    // A row of the composed screen as text.
    static std::string row_text(int row, int col = 0, int length = -1)
    {
        if (length < 0) length = ui::screen_cols() - col;
        std::string out;
        for (int c = col; c < col + length; ++c) out += char(ui::screen_cell(row, c).ch);
        return out;
    }

    TempDrives drives{"CD"};
    ui::MemoryBackend display{25, 80};
};

}  // namespace koz::test
