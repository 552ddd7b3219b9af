#include "filelist/sorting.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <utility>
#include <vector>

#include "config/config_image.h"
#include "filelist/entries.h"
#include "state/state.h"

namespace koz {

namespace {

// Directories before files: negative when a is the directory, positive when
// b is, 0 when both or neither are (the label was decided before).
int directories_first(const FileEntry& a, const FileEntry& b)
{
    return int(is_directory(b)) - int(is_directory(a));
}

// True when entry a comes before entry b in the order of mode: the label
// first, then N by name, S by size, D newest first, E by extension then name;
// N, D and E put directories before files. Entries for which neither comes
// first are ties.
bool comes_before(char mode, const FileEntry& a, const FileEntry& b)
{
    if (is_label(a) != is_label(b)) return is_label(a);
    if (is_label(a)) return false;
    if (mode == 'N' || mode == 'D' || mode == 'E') {
        if (const int order = directories_first(a, b)) return order < 0;
    }
    switch (mode) {
    case 'N':
        return a.name < b.name;  // byte-wise, as the DOS string compare
    case 'S':
        return a.size < b.size;
    case 'D':
        if (a.date != b.date) return a.date > b.date;
        return a.time > b.time;
    case 'E':
        for (int k = extension_position; k < extension_position + 3; ++k) {
            const auto ca = static_cast<signed char>(a.display[k]);
            const auto cb = static_cast<signed char>(b.display[k]);
            if (ca != cb) return ca < cb;
        }
        return a.name < b.name;
    default:
        return false;
    }
}

// The exchange sort's question: must entry j be swapped in front of entry i?
// A label always is, even in front of another label.
bool should_swap(char mode, const FileEntry& i, const FileEntry& j)
{
    return is_label(j) || comes_before(mode, j, i);
}

using Order = std::vector<uint32_t>;  // indices into file_list, in their new order

// When no two entries tie, there is only one sorted order, so any sort gives
// what the exchange sort gives: n log n instead of n squared (1 499 entries by
// extension: a fraction of a millisecond instead of several). Ties (equal
// sizes, equal times, names that look alike in code page 437) keep the
// exchange sort, whose order among them is its own. Returns false, leaving
// the order untouched, when ties were found.
bool sort_without_ties(char mode, Order& order)
{
    int labels = 0;
    for (uint32_t k : order) labels += is_label(file_list[k]) ? 1 : 0;
    if (labels > 1) return false;
    auto before = [mode](uint32_t a, uint32_t b) { return comes_before(mode, file_list[a], file_list[b]); };
    Order sorted = order;
    std::sort(sorted.begin(), sorted.end(), before);
    for (size_t k = 0; k + 1 < sorted.size(); ++k) {
        if (!before(sorted[k], sorted[k + 1])) return false;
    }
    order = std::move(sorted);
    return true;
}

// The DOS program's exchange sort, whose swaps fix the order of ties.
void exchange_sort(char mode, Order& order)
{
    const size_t count = order.size();
    for (size_t i = 0; i + 1 < count; ++i)
        for (size_t j = i + 1; j < count; ++j)
            if (should_swap(mode, file_list[order[i]], file_list[order[j]])) std::swap(order[i], order[j]);
}

// The leading part of an entry's place in the order of mode, as two numbers
// that compare as comes_before does as far as they reach; entries whose
// numbers are equal are compared in full unless the numbers hold all of both
// (then they tie). Sorting these small records rather than indices into the
// list keeps a million entries in the cache's reach: most comparisons never
// touch an entry.
struct SortKey {
    uint64_t high = 0;
    uint64_t low = 0;
    uint32_t index = 0;
    bool whole = true;  // the numbers hold everything the order looks at
};

// Bytes from..from+count-1 of a name, big-endian, 0 past its end: they compare
// as those bytes of the names do.
uint64_t name_bytes(const std::string& name, size_t from, size_t count)
{
    uint64_t value = 0;
    for (size_t k = from; k < from + count; ++k) value = value << 8 | (k < name.size() ? uint8_t(name[k]) : 0u);
    return value;
}

SortKey key_of(char mode, const FileEntry& entry, uint32_t index)
{
    SortKey key;
    key.index = index;
    const bool directories_apart = mode == 'N' || mode == 'D' || mode == 'E';
    const uint64_t rank = is_label(entry) ? 0 : (directories_apart && is_directory(entry)) ? 1 : 2;
    key.high = rank << 56;
    switch (mode) {
    case 'N':
        key.high |= name_bytes(entry.name, 0, 7);
        key.low = name_bytes(entry.name, 7, 8);
        key.whole = entry.name.size() <= 15;
        break;
    case 'S':
        key.low = uint64_t(entry.size) ^ (uint64_t(1) << 63);  // signed order
        break;
    case 'D':
        key.high |= uint64_t(0xFFFFu - entry.date) << 16 | (0xFFFFu - entry.time);  // newest first
        break;
    case 'E':
        for (int k = extension_position; k < extension_position + 3; ++k)
            key.high |= uint64_t(uint8_t(entry.display[k]) ^ 0x80u) << (32 + 8 * (extension_position + 2 - k));
        key.high |= name_bytes(entry.name, 0, 4);
        key.low = name_bytes(entry.name, 4, 8);
        key.whole = entry.name.size() <= 12;
        break;
    default:
        break;
    }
    return key;
}

// Beyond what the DOS list held: ties keep the order they were read in, and
// nothing is quadratic.
void sort_in_read_order(char mode, Order& order)
{
    std::vector<SortKey> keys;
    keys.reserve(order.size());
    for (uint32_t k : order) keys.push_back(key_of(mode, file_list[k], k));
    std::stable_sort(keys.begin(), keys.end(), [mode](const SortKey& a, const SortKey& b) {
        if (a.high != b.high) return a.high < b.high;
        if (a.low != b.low) return a.low < b.low;
        return !(a.whole && b.whole) && comes_before(mode, file_list[a.index], file_list[b.index]);
    });
    for (size_t k = 0; k < keys.size(); ++k) order[k] = keys[k].index;
}

// Moves the entries into their new places, one cycle of the permutation at
// a time, so no second list is ever held.
void apply_order(const Order& order)
{
    std::vector<bool> placed(order.size(), false);
    for (size_t start = 0; start < order.size(); ++start) {
        if (placed[start] || order[start] == start) continue;
        FileEntry moving = std::move(file_list[start]);
        size_t k = start;
        for (;;) {
            placed[k] = true;
            const size_t from = order[k];
            if (from == start) {
                file_list[k] = std::move(moving);
                break;
            }
            file_list[k] = std::move(file_list[from]);
            k = from;
        }
    }
}

}  // namespace

void sort_list(char sort_key)
{
    if (sort_key == 'A') return;
    const int last = std::min(shell.last, int(file_list.size()) - 1);
    if (last < 1) return;
    Order order(size_t(last) + 1);
    std::iota(order.begin(), order.end(), 0u);
    if (order.size() <= size_t(exchange_sort_entries)) {
        if (!sort_without_ties(sort_key, order)) exchange_sort(sort_key, order);
    } else {
        sort_in_read_order(sort_key, order);
    }
    apply_order(order);
}

void sort_list()
{
    sort_list(live_sort_key);
}

}  // namespace koz
