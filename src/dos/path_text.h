// A DOS path that the program builds, keeping the exact host bytes of every
// name it took from a listed entry.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace koz::dos {

// A DOS path built from typed text and from host names the program took
// from listed entries (<F1> and <F2>, a drive's current directory, the name
// a prompt offers, a go-back entry made in this run). Its text is CP437 as
// the user sees it; each run of it that came from a host name keeps that
// name's exact bytes, which go to the host as they are: such a component is
// matched by its bytes (ASCII letters without regard to case, as DOS
// compares names) and never by its CP437 rendering, so two entries that
// show alike each stay themselves. A plain text converts to a PathText
// without exact runs.
class PathText {
public:
    struct Run {
        size_t begin = 0, end = 0;  // characters of text()
        std::string host;           // the exact bytes they stand for
        bool operator==(const Run&) const = default;
    };

    PathText() = default;
    PathText(std::string_view typed) : text_(typed) {}
    PathText(const std::string& typed) : text_(typed) {}
    PathText(const char* typed) : text_(typed) {}

    PathText& append(std::string_view typed);
    PathText& append(const char* typed) { return append(std::string_view(typed)); }
    PathText& append(const std::string& typed) { return append(std::string_view(typed)); }
    // Appends a host name's exact bytes, shown as a listing shows them.
    PathText& append_exact(std::string_view host_bytes);
    PathText& append(const PathText& other);

    const std::string& text() const { return text_; }
    bool empty() const { return text_.empty(); }
    size_t size() const { return text_.size(); }
    char back() const { return text_.back(); }
    const std::vector<Run>& runs() const { return runs_; }
    bool has_exact() const { return !runs_.empty(); }

    // Characters [begin, begin + count) of the text, with what they stand
    // for (an exact run cut where it is cut).
    PathText part(size_t begin, size_t count = std::string::npos) const;
    // Takes the last character off.
    void pop_back() { *this = part(0, size() - 1); }

    // The host bytes that characters [begin, end) stand for: exact runs as
    // their bytes, typed characters in UTF-8. `exact`, when given, gets one
    // flag per byte: whether it came from an exact run.
    std::string host_bytes(size_t begin, size_t end, std::vector<bool>* exact = nullptr) const;
    // Whether characters [begin, end) hold a character of an exact run.
    bool exact_within(size_t begin, size_t end) const;

    bool operator==(const PathText&) const = default;

private:
    std::string text_;
    std::vector<Run> runs_;  // in order, never overlapping
};

}  // namespace koz::dos
