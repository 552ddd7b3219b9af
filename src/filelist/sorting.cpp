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
        // Beyond what the DOS list held: ties keep the order they were read
        // in, and nothing is quadratic.
        std::stable_sort(order.begin(), order.end(), [sort_key](uint32_t a, uint32_t b) {
            return comes_before(sort_key, file_list[a], file_list[b]);
        });
    }
    apply_order(order);
}

void sort_list()
{
    sort_list(live_sort_key);
}

}  // namespace koz
