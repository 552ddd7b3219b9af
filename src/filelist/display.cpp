#include "filelist/display.h"

#include <cstring>

#include "dos/ascii.h"

namespace koz {

// Decimal digits with a '.' before the last three when there are more than
// three (the value never exceeds 999 999 here, so one separator suffices).
static std::string grouped(uint64_t value)
{
    std::string digits = std::to_string(value);
    if (digits.size() > 3) digits.insert(digits.size() - 3, 1, '.');
    return digits;
}

std::string size_text(int64_t size)
{
    if (size < 0) size = 0;
    uint64_t value = uint64_t(size);
    if (value <= 999999) return grouped(value);
    if (value <= 999999999) return grouped(value / 1024) + "K";
    // From a gigabyte on: megabytes, and past what nine columns hold, the
    // next unit (DOS sizes never got there).
    static const char units[] = {'M', 'G', 'T', 'P'};
    value /= 1048576;
    size_t unit = 0;
    while (value > 999999 && unit + 1 < sizeof units) {
        value /= 1024;
        ++unit;
    }
    return grouped(value) + units[unit];
}

// Where the name's extension starts, or npos for none (a dot at position 0
// starts the base: ".bashrc").
static size_t extension_start(const std::string& name)
{
    if (name == "." || name == "..") return std::string::npos;
    size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == name.size()) return std::string::npos;
    return dot + 1;
}

char plain_mark_char(const FileEntry& entry)
{
    return extension_start(entry.name) == std::string::npos ? ' ' : '.';
}

static void put(FileEntry& entry, int position, std::string_view text)
{
    for (size_t i = 0; i < text.size() && position + int(i) < display_length; ++i)
        entry.display[position + int(i)] = text[i];
}

DisplayName split_display_name(std::string_view name)
{
    DisplayName out;
    if (name == "." || name == "..") {
        out.dots = true;
        out.base = name;
        return out;
    }
    size_t dot = name.rfind('.');
    out.base = name;
    // A name of dots only ("...") is all base, so it never shows as "..".
    if (dot != std::string::npos && dot > 0 && name.find_first_not_of('.') != std::string::npos) {
        // "NAME." has an empty extension and no dot in position 8.
        out.base = name.substr(0, dot);
        out.extension = name.substr(dot + 1);
        out.extension_at = dot + 1;
    }
    return out;
}

void make_display(FileEntry& entry)
{
    std::memset(entry.display, ' ', display_length);
    entry.display[display_length] = '\0';

    const DisplayName name = split_display_name(entry.name);
    if (name.dots) {
        put(entry, 0, name.base);
    } else {
        if (name.base.size() > 8) {
            put(entry, 0, name.base.substr(0, 7));
            entry.display[7] = '~';
        } else {
            put(entry, 0, name.base);
        }
        if (!name.extension.empty()) {
            entry.display[mark_position] = '.';
            put(entry, extension_position, name.extension.substr(0, 3));
        }
    }

    std::string column;
    if (is_label(entry))
        column = "<LBL>";
    else if (is_directory(entry))
        column = "<DIR>";
    else
        column = size_text(entry.size);
    put(entry, display_length - int(column.size()), column);
}

void lower_ascii(char* text, size_t length)
{
    for (size_t i = 0; i < length; ++i) text[i] = dos::ascii_lower(text[i]);
}

void lower_ascii(std::string& text)
{
    lower_ascii(text.data(), text.size());
}

}  // namespace koz
