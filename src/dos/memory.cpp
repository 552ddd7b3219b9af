// Memory figures from the kernel's /proc/meminfo (values in kB).
#include "dos/memory.h"

#include <charconv>
#include <optional>
#include <string>

#include "dos/files.h"

namespace koz::dos {
namespace {

constexpr const char* meminfo_path = "/proc/meminfo";
// MemTotal and MemAvailable stand in the first lines; the whole text is
// about 1.5 KB.
constexpr size_t meminfo_bytes = 4096;

// The number after "name:" at the start of a line, or nothing.
std::optional<uint64_t> field(std::string_view text, std::string_view name)
{
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        if (line.size() <= name.size() || line.substr(0, name.size()) != name || line[name.size()] != ':') continue;
        line.remove_prefix(name.size() + 1);
        while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
        uint64_t value = 0;
        auto [end_of_number, error] = std::from_chars(line.data(), line.data() + line.size(), value);
        if (error != std::errc() || end_of_number == line.data()) return std::nullopt;
        return value;
    }
    return std::nullopt;
}

}  // namespace

bool parse_meminfo(std::string_view text, MemorySize& out)
{
    const std::optional<uint64_t> total = field(text, "MemTotal");
    if (!total) return false;
    std::optional<uint64_t> available = field(text, "MemAvailable");
    if (!available) available = field(text, "MemFree");
    out.total_kb = *total;
    out.available_kb = available ? *available : 0;
    return true;
}

Error host_memory(MemorySize& out)
{
    std::string text(meminfo_bytes, '\0');
    size_t done = 0;
    if (read_host_file(meminfo_path, text.data(), text.size(), done) != Error::none) return Error::read_fault;
    text.resize(done);
    return parse_meminfo(text, out) ? Error::none : Error::read_fault;
}

}  // namespace koz::dos
