// Segment files of Split and Join: base.-01 to base.-99, and how a source
// is cut into them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dos/path_text.h"

namespace koz {

inline constexpr int max_segments = 99;
inline constexpr size_t max_segment_base = 60;
// A source must be larger than this to be split, and a segment at least this large.
inline constexpr int64_t split_block = 4096;

// Returns base + ".-" + the number as two digits ("REPORT.-07").
std::string segment_name(std::string_view base, int number);
// The same for a built base: its names taken from an entry stay exact.
dos::PathText segment_path(const dos::PathText& base, int number);

// How many segments of which size a split gives. Every segment but the
// last ones holds `size` bytes; the last may be short or empty.
struct SegmentPlan {
    int64_t count = 0;
    int64_t size = 0;
};
// A chosen number of segments: size = source / count + 1.
SegmentPlan plan_by_number(int64_t source_size, int count);
// A chosen segment size: count = source / size + 1 (more than 99 is refused
// by the caller).
SegmentPlan plan_by_length(int64_t source_size, int64_t segment_size);

// The text up to its first '.': the default base of a name ("REPORT.DOC"
// gives REPORT) and the base a typed Split prefix is cut to.
std::string_view before_first_dot(std::string_view text);
dos::PathText cut_at_first_dot(const dos::PathText& path);

}  // namespace koz
