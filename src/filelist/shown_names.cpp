#include "filelist/shown_names.h"

#include <string>

#include "config/config_image.h"
#include "dos/cp437.h"
#include "filelist/display.h"

namespace koz {

namespace {

// The host characters beside each byte of the name; empty when it has none
// (the name shows as its CP437 text).
std::u32string name_glyphs(const FileEntry& entry)
{
    // Every character CP437 lacks is a '?' in the name: most names have none,
    // and need not be looked at again.
    if (!may_show_host_characters(entry)) return {};
    std::u32string glyphs = dos::stand_in_glyphs(entry.host_name);
    if (glyphs.size() != entry.name.size()) return {};
    return glyphs;
}

std::string lowered(std::string text, bool lowercase)
{
    if (lowercase) lower_ascii(text);
    return text;
}

}  // namespace

ui::GlyphText shown_name(const FileEntry& entry, bool lowercase)
{
    return ui::GlyphText(lowered(entry.name, lowercase), name_glyphs(entry));
}

ui::GlyphText shown_display(const FileEntry& entry, int length)
{
    const std::string_view display(entry.display, size_t(length));
    const std::u32string glyphs = name_glyphs(entry);
    if (glyphs.empty()) return ui::GlyphText(std::string(display));
    const std::string name = lowered(entry.name, config.lowercase_names != 0);
    const DisplayName parts = split_display_name(name);
    if (parts.dots) return ui::GlyphText(std::string(display));

    const std::u32string_view all(glyphs);
    ui::GlyphText out(std::string(parts.base), std::u32string(all.substr(0, parts.base.size())));
    if (out.columns() > 8) {
        out.fit(7);
        out.append(1, '~');
    } else {
        out.fit(8);
    }
    out.append(display.substr(size_t(mark_position), 1));
    ui::GlyphText extension(std::string(parts.extension),
                            std::u32string(all.substr(parts.extension_at, parts.extension.size())));
    extension.fit(3);
    out.append(extension);
    if (length > size_column_position) out.append(display.substr(size_t(size_column_position)));
    return out;
}

}  // namespace koz
