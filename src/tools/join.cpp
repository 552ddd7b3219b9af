// Join: each segment is copied whole onto the end of the output (the kernel
// copies where it can); the DOS program's 4096-byte blocks gave the same
// bytes.
#include <cstdint>
#include <limits>
#include <string>

#include "dos/files.h"
#include "tools/segments.h"
#include "tools/split_join.h"

namespace koz {

namespace {

// The segment among those the join will read (base.-01 on, up to the first
// that cannot be opened) that is the output itself; 0 when none is.
int segment_that_is(const dos::PathText& base, const dos::PathText& output)
{
    for (int i = 1; i <= max_segments; ++i) {
        const dos::PathText name = segment_path(base, i);
        dos::Handle in = 0;
        if (dos::open_file(name, dos::OpenMode::read, in) != dos::Error::none) return 0;
        dos::close_file(in);
        bool same = false;
        dos::same_file(name, output, same);
        if (same) return i;
    }
    return 0;
}

}  // namespace

void join_files(Report& report, const dos::PathText& base, const dos::PathText& output)
{
    report.write("(Re)building file " + output.text() + "\n");
    // The output is deleted and made anew before the first segment is read.
    if (const int i = segment_that_is(base, output))
        return report_failure(report, "Output file is segment file " + segment_path(base, i).text());
    dos::delete_file(output);
    dos::Handle out = 0;
    if (dos::create_file(output, out) != dos::Error::none) return report_failure(report, "Error opening output file");

    auto go_on = [&report] { return !report.stop_asked(); };
    for (int i = 1; i <= max_segments; ++i) {
        const dos::PathText name = segment_path(base, i);
        report.write("Reading from file " + name.text() + "\n");
        dos::Handle in = 0;
        if (dos::open_file(name, dos::OpenMode::read, in) != dos::Error::none) break;
        // An output named as the first missing segment is found here: it is
        // no segment, and reading it into itself would never end.
        bool same = false;
        dos::same_open_file(in, out, same);
        if (same) {
            dos::close_file(in);
            break;
        }
        uint64_t copied = 0;
        const dos::Error copy = dos::copy_data(in, out, std::numeric_limits<uint64_t>::max(), copied, go_on);
        if (!go_on()) {
            dos::delete_open_file(output, out);  // a part of the output is no output
            return report_failure(report, join_stopped_text, out, in);
        }
        if (copy == dos::Error::read_fault) return report_failure(report, "Error reading file", out, in);
        if (copy != dos::Error::none) return report_failure(report, "Error writing file", out, in);
        if (dos::close_file(in) != dos::Error::none) return report_failure(report, "Error closing source file", out);
    }
    if (dos::close_file(out) != dos::Error::none) return report_failure(report, "Error closing destination file");
    report.write("Done\n");
    report.wait_key();
}

}  // namespace koz
