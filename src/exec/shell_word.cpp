// DOS handed names to COMMAND.COM as they were; a POSIX shell would split them
// at blanks and run what follows ';', '$(' or a backquote, so every name and
// path the program puts into a command line goes through here.
#include "exec/shell_word.h"

namespace koz {
namespace {

bool plain_character(unsigned char ch)
{
    if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')) return true;
    switch (ch) {
    case '.': case '_': case '-': case '+': case ',': case '/': case ':': case '@': case '%':
        return true;
    default:
        return false;
    }
}

}  // namespace

std::string shell_word(std::string_view text)
{
    bool plain = !text.empty();
    for (unsigned char ch : text) {
        if (!plain_character(ch)) {
            plain = false;
            break;
        }
    }
    if (plain) return std::string(text);
    std::string word = "'";
    for (char ch : text) {
        if (ch == '\'')
            word += "'\\''";
        else
            word += ch;
    }
    word += '\'';
    return word;
}

std::string shell_name(std::string_view name)
{
    if (!name.empty() && name.front() == '-') return shell_word("./" + std::string(name));
    return shell_word(name);
}

std::string program_with_name(std::string_view program, std::string_view name)
{
    std::string text(program);
    text += ' ';
    text += shell_name(name);
    return text;
}

}  // namespace koz
