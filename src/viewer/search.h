// Searching the file for a text without regard to case.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "viewer/file_source.h"

namespace koz::viewer {

struct ViewerState;

inline constexpr int max_search_text = 30;

// The search text in upper case (letters a to z only).
std::string upper_case(std::string text);

enum class SearchEnd { found, not_found, stopped };

// Called before each part of the file is read, with the offset that part
// starts at; returns false to stop the search.
using SearchProgress = std::function<bool(int64_t offset)>;

// Finds the first offset at or after from where the bytes, converted to upper
// case, equal upper_text and lie wholly within the file: what a search of
// 4096-byte blocks that overlap by the text's length finds (overlapping
// occurrences included), read in larger parts. An empty text is found at
// from. Returns found with the offset, not_found, or stopped when progress
// asked to stop.
SearchEnd find_text(FileSource& file, int64_t from, const std::string& upper_text, int64_t& found,
                    const SearchProgress& progress = {});

// Z's prompt: the search text edited on the status line; the next search
// starts at 0.
void ask_search_text(ViewerState& v);

}  // namespace koz::viewer
