// The text search through the file: large reads, and a scan that tests 32
// positions at a time for the text's first and last character before it
// compares the whole text.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "viewer/search.h"

namespace koz::viewer {
namespace {

// Large enough that a read costs little next to scanning it, small enough to
// keep the viewer's memory as it was.
constexpr size_t part_size = 256 * 1024;
constexpr size_t lanes = 32;

using Bytes = uint8_t __attribute__((vector_size(lanes)));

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
    explicit Scanner(const std::string& text) : text_(text)
    {
        for (unsigned char t : text) matchers_.push_back(matcher_of(t));
        if (!text.empty()) {
            first_ = matchers_.front();
            last_ = matchers_.back();
        }
    }

    // The first p in 0 .. n - length where the text lies at data + p, or -1.
    int64_t find(const uint8_t* data, size_t n) const
    {
        const size_t length = text_.size();
        if (n < length) return -1;
        if (length == 0) return 0;
        const size_t starts = n - length + 1;
        size_t p = 0;
        for (; p + lanes <= starts; p += lanes) {
            Bytes head, tail;
            std::memcpy(&head, data + p, lanes);
            std::memcpy(&tail, data + p + length - 1, lanes);
            const auto hits = ((head | first_.fold) == first_.target) & ((tail | last_.fold) == last_.target);
            uint64_t words[lanes / 8];
            std::memcpy(words, &hits, sizeof words);
            uint64_t any = 0;
            for (uint64_t w : words) any |= w;
            if (any == 0) continue;
            for (size_t i = 0; i < lanes; ++i)
                if (hits[i] && matches_at(data + p + i)) return int64_t(p + i);
        }
        for (; p < starts; ++p)
            if (matches_at(data + p)) return int64_t(p);
        return -1;
    }

private:
    bool matches_at(const uint8_t* at) const
    {
        for (size_t i = 0; i < matchers_.size(); ++i)
            if (!matchers_[i](at[i])) return false;
        return true;
    }

    const std::string& text_;
    std::vector<Matcher> matchers_;
    Matcher first_{0, 0}, last_{0, 0};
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
