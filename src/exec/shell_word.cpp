// DOS handed names to COMMAND.COM as they were; a POSIX shell would split them
// at blanks and run what follows ';', '$(' or a backquote, so every name and
// path the program puts into a command line is written by one of these.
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

std::string escaped(std::string_view text, std::string_view specials)
{
    std::string out;
    out.reserve(text.size() + 4);
    for (char ch : text) {
        if (specials.find(ch) != std::string_view::npos) out += '\\';
        out += ch;
    }
    return out;
}

}  // namespace

bool plain_word(std::string_view text)
{
    if (text.empty()) return false;
    for (unsigned char ch : text) {
        if (!plain_character(ch)) return false;
    }
    return true;
}

std::string shell_word(std::string_view text)
{
    return plain_word(text) ? std::string(text) : single_quoted_word(text);
}

std::string single_quoted_word(std::string_view text) { return "'" + single_quoted_part(text) + "'"; }

std::string double_quoted_part(std::string_view text) { return escaped(text, "\\\"$`"); }

std::string single_quoted_part(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 2);
    for (char ch : text) {
        if (ch == '\'')
            out += "'\\''";
        else
            out += ch;
    }
    return out;
}

std::string backquoted_part(std::string_view text, bool inside_double_quotes)
{
    return escaped(text, inside_double_quotes ? std::string_view("\\`$\"") : std::string_view("\\`$"));
}

}  // namespace koz
