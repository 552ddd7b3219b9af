// Bytes written so that a POSIX shell takes them literally, for each kind of
// place in a command: outside quotes, inside the command's own double or
// single quotes, inside a backquoted command.
#pragma once

#include <string>
#include <string_view>

namespace koz {

// Returns true when text is not empty and holds only letters, digits and
// ._-+,/:@% (a word the shell takes as it stands outside quotes).
bool plain_word(std::string_view text);

// Returns text as one word outside quotes: unchanged when plain_word, otherwise
// wrapped in single quotes with each ' written as '\''. An empty text gives ''.
std::string shell_word(std::string_view text);

// Returns text as one word outside quotes, always single-quoted ('' when empty).
std::string single_quoted_word(std::string_view text);

// Returns text for the inside of double quotes: \ " $ and the backquote
// escaped with a backslash, everything else as it is.
std::string double_quoted_part(std::string_view text);

// Returns text for the inside of single quotes: each ' written as '\'' (the
// quote closed, an escaped quote, the quote opened again).
std::string single_quoted_part(std::string_view text);

// Returns text for the inside of a backquoted command, so that the command
// reads text once the shell has taken its escapes out: \ ` and $ escaped, and
// " too when the backquotes stand inside double quotes.
std::string backquoted_part(std::string_view text, bool inside_double_quotes);

}  // namespace koz
