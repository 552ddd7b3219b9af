// The terminal description (terminfo): loaded, read and freed here, the one
// source that includes <term.h>, whose capability macros (lines, columns,
// bell, ...) would clash with ordinary names anywhere else.
#include "ui/terminal/terminal_state.h"  // first: <term.h> would rename its members

#include <cstring>
#include <string>

#include <curses.h>
#include <term.h>

namespace koz::ui::terminal_detail {
namespace {

// Padding ("$<5>") is for terminals of the past; nothing here waits for it.
std::string without_padding(const char* value)
{
    std::string out;
    for (const char* p = value; *p; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* close = std::strchr(p, '>');
            if (close) {
                p = close;
                continue;
            }
        }
        out += *p;
    }
    return out;
}

}  // namespace

bool load_terminal_description(const char* term)
{
    int status = 0;
    return setupterm(term, 1, &status) == OK;
}

void free_terminal_description()
{
    if (cur_term) del_curterm(cur_term);
}

std::string cap_string(const char* name)
{
    const char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
    return without_padding(value);
}

int cap_number(const char* name) { return tigetnum(name); }

bool cap_flag(const char* name) { return tigetflag(name) > 0; }

std::string cap_expand(const std::string& cap, int p1, int p2)
{
    if (cap.empty()) return {};
    const char* out = tiparm(cap.c_str(), p1, p2);
    return out ? without_padding(out) : std::string();
}

}  // namespace koz::ui::terminal_detail
