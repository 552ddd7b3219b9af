// The terminal backend's class, shared by its sources (the screen and keys
// in terminal_backend.cpp, giving the terminal to a child in terminal_child.cpp).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/backend.h"
#include "ui/key_decoder.h"
#include "ui/terminal/terminal_frame.h"
#include "ui/terminal/terminal_palette.h"

namespace koz::ui::terminal_detail {

// Writes all of bytes to the terminal (fd 1); gives up when it is gone.
void write_all(std::string_view bytes);
// The size the kernel gives the terminal; false when it tells none.
bool window_size(int& rows, int& cols);
// The terminal description of a TERM (terminal_terminfo.cpp): false when
// there is none.
bool load_terminal_description(const char* term);
void free_terminal_description();
// A capability of the loaded description: a string (padding taken off) or
// empty, a number or -1, a flag; cap_expand fills in a string's parameters.
std::string cap_string(const char* name);
int cap_number(const char* name);
bool cap_flag(const char* name);
std::string cap_expand(const std::string& cap, int p1, int p2);

// From the environment (terminal_modes.cpp): the wait for the rest of a
// key's sequence (ESCDELAY, else our default); whether to ask for mouse
// reports (KOZ_MOUSE; not under GNU screen, which then holds a lone Esc back).
int escape_wait_from_environment();
bool mouse_wanted(const std::string& term);

class TerminalBackend final : public Backend {
public:
    ~TerminalBackend() override { stop(); }

    bool start() override;
    void stop() override;
    std::string error_text() const override { return error_; }
    int rows() const override { return rows_; }
    int cols() const override { return cols_; }
    void present(const Frame& frame) override;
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
    bool started_ = false;
    bool suspended_ = false;
    bool linux_console_ = false;
    bool alt_known_ = false;
    bool pointer_motion_ = false;
    bool mouse_ = true;      // mouse reporting asked for (not under GNU screen unless KOZ_MOUSE says so)
    int rows_ = 25, cols_ = 80;
    std::string error_;
    std::string enter_;     // alternate screen and keypad mode on
    std::string keys_on_;   // modifyOtherKeys, where the terminal takes it
    std::string modes_off_; // mouse and key modes off
    std::string leave_;     // attributes, cursor, keypad mode and screen back as found
    std::string pending_;   // taking the terminal: sent with the next frame, in its write
    bool entered_ = false;  // pending_ went out: the terminal shows our screen and modes
    std::string frame_;     // the bytes of one frame
    KeyDecoder fresh_decoder_;  // the terminal's sequences, no input yet
    KeyDecoder decoder_;
    Palette palette_;
    FrameWriter writer_;
    bool redraw_all_ = true;  // what the terminal shows is unknown
    bool resize_pending_ = false;
    bool continued_ = false;  // taken again after a stop: the screen goes out again at once
    // What the terminal was last sent, to show it again after a stop.
    std::vector<Cell> shown_;
    int shown_rows_ = 0, shown_cols_ = 0;
    CursorState shown_cursor_;
    bool shown_monochrome_ = false;

    // The mouse, paste and key modes to set when taking the terminal;
    // save_meta: the terminal's own Alt key setting is saved first (not
    // when the terminal still has ours).
    std::string modes_on(bool save_meta = true) const;
    // Takes the terminal (raw tty, alternate screen, modes) with the next frame.
    void take_terminal(bool save_meta = true);
    void remember(const Frame& frame);
    // After a stop: the terminal taken again and, while the toolkit waits
    // for a key, the screen shown again at once.
    void continue_after_stop(bool given_back);
    // Gives the terminal back: modes off, screen and tty as found.
    void give_back_terminal();
    void follow_size();
    void act_on_signals();
    [[noreturn]] void quit(int sig);
    Event take_resize();
};

}  // namespace koz::ui::terminal_detail
