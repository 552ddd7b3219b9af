// A display in memory for tests: scripted input, every cell readable,
// injected time and screen size.
#pragma once

#include <cstdint>
#include <ctime>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/backend.h"

namespace koz::ui {

class MemoryBackend : public Backend {
public:
    MemoryBackend(int rows = 25, int cols = 80);

    // ---- the script --------------------------------------------------
    void key(uint16_t code);
    void keys(std::string_view text);          // each character as its key code
    void mouse(uint16_t code, int row, int col);  // press / release / wheel
    void click(int row, int col);              // left press and release
    void double_click(int row, int col);       // press, release, press, release in quick succession
    void right_click(int row, int col);
    void move_to(int row, int col);
    void resize(int rows, int cols);
    void paste(std::string_view text);         // a bracketed paste (UTF-8)
    void wait_ms(uint64_t ms);                 // time passes with no input (idle hooks run)
    // Runs a function when the script reaches this point (the screen is then
    // what the last present() showed).
    void call(std::function<void()> function);
    // Saves a copy of the shown screen at this point of the script.
    void snapshot();

    // What happens when the script runs out: the test's end. read_event with
    // a timeout (or without one) then throws ScriptEnd so the program under
    // test unwinds; a poll (timeout 0) just finds nothing. A read without a
    // timeout sleeps through waits to the next event, as a terminal would.
    struct ScriptEnd {};

    // The scripted user types each key only when the program waits for one
    // (read_event with a timeout), so a poll (timeout 0: key_flush, key_ready)
    // finds nothing and cannot eat the script. Set this to let polls take the
    // events up to the next wait as type-ahead.
    bool polls_read_script = false;

    // ---- what the display shows ---------------------------------------
    struct Screen {
        int rows = 0, cols = 0;
        std::vector<Cell> cells;
        CursorState cursor;
        bool monochrome = false;
        Cell at(int row, int col) const { return cells[size_t(row) * cols + col]; }
        // One row as text (CP437 bytes), trailing blanks kept.
        std::string row_text(int row) const;
        std::string text(int row, int col, int length) const;
        // The same as drawn, in UTF-8: each cell's host character, or the
        // glyph of its CP437 byte; the second cell of a two-column character
        // adds nothing (a pair cut at col starts with '?' there anyway).
        std::string row_utf8(int row) const;
        std::string utf8(int row, int col, int length) const;
    };
    const Screen& shown() const { return shown_; }
    const std::vector<Screen>& snapshots() const { return snapshots_; }
    int presents() const { return presents_; }
    // What the last present() handed over as changed: every cell of a frame
    // sent whole, else the cells of its runs.
    int changed_cells() const { return changed_cells_; }
    bool last_present_was_whole() const { return last_whole_; }
    bool started() const { return started_; }
    bool suspended() const { return suspended_; }
    // Text written while suspended (the child's screen).
    const std::string& suspended_output() const { return suspended_output_; }

    // Clock for local_time(): start of the wall clock, advanced with now_ms().
    std::time_t wall_clock_start = 1700000000;  // 2023-11-14 22:13:20 UTC
    bool alt = false;
    bool alt_reported = true;  // the host tells when Alt is held (as the Linux console does)
    bool resizable = false;
    // What the toolkit asked for: motion without a button reported.
    bool pointer_motion = false;
    // How many reads waited for input (a timeout or until an event): the
    // wake-ups of a real terminal.
    int waits() const { return waits_; }

    // Backend
    bool start() override;
    void stop() override;
    std::string error_text() const override { return {}; }
    int rows() const override { return rows_; }
    int cols() const override { return cols_; }
    void present(const Frame& frame) override;
    Event read_event(int timeout_ms) override;
    uint64_t now_ms() override { return now_ms_; }
    std::tm local_time() override;
    uint64_t wall_clock_ms() override { return uint64_t(wall_clock_start) * 1000 + now_ms_; }
    void report_pointer_motion(bool on) override { pointer_motion = on; }
    void bell() override { ++bells; }
    bool alt_held() override { return alt; }
    bool alt_known() const override { return alt_reported; }
    bool request_size(int rows, int cols) override;
    bool can_resize() const override { return resizable; }
    void suspend(bool clear_screen) override;
    void suspended_write(const std::string& text) override;
    uint16_t suspended_read_key() override;
    void resume() override;

    int bells = 0;

private:
    struct Step {
        enum class Kind { event, wait, call, snapshot } kind = Kind::event;
        Event event;
        uint64_t ms = 0;
        std::function<void()> function;
    };
    std::deque<Step> script_;
    int rows_, cols_;
    uint64_t now_ms_ = 0;
    Screen shown_;
    std::vector<Screen> snapshots_;
    int presents_ = 0;
    int changed_cells_ = 0;
    bool last_whole_ = false;
    int waits_ = 0;
    bool started_ = false;
    bool suspended_ = false;
    std::string suspended_output_;
    void push(Event event);
};

}  // namespace koz::ui
