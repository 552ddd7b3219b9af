// A viewer over bytes in memory: the record, its geometry and the rows the
// line builder makes, without a screen.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "viewer/file_source.h"
#include "viewer/viewer_state.h"

namespace koz::viewer::test {

struct Viewed {
    explicit Viewed(std::string content, int width = 80, int screen_rows = 25)
        : bytes(std::move(content)), source(bytes)
    {
        v.file = &source;
        v.file_size = int64_t(bytes.size());
        set_geometry(v, screen_rows, width);
    }
    Viewed(const Viewed&) = delete;

    // The next rows the line builder makes from the top offset (images).
    std::vector<std::string> rows(int count)
    {
        reposition(v);
        v.previous_terminator = 0;
        std::vector<std::string> out;
        for (int i = 0; i < count; ++i) {
            build_row(v);
            out.push_back(v.row.image);
        }
        return out;
    }

    std::string bytes;
    MemorySource source;
    ViewerState v;
};

// text followed by fill up to width characters.
inline std::string padded(std::string text, int width = 80, char fill = ' ')
{
    if (int(text.size()) < width) text.resize(size_t(width), fill);
    return text;
}

// A sentence as a test's name: its letters and digits, words joined by '_'.
inline std::string case_name(const char* sentence)
{
    std::string name;
    for (const char* p = sentence; *p; ++p) {
        const char c = *p;
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) name += c;
        else if (!name.empty() && name.back() != '_') name += '_';
    }
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name;
}

inline std::string trimmed(std::string text)
{
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace koz::viewer::test
