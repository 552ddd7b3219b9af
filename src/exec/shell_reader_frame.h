// Inside the command reader: the frames of what is open at the point read
// and the rules of a word, shared by its reading and its writing of names.
#pragma once

#include <memory>
#include <string>

#include "exec/shell_reader.h"

namespace koz {

enum class ShellReader::Context : unsigned char {
    command,      // outside quotes: the whole text, or the inside of $( ) <( ) >( )
    single,       // '...'
    dual,         // "..."
    backquote,    // `...`: its command is read by an inner reader
    arithmetic,   // $(( )), (( )), $[ ], a[ ]
    parameter,    // ${ }
    ansi_c,       // $'...'
    comment,      // # up to the end of the line
};

enum class ShellReader::Pending : unsigned char {
    none,
    backslash,         // the next character is escaped
    dollar,            // a '$' that may start an expansion
    parameter_name,    // "$name" read so far: more name characters extend it
    dollar_paren,      // "$(": a command, or "$((" arithmetic
    less,              // '<': a redirection, "<<" or "<("
    greater,           // '>': a redirection or ">("
    open_paren,        // '(' where a command starts: "((" is arithmetic
    arithmetic_close,  // ')' closing arithmetic: "))" ends it
};

struct ShellReader::Frame {
    Context context = Context::command;
    // Command frames: the word being read and where it stands.
    bool closes_at_paren = false;  // $( ) <( ) >( )
    int parens = 0;                // open subshell parentheses
    bool in_word = false;
    bool word_has_text = false;    // more than quote marks read into the word
    bool word_quoted = false;      // quoted, escaped or expanded: no reserved word, no assignment
    bool command_word = true;      // the word (or the next one) is the command to run
    bool redirect_target = false;  // the word is a redirection's file
    bool here_document = false;    // "<<" read: its body follows the line
    int braces = 0;                // open unquoted '{' in the word
    char last = 0;                 // the word's last unquoted character
    bool maybe_assignment = true;  // only name characters so far
    bool assignment = false;       // NAME= read
    std::string word;              // the word's unquoted characters
    // Arithmetic frames: ')' for "))" or ']' ends them, at depth 0.
    char closer = ')';
    int depth = 0;
    // Parameter and backquote frames opened inside double quotes.
    bool inside_double_quotes = false;
    // Backquote frames.
    std::unique_ptr<ShellReader> inner;
    bool layer_backslash = false;
};

namespace shell_reader_detail {

inline bool name_character(char ch, bool first)
{
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '_' || (!first && ch >= '0' && ch <= '9');
}

inline bool all_digits(const std::string& word)
{
    if (word.empty()) return false;
    for (char ch : word) {
        if (ch < '0' || ch > '9') return false;
    }
    return true;
}

// Reserved words after which the next word is again a command.
inline bool keeps_command_word(const std::string& word)
{
    static const char* const words[] = {"!", "{", "do", "elif", "else", "if", "then", "until", "while", "time"};
    for (const char* w : words) {
        if (word == w) return true;
    }
    return false;
}

void start_word(auto& f)
{
    if (f.in_word) return;
    f.in_word = true;
    f.word_has_text = false;
    f.word_quoted = false;
    f.braces = 0;
    f.last = 0;
    f.maybe_assignment = true;
    f.assignment = false;
    f.word.clear();
}

// A quote, escape or expansion joins the word: it is no reserved word and no
// assignment's name any more (NAME="x" stays an assignment).
void quoted_part(auto& f)
{
    start_word(f);
    f.word_quoted = true;
    f.last = 0;
    f.maybe_assignment = false;
}

// An unquoted character of a word.
void word_character(auto& f, char ch)
{
    start_word(f);
    f.word_has_text = true;
    f.word += ch;
    f.last = ch;
    if (ch == '{') ++f.braces;
    if (ch == '}' && f.braces > 0) --f.braces;
    if (!f.maybe_assignment) return;
    if (ch == '=' && f.word.size() > 1) {
        f.assignment = true;
        f.maybe_assignment = false;
    } else if (!name_character(ch, f.word.size() == 1)) {
        f.maybe_assignment = false;
    }
}

// The word ends: the next one is a command word after a reserved word that
// says so, an assignment or a redirection's file. Returns false for a word
// this reader cannot follow past.
bool end_word(auto& f)
{
    if (!f.in_word) return true;
    f.in_word = false;
    if (f.redirect_target) {
        f.redirect_target = false;
        return true;
    }
    if (!f.command_word || f.assignment) return true;
    if (!f.word_quoted && keeps_command_word(f.word)) return true;
    f.command_word = false;
    // A case pattern's ')' would look like the end of the substitution.
    return f.word_quoted || f.word != "case" || !f.closes_at_paren;
}

// A control operator or a newline: a command follows.
bool end_command(auto& f)
{
    const bool followed = end_word(f);
    f.command_word = true;
    f.redirect_target = false;
    return followed;
}

}  // namespace shell_reader_detail

}  // namespace koz
