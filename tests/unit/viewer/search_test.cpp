// The text search finds what the block-by-block search of 4096-byte blocks
// overlapping by the text's length finds: the first match, without regard to
// case, overlapping occurrences included, at block and part boundaries and at
// the end of the file.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "viewer/search.h"

namespace koz::viewer {
namespace {

unsigned char upper(unsigned char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

// The search as the DOS viewer made it: read 4096 bytes at the offset, look
// for the text, else go on by 4096 - length.
int64_t block_search(const std::string& file, int64_t from, const std::string& text)
{
    const int64_t length = int64_t(text.size());
    for (int64_t top = from;; top += 4096 - length) {
        const int64_t n = top >= int64_t(file.size()) ? 0 : std::min<int64_t>(4096, int64_t(file.size()) - top);
        if (n < length) return -1;
        for (int64_t p = 0; p <= n - length; ++p) {
            int64_t i = 0;
            while (i < length && upper(uint8_t(file[size_t(top + p + i)])) == uint8_t(text[size_t(i)])) ++i;
            if (i == length) return top + p;
        }
    }
}

int64_t fast_search(const std::string& file, int64_t from, const std::string& text)
{
    MemorySource source(file);
    int64_t found = -1;
    return find_text(source, from, text, found) == SearchEnd::found ? found : -1;
}

TEST(search, finds_what_the_block_by_block_search_finds)
{
    std::mt19937 random(42);
    const std::string alphabet("abcAB\r\n \x00\xE1z", 11);
    // Larger than one part of the fast search, so its boundary is crossed too.
    std::string file(600 * 1024, ' ');
    for (char& c : file) c = alphabet[random() % alphabet.size()];
    const std::string texts[] = {"ABCAB", "A", "Z\r\nZ", "BAAB", std::string("\x00\xE1", 2), "CCCCCCCCCCCCC"};
    for (const std::string& text : texts) {
        // Plant the text around block boundaries, part boundaries and the end.
        std::string planted = file;
        for (size_t at : {size_t(4093), size_t(8190), size_t(262141), size_t(524280), planted.size() - text.size()})
            planted.replace(at, text.size(), text);
        for (int64_t from : {0, 1, 4093, 4094, 262000, 524281, int(planted.size()) - 2}) {
            SCOPED_TRACE(std::to_string(text.size()) + " characters from " + std::to_string(from));
            EXPECT_EQ(fast_search(planted, from, text), block_search(planted, from, text));
        }
    }
}

TEST(search, a_text_across_the_boundary_of_two_reads_is_found)
{
    const std::string text = "NeedLe";
    const int64_t part = 256 * 1024;
    for (int64_t from : {0, 1000}) {
        for (int64_t before_boundary = 1; before_boundary < int64_t(text.size()); ++before_boundary) {
            std::string file(size_t(3 * part), 'x');
            const int64_t at = from + part - before_boundary;
            file.replace(size_t(at), text.size(), text);
            EXPECT_EQ(fast_search(file, from, upper_case(text)), at);
        }
    }
}

TEST(search, letters_match_in_either_case_and_nothing_else_does)
{
    EXPECT_EQ(fast_search("xx hello", 0, upper_case("HeLLo")), 3);
    EXPECT_EQ(fast_search("xx HELLO", 0, upper_case("hello")), 3);
    // '@' and '`' differ only in the bit that case folding ignores in letters.
    EXPECT_EQ(fast_search("`[{", 0, "@"), -1);
    EXPECT_EQ(fast_search("`[{@", 0, "@"), 3);
    EXPECT_EQ(upper_case("az{\xE1"), "AZ{\xE1");
}

TEST(search, overlapping_occurrences_and_the_end_of_the_file)
{
    EXPECT_EQ(fast_search("aaaa", 0, "AA"), 0);
    EXPECT_EQ(fast_search("aaaa", 1, "AA"), 1);
    EXPECT_EQ(fast_search("aaaa", 3, "AA"), -1);  // only one byte left
    EXPECT_EQ(fast_search("xyz", 0, "YZ"), 1);    // ending at the last byte
    // An empty text is found at once, even at the end.
    EXPECT_EQ(fast_search("xyz", 3, ""), 3);
}

TEST(search, a_search_asked_to_stop_stops_before_it_reads_on)
{
    std::string file(1024 * 1024, 'x');
    MemorySource source(file);
    int calls = 0;
    int64_t found = -1;
    const SearchEnd end = find_text(source, 0, "Q", found, [&calls](int64_t) { return ++calls < 2; });
    EXPECT_EQ(end, SearchEnd::stopped);
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace koz::viewer
