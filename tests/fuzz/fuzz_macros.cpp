// Command templates and names of any bytes through the expansion (both
// forms) and the caret cut: never a crash, never more than the buffer holds,
// and in shell text the words that stand for a name always read back, by a
// small shell word reader of the test's own, as the name's bytes and nothing
// else: the command reads exactly as it does with a harmless name in its
// place.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "exec/macros.h"
#include "exec/run_command.h"

namespace {

// Cuts the input at the first NUL-separated parts: template, name, DOS
// directory, host root, host directory.
std::string_view next_part(std::string_view& rest)
{
    const size_t end = rest.find('\0');
    std::string_view part = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return part;
}

// --- A POSIX shell word reader, written apart from the program's ---------
// A command becomes a canonical text: each word's bytes after quote removal
// (a byte that is not plain tagged as quoted or not), operators, the reserved
// words where a command starts, and substitutions with their own commands
// read in turn. Here-documents and case
// inside $( ) are not read (the reader gives up).

constexpr char quoted_tag = '\x01', unquoted_tag = '\x02', expansion_tag = '\x03', end_tag = '\x04',
               word_end_tag = '\x05', operator_tag = '\x06', reserved_tag = '\x07';

bool plain(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("._-+,/:@%").find(c) != std::string_view::npos;
}

bool name_start(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

// Words the shell reads as reserved where a command starts, unquoted.
bool reserved_word(std::string_view word)
{
    static constexpr std::string_view words[] = {"!",  "{",    "}",    "case", "do",    "done",   "elif",
                                                 "else", "esac", "fi",   "for",  "if",    "in",     "then",
                                                 "until", "while", "[[", "]]",   "function", "select", "time",
                                                 "coproc"};
    for (std::string_view w : words) {
        if (word == w) return true;
    }
    return false;
}

// Reserved words after which a command starts again.
bool keeps_command_position(std::string_view word)
{
    static constexpr std::string_view words[] = {"!", "{", "do", "elif", "else", "if", "then", "until", "while", "time"};
    for (std::string_view w : words) {
        if (word == w) return true;
    }
    return false;
}

// NAME=... (an unquoted word, its tags taken out).
bool assignment_word(std::string_view word)
{
    size_t i = 0;
    while (i < word.size() && (name_start(word[i]) || (i > 0 && word[i] >= '0' && word[i] <= '9'))) ++i;
    return i > 0 && i < word.size() && word[i] == '=';
}

struct Reader {
    std::string_view s;
    size_t i = 0;
    bool lost = false;

    bool more() const { return i < s.size() && !lost; }
    char peek(size_t ahead = 0) const { return i + ahead < s.size() ? s[i + ahead] : '\0'; }
};

void put(std::string& out, char c, bool quoted)
{
    if (!plain(c)) out += quoted ? quoted_tag : unquoted_tag;
    out += c;
}

bool read_list(Reader& r, std::string& out, bool substitution);

// The raw text of ${ } $(( )) $[ ] up to its end: only plain names may stand
// inside, so its bytes are compared as they are. A substitution inside is not
// read here (the reader gives up).
void read_opaque(Reader& r, std::string& out, char open, char close, size_t closers)
{
    out += expansion_tag;
    out += open;
    int depth = 0;
    while (r.more()) {
        const char c = r.s[r.i];
        if (c == '`' || (c == '$' && r.peek(1) == '(')) break;
        if (c == '\\') {
            out.append(r.s.substr(r.i, 2));
            r.i += 2;
            continue;
        }
        if (c == '\'' || c == '"') {
            const size_t e = r.s.find(c, r.i + 1);
            if (e == std::string_view::npos) break;
            out.append(r.s.substr(r.i, e + 1 - r.i));
            r.i = e + 1;
            continue;
        }
        if (c == open) ++depth;
        if (c == close) {
            if (depth > 0) {
                --depth;
            } else if (closers == 1 || r.peek(1) == close) {
                r.i += closers;
                out += end_tag;
                return;
            }
        }
        out += c;
        ++r.i;
    }
    r.lost = true;
}

void read_backquoted(Reader& r, std::string& out, bool quoted)
{
    std::string body;
    while (r.i < r.s.size()) {
        const char c = r.s[r.i];
        if (c == '\\' && r.i + 1 < r.s.size()) {
            const char n = r.s[r.i + 1];
            if (!(n == '\\' || n == '`' || n == '$' || (quoted && n == '"'))) body += '\\';
            body += n;
            r.i += 2;
            continue;
        }
        ++r.i;
        if (c == '`') {
            Reader inner{body};
            out += expansion_tag;
            out += quoted ? 'Q' : 'U';
            read_list(inner, out, false);
            if (inner.lost) r.lost = true;
            out += end_tag;
            return;
        }
        body += c;
    }
    r.lost = true;
}

// At a '$'.
void read_dollar(Reader& r, std::string& out, bool quoted)
{
    const char n = r.peek(1);
    if (n == '(' && r.peek(2) == '(') {
        r.i += 3;
        read_opaque(r, out, '(', ')', 2);
    } else if (n == '(') {
        r.i += 2;
        out += expansion_tag;
        out += quoted ? 'q' : 'u';
        if (!read_list(r, out, true)) r.lost = true;
        out += end_tag;
    } else if (n == '{') {
        r.i += 2;
        read_opaque(r, out, '{', '}', 1);
    } else if (n == '[') {
        r.i += 2;
        read_opaque(r, out, '[', ']', 1);
    } else if (n == '\'' && !quoted) {  // $'...'
        r.i += 2;
        while (r.more() && r.s[r.i] != '\'') {
            if (r.s[r.i] == '\\') put(out, r.s[r.i++], true);
            if (r.i < r.s.size()) put(out, r.s[r.i++], true);
        }
        if (!r.more()) r.lost = true;
        ++r.i;
    } else if (n == '"' && !quoted) {  // $"...": as "..."
        ++r.i;
    } else if (name_start(n)) {
        out += expansion_tag;
        out += '$';
        ++r.i;
        while (r.i < r.s.size() && (name_start(r.s[r.i]) || (r.s[r.i] >= '0' && r.s[r.i] <= '9'))) out += r.s[r.i++];
        out += end_tag;
    } else if (n != '\0' && std::string_view("@*#?-$!0123456789").find(n) != std::string_view::npos) {
        out += expansion_tag;
        out += '$';
        out += n;
        out += end_tag;
        r.i += 2;
    } else {
        put(out, '$', quoted);
        ++r.i;
    }
}

void read_double_quoted(Reader& r, std::string& out)
{
    while (r.more()) {
        const char c = r.s[r.i];
        if (c == '"') {
            ++r.i;
            return;
        }
        if (c == '\\' && r.i + 1 < r.s.size() && std::string_view("$`\"\\\n").find(r.s[r.i + 1]) != std::string_view::npos) {
            if (r.s[r.i + 1] != '\n') put(out, r.s[r.i + 1], true);
            r.i += 2;
        } else if (c == '`') {
            ++r.i;
            read_backquoted(r, out, true);
        } else if (c == '$') {
            read_dollar(r, out, true);
        } else {
            put(out, c, true);
            ++r.i;
        }
    }
    r.lost = true;
}

// A list of commands up to the end, or for a substitution up to its ')'.
// Returns false when a substitution is not closed.
bool read_list(Reader& r, std::string& out, bool substitution)
{
    bool in_word = false;
    bool word_quoted = false;       // a quote, escape or expansion: no reserved word
    bool command_position = true;   // the next word is a command's first
    bool redirect_target = false;   // the next word is a redirection's file
    int parens = 0;
    size_t word_start = out.size();
    size_t quote_start = std::string::npos;  // where the word's first quoted part begins
    auto begin_word = [&] {
        if (in_word) return;
        in_word = true;
        word_start = out.size();
        quote_start = std::string::npos;
    };
    auto begin_quoted = [&] {
        begin_word();
        if (!word_quoted) quote_start = out.size();
        word_quoted = true;
    };
    auto end_word = [&] {
        if (!in_word) return;
        std::string word = out.substr(word_start);
        std::erase(word, unquoted_tag);
        if (redirect_target) {
            redirect_target = false;
        } else if (command_position) {
            const bool reserved = !word_quoted && reserved_word(word);
            // case inside $( ): its patterns' ')' are not read here.
            if (reserved && substitution && word == "case") r.lost = true;
            // NAME= is an assignment only with the name unquoted.
            const size_t unquoted_end = quote_start == std::string::npos ? out.size() : quote_start;
            std::string unquoted_start = out.substr(word_start, unquoted_end - word_start);
            std::erase(unquoted_start, unquoted_tag);
            if (reserved) out += reserved_tag;
            command_position = reserved ? keeps_command_position(word) : assignment_word(unquoted_start);
        }
        out += word_end_tag;
        in_word = false;
        word_quoted = false;
    };
    while (r.more()) {
        const char c = r.s[r.i];
        if (c == '\\') {
            ++r.i;
            if (r.i < r.s.size() && r.s[r.i] == '\n') {
                ++r.i;
                continue;
            }
            begin_quoted();
            put(out, r.i < r.s.size() ? r.s[r.i] : '\\', true);
            ++r.i;
            continue;
        }
        if (c == '\'') {
            const size_t e = r.s.find('\'', r.i + 1);
            if (e == std::string_view::npos) {
                r.lost = true;
                break;
            }
            begin_quoted();
            for (size_t k = r.i + 1; k < e; ++k) put(out, r.s[k], true);
            r.i = e + 1;
            continue;
        }
        if (c == '"') {
            ++r.i;
            begin_quoted();
            read_double_quoted(r, out);
            continue;
        }
        if (c == '`') {
            ++r.i;
            begin_quoted();
            read_backquoted(r, out, false);
            continue;
        }
        if (c == '$') {
            begin_quoted();
            read_dollar(r, out, false);
            continue;
        }
        if (c == '#' && !in_word) {
            while (r.i < r.s.size() && r.s[r.i] != '\n') ++r.i;
            continue;
        }
        if (c == ' ' || c == '\t') {
            end_word();
            ++r.i;
            continue;
        }
        // Here-documents, and <( ) >( ), which sh does not have.
        if ((c == '<' || c == '>') && (r.peek(1) == '<' || r.peek(1) == '(')) {
            r.lost = true;
            break;
        }
        if (c == ')' && parens == 0 && substitution) {
            end_word();
            ++r.i;
            return true;
        }
        if (std::string_view(";&|<>()\n").find(c) != std::string_view::npos) {
            // "2>": a descriptor, not a word.
            const bool descriptor = (c == '<' || c == '>') && in_word && !word_quoted && out.size() > word_start &&
                                    out.find_first_not_of("0123456789", word_start) == std::string::npos;
            if (descriptor) in_word = false;
            end_word();
            if (c == '<' || c == '>') {
                redirect_target = true;
            } else {
                command_position = true;
                redirect_target = false;
            }
            if (c == '(') ++parens;
            if (c == ')' && parens > 0) --parens;
            out += operator_tag;
            out += c;
            ++r.i;
            // >> >& >| <& <>: one operator.
            if ((c == '<' || c == '>') && r.i < r.s.size() && std::string_view("&|>").find(r.s[r.i]) != std::string_view::npos)
                out += r.s[r.i++];
            continue;
        }
        begin_word();
        put(out, c, false);
        ++r.i;
    }
    end_word();
    return !substitution;
}

std::optional<std::string> canonical(std::string_view command)
{
    Reader r{command};
    std::string out;
    read_list(r, out, false);
    if (r.lost) return std::nullopt;
    return out;
}

std::string canonical_bytes(std::string_view bytes)
{
    std::string out;
    for (char c : bytes) put(out, c, true);
    return out;
}

// The stand-ins in text, read once from the left, put back as the name's
// bytes: the whole name first, then its base name (what is put back is not
// read again, so template text beside it cannot make a stand-in).
std::string put_back(std::string_view text, const std::string& whole, const std::string& whole_bytes,
                     const std::string& base, const std::string& base_bytes)
{
    std::string out;
    for (size_t i = 0; i < text.size();) {
        if (text.substr(i, whole.size()) == whole) {
            out += whole_bytes;
            i += whole.size();
        } else if (!base.empty() && text.substr(i, base.size()) == base) {
            out += base_bytes;
            i += base.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

// A plain stand-in for a name: the same shape where the rules look (empty,
// a leading '-', '+' or '.', a base name, a dot).
std::string stand_in(std::string_view name, std::string& base)
{
    const size_t dot = name.find('.');
    const std::string_view real_base = name.substr(0, dot);
    if (real_base.empty())
        base.clear();
    else if (real_base.front() == '-' || real_base.front() == '+')
        base = real_base.front() + std::string("Kozbase");
    else
        base = "Kozbase";
    if (dot == std::string_view::npos) return base;
    return base + (dot + 1 < name.size() ? ".Kozrest" : ".");
}

void check_names_read_back(std::string_view template_text, std::string_view name)
{
    if (name.empty() || name.find("Koz") != std::string_view::npos ||
        template_text.find("Koz") != std::string_view::npos)
        return;
    koz::MacroContext real;
    real.name = real.host_name = std::string(name);
    real.current_dir = "C:\\D";
    real.host_root = "/r";
    real.host_dir = "/r/d";
    koz::MacroContext harmless = real;
    std::string base;
    harmless.host_name = stand_in(name, base);

    std::string with_name, with_stand_in;
    if (koz::expand_template(template_text, real, koz::MacroForm::shell_text, with_name) != koz::Expansion::done)
        return;
    const koz::Expansion harmless_written =
        koz::expand_template(template_text, harmless, koz::MacroForm::shell_text, with_stand_in);
    if (harmless_written == koz::Expansion::unquotable) std::abort();  // a name written where a harmless one is not
    if (harmless_written != koz::Expansion::done) return;
    const std::optional<std::string> read = canonical(with_name);
    std::optional<std::string> expected = canonical(with_stand_in);
    if (!expected) return;
    if (!read) std::abort();
    const size_t dot = name.find('.');
    *expected = put_back(*expected, harmless.host_name, canonical_bytes(name), base,
                         canonical_bytes(name.substr(0, dot)));
    if (*read != *expected) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const std::string_view template_text = next_part(rest);
    koz::MacroContext context;
    context.name = std::string(next_part(rest));
    context.host_name = context.name;
    context.current_dir = std::string(next_part(rest));
    context.host_root = std::string(next_part(rest));
    context.host_dir = std::string(next_part(rest));

    for (koz::MacroForm form : {koz::MacroForm::dos_text, koz::MacroForm::shell_text}) {
        std::string result;
        if (koz::expand_template(template_text, context, form, result) == koz::Expansion::done &&
            result.size() > koz::command_buffer_limit)
            std::abort();
    }
    koz::CommandPlan plan = koz::plan_command(template_text, {.pause = true, .swap = true}, 0);
    if (plan.segments.empty()) std::abort();
    const size_t commands = plan.segments.size();
    const koz::Expansion written =
        koz::write_commands(plan.segments, koz::CommandNames{&context, context.host_name});
    if (plan.segments.size() != commands) std::abort();
    if (written == koz::Expansion::done) {
        size_t length = commands - 1;
        for (const std::string& command : plan.segments) length += command.size();
        if (length > koz::command_buffer_limit) std::abort();
    }

    check_names_read_back(template_text, context.host_name);
    return 0;
}
