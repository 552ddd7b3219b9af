/*
 * Builds the names of segment files and works out how many segments of what size a source needs.
 */
#include "tools/segments.h"

#include <cstdio>

namespace koz {

std::string segment_name(std::string_view base, int number)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", number);
    std::string name(base);
    name += ".-";
    name += digits;
    return name;
}

dos::PathText segment_path(const dos::PathText& base, int number)
{
    dos::PathText name = base;
    name.append(segment_name("", number));
    return name;
}

SegmentPlan plan_by_number(int64_t source_size, int count)
{
    // The + 1 makes the segments together larger than the source: 10000 bytes in 3 gives 3334
    // each, the last taking 3332.
    return {count, source_size / count + 1};
}

SegmentPlan plan_by_length(int64_t source_size, int64_t segment_size)
{
    // An exact multiple ends in an empty segment: 8192 bytes at 4096 gives 3.
    return {source_size / segment_size + 1, segment_size};
}

std::string_view before_first_dot(std::string_view text)
{
    return text.substr(0, text.find('.'));
}

dos::PathText cut_at_first_dot(const dos::PathText& path) { return path.part(0, path.text().find('.')); }

}  // namespace koz
