#include "filelist/sorting.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "config/config_image.h"
#include "filelist/entries.h"
#include "state/state.h"

namespace koz {

namespace {

enum class Order { swap, keep, undecided };

// Directories before files; undecided when both or neither are.
Order directories_first(const FileEntry& i, const FileEntry& j)
{
    // The label was decided before: only the directory bit counts here.
    bool i_dir = is_directory(i);
    bool j_dir = is_directory(j);
    if (j_dir && !i_dir) return Order::swap;
    if (i_dir && !j_dir) return Order::keep;
    return Order::undecided;
}

bool name_less(const FileEntry& j, const FileEntry& i)
{
    return j.name < i.name;  // byte-wise, as the DOS string compare
}

// True when entry j must come before entry i.
bool should_swap(char mode, const FileEntry& i, const FileEntry& j)
{
    if (is_label(j)) return true;
    if (is_label(i)) return false;
    switch (mode) {
    case 'N': {
        Order order = directories_first(i, j);
        if (order != Order::undecided) return order == Order::swap;
        return name_less(j, i);
    }
    case 'S':
        return j.size < i.size;
    case 'D': {
        Order order = directories_first(i, j);
        if (order != Order::undecided) return order == Order::swap;
        if (j.date != i.date) return j.date > i.date;
        return j.time > i.time;
    }
    case 'E': {
        Order order = directories_first(i, j);
        if (order != Order::undecided) return order == Order::swap;
        for (int k = extension_position; k < extension_position + 3; ++k) {
            auto ci = static_cast<signed char>(i.display[k]);
            auto cj = static_cast<signed char>(j.display[k]);
            if (cj < ci) return true;
            if (cj > ci) return false;
        }
        return name_less(j, i);
    }
    default:
        return false;
    }
}

// When no two entries tie, there is only one sorted order, so any sort gives
// what the exchange sort gives: n log n instead of n squared (1 499 entries by
// extension: a fraction of a millisecond instead of several). Ties (equal
// sizes, equal times, names that look alike in code page 437) keep the
// exchange sort, whose order among them is its own. Returns false, leaving
// the order untouched, when ties were found.
bool sort_without_ties(char mode, std::vector<FileEntry*>& order)
{
    int labels = 0;
    for (const FileEntry* entry : order) labels += is_label(*entry) ? 1 : 0;
    if (labels > 1) return false;
    auto before = [mode](const FileEntry* a, const FileEntry* b) { return a != b && should_swap(mode, *b, *a); };
    std::vector<FileEntry*> sorted = order;
    std::sort(sorted.begin(), sorted.end(), before);
    for (size_t k = 0; k + 1 < sorted.size(); ++k) {
        if (!before(sorted[k], sorted[k + 1])) return false;
    }
    order = std::move(sorted);
    return true;
}

}  // namespace

void sort_list(char sort_key)
{
    if (sort_key == 'A') return;
    int last = shell.last;
    if (last > int(file_list.size()) - 1) last = int(file_list.size()) - 1;
    if (last < 1) return;
    // The exchange runs on pointers, as the DOS list held them; the entries
    // move into their places once at the end.
    std::vector<FileEntry*> order;
    order.reserve(size_t(last) + 1);
    for (int k = 0; k <= last; ++k) order.push_back(&file_list[size_t(k)]);
    if (!sort_without_ties(sort_key, order)) {
        for (int i = 0; i < last; ++i)
            for (int j = i + 1; j <= last; ++j)
                if (should_swap(sort_key, *order[size_t(i)], *order[size_t(j)]))
                    std::swap(order[size_t(i)], order[size_t(j)]);
    }

    std::vector<FileEntry> sorted;
    sorted.reserve(file_list.size());
    for (FileEntry* entry : order) sorted.push_back(std::move(*entry));
    for (size_t k = size_t(last) + 1; k < file_list.size(); ++k) sorted.push_back(std::move(file_list[k]));
    file_list = std::move(sorted);
}

void sort_list()
{
    sort_list(live_sort_key);
}

}  // namespace koz
