/*
 * Keeps the text a user sees in step with the host bytes behind parts of it. Appending extends the
 * text and, for host names, the run list at its end, so runs stay in order and apart. Cutting
 * trims both by one range, and host_bytes works from such a cut, converting typed gaps and copying
 * runs.
 */
#include "dos/path_text.h"

#include <algorithm>

#include "dos/cp437.h"
#include "dos/internal.h"

namespace koz::dos {

PathText& PathText::append(std::string_view typed)
{
    text_.append(typed);
    return *this;
}

PathText& PathText::append_exact(std::string_view host_bytes)
{
    // A run without characters would make has_exact() true with nothing behind it.
    if (host_bytes.empty()) return *this;
    Run run;
    run.begin = text_.size();
    detail::append_listed_name(text_, host_bytes);
    run.end = text_.size();
    run.host.assign(host_bytes);
    runs_.push_back(std::move(run));
    return *this;
}

PathText& PathText::append(const PathText& other)
{
    // Runs count from the start of their own text: appended to "C:\", a run at 0..3 moves to 3..6.
    const size_t shift = text_.size();
    text_ += other.text_;
    for (Run run : other.runs_) {
        run.begin += shift;
        run.end += shift;
        runs_.push_back(std::move(run));
    }
    return *this;
}

PathText PathText::part(size_t begin, size_t count) const
{
    PathText out;
    begin = std::min(begin, text_.size());
    const size_t end = count == std::string::npos ? text_.size() : std::min(text_.size(), begin + count);
    out.text_ = text_.substr(begin, end - begin);
    for (const Run& run : runs_) {
        const size_t from = std::max(run.begin, begin), to = std::min(run.end, end);
        if (from >= to) continue;
        // The bytes of the run's characters from..to: a listing shows each
        // host character as one CP437 character.
        const size_t skip = utf8_bytes_of_cp437_prefix(run.host, from - run.begin);
        // Bytes and characters differ: for "aéb" shown at 3..6, the cut 4..5 skips 1 byte and
        // takes the 2 of "é".
        const size_t take = utf8_bytes_of_cp437_prefix(run.host, to - run.begin) - skip;
        out.runs_.push_back(Run{from - begin, to - begin, run.host.substr(skip, take)});
    }
    return out;
}

std::string PathText::host_bytes(size_t begin, size_t end, std::vector<bool>* exact) const
{
    std::string out;
    if (exact) exact->clear();
    size_t at = begin;
    auto typed = [&](size_t to) {
        if (to <= at) return;
        const std::string bytes = cp437_to_utf8(std::string_view(text_).substr(at, to - at));
        out += bytes;
        if (exact) exact->insert(exact->end(), bytes.size(), false);
        at = to;
    };
    const PathText piece = part(begin, end - begin);
    for (const Run& run : piece.runs_) {
        // Runs of the piece count from its start, so begin is added back.
        typed(begin + run.begin);
        out += run.host;
        if (exact) exact->insert(exact->end(), run.host.size(), true);
        at = begin + run.end;
    }
    typed(end);
    return out;
}

bool PathText::exact_within(size_t begin, size_t end) const
{
    for (const Run& run : runs_) {
        // Both ranges are half-open: a run at 3..6 does not touch [0, 3).
        if (run.begin < end && begin < run.end) return true;
    }
    return false;
}

}  // namespace koz::dos
