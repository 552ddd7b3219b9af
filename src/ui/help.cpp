// Context help from KOZ.MSG: topics by category number, shown in a window
// centred on the screen with the words between '<' and '>' highlighted.
#include <algorithm>
#include <map>
#include <vector>

#include "dos/cp437.h"
#include "dos/files.h"
#include "ui/keys.h"
#include "ui/toolkit_state.h"

namespace koz::ui {
namespace {

struct Topic {
    std::string title;
    std::vector<std::string> lines;  // CP437
};

struct Help {
    std::map<int, Topic> topics;
    // 0 means no key opens the help: key_wait tests for it before comparing codes.
    uint16_t key = 0;
    uint8_t text = 0x07, border = 0x07, title = 0x0F, highlight = 0x0F, bar = 0x70;
    std::function<void()> open_hook;
    int category = 0;
    bool showing = false;
};

Help& help()
{
    static Help* the_help = new Help;  // never destroyed, like the toolkit's state
    return *the_help;
}

// Reads a whole host file; false when it cannot be read.
bool read_whole(const std::string& path, std::string& out)
{
    // Each attempt reads the file again into a buffer twice as large, from 64 KB up to 16 MB on
    // the ninth.
    size_t size = 64 * 1024;
    for (int attempt = 0; attempt < 9; ++attempt, size *= 2) {
        out.assign(size, '\0');
        size_t done = 0;
        if (dos::read_host_file(path, out.data(), size, done) != dos::Error::none) return false;
        // Only a buffer left partly empty shows that the end was reached. A file of exactly 64 KB
        // fills the first one and needs a second attempt.
        if (done < size) {
            out.resize(done);
            return true;
        }
    }
    return false;  // a help file of more than 16 MB is not one
}

// "@<number> <title>": true with the number and title when the line starts a topic.
bool topic_line(const std::string& line, int& number, std::string& title)
{
    if (line.empty() || line[0] != '@') return false;
    size_t i = 1;
    long value = 0;
    bool digits = false;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
        // The cap keeps a long run of digits from overflowing; any number above 1000000 becomes
        // 1000000.
        value = std::min(value * 10 + (line[i] - '0'), 1000000L);
        digits = true;
        ++i;
    }
    if (!digits) return false;
    number = int(value);
    while (i < line.size() && line[i] == ' ') ++i;
    // The blanks after the number are optional and the title may be empty, so "@12" alone still
    // starts a topic.
    title = line.substr(i);
    return true;
}

void parse(const std::string& cp437, std::map<int, Topic>& topics)
{
    // Points into the map, which is sound because adding to a std::map does not move its other
    // elements. While it is null, as before the first topic, text lines are dropped.
    Topic* current = nullptr;
    size_t start = 0;
    while (start < cp437.size()) {
        size_t end = cp437.find('\n', start);
        if (end == std::string::npos) end = cp437.size();
        std::string line = cp437.substr(start, end - start);
        start = end + 1;
        // Lets files with CR LF line ends read the same as those with LF alone.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Lines starting with ';' are left out even in the middle of a topic.
        if (!line.empty() && line[0] == ';') continue;
        int number = 0;
        std::string title;
        if (topic_line(line, number, title)) {
            // A number that appears twice keeps only its later topic, since the assignment
            // replaces the title and the lines gathered before.
            current = &topics[number];
            *current = Topic{title, {}};
            continue;
        }
        if (!line.empty() && line[0] == '@') {
            current = nullptr;  // a malformed topic line ends the topic before it
            continue;
        }
        if (current) current->lines.push_back(line);
    }
    // Blank lines at the end of a topic only make its window taller.
    for (auto& [number, topic] : topics)
        while (!topic.lines.empty() && topic.lines.back().find_first_not_of(' ') == std::string::npos)
            topic.lines.pop_back();
}

// One line at a row, the text between '<' and '>' (brackets included) highlighted.
void draw_line(int row, const std::string& line, int width)
{
    Help& h = help();
    // Blanks the row first, or the end of a longer line shown there before scrolling would remain.
    print_at(row, 0, h.text, std::string(size_t(std::max(width, 0)), ' '));
    size_t open = std::string::npos;
    for (size_t i = 0; i < line.size(); ++i) {
        // A '<' with no '>' after it on the same line is drawn as ordinary text, so the highlight
        // cannot run on to the line's end.
        if (line[i] == '<' && open == std::string::npos && line.find('>', i) != std::string::npos) open = i;
        // Taken before open is reset below, so that the '>' itself is still highlighted.
        bool lit = open != std::string::npos;
        print_at(row, 1 + int(i), lit ? h.highlight : h.text, std::string_view(&line[i], 1));
        if (line[i] == '>' && lit) open = std::string::npos;
    }
}

// Opens the help window of a topic, runs it until Esc; false when the
// window cannot be opened.
void show_topic(const Topic& topic)
{
    Help& h = help();
    // Each pass opens the window for the current screen size; a resize closes it and comes round
    // again, starting from the topic's first line.
    for (;;) {
        int widest = int(topic.title.size()) + 4;
        for (const std::string& line : topic.lines) widest = std::max(widest, int(line.size()));
        int rows = screen_rows(), cols = screen_cols();
        int height = std::min(int(topic.lines.size()) + 2, rows);
        // Two columns go to the border and one blank to each side of the text. The 23 characters
        // of "No help for this topic." make a window 27 wide if the screen allows it.
        int width = std::min(widest + 4, cols);
        WindowHandle window = window_open(0, 0, height - 1, width - 1,
                                          border_single | centre_horizontally | centre_vertically, h.border, h.text);
        if (!window) return;
        window_title(" " + topic.title + " ", TitlePos::centre, h.title);
        if (h.open_hook) h.open_hook();
        window_activate(window);
        const int shown = std::max(height - 2, 1);
        // The highest first line that still fills the window. With 30 lines on a 25-row screen, 23
        // are shown and last_top is 7; a topic that fits gives 0, which also leaves out the
        // scrolling hint.
        const int last_top = std::max(int(topic.lines.size()) - shown, 0);
        if (last_top > 0) window_bottom_text(" \x18\x19 PgUp PgDn ", 2, h.bar);
        int top = 0;
        bool resized = false;
        for (;;) {
            for (int r = 0; r < shown; ++r) {
                size_t index = size_t(top + r);
                // Rows past the last line are drawn empty.
                draw_line(r, index < topic.lines.size() ? topic.lines[index] : std::string(), width - 2);
            }
            uint16_t code = key_wait();
            if (code == key::esc || code == key::mouse_right_release) break;
            if (code == key_resize) {
                resized = true;
                break;
            }
            if (code == key::up || code == key::grey_up || code == key::wheel_up) top = std::max(top - 1, 0);
            else if (code == key::down || code == key::grey_down || code == key::wheel_down) top = std::min(top + 1, last_top);
            else if (code == key::pgup || code == key::grey_pgup) top = std::max(top - shown, 0);
            else if (code == key::pgdn || code == key::grey_pgdn) top = std::min(top + shown, last_top);
            else if (code == key::home || code == key::grey_home || code == key::ctrl_pgup) top = 0;
            else if (code == key::end || code == key::grey_end || code == key::ctrl_pgdn) top = last_top;
        }
        window_close(window);
        if (!resized) return;
    }
}

}  // namespace

namespace detail {
uint16_t help_key_code() { return help().key; }
bool help_showing() { return help().showing; }
}  // namespace detail

bool help_open(const std::string& host_path)
{
    std::string bytes;
    if (!read_whole(host_path, bytes)) return false;
    // Parsed into a map of its own, so a file that cannot be read leaves the topics loaded earlier
    // in place. A successful read replaces them all rather than adding to them.
    std::map<int, Topic> topics;
    parse(dos::utf8_to_cp437(bytes), topics);
    help().topics = std::move(topics);
    return true;
}

void help_set_key(uint16_t code) { help().key = code; }

void help_set_colors(uint8_t text, uint8_t border, uint8_t title, uint8_t highlight, uint8_t bar)
{
    Help& h = help();
    h.text = text;
    h.border = border;
    h.title = title;
    h.highlight = highlight;
    h.bar = bar;
}

void help_set_open_hook(std::function<void()> hook) { help().open_hook = std::move(hook); }
void help_push_category(int category) { help().category = category; }
void help_set_category(int category) { help().category = category; }
int help_category() { return help().category; }

void help_show()
{
    Help& h = help();
    // Help does not open on top of itself, for instance when called again from the open hook.
    if (h.showing) return;
    struct Showing {
        // Read before the constructor's body hides the cursor, so the destructor can restore what
        // the caller had. Being a destructor, it also runs when an exception leaves the window's
        // key loop.
        bool cursor_was_visible = cursor_visible();
        Showing() { help().showing = true; cursor_hide(); }
        ~Showing()
        {
            help().showing = false;
            if (cursor_was_visible) cursor_show();
        }
    } showing;
    auto it = h.topics.find(h.category);
    // A topic that has a title but no lines is treated like an unknown category and shows the
    // fallback text.
    if (it != h.topics.end() && !it->second.lines.empty()) {
        show_topic(it->second);
    } else {
        Topic missing{"Help", {"No help for this topic."}};
        show_topic(missing);
    }
}

std::string help_topic_text(int category)
{
    auto it = help().topics.find(category);
    if (it == help().topics.end()) return {};
    std::string text;
    // Every line ends in a newline, the last one too, and the title is not included. A topic
    // without lines gives an empty string, the same as an unknown category.
    for (const std::string& line : it->second.lines) text += line + '\n';
    return text;
}

}  // namespace koz::ui
