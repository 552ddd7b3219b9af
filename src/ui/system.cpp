// Set-up and shutdown, video switches, the speaker, the clock texts and
// shell-out.
#include <cstdio>

#include "ui/toolkit_state.h"

namespace koz::ui {

using namespace detail;

bool init(Backend& backend, const Options& options)
{
    if (state().initialised) shutdown();
    State& s = state();
    s = State{};
    if (!backend.start()) {
        s.error = backend.error_text();
        if (s.error.empty()) s.error = "the display cannot be taken";
        return false;
    }
    s.backend = &backend;
    s.initialised = true;
    s.pointer = options.graphic_pointer ? PointerKind::graphic : PointerKind::block;
    s.block_pointer = !options.graphic_pointer;
    update_pointer_motion();
    reset_screen(backend.rows(), backend.cols());
    return true;
}

void shutdown()
{
    State& s = state();
    s.windows.clear();
    s.active = 0;
    s.queue.clear();
    if (s.backend && s.initialised) s.backend->stop();
    s.initialised = false;
    s.backend = nullptr;
}

bool initialised() { return state().initialised; }
std::string error_text() { return state().error; }

// ---- video ----------------------------------------------------------------

// A terminal shows attribute bit 7 as a bright background either way; the
// switch is kept for the program's sake.
void set_bright_backgrounds(bool on) { state().bright_backgrounds = on; }
void set_bios_writes(bool on) { state().bios_writes = on; }

void set_monochrome(bool on)
{
    State& s = state();
    if (s.monochrome == on) return;
    s.monochrome = on;
    s.send_all = true;
}

bool monochrome() { return state().monochrome; }

Adapter adapter()
{
    State& s = state();
    return s.backend && s.initialised && s.backend->can_resize() ? Adapter::vga : Adapter::other;
}

bool set_screen_lines(int lines)
{
    State& s = state();
    if (!s.backend || !s.initialised || lines <= 0) return false;
    if (lines == s.rows) return true;
    if (!s.backend->request_size(lines, s.cols)) return false;
    screen_size_changed(s.backend->rows(), s.backend->cols());
    return s.rows == lines;
}

void beep()
{
    State& s = state();
    if (s.backend && s.initialised && !s.shelled_out) s.backend->bell();
}

bool alt_key_known()
{
    State& s = state();
    return s.backend && s.initialised && s.backend->alt_known();
}

bool alt_key_held() { return alt_key_known() && state().backend->alt_held(); }

// ---- clock ------------------------------------------------------------------

namespace {

std::tm now_tm()
{
    State& s = state();
    if (s.backend && s.initialised) return s.backend->local_time();
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

}  // namespace

std::string clock_date_text()
{
    std::tm tm = now_tm();
    char text[32];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", tm.tm_mday % 100, (tm.tm_mon + 1) % 100,
                  (tm.tm_year + 1900) % 10000);
    return text;
}

int clock_ms_to_next_second()
{
    State& s = state();
    if (!s.backend || !s.initialised) return 1000;
    return int(1000 - s.backend->wall_clock_ms() % 1000);
}

std::string clock_time_text()
{
    std::tm tm = now_tm();
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", tm.tm_hour % 100, tm.tm_min % 100, tm.tm_sec % 100);
    return text;
}

// ---- shell-out ----------------------------------------------------------------

void shell_out_begin(bool clear_screen)
{
    State& s = state();
    if (!s.backend || !s.initialised || s.shelled_out) return;
    present_changes();  // what the user saw stays behind the child's output where the terminal keeps it
    s.shelled_out = true;
    s.backend->suspend(clear_screen);
}

void shell_out_write(const std::string& text)
{
    State& s = state();
    if (s.backend && s.shelled_out) s.backend->suspended_write(text);
}

uint16_t shell_out_read_key()
{
    State& s = state();
    if (!s.backend || !s.shelled_out) return 0;
    return s.backend->suspended_read_key();
}

void shell_out_end()
{
    State& s = state();
    if (!s.backend || !s.shelled_out) return;
    s.backend->resume();
    s.shelled_out = false;
    if (s.backend->rows() != s.rows || s.backend->cols() != s.cols) {
        // The terminal changed size while the child had it.
        screen_size_changed(s.backend->rows(), s.backend->cols());
        s.queue.push_back(key_resize);
    }
    // Buttons may have been let go while the child ran.
    s.left_held = s.right_held = s.middle_held = false;
    for (auto& press : s.last_press) press.valid = false;
    // Nothing is sent yet: the next present sends the screen that follows
    // (the re-read list, say) as one whole frame, and only that.
    s.send_all = true;
}

}  // namespace koz::ui
