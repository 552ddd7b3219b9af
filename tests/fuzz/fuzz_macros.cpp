// Command templates, names and directories of any bytes through the expansion
// (both forms) and the caret splitter: never a crash, never more than the
// buffer holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const std::string_view template_text = next_part(rest);
    koz::MacroContext context;
    context.name = std::string(next_part(rest));
    context.current_dir = std::string(next_part(rest));
    context.host_root = std::string(next_part(rest));
    context.host_dir = std::string(next_part(rest));

    for (koz::MacroForm form : {koz::MacroForm::dos_text, koz::MacroForm::shell_text}) {
        std::string result;
        if (koz::expand_template(template_text, context, form, result)) {
            if (result.size() > koz::command_buffer_limit) std::abort();
            const koz::CommandPlan plan = koz::plan_command(result, {.pause = true, .swap = true}, 1);
            size_t length = 0;
            for (const std::string& segment : plan.segments) length += segment.size();
            if (plan.segments.empty() || length > result.size()) std::abort();
        }
    }
    const koz::CommandPlan plan = koz::plan_command(template_text, {.pause = true, .swap = true}, 0);
    if (plan.segments.empty()) std::abort();

    // Substituted names and paths never split a command, whatever they hold.
    std::string command;
    if (koz::expand_template("x <F1> <F2> <F7><F8> <F9>", context, koz::MacroForm::shell_text, command) &&
        koz::plan_command(command, true, true, 1).segments.size() != 1)
        std::abort();
    return 0;
}
