// Split (Alt-S) and Join (Alt-J): cutting a file into segment files and
// putting them together again, with a running report.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dos/path_ref.h"
#include "filelist/entries.h"
#include "tools/report.h"

namespace koz {

// The two ways to split, as the pick list names them.
enum class SplitBy { number, length };
inline constexpr const char* fixed_number_text = "Fixed number of segements";
inline constexpr const char* fixed_length_text = "Segments of fixed length";

// Asks in the report window how to split the entry (a pick list, then the
// number or the size in Kb) and writes its segments base.-01, base.-02, ...
// Esc in the pick list ends without a message; every other way ends after
// a key.
void split_file(ReportWindow& report, const FileEntry& source, const dos::PathText& base);

// The split itself: `value` is the number of segments (SplitBy::number) or
// the size of a segment in Kb. Reports each segment and the total, then
// waits for a key; a failure goes through report_failure. A segment name
// that is the source itself (by device and inode) is refused before anything
// is written.
void split_segments(Report& report, const dos::PathRef& source, std::string_view source_name,
                    const dos::PathText& base, SplitBy by, int64_t value);

// Writes the segments base.-01, base.-02, ... one after the other into the
// output (made anew), up to the first that cannot be opened; reports each
// and waits for a key. An output that is one of those segments is refused
// before anything is written.
void join_files(Report& report, const dos::PathText& base, const dos::PathText& output);

}  // namespace koz
