// The running report of Split and Join: a small text window at dialog slot
// 14, and report_failure, through which every failure of theirs ends.
#pragma once

#include <string_view>

#include "dos/files.h"
#include "tools/text_window.h"

namespace koz {

// Where Split and Join write their report and wait for the key that ends it.
class Report {
public:
    // Text at the cursor; '\n' starts a new line.
    virtual void write(std::string_view text) = 0;
    virtual void wait_key() = 0;
    // True once the user asked the work to stop (Esc, the right button).
    virtual bool stop_asked() { return false; }

protected:
    ~Report() = default;
};

// Closes the handles that are open (above 0), writes the text and a line end
// when the text is not empty, and waits for a key. The command then ends;
// segment files already written stay on disk.
void report_failure(Report& report, std::string_view text, dos::Handle first = 0, dos::Handle second = 0);

// The report window: rows T to T + 5, columns L to L + 70 from the corner of
// slot 14 (row 1, column 1 when never placed), single border, Input colour,
// shadow in attribute 8. Opened when made (a window that cannot be opened
// ends the program, as every dialog's); closed by close(), which stores its
// corner back into slot 14.
class ReportWindow final : public Report {
public:
    ReportWindow();
    ~ReportWindow() { close(); }

    // Shown at once: a long copy may follow.
    void write(std::string_view text) override;
    void wait_key() override { ui::wait_for_any_key(); }
    bool stop_asked() override { return stop_.pressed(); }
    void print_at(int row, int col, std::string_view text) { text_.print_at(row, col, text); }
    void print_at(int row, int col, std::string_view text, uint8_t attr) { text_.print_at(row, col, text, attr); }
    ui::WindowHandle handle() const { return text_.handle(); }
    void close();

private:
    TextWindow text_;
    ui::StopKeys stop_;
};

// What Split and Join say when Esc or the right button stopped them.
inline constexpr const char* split_stopped_text = "Split stopped";
inline constexpr const char* join_stopped_text = "Join stopped";

}  // namespace koz
