// Writing a name into a command at the point read: quoted for the context
// there, so that the shell takes its bytes literally, or refused.
#include "exec/shell_reader.h"

#include "exec/shell_reader_frame.h"
#include "exec/shell_word.h"

namespace koz {

using namespace shell_reader_detail;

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

// A name that starts the command word is a path, so that no program along
// PATH runs; one that starts a word with '-' or '+' is one too, so that no
// program takes it for an option or a start-up command (vi, less and more
// run what follows a '+').
std::string with_prefix(std::string_view bytes, LiteralKind kind, bool starts_word, bool command_word)
{
    if (kind != LiteralKind::name || !starts_word || bytes.empty()) return std::string(bytes);
    if (command_word || bytes.front() == '-' || bytes.front() == '+') return "./" + std::string(bytes);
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
    // directory, {a,b} inside an open { a list; glued to the command word's
    // letters a name could make a reserved word ("ca" and "se": case).
    const bool command_word = f.command_word && !f.redirect_target;
    const bool inside_command_word =
        kind == LiteralKind::name && f.in_word && f.word_has_text && command_word && !f.assignment;
    const bool always_quoted = pending_ == Pending::parameter_name ||
                               (f.in_word && (f.last == '~' || f.braces > 0)) || inside_command_word;
    pending_ = Pending::none;
    const std::string word = with_prefix(bytes, kind, !f.in_word || !f.word_has_text, command_word);
    // Digits alone before '<' or '>' name a descriptor ("2>out"), and what
    // follows the name is not known here.
    const bool could_be_descriptor =
        all_digits(word) && (!f.in_word || (!f.word_quoted && (f.word.empty() || all_digits(f.word))));
    quoted_part(f);
    if (!word.empty()) f.word_has_text = true;
    out += always_quoted || could_be_descriptor ? single_quoted_word(word) : shell_word(word);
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
