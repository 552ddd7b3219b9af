// Placeholder expansion. As in DOS the template is first marked (each
// placeholder becomes its marker byte 1..5, the text closing up) and then
// rebuilt with the marker texts. Shell text differs from the DOS program: it is
// written in host bytes, a name or directory is literal text for the place it
// stands in, and directories are host paths.
#include "exec/macros.h"

#include <algorithm>
#include <array>

#include "config/config_image.h"
#include "dos/cp437.h"
#include "dos/drives.h"
#include "exec/shell_reader.h"
#include "state/state.h"
#include "ui/keys.h"
#include "ui/toolkit.h"

namespace koz {

std::string command_buffer;

const char* const expansion_too_long_text = "Command longer than 255 characters: not run";
const char* const unquotable_name_text = "A name cannot be quoted where it stands: not run";

namespace {

// The byte each placeholder becomes in the marking pass, as in DOS.
enum class Marker : char {
    base_name = 1,        // <F1>
    name = 2,             // <F2>
    drive = 3,            // <F7>
    directory = 4,        // <F8>
    drive_directory = 5,  // <F9>
};
constexpr char marker_byte(Marker marker) { return char(marker); }

// The marker of a placeholder starting at position i, or nothing.
std::optional<Marker> placeholder_at(std::string_view text, size_t i)
{
    if (i + 4 > text.size() || text[i] != '<' || (text[i + 1] != 'F' && text[i + 1] != 'f') || text[i + 3] != '>')
        return std::nullopt;
    switch (text[i + 2]) {
    case '1': return Marker::base_name;
    case '2': return Marker::name;
    case '7': return Marker::drive;
    case '8': return Marker::directory;
    case '9': return Marker::drive_directory;
    default: return std::nullopt;
    }
}

// The marker a byte of a marked template stands for, or nothing.
std::optional<Marker> marker_of(char ch)
{
    if (ch < marker_byte(Marker::base_name) || ch > marker_byte(Marker::drive_directory)) return std::nullopt;
    return Marker(ch);
}

// The marking pass. Placeholders never overlap and a marker byte cannot be part
// of one, so one scan from the left marks what the DOS passes marked.
std::string mark_placeholders(std::string_view text)
{
    std::string marked;
    marked.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (const std::optional<Marker> marker = placeholder_at(text, i)) {
            marked += marker_byte(*marker);
            i += 4;
        } else {
            marked += text[i++];
        }
    }
    return marked;
}

std::string base_name(const std::string& name)
{
    size_t dot = name.find('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// The five marker texts, unquoted: DOS names and paths, or host bytes.
class MarkerTexts {
public:
    std::string& operator[](Marker marker) { return texts_[size_t(marker)]; }
    const std::string& operator[](Marker marker) const { return texts_[size_t(marker)]; }

private:
    std::array<std::string, size_t(Marker::drive_directory) + 1> texts_;
};

MarkerTexts marker_texts(const MacroContext& c, MacroForm form)
{
    MarkerTexts texts;
    if (form == MacroForm::dos_text) {
        texts[Marker::base_name] = base_name(c.name);
        texts[Marker::name] = c.name;
        size_t backslash = c.current_dir.find('\\');
        texts[Marker::drive] = backslash == std::string::npos ? c.current_dir : c.current_dir.substr(0, backslash);
        texts[Marker::directory] = c.current_dir.size() > 2 ? c.current_dir.substr(2) : std::string();
        texts[Marker::drive_directory] = c.current_dir;
        return texts;
    }
    texts[Marker::base_name] = base_name(c.host_name);
    texts[Marker::name] = c.host_name;
    // <F7><F8> stays <F9>: the drive's host directory, then the rest with its
    // leading '/' (a single '/' in the drive's root, as <F8> gives "\" there).
    std::string rest;
    std::string root = c.host_root;
    if (c.host_dir.compare(0, root.size(), root) == 0 &&
        (c.host_dir.size() == root.size() || c.host_dir[root.size()] == '/')) {
        rest = c.host_dir.substr(root.size());
    } else {
        root.clear();
        rest = c.host_dir;
    }
    if (rest.empty() || rest.front() != '/') rest.insert(rest.begin(), '/');
    texts[Marker::drive] = root;
    texts[Marker::directory] = rest;
    texts[Marker::drive_directory] = root + rest;
    return texts;
}

// One command as shell text: its characters read and turned into host bytes,
// each marker (when texts are given) and the appended name written by the
// reader for the place they stand in.
Expansion write_shell_command(std::string_view command, const MarkerTexts* texts,
                              const std::optional<std::string>& appended_name, std::string& out)
{
    ShellReader reader;
    std::string written;
    size_t run = 0;  // start of the characters not yet converted
    auto flush = [&](size_t end) {
        const std::string_view characters = command.substr(run, end - run);
        reader.read(characters);
        written += dos::cp437_to_utf8(characters);
    };
    for (size_t i = 0; i < command.size(); ++i) {
        const std::optional<Marker> marker = texts ? marker_of(command[i]) : std::nullopt;
        if (!marker) continue;
        flush(i);
        run = i + 1;
        const bool names_entry = *marker == Marker::base_name || *marker == Marker::name;
        const std::optional<std::string> literal =
            reader.literal((*texts)[*marker], names_entry ? LiteralKind::name : LiteralKind::path);
        if (!literal) return Expansion::unquotable;
        written += *literal;
    }
    flush(command.size());
    if (appended_name) {
        if (!written.empty()) {
            written += ' ';
            reader.read(" ");
        }
        const std::optional<std::string> literal = reader.literal(*appended_name, LiteralKind::name);
        if (!literal) return Expansion::unquotable;
        written += *literal;
    }
    out = std::move(written);
    return Expansion::done;
}

}  // namespace

std::string host_name_of(const FileEntry& entry)
{
    return entry.host_name.empty() ? dos::cp437_to_utf8(entry.name) : entry.host_name;
}

MacroContext current_macro_context()
{
    MacroContext c;
    if (shell.cursor >= 0 && shell.cursor <= shell.last && size_t(shell.cursor) < file_list.size()) {
        const FileEntry& entry = file_list[size_t(shell.cursor)];
        c.name = entry.name;
        c.host_name = host_name_of(entry);
    }
    c.current_dir = shell.current_dir;
    if (!c.current_dir.empty()) {
        if (const dos::Drive* drive = dos::find_drive(c.current_dir[0])) {
            c.host_root = drive->host_root == "/" ? std::string() : drive->host_root;
            c.host_dir = dos::current_host_directory(c.current_dir[0]);
            c.dir_text = dos::current_directory_text(c.current_dir[0]);
        }
    }
    return c;
}

namespace {

// The marker paths of DOS text: the entry's name and the directory as built
// paths, their exact host bytes kept.
std::array<dos::PathText, size_t(Marker::drive_directory) + 1> marker_paths(const MacroContext& c)
{
    std::array<dos::PathText, size_t(Marker::drive_directory) + 1> paths;
    const MarkerTexts texts = marker_texts(c, MacroForm::dos_text);
    for (size_t i = 0; i < paths.size(); ++i) paths[i] = dos::PathText(texts[Marker(i)]);
    if (!c.host_name.empty() && dos::PathText().append_exact(c.host_name).text() == c.name) {
        paths[size_t(Marker::base_name)] = dos::PathText().append_exact(base_name(c.host_name));
        paths[size_t(Marker::name)] = dos::PathText().append_exact(c.host_name);
    }
    if (!c.dir_text.empty() && c.dir_text.text() == c.current_dir) {
        const size_t backslash = c.current_dir.find('\\');
        paths[size_t(Marker::drive)] = c.dir_text.part(0, backslash);
        paths[size_t(Marker::directory)] = c.dir_text.part(2);
        paths[size_t(Marker::drive_directory)] = c.dir_text;
    }
    return paths;
}

}  // namespace

Expansion expand_path(const dos::PathText& template_text, const MacroContext& context, dos::PathText& result)
{
    const auto paths = marker_paths(context);
    dos::PathText rebuilt;
    // The typed characters between exact runs are template text; the exact
    // runs are names, copied as they are.
    auto expand_typed = [&](size_t begin, size_t end) {
        const std::string marked = mark_placeholders(std::string_view(template_text.text()).substr(begin, end - begin));
        size_t run = 0;
        for (size_t i = 0; i < marked.size(); ++i) {
            const std::optional<Marker> marker = marker_of(marked[i]);
            if (!marker) continue;
            rebuilt.append(std::string_view(marked).substr(run, i - run));
            rebuilt.append(paths[size_t(*marker)]);
            run = i + 1;
        }
        rebuilt.append(std::string_view(marked).substr(run));
    };
    size_t at = 0;
    for (const dos::PathText::Run& run : template_text.runs()) {
        expand_typed(at, run.begin);
        rebuilt.append(template_text.part(run.begin, run.end - run.begin));
        at = run.end;
    }
    expand_typed(at, template_text.size());
    if (rebuilt.size() > command_buffer_limit) return Expansion::too_long;
    result = std::move(rebuilt);
    return Expansion::done;
}

Expansion expand_template(std::string_view template_text, const MacroContext& context, MacroForm form,
                          std::string& result)
{
    if (form == MacroForm::dos_text) {
        dos::PathText path;
        const Expansion expanded = expand_path(dos::PathText(template_text), context, path);
        if (expanded == Expansion::done) result = path.text();
        return expanded;
    }
    const std::string marked = mark_placeholders(template_text);
    const MarkerTexts texts = marker_texts(context, form);
    std::string rebuilt;
    const Expansion written = write_shell_command(marked, &texts, std::nullopt, rebuilt);
    if (written != Expansion::done) return written;
    if (rebuilt.size() > command_buffer_limit) return Expansion::too_long;
    result = std::move(rebuilt);
    return Expansion::done;
}

Expansion write_commands(std::vector<std::string>& commands, const CommandNames& names)
{
    MarkerTexts texts;
    if (names.context) texts = marker_texts(*names.context, MacroForm::shell_text);
    size_t length = commands.empty() ? 0 : commands.size() - 1;
    for (size_t i = 0; i < commands.size(); ++i) {
        const std::string marked = names.context ? mark_placeholders(commands[i]) : commands[i];
        const bool last = i + 1 == commands.size();
        const Expansion written = write_shell_command(marked, names.context ? &texts : nullptr,
                                                      last ? names.appended_name : std::nullopt, commands[i]);
        if (written != Expansion::done) return written;
        length += commands[i].size();
    }
    if (names.context && length > command_buffer_limit) return Expansion::too_long;
    return Expansion::done;
}

void show_expansion_refused(Expansion why)
{
    if (why == Expansion::done || !ui::initialised()) return;
    const std::string text =
        std::string(" ") + (why == Expansion::too_long ? expansion_too_long_text : unquotable_name_text) + " ";
    const int width = int(text.size()) + 2;
    const int top = std::max(0, ui::screen_rows() / 2 - 2);
    const int left = std::max(0, (ui::screen_cols() - width) / 2);
    ui::WindowHandle window = ui::window_open(top, left, top + 2, left + width - 1, ui::border_single,
                                              config.color_input, config.color_input);
    if (!window) {
        ui::beep();
        return;
    }
    ui::window_shadow(ui::dialog_shadow);
    ui::print_at(0, 0, config.color_input, text);
    ui::key_flush();
    ui::wait_for_any_key();
    ui::window_close(window);
}

bool expand_macros(dos::PathText& path)
{
    dos::PathText result;
    const Expansion expanded = path.size() > command_buffer_limit
                                   ? Expansion::too_long
                                   : expand_path(path, current_macro_context(), result);
    if (expanded != Expansion::done) {
        show_expansion_refused(expanded);
        return false;
    }
    path = std::move(result);
    command_buffer = path.text();
    return true;
}

bool expand_macros()
{
    dos::PathText path(command_buffer);
    return expand_macros(path);
}

}  // namespace koz
