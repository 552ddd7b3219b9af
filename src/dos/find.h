// Find first / find next: a directory search with a name mask and a DOS
// attribute mask, in the order the host returns the entries.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "dos/error.h"

namespace koz::dos {

namespace attr {
inline constexpr uint8_t read_only = 0x01;
inline constexpr uint8_t hidden = 0x02;
inline constexpr uint8_t system = 0x04;
inline constexpr uint8_t label = 0x08;
inline constexpr uint8_t directory = 0x10;
inline constexpr uint8_t archive = 0x20;
}  // namespace attr

// One record of a search, as DOS gives it.
struct FindRecord {
    uint8_t attr = 0;
    uint16_t time = 0;  // bits 15-11 hours, 10-5 minutes, 4-0 seconds / 2
    uint16_t date = 0;  // bits 15-9 years since 1980, 8-5 month, 4-0 day
    int64_t size = 0;   // 0 for a directory
    std::string name;       // CP437, the whole host name as a listing shows it
    std::string host_name;  // the exact host bytes, for dos::listed(); empty for the volume label
};

// Returns true when a name matches a DOS mask: '*' any run, '?' one character,
// letters without regard to case; "*.*" matches every name, a mask ending in
// '.' matches names without an extension.
bool match_mask(std::string_view mask, std::string_view name);

// A search in progress. first() starts it, next() continues; both return
// no_more_files at the end (first(): file_not_found or path_not_found when
// nothing matches or the directory is missing).
//
// Attribute mask as DOS: normal files always match; hidden, system and
// directory entries only when their bit is in the mask; mask 0x08 alone gives
// the volume label, and only in a root directory. "." and ".." come first
// (not in a root) where they match the mask.
class Search {
public:
    Search();
    ~Search();
    Search(const Search&) = delete;
    Search& operator=(const Search&) = delete;

    // pattern: a DOS path whose last component is the mask ("C:\SRC\*.TXT",
    // "*.*").
    Error first(std::string_view pattern, uint8_t attr_mask, FindRecord& out);
    Error next(FindRecord& out);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace koz::dos
