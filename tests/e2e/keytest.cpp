// keytest: starts the terminal backend and reports every decoded event, for
// the end-to-end tests of keys, mouse, colours and restoring the terminal.
//
//   keytest [--log FILE] [--timeout SECONDS] [--colors] [--mono] [--bench] [--exit-key] [--suspend-key] [--poll]
//
// Each event is shown on the screen and appended to FILE as one line:
// "KEY 1C0D", "MOUSE D431 row col", "MOVE row col", "RESIZE rows cols",
// "PASTE text".
// 'q' twice in a row ends it (exit 0); the timeout ends it with exit 3.
// --colors draws a strip of attributes on row 1 (--mono: in monochrome).
// --bench: 'u' presents an unchanged screen, 'n' changes one cell, 'r' changes
// every cell; each writes "DONE <key>" to the log once presented.
// --poll: asks only for what already arrived (timeout 0), pausing between.
// --exit-key: 'x' calls exit(5) with the backend still started.
// --suspend-key: 's' gives the terminal away as for a child program, writes
// "CHILD OUTPUT" and "** Press any key **", reads one key ("SUSPENDED <code>"
// in the log) and takes the terminal back.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "ui/keys.h"
#include "ui/terminal/terminal_backend.h"

using koz::ui::Cell;
using koz::ui::Event;

namespace {

// The attributes of the colour strip, in order, each drawn as three cells.
constexpr uint8_t strip[] = {0x07, 0x1F, 0x4E, 0x70, 0x0F, 0x2A, 0x9C, 0xE1, 0x08, 0x74, 0x00};

struct Screen {
    int rows = 25, cols = 80;
    std::vector<Cell> cells;
    void resize(int r, int c)
    {
        rows = r;
        cols = c;
        cells.assign(size_t(r) * c, Cell{});
    }
    void text(int row, int col, const std::string& s, uint8_t attr = 0x07)
    {
        for (size_t i = 0; i < s.size() && row < rows && col + int(i) < cols; ++i)
            cells[size_t(row) * cols + col + i] = {uint8_t(s[i]), attr};
    }
};

std::string describe(const Event& e, const koz::ui::Backend& backend)
{
    char line[64];
    switch (e.kind) {
    case Event::Kind::key: std::snprintf(line, sizeof line, "KEY %04X", e.code); break;
    case Event::Kind::mouse: std::snprintf(line, sizeof line, "MOUSE %04X %d %d", e.code, e.row, e.col); break;
    case Event::Kind::mouse_move: std::snprintf(line, sizeof line, "MOVE %d %d", e.row, e.col); break;
    case Event::Kind::resize: std::snprintf(line, sizeof line, "RESIZE %d %d", backend.rows(), backend.cols()); break;
    case Event::Kind::paste: return "PASTE " + e.text;
    default: line[0] = '\0';
    }
    return line;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string log_path;
    double timeout_s = 60;
    bool colors = false, mono = false, bench = false, exit_key = false, suspend_key = false, poll = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--log" && i + 1 < argc) log_path = argv[++i];
        else if (a == "--timeout" && i + 1 < argc) timeout_s = std::atof(argv[++i]);
        else if (a == "--colors") colors = true;
        else if (a == "--mono") colors = mono = true;
        else if (a == "--bench") bench = true;
        else if (a == "--exit-key") exit_key = true;
        else if (a == "--suspend-key") suspend_key = true;
        else if (a == "--poll") poll = true;
        else {
            std::fprintf(stderr, "keytest: unknown argument %s\n", argv[i]);
            return 2;
        }
    }
    std::ofstream log;
    if (!log_path.empty()) log.open(log_path, std::ios::app);

    auto backend = koz::ui::make_terminal_backend();
    if (!backend->start()) {
        std::fprintf(stderr, "keytest: %s\n", backend->error_text().c_str());
        return 1;
    }
    Screen screen;
    screen.resize(backend->rows(), backend->cols());
    std::vector<std::string> lines;
    auto draw = [&] {
        screen.cells.assign(screen.cells.size(), Cell{});
        screen.text(0, 0, "KEYTEST READY");
        if (colors) {
            for (size_t i = 0; i < sizeof strip; ++i) screen.text(1, int(i) * 3, "ab ", strip[i]);
        }
        for (size_t i = 0; i < lines.size(); ++i) screen.text(2 + int(i), 0, lines[i]);
    };
    // The runs of cells that differ from what was presented last, as the
    // toolkit hands them over.
    std::vector<Cell> shown;
    std::vector<koz::ui::Run> runs;
    auto present = [&] {
        const bool all = shown.size() != screen.cells.size();
        runs.clear();
        for (int r = 0; r < screen.rows && !all; ++r)
            for (int c = 0; c < screen.cols;) {
                const size_t at = size_t(r) * screen.cols;
                if (screen.cells[at + c] == shown[at + c]) {
                    ++c;
                    continue;
                }
                const int start = c;
                while (c < screen.cols && !(screen.cells[at + c] == shown[at + c])) ++c;
                runs.push_back({r, start, c - start});
            }
        shown = screen.cells;
        koz::ui::Frame frame;
        frame.cells = screen.cells.data();
        frame.rows = screen.rows;
        frame.cols = screen.cols;
        frame.changed = runs;
        frame.all = all;
        frame.monochrome = mono;
        backend->present(frame);
    };
    draw();
    present();
    if (log.is_open()) log << "READY" << std::endl;

    uint64_t end = backend->now_ms() + uint64_t(timeout_s * 1000);
    int status = 3;
    bool last_was_q = false;
    uint8_t bench_fill = 'A';
    while (backend->now_ms() < end) {
        Event e = backend->read_event(poll ? 0 : int(end - backend->now_ms()));
        if (e.kind == Event::Kind::none) {
            if (poll) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        if (e.kind == Event::Kind::resize) {
            screen.resize(backend->rows(), backend->cols());
            shown.clear();
        }
        std::string line = describe(e, *backend);
        if (log.is_open()) log << line << std::endl;
        bool is_q = e.kind == Event::Kind::key && e.code == 0x1071;
        if (is_q && last_was_q) {
            status = 0;
            break;
        }
        last_was_q = is_q;
        if (exit_key && e.kind == Event::Kind::key && e.code == 0x2D78) std::exit(5);
        if (suspend_key && e.kind == Event::Kind::key && e.code == 0x1F73) {
            backend->suspend(true);
            backend->suspended_write("CHILD OUTPUT \x10\xC4\r\n** Press any key **");
            uint16_t code = backend->suspended_read_key();
            char text[32];
            std::snprintf(text, sizeof text, "SUSPENDED %04X", code);
            if (log.is_open()) log << text << std::endl;
            backend->resume();
            lines.push_back(text);
            draw();
            present();
            continue;
        }
        if (bench && e.kind == Event::Kind::key && (e.code == 0x1675 || e.code == 0x316E || e.code == 0x1372)) {
            char k = char(e.code & 0xFF);
            if (k == 'n') screen.cells[size_t(screen.cols) * (screen.rows / 2) + 10].ch ^= 1;
            if (k == 'r') {
                bench_fill = bench_fill == 'A' ? 'B' : 'A';
                for (size_t i = 0; i < screen.cells.size(); ++i)
                    screen.cells[i] = {uint8_t(bench_fill + i % 7), uint8_t(0x10 + i % 0x6F)};
            }
            present();
            if (log.is_open()) log << "DONE " << k << std::endl;
            continue;
        }
        lines.push_back(line);
        if (int(lines.size()) > screen.rows - 3) lines.erase(lines.begin());
        if (!bench) draw();
        present();
    }
    backend->stop();
    return status;
}
