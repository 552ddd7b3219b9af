// The file operations with the real toolkit over a display in memory whose
// clock runs on by itself, so that every flush of a progress report reaches
// the display and each frame can be looked at.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/config_file.h"
#include "config/config_image.h"
#include "dos/drives.h"
#include "filelist/entries.h"
#include "filelist/reading.h"
#include "state/state.h"
#include "support/temp_drive.h"
#include "ui/memory/memory_backend.h"
#include "ui/toolkit.h"

namespace koz::test {

// Each reading of the clock is 60 ms after the last: long work is never
// held back by the toolkit's limit of about 20 frames a second.
class RecordingDisplay : public ui::MemoryBackend {
public:
    using MemoryBackend::MemoryBackend;
    uint64_t now_ms() override { return clock_ms += 60; }
    void present(const ui::Frame& frame) override
    {
        MemoryBackend::present(frame);
        frames.push_back(shown());
    }
    uint64_t clock_ms = 0;
    std::vector<Screen> frames;
};

class FileOps : public ::testing::Test {
protected:
    void SetUp() override
    {
        set_default_config(config);
        shell = ShellState{};
        file_list.clear();
        remembered_marks.clear();
        ASSERT_TRUE(ui::init(display));
        shell.main_window = ui::window_open(0, 0, 24, 79, ui::border_none, config.color_files, config.color_files);
        ASSERT_NE(shell.main_window, 0);
    }
    void TearDown() override { ui::shutdown(); }

    // Reads the current directory into the list, the cursor on a name.
    const FileEntry& read_list(const std::string& cursor_on)
    {
        read_directory();
        shell.find_name = cursor_on;
        find_entry_by_name();
        return file_list.at(size_t(shell.cursor));
    }

    TempDrives drives{"CD"};
    RecordingDisplay display{25, 80};
};

}  // namespace koz::test
