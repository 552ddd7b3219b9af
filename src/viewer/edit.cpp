// The in-place edit (Alt-F3): the printable run at the start of the top line
// is edited in a field over the first row and, after Enter at the second
// prompt, written back over exactly those bytes. The file's length never
// changes, and it is open for writing only while those bytes are written,
// through a handle that is the file viewed.
#include <algorithm>
#include <functional>
#include <string>

#include "ui/form.h"
#include "ui/keys.h"
#include "viewer/viewer_state.h"

namespace koz::viewer {
namespace {

constexpr size_t max_edit_text = 74;

// The printable run at the start of the read block: up to the first byte
// below 0x20 or from 0x80 on, at most max_edit_text bytes.
std::string printable_start(const ViewerState& v)
{
    std::string text;
    for (int i = 0; i < v.block_length && text.size() < max_edit_text; ++i) {
        const uint8_t b = v.read_block[size_t(i)];
        if (b < 0x20 || b >= 0x80) break;
        text += char(b);
    }
    return text;
}

// The field's keys in UTF-8 text: a character typed outside ASCII would
// take more bytes than the one it stands over, so it is refused with the
// bell and the line keeps its length and stays UTF-8.
std::function<uint16_t()> refusing_beyond_ascii(std::function<uint16_t()> read)
{
    return [read = std::move(read)] {
        for (;;) {
            const uint16_t key = read();
            if (key >= 0x100 || ui::key::char_of(key) < 0x80) return key;
            ui::beep();
        }
    };
}

// The viewing ends with a failure's message; back to the file list.
void end_with(ViewerState& v, const ui::GlyphText& message)
{
    show_message(message);
    v.failed = true;
    v.leave = true;
}

// The name as the status line shows it, with its host characters.
ui::GlyphText reopen_failure(const ViewerState& v)
{
    ui::GlyphText text("\"");
    text.append(v.shown_name);
    text.append("\" her-openfout");
    return text;
}

// Reads `count` bytes at `offset` through a handle. False when fewer come.
bool read_at(dos::Handle handle, int64_t offset, std::string& bytes, size_t count)
{
    bytes.assign(count, '\0');
    int64_t at = 0;
    size_t done = 0;
    return dos::seek_file(handle, offset, dos::SeekFrom::start, at) == dos::Error::none && at == offset &&
           dos::read_file(handle, bytes.data(), count, done) == dos::Error::none && done == count;
}

// Writes the edited text over the bytes `shown` at the top offset, through
// a handle opened again for reading and writing by the exact host name. The
// file behind the name must still be the one viewed (another program may
// have put a new file there, as an editor's save does), and the bytes
// shown must still stand at the top offset (it may have rewritten the file
// in place): otherwise nothing is written. Returns false when the viewing
// ended (the file could not be opened again, or was not written).
bool write_back(ViewerState& v, const std::string& shown, const std::string& text)
{
    const int64_t top = v.top_offset;
    dos::Handle handle = 0;
    if (dos::open_file(dos::listed(v.host_name), dos::OpenMode::read_write, handle) != dos::Error::none) {
        end_with(v, reopen_failure(v));
        return false;
    }
    bool same = false;
    dos::same_open_file(v.opened->handle(), handle, same);
    std::string there;
    int64_t at = 0;
    size_t written = 0;
    const bool wrote = same && read_at(handle, top, there, shown.size()) && there == shown &&
                       dos::seek_file(handle, top, dos::SeekFrom::start, at) == dos::Error::none && at == top &&
                       dos::write_file(handle, text.data(), text.size(), written) == dos::Error::none &&
                       written == text.size();
    const bool closed = dos::close_file(handle) == dos::Error::none;  // a late write error shows here
    if (!wrote || !closed) {
        end_with(v, ui::GlyphText("Write error !"));
        return false;
    }
    return true;  // the viewed handle is that very file: the page read again shows the new bytes
}

}  // namespace

void edit_top_line(ViewerState& v)
{
    v.block_reads = 0;
    v.form_merge_mode = false;
    redisplay(v);
    // The bytes on the screen must lie in one read block.
    if (v.read_error || v.block_reads > 1 || !v.opened) return;
    const auto edit_prompt = [&v] { ui::print_at(v.text_rows, 0, status_attr, "Edit de tekst en druk op enter"); };
    edit_prompt();
    ui::cursor_show();
    const std::string shown = printable_start(v);
    std::string text = shown;
    // The text is corrected where it stands, typing over it: the field is as
    // long as the run it came from.
    ui::Form form(status_attr, status_attr);
    form.options = ui::form_overwrite;
    form.add_field(0, 0, &text, std::string(text.size(), '*'), 0, ui::field_entry_type | ui::field_edit);
    form.key_reader = prompt_key_reader(v, edit_prompt);
    if (reads_utf8(v)) form.key_reader = refusing_beyond_ascii(form.key_reader);
    form.run();
    const auto write_prompt = [&v] {
        ui::print_at(v.text_rows, 0, status_attr,
                     "Druk op enter om de wijziging aan te brengen of druk op escape                 ");
    };
    write_prompt();
    const auto answer = prompt_key_reader(v, write_prompt);
    uint16_t key = 0;
    do {
        key = answer();
    } while (key == ui::key_resize);  // a new screen size is no answer
    ui::cursor_hide();
    if (key == ui::key::enter && !write_back(v, shown, text)) return;
    redisplay(v);
}

}  // namespace koz::viewer
