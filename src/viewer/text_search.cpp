// The text search through the file: large reads, and a scan that tests 32
// positions at a time for the text's first and last character before it
// compares the whole text (vector instructions where the machine has them).
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "viewer/search.h"

namespace koz::viewer {
namespace {

// Large enough that a read costs little next to scanning it, small enough to
// keep the viewer's memory as it was.
constexpr size_t part_size = 256 * 1024;
constexpr size_t lanes = 16;
constexpr size_t step = 2 * lanes;  // positions tested in one round

using Bytes = uint8_t __attribute__((vector_size(lanes)));

Bytes splat(uint8_t b)
{
    Bytes v;
    for (size_t i = 0; i < lanes; ++i) v[i] = b;
    return v;
}

Bytes load(const uint8_t* at)
{
    Bytes v;
    std::memcpy(&v, at, lanes);
    return v;
}

// Bit i set where lane i of a comparison holds.
uint32_t lane_mask(Bytes hits)
{
#if defined(__SSE2__)
    return uint32_t(_mm_movemask_epi8(reinterpret_cast<__m128i>(hits)));
#else
    uint32_t mask = 0;
    for (size_t i = 0; i < lanes; ++i)
        if (hits[i]) mask |= 1u << i;
    return mask;
#endif
}

// A byte b matches the upper-case character t when (b | fold) == target:
// a letter matches in either case, anything else only itself.
struct Matcher {
    uint8_t fold;
    uint8_t target;
    bool operator()(uint8_t b) const { return uint8_t(b | fold) == target; }
};

Matcher matcher_of(uint8_t t)
{
    const bool letter = t >= 'A' && t <= 'Z';
    return {uint8_t(letter ? 0x20 : 0), uint8_t(letter ? t | 0x20 : t)};
}

class Scanner {
public:
    explicit Scanner(const std::string& text)
    {
        for (unsigned char t : text) matchers_.push_back(matcher_of(t));
        if (matchers_.empty()) return;
        first_fold_ = splat(matchers_.front().fold);
        first_target_ = splat(matchers_.front().target);
        last_fold_ = splat(matchers_.back().fold);
        last_target_ = splat(matchers_.back().target);
    }

    // The first p in 0 .. n - length where the text lies at data + p, or -1.
    int64_t find(const uint8_t* data, size_t n) const
    {
        const size_t length = matchers_.size();
        if (n < length) return -1;
        if (length == 0) return 0;
        const size_t starts = n - length + 1;
        size_t p = 0;
        for (; p + step <= starts; p += step) {
            const uint8_t* head = data + p;
            const uint8_t* tail = head + length - 1;
            const uint32_t low = lane_mask(candidates(load(head), load(tail)));
            const uint32_t high = lane_mask(candidates(load(head + lanes), load(tail + lanes)));
            for (uint32_t mask = low | high << lanes; mask != 0; mask &= mask - 1) {
                const size_t at = p + size_t(__builtin_ctz(mask));
                if (matches_at(data + at)) return int64_t(at);
            }
        }
        for (; p < starts; ++p)
            if (matches_at(data + p)) return int64_t(p);
        return -1;
    }

private:
    // Lanes where the first and the last character of the text match.
    Bytes candidates(Bytes head, Bytes tail) const
    {
        return Bytes((head | first_fold_) == first_target_) & Bytes((tail | last_fold_) == last_target_);
    }

    bool matches_at(const uint8_t* at) const
    {
        for (size_t i = 0; i < matchers_.size(); ++i)
            if (!matchers_[i](at[i])) return false;
        return true;
    }

    std::vector<Matcher> matchers_;
    Bytes first_fold_{}, first_target_{}, last_fold_{}, last_target_{};
};

}  // namespace

std::string upper_case(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return text;
}

SearchEnd find_text(FileSource& file, int64_t from, const std::string& upper_text, int64_t& found,
                    const SearchProgress& progress)
{
    const Scanner scanner(upper_text);
    const size_t length = upper_text.size();
    std::unique_ptr<uint8_t[]> part(new uint8_t[part_size]);
    int64_t offset = std::max<int64_t>(from, 0);
    for (;;) {
        if (progress && !progress(offset)) return SearchEnd::stopped;
        const size_t n = file.read_at(offset, part.get(), part_size);
        const int64_t at = scanner.find(part.get(), n);
        if (at >= 0) {
            found = offset + at;
            return SearchEnd::found;
        }
        // A part that is not full is the end of the file; otherwise the next
        // part starts with the last length - 1 bytes of this one.
        if (n < part_size || n < length) return SearchEnd::not_found;
        offset += int64_t(n - length + 1);
    }
}

}  // namespace koz::viewer
