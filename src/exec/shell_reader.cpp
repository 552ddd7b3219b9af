// The POSIX shell's token recognition, as far as a name put into a command
// needs it: quotes, escapes, the substitutions that start a new command
// inside a word, comments, words and the places of command words. A place it
// cannot follow makes it refuse rather than guess.
#include "exec/shell_reader.h"

#include "exec/shell_word.h"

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

namespace {

bool name_character(char ch, bool first)
{
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '_' || (!first && ch >= '0' && ch <= '9');
}

bool all_digits(const std::string& word)
{
    if (word.empty()) return false;
    for (char ch : word) {
        if (ch < '0' || ch > '9') return false;
    }
    return true;
}

// Reserved words after which the next word is again a command.
bool keeps_command_word(const std::string& word)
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

}  // namespace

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
        if (pending_ == Pending::backslash)
            pending_ = Pending::none;
        else if (ch == '\\')
            pending_ = Pending::backslash;
        else if (ch == '\'')
            frames_.pop_back();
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
        case '[': push_arithmetic(']'); return true;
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

void ShellReader::read_command(char ch)
{
    Frame& f = frames_.back();
    switch (pending_) {
    case Pending::backslash:
        pending_ = Pending::none;
        if (ch == '\n') return;  // a line continuation: nothing at all
        quoted_part(f);
        f.word_has_text = true;
        return;
    case Pending::dollar:
        if (ch == '\'' || ch == '"') {  // $'...' and $"..."
            pending_ = Pending::none;
            push(ch == '"' ? Context::dual : Context::ansi_c);
            return;
        }
        if (read_after_dollar(ch)) return;
        break;
    case Pending::parameter_name: read_after_dollar(ch); break;
    case Pending::dollar_paren: read_after_dollar(ch); return;
    case Pending::less:
    case Pending::greater: {
        const bool less = pending_ == Pending::less;
        pending_ = Pending::none;
        if (ch == '(') {  // <( ) and >( ): a command inside a word
            quoted_part(f);
            f.word_has_text = true;
            push_substitution();
            return;
        }
        f.redirect_target = true;
        if (less && ch == '<') {
            f.here_document = true;
            return;
        }
        if (ch == '>' || ch == '&' || ch == '|') return;  // >> >& <& >| <>
        break;
    }
    case Pending::open_paren:
        pending_ = Pending::none;
        if (ch == '(') {  // "((": arithmetic where a command starts
            --f.parens;
            push_arithmetic(')');
            return;
        }
        break;
    case Pending::arithmetic_close:
    case Pending::none: break;
    }

    switch (ch) {
    case '\\': pending_ = Pending::backslash; return;
    case '\'':
    case '"':
        quoted_part(f);
        push(ch == '"' ? Context::dual : Context::single);
        return;
    case '`':
        quoted_part(f);
        f.word_has_text = true;
        push_backquote(false);
        return;
    case '$':
        quoted_part(f);
        f.word_has_text = true;
        pending_ = Pending::dollar;
        return;
    case '#':
        if (f.in_word) break;
        push(Context::comment);
        return;
    case ' ':
    case '\t':
        if (!end_word(f)) lost_ = true;
        return;
    case '\n':
        // A here-document's body starts on the next line.
        if (f.here_document) lost_ = true;
        [[fallthrough]];
    case ';':
    case '&':
    case '|':
        if (!end_command(f)) lost_ = true;
        return;
    case '(': {
        const bool starts_command = f.command_word && !f.in_word;
        if (!end_command(f)) lost_ = true;
        ++f.parens;
        if (starts_command) pending_ = Pending::open_paren;
        return;
    }
    case ')':
        if (!end_command(f)) lost_ = true;
        if (f.parens > 0)
            --f.parens;
        else if (f.closes_at_paren)
            frames_.pop_back();
        return;
    case '<':
    case '>':
        if (f.in_word && !f.word_quoted && all_digits(f.word))
            f.in_word = false;  // "2>": the descriptor, not a word
        else if (!end_word(f))
            lost_ = true;
        pending_ = ch == '<' ? Pending::less : Pending::greater;
        return;
    case '[':
        // NAME[...]= where a command starts: an array subscript, arithmetic.
        if (!f.in_word || !f.maybe_assignment || !f.command_word || f.redirect_target) break;
        quoted_part(f);
        f.word_has_text = true;
        f.maybe_assignment = true;
        push_arithmetic(']');
        return;
    default: break;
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

// Pending states that open or close something whatever comes next.
void ShellReader::settle()
{
    switch (pending_) {
    case Pending::dollar_paren:
        pending_ = Pending::none;
        push_substitution();
        return;
    case Pending::less:
    case Pending::greater:
        pending_ = Pending::none;
        frames_.back().redirect_target = true;
        return;
    case Pending::open_paren: pending_ = Pending::none; return;
    case Pending::arithmetic_close:
        pending_ = Pending::none;
        frames_.pop_back();
        lost_ = true;
        return;
    default: return;
    }
}

namespace {

std::string with_prefix(std::string_view bytes, LiteralKind kind, bool starts_word, bool command_word)
{
    if (kind == LiteralKind::name && starts_word && !bytes.empty() && (command_word || bytes.front() == '-'))
        return "./" + std::string(bytes);
    return std::string(bytes);
}

}  // namespace

std::string ShellReader::command_literal(std::string_view bytes, LiteralKind kind)
{
    Frame& f = frames_.back();
    std::string out;
    // With the command's backslash a newline is a line continuation, so
    // neither is there; after '$' an empty '' starts no expansion.
    if (pending_ == Pending::backslash) out += '\n';
    if (pending_ == Pending::dollar) out += "''";
    // $name followed by letters would name another variable, ~name a home
    // directory, {a,b} inside an open { a list.
    const bool always_quoted =
        pending_ == Pending::parameter_name || (f.in_word && (f.last == '~' || f.braces > 0));
    pending_ = Pending::none;
    const std::string word =
        with_prefix(bytes, kind, !f.in_word || !f.word_has_text, f.command_word && !f.redirect_target);
    quoted_part(f);
    if (!word.empty()) f.word_has_text = true;
    out += always_quoted ? single_quoted_word(word) : shell_word(word);
    return out;
}

std::string ShellReader::quoted_literal(std::string_view bytes, LiteralKind kind)
{
    const bool single = frames_.back().context == Context::single;
    Frame& w = word_frame();
    const std::string word = with_prefix(bytes, kind, !w.word_has_text, w.command_word && !w.redirect_target);
    if (!word.empty()) w.word_has_text = true;
    if (single) return single_quoted_part(word);
    std::string out;
    // Inside double quotes a backslash and a newline vanish, "$" is a '$',
    // and "$name""more" ends the name.
    if (pending_ == Pending::backslash) out += '\n';
    if (pending_ == Pending::dollar || pending_ == Pending::parameter_name) out += "\"\"";
    pending_ = Pending::none;
    return out + double_quoted_part(word);
}

std::optional<std::string> ShellReader::literal(std::string_view bytes, LiteralKind kind)
{
    if (lost_) return std::nullopt;
    settle();
    if (lost_) return std::nullopt;
    // Inside ${ }, arithmetic and $'...', even within their own quotes, shells
    // differ or read the text again: only plain bytes are literal there.
    for (const Frame& frame : frames_) {
        if (frame.context == Context::arithmetic || frame.context == Context::parameter ||
            frame.context == Context::ansi_c) {
            if (pending_ != Pending::none || !plain_word(bytes)) return std::nullopt;
        }
    }
    Frame& top = frames_.back();
    switch (top.context) {
    case Context::command: return command_literal(bytes, kind);
    case Context::single:
    case Context::dual: return quoted_literal(bytes, kind);
    case Context::backquote: {
        std::string out;
        if (top.layer_backslash) {  // \\ hands the inner command its backslash
            top.layer_backslash = false;
            out = "\\";
            top.inner->read_char('\\');
        }
        const std::optional<std::string> inner = top.inner->literal(bytes, kind);
        if (!inner) return std::nullopt;
        return out + backquoted_part(*inner, top.inside_double_quotes);
    }
    case Context::arithmetic:
    case Context::parameter:
    case Context::ansi_c: return std::string(bytes);
    case Context::comment: {
        // The shell skips it; only a newline would end it.
        std::string out(bytes);
        for (char& ch : out) {
            if (ch == '\n') ch = '?';
        }
        return out;
    }
    }
    return std::nullopt;
}

}  // namespace koz
