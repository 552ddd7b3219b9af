// The terminal backend's class, shared by its sources (the screen and keys
// in terminal_backend.cpp, giving the terminal to a child in terminal_child.cpp).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <curses.h>

#include "ui/backend.h"
#include "ui/key_decoder.h"
#include "ui/terminal/terminal_palette.h"

namespace koz::ui::terminal_detail {

// Writes all of bytes to the terminal (fd 1); gives up when it is gone.
void write_all(std::string_view bytes);
// The size the kernel gives the terminal; false when it tells none.
bool window_size(int& rows, int& cols);

class TerminalBackend final : public Backend {
public:
    ~TerminalBackend() override { stop(); }

    bool start() override;
    void stop() override;
    std::string error_text() const override { return error_; }
    int rows() const override { return started_ ? LINES : 25; }
    int cols() const override { return started_ ? COLS : 80; }
    void present(const Cell* cells, int rows, int cols, CursorState cursor, bool monochrome) override;
    void forget_shown() override;
    Event read_event(int timeout_ms) override;
    uint64_t now_ms() override;
    std::tm local_time() override;
    uint64_t wall_clock_ms() override;
    void report_pointer_motion(bool on) override;
    void bell() override;
    bool alt_held() override;
    bool alt_known() const override { return alt_known_; }
    bool request_size(int rows, int cols) override;
    bool can_resize() const override { return false; }
    bool has_colors() const override { return palette_.colors(); }
    void suspend(bool clear_screen) override;
    void suspended_write(const std::string& text) override;
    uint16_t suspended_read_key() override;
    void resume() override;

private:
    SCREEN* screen_ = nullptr;
    bool started_ = false;
    bool suspended_ = false;
    bool linux_console_ = false;
    bool alt_known_ = false;
    bool pointer_motion_ = false;
    std::string error_;
    std::string keys_on_, modes_off_, reset_;
    KeyDecoder fresh_decoder_;  // the terminal's sequences, no input yet
    KeyDecoder decoder_;
    Palette palette_;
    std::vector<Cell> shown_;
    int shown_rows_ = 0, shown_cols_ = 0;
    bool shown_mono_ = false;
    bool shown_valid_ = false;
    CursorState cursor_;
    bool cursor_valid_ = false;
    bool resize_pending_ = false;

    int frame_fd_ = -1;     // memory file a frame is collected in
    int terminal_copy_ = -1; // the terminal's fd while fd 1 points at frame_fd_

    // refresh(), with the output curses writes collected and sent in one write.
    void send_frame();
    // The mouse and key modes to set when taking the terminal.
    std::string modes_on() const;
    void act_on_signals();
    [[noreturn]] void quit(int sig);
    Event take_resize();
};

}  // namespace koz::ui::terminal_detail
