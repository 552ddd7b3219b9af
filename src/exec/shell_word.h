// Names and paths handed to the command interpreter as single, literal words.
#pragma once

#include <string>
#include <string_view>

namespace koz {

// Returns text as one word the shell takes literally: unchanged when it holds
// only letters, digits and ._-+,/:@% (and is not empty), otherwise wrapped in
// single quotes with each ' written as '\''. An empty text gives ''.
std::string shell_word(std::string_view text);

// Returns a file name as one literal shell word; a name beginning with '-' is
// given as ./name, so that no program takes it for an option.
std::string shell_name(std::string_view name);

// Returns a configured program (the Editor, Viewer or ArcTool setting), a
// blank and the name as one literal word: the command E, Z, N and the
// fallback viewer run. The setting itself is shell text and is not quoted.
std::string program_with_name(std::string_view program, std::string_view name);

}  // namespace koz
