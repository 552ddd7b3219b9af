// The display in memory: a script of input steps consumed by read_event, a
// clock that only the script's waits advance, and the last presented cells.
#include "ui/memory/memory_backend.h"

#include <algorithm>

#include "dos/cp437.h"
#include "ui/keys.h"

namespace koz::ui {

// A size below 1 is raised to 1, here and when a resize event is read, so rows() and cols() never
// report an empty screen.
MemoryBackend::MemoryBackend(int rows, int cols) : rows_(std::max(rows, 1)), cols_(std::max(cols, 1)) {}

std::string MemoryBackend::Screen::row_text(int row) const { return text(row, 0, cols); }

std::string MemoryBackend::Screen::text(int row, int col, int length) const
{
    std::string out;
    // Before the first present() the shown screen has 0 rows, so every row gives an empty string.
    if (row < 0 || row >= rows) return out;
    // Columns off the screen are left out, not padded: on 80 columns text(0, 78, 5) gives 2
    // characters, and text(0, -2, 5) gives columns 0 to 2, as the end stays at col + length.
    for (int c = std::max(col, 0); c < col + length && c < cols; ++c) out += char(at(row, c).ch);
    return out;
}

std::string MemoryBackend::Screen::row_utf8(int row) const { return utf8(row, 0, cols); }

std::string MemoryBackend::Screen::utf8(int row, int col, int length) const
{
    std::u32string shown;
    if (row < 0 || row >= rows) return {};
    for (int c = std::max(col, 0); c < col + length && c < cols; ++c) {
        const Cell cell = at(row, c);
        if (cell.glyph == Cell::wide_tail) continue;
        shown += cell.glyph != 0 ? cell.glyph : dos::cp437_to_unicode(cell.ch);
    }
    return dos::utf32_to_utf8(shown);
}

// ---- the script ----------------------------------------------------------

void MemoryBackend::push(Event event)
{
    Step step;
    step.kind = Step::Kind::event;
    step.event = event;
    script_.push_back(std::move(step));
}

void MemoryBackend::key(uint16_t code) { push({Event::Kind::key, code, 0, 0}); }

void MemoryBackend::keys(std::string_view text)
{
    // One key per byte, taken as CP437, so a UTF-8 character of two bytes would become two keys.
    for (char ch : text) key(key::of_char(static_cast<unsigned char>(ch)));
}

void MemoryBackend::mouse(uint16_t code, int row, int col) { push({Event::Kind::mouse, code, row, col}); }

void MemoryBackend::click(int row, int col)
{
    mouse(key::mouse_left_press, row, col);
    mouse(key::mouse_left_release, row, col);
}

void MemoryBackend::double_click(int row, int col)
{
    // Both clicks are queued with no wait between them, so the clock does not move from the first
    // press to the last release. The second press is a plain mouse_left_press, not
    // mouse_left_double.
    click(row, col);
    click(row, col);
}

void MemoryBackend::right_click(int row, int col)
{
    mouse(key::mouse_right_press, row, col);
    mouse(key::mouse_right_release, row, col);
}

void MemoryBackend::move_to(int row, int col) { push({Event::Kind::mouse_move, 0, row, col}); }

// The new size rides in the event's row and column until the step is reached.
void MemoryBackend::resize(int rows, int cols) { push({Event::Kind::resize, 0, rows, cols}); }

void MemoryBackend::paste(std::string_view text) { push({Event::Kind::paste, 0, 0, 0, std::string(text)}); }

void MemoryBackend::wait_ms(uint64_t ms)
{
    // A queued wait of 0 would make a read with a timeout return empty although no time had
    // passed.
    if (ms == 0) return;
    Step step;
    step.kind = Step::Kind::wait;
    step.ms = ms;
    script_.push_back(std::move(step));
}

void MemoryBackend::call(std::function<void()> function)
{
    Step step;
    step.kind = Step::Kind::call;
    step.function = std::move(function);
    script_.push_back(std::move(step));
}

void MemoryBackend::snapshot()
{
    Step step;
    step.kind = Step::Kind::snapshot;
    script_.push_back(std::move(step));
}

// ---- Backend --------------------------------------------------------------

bool MemoryBackend::start()
{
    started_ = true;
    return true;
}

void MemoryBackend::stop() { started_ = false; }

void MemoryBackend::present(const Frame& frame)
{
    // Compared before shown_ takes the new size. Runs can only be copied into cells laid out for
    // the same size, so the first frame and any frame of another size is taken whole.
    const bool whole = frame.all || shown_.rows != frame.rows || shown_.cols != frame.cols;
    shown_.rows = frame.rows;
    shown_.cols = frame.cols;
    if (whole) {
        shown_.cells.assign(frame.cells, frame.cells + size_t(frame.rows) * frame.cols);
        changed_cells_ = frame.rows * frame.cols;
    } else {
        // Only the runs are taken over, so a change the toolkit did not
        // report shows as missing, as on a terminal.
        changed_cells_ = 0;
        for (const Run& run : frame.changed) {
            // Cells lie row by row: a run at row 2, column 5 of an 80-column frame starts at cell
            // 165.
            const size_t at = size_t(run.row) * frame.cols + run.col;
            std::copy_n(frame.cells + at, run.length, shown_.cells.begin() + ptrdiff_t(at));
            changed_cells_ += run.length;
        }
    }
    last_whole_ = whole;
    shown_.cursor = frame.cursor;
    shown_.monochrome = frame.monochrome;
    ++presents_;
}

// Works through the script until an event, a wait or its end settles the read; calls and snapshots
// on the way are carried out without ending it. An empty Event means that nothing came in time.
Event MemoryBackend::read_event(int timeout_ms)
{
    const bool poll = timeout_ms == 0;
    const bool forever = timeout_ms < 0;
    if (poll && !polls_read_script) return {};
    if (!poll) ++waits_;
    for (;;) {
        if (script_.empty()) {
            if (poll) return {};
            throw ScriptEnd{};
        }
        Step& step = script_.front();
        switch (step.kind) {
        case Step::Kind::wait: {
            if (poll) return {};
            if (forever) {
                now_ms_ += step.ms;
                script_.pop_front();
                continue;
            }
            // A read uses up only its own timeout and leaves the rest in the step. With a wait of
            // 250 and timeouts of 100, three reads return empty at 100, 200 and 250; the last one
            // removes the step.
            uint64_t passed = std::min<uint64_t>(step.ms, uint64_t(timeout_ms));
            now_ms_ += passed;
            step.ms -= passed;
            if (step.ms == 0) script_.pop_front();
            return {};
        }
        case Step::Kind::call: {
            // Taken out and removed before it runs, because the function may itself read input,
            // and would otherwise meet this same step again. Steps it adds go to the end of the
            // script.
            std::function<void()> function = std::move(step.function);
            script_.pop_front();
            if (function) function();
            continue;
        }
        case Step::Kind::snapshot:
            script_.pop_front();
            snapshots_.push_back(shown_);
            continue;
        case Step::Kind::event: {
            Event event = step.event;
            script_.pop_front();
            if (event.kind == Event::Kind::resize) {
                // The size changes only when the program reads the event, so rows() and cols()
                // give the old one until then. The event's own fields are cleared, leaving those
                // two as the source of the new size.
                rows_ = std::max(event.row, 1);
                cols_ = std::max(event.col, 1);
                event.row = event.col = 0;
            }
            return event;
        }
        }
    }
}

std::tm MemoryBackend::local_time()
{
    // Whole seconds only: at 1999 ms the clock has moved by 1. It is broken down as UTC, so
    // results do not depend on the host's time zone.
    std::time_t t = wall_clock_start + std::time_t(now_ms_ / 1000);
    std::tm tm{};
    gmtime_r(&t, &tm);
    return tm;
}

bool MemoryBackend::request_size(int rows, int cols)
{
    // Unlike a scripted resize, a bad size is refused, not raised to 1. A good one applies at once
    // and queues no resize event; shown_ keeps its old size until the next present().
    if (!resizable || rows <= 0 || cols <= 0) return false;
    rows_ = rows;
    cols_ = cols;
    return true;
}

void MemoryBackend::suspend(bool clear_screen)
{
    suspended_ = true;
    // Without clear_screen, new text is added to what earlier suspensions wrote.
    if (clear_screen) suspended_output_.clear();
}

void MemoryBackend::suspended_write(const std::string& text) { suspended_output_ += text; }

// The child's "press any key": the next scripted key or button press; time
// passes over waits, calls run, moves and releases are skipped.
uint16_t MemoryBackend::suspended_read_key()
{
    for (;;) {
        if (script_.empty()) throw ScriptEnd{};
        // Removed before it is handled, so a call that reads input itself goes on with the step
        // after it.
        Step step = std::move(script_.front());
        script_.pop_front();
        switch (step.kind) {
        // There is no timeout here, so the whole wait passes at once.
        case Step::Kind::wait: now_ms_ += step.ms; break;
        case Step::Kind::call: if (step.function) step.function(); break;
        case Step::Kind::snapshot: snapshots_.push_back(shown_); break;
        case Step::Kind::event:
            if (step.event.kind == Event::Kind::key) return step.event.code;
            if (step.event.kind == Event::Kind::mouse &&
                (step.event.code == key::mouse_left_press || step.event.code == key::mouse_right_press ||
                 step.event.code == key::mouse_middle_press))
                return step.event.code;
            // The caller is not told of the resize, but the size must still be taken over, or
            // rows() and cols() would be wrong after resume().
            if (step.event.kind == Event::Kind::resize) {
                rows_ = std::max(step.event.row, 1);
                cols_ = std::max(step.event.col, 1);
            }
            break;
        }
    }
}

// The text written while suspended stays readable until a suspend() that clears it.
void MemoryBackend::resume() { suspended_ = false; }

}  // namespace koz::ui
