#include "tools/report.h"

#include <string>

#include "config/config_image.h"
#include "config/dialog_position.h"

namespace koz {

namespace {

constexpr int report_rows = 6;   // T to T + 5
constexpr int report_cols = 71;  // L to L + 70

}  // namespace

void report_failure(Report& report, std::string_view text, dos::Handle first, dos::Handle second)
{
    if (first > 0) dos::close_file(first);
    if (second > 0) dos::close_file(second);
    if (!text.empty()) {
        std::string line(text);
        line += '\n';
        report.write(line);
    }
    report.wait_key();
}

ReportWindow::ReportWindow()
{
    const ui::WindowHandle window = open_slot_dialog(dialog_slot::report, 1, 1, report_rows, report_cols,
                                                     ui::border_single, config.color_input, ui::dialog_shadow);
    text_.adopt(window, report_rows - 2, config.color_input);
}

void ReportWindow::write(std::string_view text)
{
    text_.write(text);
    ui::flush(true);
}

void ReportWindow::close()
{
    if (!text_.is_open()) return;
    store_dialog_corner(dialog_slot::report, text_.handle());
    text_.close();
}

}  // namespace koz
