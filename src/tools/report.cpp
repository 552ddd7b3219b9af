/*
 * Ties the running report to a text window and gives failures one common ending: handles closed,
 * text written, key awaited.
 */
#include "tools/report.h"

#include <string>

#include "config/config_image.h"
#include "config/dialog_position.h"

namespace koz {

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
    text_.adopt(open_report_window(), report_window_rows - 2, config.color_input);
}

void ReportWindow::write(std::string_view text)
{
    text_.write(text);
    ui::flush(true);
}

void ReportWindow::close()
{
    if (!text_.is_open()) return;
    // The corner is read through the handle, which text_.close() sets to 0, so it has to be stored
    // first.
    store_dialog_corner(dialog_slot::report, text_.handle());
    text_.close();
}

}  // namespace koz
