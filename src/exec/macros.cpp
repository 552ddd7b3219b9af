// Placeholder expansion. As in DOS the template is first marked (each
// placeholder becomes its marker byte 1..5, the text closing up) and then
// rebuilt with the marker texts. Shell text differs from the DOS program: a
// name or directory is one literal shell word, and directories are host paths.
#include "exec/macros.h"

#include <array>

#include "dos/cp437.h"
#include "dos/drives.h"
#include "exec/shell_word.h"
#include "filelist/entries.h"
#include "state/state.h"
#include "ui/keys.h"
#include "ui/toolkit.h"
#include "config/config_image.h"

namespace koz {

std::string command_buffer;

const char* const expansion_too_long_text = "Command longer than 255 characters: not run";

namespace {

// Marker byte of a placeholder starting at position i, or 0.
char placeholder_at(std::string_view text, size_t i)
{
    if (i + 4 > text.size() || text[i] != '<' || (text[i + 1] != 'F' && text[i + 1] != 'f') || text[i + 3] != '>')
        return 0;
    switch (text[i + 2]) {
    case '1': return 1;
    case '2': return 2;
    case '7': return 3;
    case '8': return 4;
    case '9': return 5;
    default: return 0;
    }
}

// The marking pass. Placeholders never overlap and a marker byte cannot be part
// of one, so one scan from the left marks what the DOS passes marked.
std::string mark_placeholders(std::string_view text)
{
    std::string marked;
    marked.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (char marker = placeholder_at(text, i)) {
            marked += marker;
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

// The five marker texts for a form.
std::array<std::string, 6> marker_texts(const MacroContext& c, MacroForm form)
{
    std::array<std::string, 6> texts;
    if (form == MacroForm::dos_text) {
        texts[1] = base_name(c.name);
        texts[2] = c.name;
        size_t backslash = c.current_dir.find('\\');
        texts[3] = backslash == std::string::npos ? c.current_dir : c.current_dir.substr(0, backslash);
        texts[4] = c.current_dir.size() > 2 ? c.current_dir.substr(2) : std::string();
        texts[5] = c.current_dir;
        return texts;
    }
    texts[1] = shell_name(base_name(c.name));
    texts[2] = shell_name(c.name);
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
    texts[3] = shell_word(root);
    texts[4] = shell_word(rest);
    texts[5] = shell_word(root + rest);
    return texts;
}

}  // namespace

MacroContext current_macro_context()
{
    MacroContext c;
    if (shell.cursor >= 0 && shell.cursor <= shell.last && size_t(shell.cursor) < file_list.size())
        c.name = file_list[size_t(shell.cursor)].name;
    c.current_dir = shell.current_dir;
    if (!c.current_dir.empty()) {
        if (const dos::Drive* drive = dos::find_drive(c.current_dir[0])) {
            c.host_root = dos::utf8_to_cp437(drive->host_root == "/" ? std::string() : drive->host_root);
            c.host_dir = dos::utf8_to_cp437(dos::host_path(c.current_dir));
        }
    }
    return c;
}

bool expand_template(std::string_view template_text, const MacroContext& context, MacroForm form,
                     std::string& result)
{
    const std::string scratch = mark_placeholders(template_text);
    const std::array<std::string, 6> texts = marker_texts(context, form);
    std::string rebuilt;
    for (char ch : scratch) {
        if (ch >= 1 && ch <= 5)
            rebuilt += texts[size_t(ch)];
        else
            rebuilt += ch;
        if (rebuilt.size() > command_buffer_limit) return false;
    }
    result = std::move(rebuilt);
    return true;
}

void show_expansion_refused()
{
    if (!ui::initialised()) return;
    const std::string text = std::string(" ") + expansion_too_long_text + " ";
    const int width = int(text.size()) + 2;
    const int top = ui::screen_rows() / 2 - 2;
    const int left = (ui::screen_cols() - width) / 2;
    ui::WindowHandle window = ui::window_open(top < 0 ? 0 : top, left < 0 ? 0 : left, (top < 0 ? 0 : top) + 2,
                                              (left < 0 ? 0 : left) + width - 1, ui::border_single,
                                              config.color_input, config.color_input);
    if (!window) {
        ui::beep();
        return;
    }
    ui::window_shadow(8);
    ui::print_at(0, 0, config.color_input, text);
    ui::key_flush();
    ui::key_wait();
    ui::window_close(window);
}

bool expand_macros(MacroForm form)
{
    std::string result;
    if (command_buffer.size() > command_buffer_limit ||
        !expand_template(command_buffer, current_macro_context(), form, result)) {
        show_expansion_refused();
        return false;
    }
    command_buffer = std::move(result);
    return true;
}

}  // namespace koz
