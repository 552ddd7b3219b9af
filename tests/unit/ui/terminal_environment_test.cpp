// What the terminal backend takes from the environment: the wait for the
// rest of a key (ESCDELAY) and whether to ask for mouse reports (KOZ_MOUSE,
// GNU screen, tmux).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ui/key_decoder.h"
#include "ui/terminal/terminal_state.h"

namespace koz::ui::terminal_detail {
namespace {

// Checks how the wait after Esc and the choice of mouse reports follow from environment variables.
// Each table row holds a value for four of them, where null means unset. use() sets or removes all
// four before the function under test is called, so a row depends neither on the row before it nor
// on the shell that started the tests.
struct Environment {
    const char* escdelay;
    const char* sty;
    const char* tmux;
    const char* koz_mouse;
};

void set(const char* name, const char* value)
{
    // The last argument makes setenv replace an existing value; without it an earlier row's value
    // would stay.
    if (value) setenv(name, value, 1);
    else unsetenv(name);
}

void use(const Environment& e)
{
    set("ESCDELAY", e.escdelay);
    set("STY", e.sty);
    set("TMUX", e.tmux);
    set("KOZ_MOUSE", e.koz_mouse);
}

// A usable ESCDELAY wins, even inside screen: 300 stays 300. Text that is no number, or a negative
// one, counts as unset, and a huge number is capped at 60000. After that STY alone gives 25, but
// STY together with TMUX gives the default.
TEST(TerminalEnvironment, the_wait_for_a_keys_rest_follows_escdelay_and_is_short_inside_gnu_screen)
{
    struct Case {
        Environment environment;
        int wait_ms;
    };
    const Case cases[] = {
        {{nullptr, nullptr, nullptr, nullptr}, default_escape_wait_ms},
        {{"250", nullptr, nullptr, nullptr}, 250},
        {{"0", nullptr, nullptr, nullptr}, 0},
        {{"", nullptr, nullptr, nullptr}, default_escape_wait_ms},
        {{"fast", nullptr, nullptr, nullptr}, default_escape_wait_ms},
        {{"-5", nullptr, nullptr, nullptr}, default_escape_wait_ms},
        {{"99999999999", nullptr, nullptr, nullptr}, 60000},
        {{nullptr, "1234.pts-0.host", nullptr, nullptr}, 25},                   // screen waited already
        {{nullptr, "1234.pts-0.host", "/tmp/tmux-0/default,1,0", nullptr}, default_escape_wait_ms},  // tmux reads the keys
        {{"300", "1234.pts-0.host", nullptr, nullptr}, 300},
    };
    for (const Case& c : cases) {
        use(c.environment);
        // The message puts "-" for an unset ESCDELAY, since a null pointer must not be streamed as
        // text.
        EXPECT_EQ(escape_wait_from_environment(), c.wait_ms)
            << (c.environment.escdelay ? c.environment.escdelay : "-") << " " << (c.environment.sty ? "screen" : "");
    }
}

// KOZ_MOUSE decides first when it is "on" or "off"; "maybe" is neither, so the other rules apply.
// Then STY refuses the mouse, and so does a TERM of the screen kind unless TMUX is set.
TEST(TerminalEnvironment, no_mouse_reports_under_gnu_screen_unless_koz_mouse_asks)
{
    struct Case {
        // TERM is handed to mouse_wanted as an argument, so it stands outside Environment.
        const char* term;
        Environment environment;
        bool mouse;
    };
    const Case cases[] = {
        {"xterm-256color", {nullptr, nullptr, nullptr, nullptr}, true},
        {"screen-256color", {nullptr, nullptr, nullptr, nullptr}, false},        // screen over ssh: TERM tells
        {"xterm-256color", {nullptr, "1234.pts-0.host", nullptr, nullptr}, false},
        {"screen-256color", {nullptr, nullptr, "/tmp/tmux-0/default,1,0", nullptr}, true},  // tmux's default TERM
        {"screen-256color", {nullptr, nullptr, nullptr, "on"}, true},
        {"xterm-256color", {nullptr, nullptr, nullptr, "off"}, false},
        {"screen", {nullptr, "1234.pts-0.host", nullptr, "maybe"}, false},
    };
    for (const Case& c : cases) {
        use(c.environment);
        EXPECT_EQ(mouse_wanted(c.term), c.mouse) << c.term << " " << (c.environment.sty ? "STY " : "")
                                                 << (c.environment.tmux ? "TMUX " : "")
                                                 << (c.environment.koz_mouse ? c.environment.koz_mouse : "");
    }
}

}  // namespace
}  // namespace koz::ui::terminal_detail
