// The prompts of the file tools on the path line, and what follows them.
#include <string>

#include "exec/macros.h"
#include "filelist/entries.h"
#include "filelist/marking.h"
#include "filelist/shown_names.h"
#include "selection/screen.h"
#include "state/help_categories.h"
#include "state/state.h"
#include "tools/convert.h"
#include "tools/message_window.h"
#include "tools/segments.h"
#include "tools/split_join.h"
#include "tools/tools.h"

namespace koz {

namespace {

// The prompt of Split and Join: from column 22, 57 characters; the default
// text is the current name cut to 40 characters and at its first '.'.
constexpr int segment_field_column = 22;
constexpr int segment_field_width = 57;
constexpr size_t segment_default_length = 40;
// The prompt of Asciify and Binify: from column 13, 66 characters, the
// default the current name cut to 60 characters.
constexpr int convert_field_column = 13;
constexpr int convert_field_width = 66;
constexpr size_t convert_default_length = 60;

enum class SegmentTool { split, join };

// What the prompt's answer names: the name it offered is the entry's own,
// kept exact; anything typed is typed.
dos::PathText answer(const std::string& typed, const dos::PathText& offered)
{
    return typed == offered.text() ? offered : dos::PathText(typed);
}

// The entry's name as the prompts offer it: its first `length` characters
// as the list shows them, standing for its exact host bytes.
dos::PathText offered_name(const FileEntry& entry, size_t length)
{
    dos::PathText name = entry.host_name.empty() ? dos::PathText(entry.name) : dos::PathText().append_exact(entry.host_name);
    return name.part(0, length);
}

Redraw segment_command(SegmentTool tool)
{
    const FileEntry* entry = current_entry();
    if (!entry) return Redraw::none;
    const dos::PathText base = cut_at_first_dot(offered_name(*entry, segment_default_length));
    ui::GlyphText label(tool == SegmentTool::join ? "Join " : "Segment name prefix: ");
    if (tool == SegmentTool::join) {
        // The base as the list shows it: its host characters in their columns.
        ui::GlyphText shown = shown_name(*entry, false);
        label.append(base.text(),
                     std::u32string_view(shown.glyphs).substr(0, shown.glyphs.empty() ? 0 : base.size()));
        label.append(".* to :");
    }
    std::string typed = base.text();
    if (title_row_form(label, segment_field_column, segment_field_width, help_category::split, false, typed) !=
            PromptEnd::enter ||
        typed.empty()) {
        draw_title_row();
        return Redraw::none;
    }
    dos::PathText text = answer(typed, base);
    if (!expand_macros(text)) {
        draw_title_row();
        return Redraw::none;
    }
    {
        ReportWindow report;
        if (tool == SegmentTool::join)
            join_files(report, base, text);
        else
            split_file(report, *entry, cut_at_first_dot(text));
    }
    if (shell.temp_mark) forget_remembered_marks();
    return Redraw::reread;
}

Redraw convert_command(Conversion direction)
{
    const FileEntry* entry = current_entry();
    const dos::PathText offered = entry ? offered_name(*entry, convert_default_length) : dos::PathText();
    std::string typed = offered.text();
    const char* label = direction == Conversion::asciify ? "ASCIIFY To :" : "BINIFY To :";
    if (title_row_form(label, convert_field_column, convert_field_width, help_category::asciify, false, typed) !=
        PromptEnd::enter) {
        draw_title_row();
        return Redraw::none;
    }
    add_dest_history(typed);
    if (typed.empty()) {
        draw_title_row();
        return Redraw::none;
    }
    const dos::PathText text = answer(typed, offered);
    MessageWindow messages;
    const bool done = for_each_marked_until([&](int index) {
        if (messages.stop_asked()) return false;
        dos::PathText target = text;
        if (!expand_macros(target)) return true;
        const FileEntry& e = file_list[size_t(index)];
        return convert_file(dos::listed(e.host_name), e.name, target, direction, messages) != ConvertResult::stopped;
    });
    if (!done) messages.message(direction == Conversion::asciify ? asciify_stopped_text : binify_stopped_text);
    messages.finish();
    return Redraw::reread;
}

}  // namespace

Redraw split_key() { return segment_command(SegmentTool::split); }
Redraw join_key() { return segment_command(SegmentTool::join); }
Redraw asciify_key() { return convert_command(Conversion::asciify); }
Redraw binify_key() { return convert_command(Conversion::binify); }

}  // namespace koz
