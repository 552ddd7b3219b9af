// One viewing from start to end: the window, opening the file, the first
// page, the key loop with the edge-scrolling idle handler, and leaving.
#include "viewer/viewer.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "dos/files.h"
#include "filelist/shown_names.h"
#include "state/state.h"
#include "ui/keys.h"
#include "viewer/form_merge.h"
#include "viewer/viewer_state.h"

namespace koz {
namespace viewer {
namespace {

constexpr int viewer_mouse_mode = 3;
constexpr int pointer_from_edge = 5;  // the pointer starts this far from the bottom and the right

// The file's time in the standard ctime form ("Wed Jun 30 21:49:08 1993"),
// in English whatever the locale.
std::string time_text(const FileEntry& entry)
{
    static constexpr const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::time_t modified = 0;
    if (dos::get_file_time(dos::listed(entry.host_name), modified) != dos::Error::none) return {};
    const std::tm* t = std::localtime(&modified);
    if (!t || t->tm_wday < 0 || t->tm_wday > 6 || t->tm_mon < 0 || t->tm_mon > 11) return {};
    char text[64];
    std::snprintf(text, sizeof text, "%s %s%3d %02d:%02d:%02d %d", days[t->tm_wday], months[t->tm_mon], t->tm_mday,
                  t->tm_hour, t->tm_min, t->tm_sec, t->tm_year + 1900);
    return text;
}

bool screen_size_changed(const ViewerState& v)
{
    return ui::screen_rows() != v.screen_rows || ui::screen_cols() != v.width;
}

void key_loop(ViewerState& v)
{
    while (!v.leave && !v.read_error) {
        install_edge_scroll(v);
        const uint16_t key = ui::key_wait();
        remove_edge_scroll();
        if (v.read_error) break;
        run_key(v, key);
        if (v.read_error) break;
        if (screen_size_changed(v)) follow_screen_size(v);
        draw_status_line(v);
    }
}

}  // namespace

int text_rows_for(int screen_rows) { return std::max((screen_rows - 1) / 3 * 3, 0); }

void set_geometry(ViewerState& v, int screen_rows, int screen_cols)
{
    v.screen_rows = screen_rows;
    v.text_rows = text_rows_for(screen_rows);
    v.width = std::max(screen_cols, 1);
    const size_t w = size_t(v.width);
    v.blank_row.assign(w, ' ');
    v.line_row.assign(w, char(separator_line));
    v.dot_row.assign(w, char(middle_dot));
    v.tilde_row.assign(w, char(page_break));
}

void follow_screen_size(ViewerState& v)
{
    if (!screen_size_changed(v)) return;
    ui::window_resize(v.window, 0, 0, ui::screen_rows() - 1, ui::screen_cols() - 1);
    ui::DrawInto into(v.window);
    ui::window_clear();
    set_geometry(v, ui::screen_rows(), ui::screen_cols());
    redisplay(v);
    draw_status_line(v);
}

}  // namespace viewer

ui::WindowHandle open_viewer_window()
{
    // The window covers the whole screen: rows below the status line (on a
    // screen whose height is not 3 n + 1) stay blank.
    return ui::window_open(0, 0, ui::screen_rows() - 1, ui::screen_cols() - 1, ui::border_none, viewer::text_attr,
                           viewer::text_attr);
}

int view_file(const FileEntry& entry)
{
    using namespace viewer;
    ViewerState v;
    v.window = ui::window_active();
    const int saved_mouse_mode = ui::set_mouse_mode(viewer_mouse_mode);
    auto finish = [&](int result) {
        ui::window_close(v.window);
        ui::set_mouse_mode(saved_mouse_mode);
        return result;
    };

    // The entry the user chose, by its exact host name: two names that show
    // alike are two files.
    dos::Handle handle = 0;
    if (dos::open_file(dos::listed(entry.host_name), dos::OpenMode::read, handle) != dos::Error::none) {
        ui::GlyphText message("\"");
        message.append(shown_name(entry, false));
        message.append("\" not present - press any key      ");
        show_message(message);
        return finish(1);
    }
    HandleSource source(handle);
    v.file = &source;
    v.opened = &source;
    v.file_name = entry.name;
    v.shown_name = shown_name(entry, false);
    v.host_name = entry.host_name;
    if (dos::file_length(handle, v.file_size) != dos::Error::none) v.file_size = 0;
    load_form_table(v);
    v.file_time_text = time_text(entry);

    set_geometry(v, ui::screen_rows(), ui::screen_cols());
    ui::mouse_move(v.screen_rows - pointer_from_edge, v.width - pointer_from_edge);
    draw_status_line(v);
    display_page(v);
    ui::want_pointer_motion(true);  // edge scrolling follows the pointer between presses
    key_loop(v);
    ui::want_pointer_motion(false);

    if (v.read_error) show_message("leesfout!");
    close_log(v);
    // A failed in-place edit may have left the file closed.
    if (source.handle() != 0) dos::close_file(source.handle());
    return finish(v.read_error || v.failed ? 1 : 0);
}

Redraw view_key()
{
    const FileEntry* entry = current_entry();
    if (!entry) return Redraw::none;
    if (!open_viewer_window()) fatal_exit(Fatal::toolkit);
    view_file(*entry);
    if (ui::screen_rows() != shell.screen_rows || ui::screen_cols() != shell.screen_cols) ui::key_push(ui::key_resize);
    return Redraw::screen;
}

}  // namespace koz
