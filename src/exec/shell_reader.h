// Reading a command as the shell will, so that a name put into it is written
// for the place it lands in.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace koz {

// What a placeholder stands for: a file or directory name, which may stand
// where the shell takes the command to run, or a directory's path.
enum class LiteralKind { name, path };

// Reads a command text as a POSIX shell tokenises it, one character at a
// time, and so knows at each point how the shell will take what follows:
// outside quotes, inside double or single quotes, inside $(...) or backquotes
// at any depth, after a backslash or a '$', in a comment, at the start of a
// word, and whether that word is the command to run (at the start, after
// ; & && | || ( $( a backquote or a newline, after !, {, if, then, else, elif,
// do, while, until, time, an assignment or a redirection).
class ShellReader {
public:
    ShellReader();
    ~ShellReader();
    ShellReader(ShellReader&&) noexcept;
    ShellReader& operator=(ShellReader&&) noexcept;

    // Reads the next characters of the command. Only ASCII characters have a
    // meaning; every other byte is part of a word.
    void read(std::string_view text);

    // Returns true when a caret read here separates two commands: no quote
    // or substitution is open and no backslash comes before it, or a comment
    // is open (its apostrophes do not hold the caret).
    bool caret_separates() const;

    // Returns what to write here so that the shell takes bytes as literal
    // text and nothing else, and reads it as part of the command. A name that
    // starts the command word, or starts a word with '-' or '+', is written as
    // ./name. Outside quotes the bytes become one word (single-quoted unless
    // plain_word, and always after ~, inside an open { list, behind other
    // characters of the command word, which it could make a reserved word,
    // and as digits alone, which a '<' or '>' behind would make a descriptor);
    // inside double quotes \ " $ ` are escaped; inside single quotes ' becomes
    // '\''; in a backquoted command that is escaped once more; a backslash or
    // '$' just before is kept from acting on them. Returns nullopt, and the
    // reader is of no further use, where the bytes cannot be made literal:
    // inside ${...}, $((...)) and $'...' when they are not plain_word (or a
    // '$' or backslash comes before them), and anywhere after a here-document's
    // line or a construct that shells read differently or this reader cannot
    // follow: ((...)) and a[...] where a command starts and $[...] (sh reads
    // subshells and plain text, where a '#' can start a comment that runs past
    // the names behind), \' inside $'...' (where sh has no $'...', it ends the
    // quote), a backquote closed inside quotes, case inside $(...).
    std::optional<std::string> literal(std::string_view bytes, LiteralKind kind);

private:
    enum class Context : unsigned char;
    enum class Pending : unsigned char;
    struct Frame;

    void read_char(char ch);
    void read_command(char ch);
    bool finish_pending(char ch);
    bool finish_redirection(char ch);
    bool open_quote_or_expansion(char ch);
    bool read_operator(char ch);
    void read_word_character(char ch);
    void read_double_quoted(char ch);
    void read_arithmetic(char ch);
    void read_parameter(char ch);
    void read_backquoted(char ch);
    bool read_after_dollar(char ch);
    bool read_escape_or_expansion(char ch);
    void push(Context context);
    void push_substitution();
    void push_arithmetic(char closer);
    void push_backquote(bool inside_double_quotes);
    void settle();
    Frame& word_frame();
    std::string command_literal(std::string_view bytes, LiteralKind kind);
    std::string quoted_literal(std::string_view bytes, LiteralKind kind);

    std::vector<Frame> frames_;
    Pending pending_;
    bool lost_ = false;
};

}  // namespace koz
