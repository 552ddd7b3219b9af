#include "ui/terminal/terminal_keys.h"

#include <string>

#include <curses.h>

#include "ui/keys.h"

namespace koz::ui::terminal_detail {
namespace {

struct Cap {
    const char* name;
    uint16_t code;
};

constexpr Cap named_caps[] = {
    {"kcuu1", key::up},          {"kcud1", key::down},        {"kcub1", key::left},       {"kcuf1", key::right},
    {"khome", key::home},        {"kend", key::end},          {"kich1", key::ins},        {"kdch1", key::del},
    {"kpp", key::pgup},          {"knp", key::pgdn},          {"kcbt", key::shift_tab},   {"kb2", key::keypad5},
    {"kent", key::keypad_enter}, {"kLFT5", key::ctrl_left},   {"kRIT5", key::ctrl_right}, {"kUP5", key::ctrl_up},
    {"kDN5", key::ctrl_down},    {"kHOM5", key::ctrl_home},   {"kEND5", key::ctrl_end},   {"kPRV5", key::ctrl_pgup},
    {"kNXT5", key::ctrl_pgdn},   {"kIC5", 0x9200},            {"kDC5", 0x9300},           {"kLFT3", 0x9B00},
    {"kRIT3", 0x9D00},           {"kUP3", 0x9800},            {"kDN3", 0xA000},           {"kHOM3", 0x9700},
    {"kEND3", 0x9F00},           {"kPRV3", 0x9900},           {"kNXT3", 0xA100},          {"kIC3", 0xA200},
    {"kDC3", 0xA300},
};

// A function key the description names wins over what the same bytes mean
// built in (a VT100's F5..F10 are the keypad's application codes);
// everything else only adds what is not known.
enum class Precedence { add_unknown, function_key };

void add(KeyDecoder& decoder, const char* name, uint16_t code, Precedence precedence = Precedence::add_unknown)
{
    char* value = tigetstr(const_cast<char*>(name));
    if (value == nullptr || value == reinterpret_cast<char*>(-1) || *value == '\0') return;
    std::string bytes(value);
    if (bytes == "\033[M" || bytes == "\033[<") return;  // mouse report prefixes
    if (precedence == Precedence::function_key || !decoder.knows(bytes)) decoder.add_sequence(bytes, code);
}

}  // namespace

void add_terminfo_keys(KeyDecoder& decoder)
{
    for (const Cap& cap : named_caps) add(decoder, cap.name, cap.code);
    // xterm numbering: kf13.. are Shift, kf25.. Ctrl, kf49.. Alt F1..F12.
    for (int n = 1; n <= 12; ++n) {
        std::string f = "kf" + std::to_string(n);
        add(decoder, f.c_str(), key::f(n), Precedence::function_key);
        add(decoder, ("kf" + std::to_string(n + 12)).c_str(), key::shift_f(n));
        add(decoder, ("kf" + std::to_string(n + 24)).c_str(), key::ctrl_f(n));
        add(decoder, ("kf" + std::to_string(n + 48)).c_str(), key::alt_f(n));
    }
}

}  // namespace koz::ui::terminal_detail
