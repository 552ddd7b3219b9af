// Split: the source is read once, front to back, each segment taking the
// next `size` bytes (the kernel copies where it can), so every segment holds
// what the DOS program's 4096-byte blocks gave it.
#include <cstdio>
#include <string>

#include "config/config_image.h"
#include "dos/files.h"
#include "state/help_categories.h"
#include "tools/segments.h"
#include "tools/split_join.h"
#include "ui/form.h"
#include "ui/lists.h"

namespace koz {

namespace {

constexpr uint8_t field_attr = 0x70;
constexpr uint8_t bar_attr = 0x70;
constexpr int64_t kilobyte = 1024;

// What the number field holds: its digits, 0 when it holds none.
int64_t field_number(const std::string& text)
{
    // Characters that are no digits are passed over and do not end the number: "1 2" gives 12.
    int64_t value = 0;
    for (char c : text)
        if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
    return value;
}

// Asks for the number of segments or the size in Kb in the field after its
// label. Esc counts as 0.
int64_t ask_number(ReportWindow& report, SplitBy by)
{
    const bool by_number = by == SplitBy::number;
    report.print_at(2, 1, by_number ? "Number of segments :" : "Size of segments in Kb :");
    std::string field;
    ui::Form form(field_attr, field_attr);
    // The columns follow from the labels, which start in column 1 and are 20 and 24 characters
    // long.
    form.add_field(2, by_number ? 22 : 25, &field, by_number ? "##" : "####", help_category::split);
    // The cursor is hidden again afterwards only if it was hidden before the form ran.
    const bool cursor_was_visible = ui::cursor_visible();
    ui::cursor_show();
    const int result = form.run();
    if (!cursor_was_visible) ui::cursor_hide();
    // The 0 for a form left without a result fails both range checks of split_segments, so Esc
    // here ends with a message and a key.
    return result == 0 ? field_number(field) : 0;
}

std::string number_text(const char* format, int64_t value)
{
    char text[64];
    // The format must hold exactly one conversion, for a long long; text beyond 63 characters is
    // cut.
    std::snprintf(text, sizeof text, format, static_cast<long long>(value));
    return text;
}

}  // namespace

// Only gathers the answers: the limits on the number are checked in split_segments, which also
// does all the file work.
void split_file(ReportWindow& report, const FileEntry& source, const dos::PathText& base)
{
    report.print_at(1, 1, "Split file in :");
    const ui::WindowPosition at = ui::window_position(report.handle());
    ui::PickList list;
    list.items = {fixed_number_text, fixed_length_text};
    list.top = at.top + 1;
    list.left = at.left + 15;
    // Four rows: two items and the border above and below them.
    list.bottom = at.top + 4;
    // Wide enough for the longer text: its 25 characters and two border columns make 27, so right
    // is left + 26.
    list.right = list.left + int(std::string_view(fixed_number_text).size()) + 1;
    list.border = ui::border_single;
    list.border_attr = list.text_attr = config.color_input;
    list.bar_attr = bar_attr;
    const int choice = ui::pick_list(list);
    if (choice < 0) return;
    report.print_at(1, 15, list.items[size_t(choice)]);
    // This relies on the order of list.items above: index 0 is the fixed number.
    const SplitBy by = choice == 0 ? SplitBy::number : SplitBy::length;
    const int64_t value = ask_number(report, by);
    split_segments(report, dos::listed(source.host_name), source.name, base, by, value);
}

void split_segments(Report& report, const dos::PathRef& source, std::string_view source_name,
                    const dos::PathText& base, SplitBy by, int64_t value)
{
    // This range also keeps plan_by_number from dividing by zero and lets the value go through int
    // unchanged below.
    if (by == SplitBy::number && (value < 1 || value > max_segments))
        return report_failure(report, "Invalid number of files");
    // The smallest size that passes is 4, as 4 x 1024 is 4096; 3 gives 3072 and is refused.
    if (by == SplitBy::length && value * kilobyte < split_block)
        return report_failure(report, "Segment size too small");

    dos::Handle in = 0;
    if (dos::open_file(source, dos::OpenMode::read, in) != dos::Error::none)
        return report_failure(report, "Error opening source");
    int64_t size = 0;
    // The seek to the end is what yields the size; the source must be moved back to its start
    // before copying, as each copy reads on from where the last one stopped.
    dos::seek_file(in, 0, dos::SeekFrom::end, size);
    if (size <= split_block) return report_failure(report, "Source too small to split", in);
    report.write("\nSplitting file " + std::string(source_name) + number_text(" of size %lld\n", size));
    int64_t position = 0;
    dos::seek_file(in, 0, dos::SeekFrom::start, position);

    const SegmentPlan plan =
        by == SplitBy::length ? plan_by_length(size, value * kilobyte) : plan_by_number(size, int(value));
    // Only a split by length can get here with too many: at 4 Kb, 405503 bytes still give 99
    // segments and 405504 give 100.
    if (plan.count > max_segments) return report_failure(report, "Too many segments", in);
    report.write(number_text("Number of segments  : %2lld\n", plan.count));
    report.write(number_text("Maximum segment size:  %lld\n", plan.size));
    if (base.empty() || base.size() > max_segment_base) return report_failure(report, "Segment base name too long", in);

    // Each segment file is deleted before it is made: none may be the source.
    for (int i = 1; i <= plan.count; ++i) {
        // All the names are compared before the first deletion, so when base.-03 turns out to be
        // the source, existing files base.-01 and base.-02 are still untouched.
        const dos::PathText name = segment_path(base, i);
        bool same = false;
        dos::same_file(source, name, same);
        if (same) return report_failure(report, "Segment file " + name.text() + " is the source file", in);
    }

    int64_t total = 0;
    // Asked before each segment, during the copy and once after it.
    auto go_on = [&report] { return !report.stop_asked(); };
    for (int i = 1; i <= plan.count; ++i) {
        if (!go_on()) return report_failure(report, split_stopped_text, in);
        const dos::PathText name = segment_path(base, i);
        report.write("Creating segment file " + name.text() + ":  ");
        // The result is not looked at, since usually there is no such file; whether the name can
        // be used shows in create_file.
        dos::delete_file(name);
        dos::Handle out = 0;
        bool is_source = false;
        // The open source goes along so that a name that is the source is caught at creation too;
        // is_source then picks the message.
        if (dos::create_file(name, out, in, &is_source) != dos::Error::none) {
            if (is_source) return report_failure(report, "Segment file " + name.text() + " is the source file", in);
            return report_failure(report, "Error opening segment file", in);
        }
        uint64_t copied = 0;
        const dos::Error copy = dos::copy_data(in, out, uint64_t(plan.size), copied, go_on);
        // Asked before the copy's own result is examined, so a stopped copy is reported as a stop
        // and never counted as a finished segment. Segments completed earlier stay on disk.
        if (!go_on()) {
            dos::delete_open_file(name, out);  // the segment under way is given up
            return report_failure(report, split_stopped_text, in, out);
        }
        if (copy == dos::Error::read_fault) return report_failure(report, "Error reading source file", in, out);
        if (copy != dos::Error::none) return report_failure(report, "Error writing segment file", in, out);
        // Here out is not handed to report_failure, as closing it has already been tried.
        if (dos::close_file(out) != dos::Error::none)
            return report_failure(report, "Error closing segment file\n", in);
        // Adds what was really copied, which may be less than plan.size: 10000 bytes at 4 Kb give
        // 4096, 4096 and 1808.
        total += int64_t(copied);
        report.write(number_text(" %lld bytes\n", int64_t(copied)));
    }
    if (dos::close_file(in) != dos::Error::none) return report_failure(report, "Error in closing source file\n");
    report.write(number_text("Total length:  %lld bytes\n", total));
    report.wait_key();
}

}  // namespace koz
