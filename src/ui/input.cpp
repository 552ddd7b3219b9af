// Reading keys: the queue of pushed and fetched codes, the idle hook, hot
// keys, the help key, mouse codes with double-clicks timed here, and
// dragging a window with the mouse.
#include <algorithm>
#include <chrono>

#include "ui/keys.h"
#include "ui/toolkit_state.h"

namespace koz::ui {
namespace detail {
namespace {

constexpr uint64_t double_click_ms = 400;
constexpr int wait_for_event = -1;  // a backend read that sleeps until something arrives

void screen_resized()
{
    State& s = state();
    screen_size_changed(s.backend->rows(), s.backend->cols());
}

// Which of left, right, middle a press or release code names, or -1.
int button_of(uint16_t code)
{
    switch (code) {
    case key::mouse_left_press: case key::mouse_left_release: return 0;
    case key::mouse_right_press: case key::mouse_right_release: return 1;
    case key::mouse_middle_press: case key::mouse_middle_release: return 2;
    default: return -1;
    }
}

void set_held(int button, bool held)
{
    State& s = state();
    if (button == 0) s.left_held = held;
    if (button == 1) s.right_held = held;
    if (button == 2) s.middle_held = held;
}

// Sets a flag for a scope; cleared again however the scope is left (a test's
// script end unwinds through here).
struct FlagScope {
    explicit FlagScope(bool& flag) : flag(flag) { flag = true; }
    ~FlagScope() { flag = false; }
    bool& flag;
};

// The program lays out what is below its dialogs before the caller of the
// wait learns of the new size.
uint16_t resized()
{
    State& s = state();
    if (s.resize_hook && !s.in_resize_hook) {
        std::function<void()> hook = s.resize_hook;
        FlagScope running(s.in_resize_hook);
        hook();
    }
    return key_resize;
}

void run_idle_hook()
{
    State& s = state();
    if (!s.idle_hook || s.in_idle_hook) return;
    s.wake_ms = -1;  // each call asks afresh
    std::function<void()> hook = s.idle_hook;  // the hook may replace itself
    FlagScope running(s.in_idle_hook);
    hook();
}

// Runs the hot key of a code; false when the code is not a hot key now (a hot
// key whose function is running is an ordinary key inside it).
bool run_hotkey(uint16_t code)
{
    State& s = state();
    auto it = s.hotkeys.find(code);
    if (it == s.hotkeys.end() || it->second.running || !it->second.function) return false;
    std::function<void()> function = it->second.function;
    it->second.running = true;
    struct Done {
        uint16_t code;
        ~Done()
        {
            // The function may have removed or replaced its own hot key.
            auto again = state().hotkeys.find(code);
            if (again == state().hotkeys.end()) return;
            again->second.running = false;
            if (!again->second.function) state().hotkeys.erase(again);
        }
    } done{code};
    function();
    return true;
}

}  // namespace

MousePosition on_screen(int row, int col)
{
    const State& s = state();
    return {std::clamp(row, 0, s.rows - 1), std::clamp(col, 0, s.cols - 1)};
}

uint16_t translate_event(const Event& e)
{
    State& s = state();
    switch (e.kind) {
    case Event::Kind::none:
        return 0;
    case Event::Kind::key:
        return e.code;
    case Event::Kind::mouse_move:
        move_pointer(on_screen(e.row, e.col));
        return 0;
    case Event::Kind::resize:
        screen_resized();
        return key_resize;
    case Event::Kind::paste:
        return queue_paste(e.text);  // never keys: only a form field takes it
    case Event::Kind::mouse:
        break;
    }
    const MousePosition at = on_screen(e.row, e.col);
    move_pointer(at);
    uint16_t code = e.code;
    int button = button_of(code);
    if (button < 0) return code;  // the wheel
    bool press = code == key::mouse_left_press || code == key::mouse_right_press || code == key::mouse_middle_press;
    set_held(button, press);
    if (!press) {
        if (s.swallow_release[button]) {
            s.swallow_release[button] = false;
            return 0;
        }
        return code;
    }
    s.swallow_release[button] = false;  // its release went missing: do not eat a later one
    State::LastPress& last = s.last_press[button];
    uint64_t now = s.backend ? s.backend->now_ms() : 0;
    if (last.valid && last.row == at.row && last.col == at.col && now - last.ms <= double_click_ms) {
        last.valid = false;  // a third press starts a new click
        static constexpr uint16_t doubles[3] = {key::mouse_left_double, key::mouse_right_double,
                                                key::mouse_middle_double};
        return doubles[button];
    }
    last = {now, at.row, at.col, true};
    return code;
}

void swallow_release(int button)
{
    State& s = state();
    if (button < 0 || button > 2) return;
    bool held = button == 0 ? s.left_held : button == 1 ? s.right_held : s.middle_held;
    // A release already read waits in the queue: take it out there.
    static constexpr uint16_t releases[3] = {key::mouse_left_release, key::mouse_right_release,
                                             key::mouse_middle_release};
    auto it = std::find(s.queue.begin(), s.queue.end(), releases[button]);
    if (it != s.queue.end()) s.queue.erase(it);
    else if (held) s.swallow_release[button] = true;
    s.last_press[button].valid = false;
}

void forget_double_click()
{
    for (auto& press : state().last_press) press.valid = false;
}

void update_pointer_motion()
{
    State& s = state();
    const bool wanted = s.block_pointer || s.motion_requests > 0;
    if (!s.backend || !s.initialised || wanted == s.motion_reported) return;
    s.motion_reported = wanted;
    s.backend->report_pointer_motion(wanted);
}

bool fetch_event(int timeout_ms)
{
    State& s = state();
    if (!s.backend || !s.initialised) return false;
    Event e = s.backend->read_event(timeout_ms);
    if (e.kind == Event::Kind::none) return false;
    uint16_t code = translate_event(e);
    if (code) s.queue.push_back(code);
    return true;
}

}  // namespace detail

using namespace detail;

uint16_t key_wait()
{
    State& s = state();
    if (!s.backend || !s.initialised) return key::esc;  // nothing to read from: callers leave their loops
    const PasteWish wish;
    for (;;) {
        // The hook first, so that what it draws (the clock) goes out with the
        // frame this wait shows, not one wake-up later.
        run_idle_hook();
        if (s.queue.empty()) {
            present_changes();
            // Asleep until an event or the hook's wake-up: never a poll.
            fetch_event(s.idle_hook && s.wake_ms >= 0 ? s.wake_ms : wait_for_event);
            continue;
        }
        uint16_t code = s.queue.front();
        s.queue.pop_front();
        if (code == key_resize) return resized();
        if (code == key_paste) {
            if (hand_out_paste(wish.wanted())) return code;
            continue;
        }
        // A hot key's dialog or the help window may take a resize while it is
        // up; the caller of this wait learns of it all the same.
        const int rows = s.rows, cols = s.cols;
        if (run_hotkey(code)) {
            if (s.rows != rows || s.cols != cols) return resized();
            continue;
        }
        uint16_t help = help_key_code();
        if (help != 0 && code == help && !help_showing()) {
            help_show();
            if (s.rows != rows || s.cols != cols) return resized();
            continue;
        }
        return code;
    }
}

uint16_t key_peek()
{
    State& s = state();
    // Moves arrive between codes: read on until a code is waiting or nothing is.
    for (int i = 0; s.queue.empty() && i < 1000; ++i)
        if (!fetch_event(0)) break;
    return s.queue.empty() ? 0 : s.queue.front();
}

bool key_ready() { return key_peek() != 0; }

void key_drop()
{
    State& s = state();
    if (s.queue.empty()) return;
    if (s.queue.front() == key_paste) drop_waiting_paste();
    s.queue.pop_front();
}

namespace {
// Long work looks at its keys no more often than this.
constexpr uint64_t stop_look_interval_us = 5000;

uint64_t monotonic_us()
{
    using namespace std::chrono;
    return uint64_t(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}
}  // namespace

bool StopKeys::pressed()
{
    if (pressed_) return true;
    const uint64_t now = monotonic_us();
    if (looked_ && now - last_look_us_ < stop_look_interval_us) return false;
    looked_ = true;
    last_look_us_ = now;
    State& s = state();
    auto stops = [](uint16_t code) {
        return code == key::esc || code == key::mouse_right_press || code == key::mouse_right_double;
    };
    size_t at = size_t(std::find_if(s.queue.begin(), s.queue.end(), stops) - s.queue.begin());
    // What is waiting is read up to the first stop key, no further.
    for (int i = 0; at == s.queue.size() && i < 1000 && fetch_event(0); ++i) {
        if (!s.queue.empty() && stops(s.queue.back())) at = s.queue.size() - 1;
        else at = s.queue.size();
    }
    if (at >= s.queue.size()) return false;
    const bool button = s.queue[at] != key::esc;
    s.queue.erase(s.queue.begin() + std::ptrdiff_t(at));
    if (button) swallow_release(1);
    pressed_ = true;
    return true;
}

void key_flush()
{
    State& s = state();
    s.queue.clear();
    bool resized = false;
    for (int i = 0; i < 10000 && fetch_event(0); ++i) {
        resized = resized || std::find(s.queue.begin(), s.queue.end(), key_resize) != s.queue.end();
        s.queue.clear();
    }
    drop_all_pastes();
    if (resized) s.queue.push_back(key_resize);  // callers must still redraw
}

void key_push(uint16_t code) { state().queue.push_back(code); }

void key_push_text(std::string_view text)
{
    for (char ch : text) key_push(key::of_char(static_cast<unsigned char>(ch)));
}

void set_idle_hook(std::function<void()> hook) { state().idle_hook = std::move(hook); }
void set_resize_hook(std::function<void()> hook) { state().resize_hook = std::move(hook); }
std::function<void()> idle_hook() { return state().idle_hook; }

void idle_wake_after_ms(int ms)
{
    State& s = state();
    ms = std::max(ms, 1);
    if (s.wake_ms < 0 || ms < s.wake_ms) s.wake_ms = ms;
}

char accept_letter(std::string_view letters, char enter_letter)
{
    for (;;) {
        uint16_t code = key_wait();
        if (code == key::esc || code == key::mouse_right_release) return 0;
        if (code == key::enter || code == key::keypad_enter) {
            if (enter_letter) return enter_letter;
            continue;
        }
        if (code == key_resize || key::is_mouse(code)) continue;
        char ch = char(key::char_of(code));
        if (ch != 0 && letters.find(ch) != std::string_view::npos) return ch;
    }
}

uint16_t wait_for_any_key()
{
    for (;;) {
        const uint16_t code = key_wait();
        if (code == key_resize) continue;
        if (!key::is_mouse(code) || code == key::mouse_left_release || code == key::mouse_right_release ||
            code == key::mouse_middle_release)
            return code;
    }
}

void hotkey_install(uint16_t code, std::function<void()> function)
{
    State& s = state();
    auto& hot = s.hotkeys[code];
    hot.function = std::move(function);
}

void hotkey_remove(uint16_t code)
{
    State& s = state();
    auto it = s.hotkeys.find(code);
    if (it == s.hotkeys.end()) return;
    if (it->second.running) it->second.function = nullptr;  // it is on the stack: forget it afterwards
    else s.hotkeys.erase(it);
}

// ---- mouse --------------------------------------------------------------

bool mouse_present() { return state().initialised && state().mouse_reported; }
MousePosition mouse_position() { return state().mouse; }
bool mouse_left_held() { return state().left_held; }
void mouse_move(int row, int col)
{
    State& s = state();
    mark_pointer_dirty();
    s.mouse = on_screen(row, col);
    mark_pointer_dirty();
}

void mouse_show()
{
    state().mouse_shown = true;
    mark_pointer_dirty();
}

void mouse_hide()
{
    mark_pointer_dirty();
    state().mouse_shown = false;
}
void set_pointer_kind(PointerKind kind) { state().pointer = kind; }
PointerKind pointer_kind() { return state().pointer; }

void swallow_release_of(uint16_t press_code) { swallow_release(button_of(press_code)); }

int set_mouse_mode(int mode)
{
    State& s = state();
    int old = s.mouse_mode;
    s.mouse_mode = mode;
    return old;
}

void want_pointer_motion(bool on)
{
    State& s = state();
    s.motion_requests = std::max(s.motion_requests + (on ? 1 : -1), 0);
    update_pointer_motion();
}

bool pointer_motion_reported() { return state().motion_reported; }

namespace {

// Reads the display until the left button comes up (its release is taken,
// also one already waiting); on_move follows each move meanwhile, and every
// other code waits its turn in the queue, in the order it came.
void until_left_release(const std::function<void()>& on_move)
{
    State& s = state();
    auto waiting = std::find(s.queue.begin(), s.queue.end(), key::mouse_left_release);
    if (waiting != s.queue.end()) {
        s.queue.erase(waiting);
        return;
    }
    while (s.left_held) {
        present_changes();
        const Event e = s.backend->read_event(wait_for_event);
        const uint16_t code = translate_event(e);
        if (e.kind == Event::Kind::mouse_move) {
            if (on_move) on_move();
            continue;
        }
        if (code == key::mouse_left_release) break;
        if (code) s.queue.push_back(code);
    }
    present_changes();
}

}  // namespace

void wait_for_left_release()
{
    State& s = state();
    if (!s.backend || !s.initialised) return;
    until_left_release({});
}

void window_drag(WindowHandle handle)
{
    State& s = state();
    Window* w = find_window(handle);
    if (!w || !s.backend || !s.initialised) return;
    const int grab_row = s.mouse.row - w->top, grab_col = s.mouse.col - w->left;
    // A held button reports its motion; nothing else moves the window.
    until_left_release([&] { window_move(handle, s.mouse.row - grab_row, s.mouse.col - grab_col); });
}

}  // namespace koz::ui
