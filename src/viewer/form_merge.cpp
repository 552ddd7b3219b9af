// The form table of <basename>.frm and the overlay of its lines on the rows.
#include "viewer/form_merge.h"

#include "dos/files.h"
#include "viewer/viewer_state.h"

namespace koz::viewer {
namespace {

// Enough for max_form_lines pieces of form_piece bytes with their CR LF.
constexpr size_t form_read_most = 64 * 1024;
constexpr char end_of_text = 0x1A;  // Ctrl-Z

}  // namespace

std::string form_file_name(std::string_view file_name)
{
    return std::string(file_name.substr(0, file_name.find('.'))) + ".frm";
}

dos::PathText form_file_path(const ViewerState& v)
{
    if (v.host_name.empty()) return dos::PathText(form_file_name(v.file_name));
    // The viewed file's exact base: a file that shows like it has its own form.
    dos::PathText path;
    path.append_exact(std::string_view(v.host_name).substr(0, v.host_name.find('.')));
    return path.append(".frm");
}

std::vector<std::string> form_lines(std::string_view text)
{
    std::vector<std::string> lines;
    std::string piece;
    for (size_t i = 0; i < text.size() && lines.size() < max_form_lines; ++i) {
        const char c = text[i];
        if (c == end_of_text) break;
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;  // CR LF reads as LF
        piece += c;
        if (c != '\n' && piece.size() < form_piece) continue;
        // Only a line end is taken off: a piece cut at form_piece keeps its last character.
        if (piece.back() == '\n') piece.pop_back();
        lines.push_back(std::move(piece));
        piece.clear();
    }
    // The last line without a line end keeps its last character too.
    if (!piece.empty() && lines.size() < max_form_lines) lines.push_back(std::move(piece));
    return lines;
}

void load_form_table(ViewerState& v)
{
    v.form_table.clear();
    dos::Handle handle = 0;
    if (dos::open_file(form_file_path(v), dos::OpenMode::read, handle) != dos::Error::none) return;
    std::string text(form_read_most, '\0');
    size_t got = 0;
    while (got < text.size()) {
        size_t done = 0;
        if (dos::read_file(handle, text.data() + got, text.size() - got, done) != dos::Error::none || done == 0) break;
        got += done;
    }
    dos::close_file(handle);
    text.resize(got);
    v.form_table = form_lines(text);
}

void overlay_row(ViewerState& v)
{
    const int forms = int(v.form_table.size());
    if (forms == 0) return;
    // The running index may stand outside the table after a line step.
    const int index = (v.running_form_index % forms + forms) % forms;
    const std::string& line = v.form_table[size_t(index)];
    v.running_form_index = index + 1 == forms ? 0 : index + 1;
    // The form is not folded: only its first column follows the offset.
    int j = v.horizontal_offset;
    if (v.fold_start <= j && j < v.fold_end) j = v.fold_end - 1;
    std::string& image = v.row.image;
    for (int m = 0; j < int(line.size()) && m < v.width && m < int(image.size()); ++j, ++m)
        if (line[size_t(j)] != ' ') image[size_t(m)] = line[size_t(j)];
}

}  // namespace koz::viewer
