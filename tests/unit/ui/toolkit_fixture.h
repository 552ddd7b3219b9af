// A toolkit over the memory display, fresh for every test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "ui/keys.h"
#include "ui/memory/memory_backend.h"
#include "ui/toolkit.h"

namespace koz::ui::test {

class ToolkitTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(init(display)); }
    void TearDown() override { shutdown(); }

    // A row of the composed screen as text.
    static std::string row_text(int row, int col = 0, int length = -1)
    {
        if (length < 0) length = screen_cols() - col;
        std::string out;
        for (int c = col; c < col + length; ++c) out += char(screen_cell(row, c).ch);
        return out;
    }
    static uint8_t attr_at(int row, int col) { return screen_cell(row, col).attr; }
    static uint8_t char_at(int row, int col) { return screen_cell(row, col).ch; }

    // Every composed cell, to compare whole screens.
    static std::vector<Cell> whole_screen()
    {
        std::vector<Cell> cells;
        for (int r = 0; r < screen_rows(); ++r)
            for (int c = 0; c < screen_cols(); ++c) cells.push_back(screen_cell(r, c));
        return cells;
    }

    // Runs key_wait until the script ends; returns the codes it gave.
    static std::vector<uint16_t> read_all_keys()
    {
        std::vector<uint16_t> codes;
        try {
            for (;;) codes.push_back(key_wait());
        } catch (const MemoryBackend::ScriptEnd&) {
        }
        return codes;
    }

    MemoryBackend display{25, 80};
};

}  // namespace koz::ui::test
