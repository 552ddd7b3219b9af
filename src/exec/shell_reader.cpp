// The POSIX shell's token recognition, as far as a name put into a command
// needs it: quotes, escapes, the substitutions that start a new command
// inside a word, comments, words and the places of command words. A place it
// cannot follow makes it refuse rather than guess.
#include "exec/shell_reader.h"

#include "exec/shell_reader_frame.h"

namespace koz {

using namespace shell_reader_detail;

ShellReader::ShellReader() : pending_(Pending::none) { frames_.emplace_back(); }
ShellReader::~ShellReader() = default;
ShellReader::ShellReader(ShellReader&&) noexcept = default;
ShellReader& ShellReader::operator=(ShellReader&&) noexcept = default;

void ShellReader::read(std::string_view text)
{
    for (char ch : text) read_char(ch);
}

bool ShellReader::caret_separates() const
{
    if (pending_ == Pending::backslash || pending_ == Pending::dollar_paren) return false;
    return frames_.size() == 1 || frames_.back().context == Context::comment;
}

void ShellReader::push(Context context)
{
    Frame frame;
    frame.context = context;
    frames_.push_back(std::move(frame));
}

void ShellReader::push_substitution()
{
    push(Context::command);
    frames_.back().closes_at_paren = true;
}

void ShellReader::push_arithmetic(char closer)
{
    push(Context::arithmetic);
    frames_.back().closer = closer;
}

void ShellReader::push_backquote(bool inside_double_quotes)
{
    push(Context::backquote);
    frames_.back().inner = std::make_unique<ShellReader>();
    frames_.back().inside_double_quotes = inside_double_quotes;
}

ShellReader::Frame& ShellReader::word_frame()
{
    for (size_t i = frames_.size(); i-- > 0;) {
        if (frames_[i].context == Context::command) return frames_[i];
    }
    return frames_.front();
}

void ShellReader::read_char(char ch)
{
    switch (frames_.back().context) {
    case Context::command: read_command(ch); return;
    case Context::single:
        if (ch == '\'')
            frames_.pop_back();
        else
            word_frame().word_has_text = true;
        return;
    case Context::dual: read_double_quoted(ch); return;
    case Context::backquote: read_backquoted(ch); return;
    case Context::arithmetic: read_arithmetic(ch); return;
    case Context::parameter: read_parameter(ch); return;
    case Context::ansi_c:
        if (pending_ == Pending::backslash) {
            pending_ = Pending::none;
            if (ch == '\'') lost_ = true;  // where sh has no $'...', this quote ends it
        } else if (ch == '\\') {
            pending_ = Pending::backslash;
        } else if (ch == '\'') {
            frames_.pop_back();
        }
        return;
    case Context::comment:
        if (ch == '\n') {
            frames_.pop_back();
            read_char(ch);
        }
        return;
    }
}

// "$(", "$((", "${", "$[" and "$name" wherever a '$' expands. Returns true
// when the character was taken.
bool ShellReader::read_after_dollar(char ch)
{
    if (pending_ == Pending::parameter_name) {
        if (!name_character(ch, false)) pending_ = Pending::none;
        return false;
    }
    if (pending_ == Pending::dollar) {
        pending_ = Pending::none;
        switch (ch) {
        case '(': pending_ = Pending::dollar_paren; return true;
        case '{':
            push(Context::parameter);
            frames_.back().inside_double_quotes = frames_.size() > 1 && frames_[frames_.size() - 2].context == Context::dual;
            return true;
        case '[':  // sh reads "$[" as text
            push_arithmetic(']');
            lost_ = true;
            return true;
        default:
            // $$ $! $# $? $- $@ $* $0..$9: one character, whatever follows.
            if (std::string_view("$!#?-@*0123456789").find(ch) != std::string_view::npos) return true;
            if (name_character(ch, true)) pending_ = Pending::parameter_name;
            return false;
        }
    }
    if (pending_ == Pending::dollar_paren) {
        pending_ = Pending::none;
        if (ch == '(') {
            push_arithmetic(')');
            return true;
        }
        push_substitution();
        read_char(ch);
        return true;
    }
    return false;
}

// Backslashes and expansions inside ${ } and arithmetic. Returns true when
// the character was taken.
bool ShellReader::read_escape_or_expansion(char ch)
{
    if (pending_ == Pending::backslash) {
        pending_ = Pending::none;
        return true;
    }
    if (read_after_dollar(ch)) return true;
    if (ch == '\\') pending_ = Pending::backslash;
    if (ch == '$') pending_ = Pending::dollar;
    return ch == '\\' || ch == '$';
}

// Outside quotes: what an earlier character left pending is finished first,
// then the character opens a quote or an expansion, ends a word or a command,
// starts a redirection, or is part of a word.
void ShellReader::read_command(char ch)
{
    if (finish_pending(ch)) return;
    if (open_quote_or_expansion(ch)) return;
    if (read_operator(ch)) return;
    read_word_character(ch);
}

// A backslash, '$', '<', '>' or '(' read before ch. Returns true when ch was
// taken by it.
bool ShellReader::finish_pending(char ch)
{
    Frame& f = frames_.back();
    switch (pending_) {
    case Pending::backslash:
        pending_ = Pending::none;
        if (ch == '\n') return true;  // a line continuation: nothing at all
        quoted_part(f);
        f.word_has_text = true;
        return true;
    case Pending::dollar:
        if (ch == '\'' || ch == '"') {  // $'...' and $"..."
            pending_ = Pending::none;
            push(ch == '"' ? Context::dual : Context::ansi_c);
            return true;
        }
        return read_after_dollar(ch);
    case Pending::parameter_name: read_after_dollar(ch); return false;
    case Pending::dollar_paren: read_after_dollar(ch); return true;
    case Pending::less:
    case Pending::greater: return finish_redirection(ch);
    case Pending::open_paren:
        pending_ = Pending::none;
        if (ch == '(') {  // "((": arithmetic where a command starts
            --f.parens;
            push_arithmetic(')');
            lost_ = true;  // sh reads subshells
            return true;
        }
        return false;
    case Pending::arithmetic_close:
    case Pending::none: return false;
    }
    return false;
}

// The character after '<' or '>': a process substitution, a here-document,
// the second character of the operator, or the start of the file's word.
bool ShellReader::finish_redirection(char ch)
{
    Frame& f = frames_.back();
    const bool less = pending_ == Pending::less;
    pending_ = Pending::none;
    if (ch == '(') {  // <( ) and >( ): a command inside a word
        quoted_part(f);
        f.word_has_text = true;
        push_substitution();
        return true;
    }
    f.redirect_target = true;
    if (less && ch == '<') {
        f.here_document = true;
        return true;
    }
    return ch == '>' || ch == '&' || ch == '|';  // >> >& <& >| <>
}

// Quotes, backslashes, backquotes and '$' join the word (a '#' starting a
// word opens a comment). Returns true when ch was one of them.
bool ShellReader::open_quote_or_expansion(char ch)
{
    Frame& f = frames_.back();
    switch (ch) {
    case '\\': pending_ = Pending::backslash; return true;
    case '\'':
    case '"':
        quoted_part(f);
        push(ch == '"' ? Context::dual : Context::single);
        return true;
    case '`':
        quoted_part(f);
        f.word_has_text = true;
        push_backquote(false);
        return true;
    case '$':
        quoted_part(f);
        f.word_has_text = true;
        pending_ = Pending::dollar;
        return true;
    case '#':
        if (f.in_word) return false;
        push(Context::comment);
        return true;
    default: return false;
    }
}

// Blanks end a word; newlines and control operators a command; parentheses
// open and close subshells and substitutions; '<' and '>' start a
// redirection. Returns true when ch was one of them.
bool ShellReader::read_operator(char ch)
{
    Frame& f = frames_.back();
    switch (ch) {
    case ' ':
    case '\t':
        if (!end_word(f)) lost_ = true;
        return true;
    case '\n':
        // A here-document's body starts on the next line.
        if (f.here_document) lost_ = true;
        [[fallthrough]];
    case ';':
    case '&':
    case '|':
        if (!end_command(f)) lost_ = true;
        return true;
    case '(': {
        const bool starts_command = f.command_word && !f.in_word;
        if (!end_command(f)) lost_ = true;
        ++f.parens;
        if (starts_command) pending_ = Pending::open_paren;
        return true;
    }
    case ')':
        if (!end_command(f)) lost_ = true;
        if (f.parens > 0)
            --f.parens;
        else if (f.closes_at_paren)
            frames_.pop_back();
        return true;
    case '<':
    case '>':
        if (f.in_word && !f.word_quoted && all_digits(f.word))
            f.in_word = false;  // "2>": the descriptor, not a word
        else if (!end_word(f))
            lost_ = true;
        pending_ = ch == '<' ? Pending::less : Pending::greater;
        return true;
    default: return false;
    }
}

// An unquoted character of a word; "NAME[" where a command starts opens an
// array subscript, which is arithmetic.
void ShellReader::read_word_character(char ch)
{
    Frame& f = frames_.back();
    if (ch == '[' && f.in_word && f.maybe_assignment && f.command_word && !f.redirect_target) {
        quoted_part(f);
        f.word_has_text = true;
        f.maybe_assignment = true;
        push_arithmetic(']');
        lost_ = true;  // sh reads a word
        return;
    }
    word_character(f, ch);
}

void ShellReader::read_double_quoted(char ch)
{
    if (pending_ == Pending::backslash) {
        pending_ = Pending::none;
        word_frame().word_has_text = true;
        return;
    }
    if (read_after_dollar(ch)) return;
    switch (ch) {
    case '"': frames_.pop_back(); return;
    case '\\': pending_ = Pending::backslash; return;
    case '$': pending_ = Pending::dollar; break;
    case '`':
        word_frame().word_has_text = true;
        push_backquote(true);
        return;
    default: break;
    }
    word_frame().word_has_text = true;
}

void ShellReader::read_arithmetic(char ch)
{
    if (pending_ == Pending::arithmetic_close) {
        pending_ = Pending::none;
        frames_.pop_back();
        if (ch == ')') return;
        lost_ = true;  // "$((a) b)": a command and a subshell after all
        read_char(ch);
        return;
    }
    if (read_escape_or_expansion(ch)) return;
    Frame& f = frames_.back();
    switch (ch) {
    // Shells differ on quotes and backquotes inside arithmetic.
    case '`':
    case '\'':
    case '"': lost_ = true; return;
    default: break;
    }
    const char opener = f.closer == ')' ? '(' : '[';
    if (ch == opener) {
        ++f.depth;
    } else if (ch == f.closer) {
        if (f.depth > 0)
            --f.depth;
        else if (f.closer == ')')
            pending_ = Pending::arithmetic_close;
        else
            frames_.pop_back();
    }
}

void ShellReader::read_parameter(char ch)
{
    if (read_escape_or_expansion(ch)) return;
    Frame& f = frames_.back();
    switch (ch) {
    case '`': push_backquote(f.inside_double_quotes); return;
    case '\'':
    case '"':
        // Shells disagree on quotes inside "${...}".
        if (f.inside_double_quotes) {
            lost_ = true;
            return;
        }
        push(ch == '"' ? Context::dual : Context::single);
        return;
    case '{': ++f.depth; return;
    case '}':
        if (f.depth > 0)
            --f.depth;
        else
            frames_.pop_back();
        return;
    default: return;
    }
}

// The backquoted command is the text up to the next unescaped backquote,
// with \\ \` \$ (and \" inside double quotes) turned into their character.
void ShellReader::read_backquoted(char ch)
{
    Frame& f = frames_.back();
    if (f.layer_backslash) {
        f.layer_backslash = false;
        if (!(ch == '\\' || ch == '`' || ch == '$' || (ch == '"' && f.inside_double_quotes))) f.inner->read_char('\\');
        f.inner->read_char(ch);
        return;
    }
    if (ch == '\\') {
        f.layer_backslash = true;
        return;
    }
    if (ch != '`') {
        f.inner->read_char(ch);
        return;
    }
    // Shells differ where the command ends inside its own quotes or comment.
    if (f.inner->lost_ || f.inner->frames_.size() != 1) lost_ = true;
    frames_.pop_back();
}

}  // namespace koz
