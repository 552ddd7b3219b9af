#include "tools/convert.h"

#include <memory>

#include "dos/error.h"
#include "dos/files.h"
#include "tools/hex_text.h"

namespace koz {

// The DOS program wrote "Input error!\n" with the description of the last
// system error after it, as perror does; nothing failed, so that is none.
const char* const input_error_text = "Input error!\n: No error";
const char* const asciify_stopped_text = "Asciify stopped";
const char* const binify_stopped_text = "Binify stopped";

std::string not_found_text(std::string_view name)
{
    return "file " + std::string(name) + " not found";
}

namespace {

// Bytes read at once; the text of a block of them is at most about twice as
// long. Large enough that the system calls cost nothing next to the work.
constexpr size_t block_size = 256 * 1024;

// A failed read or write ends the conversion with one of these.
std::string read_error_text(std::string_view name) { return "Error reading file " + std::string(name); }
std::string write_error_text(std::string_view name) { return "Error writing file " + std::string(name); }

enum class Streamed { whole, failed, stopped };

// Reads blocks of the source and writes what `convert` makes of each;
// `end` writes what is left at the end. A failure is told; a stop is
// asked for between blocks.
template <typename Convert, typename End>
Streamed stream(dos::Handle in, dos::Handle out, size_t out_size, Convert convert, End end,
            std::string_view source_name, const std::string& target, ConvertMessages& messages)
{
    const auto input = std::make_unique_for_overwrite<uint8_t[]>(block_size);
    const auto output = std::make_unique_for_overwrite<uint8_t[]>(out_size);
    auto put = [&](size_t count) {
        size_t stored = 0;
        if (dos::write_file(out, output.get(), count, stored) == dos::Error::none) return true;
        messages.message(write_error_text(target));
        return false;
    };
    for (;;) {
        if (messages.stop_asked()) return Streamed::stopped;
        size_t got = 0;
        if (dos::read_file(in, input.get(), block_size, got) != dos::Error::none) {
            messages.message(read_error_text(source_name));
            return Streamed::failed;
        }
        if (got == 0) break;
        if (!put(convert(input.get(), got, output.get()))) return Streamed::failed;
    }
    return put(end(output.get())) ? Streamed::whole : Streamed::failed;
}

}  // namespace

ConvertResult convert_file(const dos::PathRef& source, std::string_view source_name, const dos::PathText& target,
                           Conversion direction, ConvertMessages& messages)
{
    bool same = false;
    dos::same_file(source, target, same);
    if (same) return ConvertResult::same_file;

    dos::Handle in = 0;
    if (dos::open_file(source, dos::OpenMode::read, in) != dos::Error::none) {
        messages.message(not_found_text(source_name));
        return ConvertResult::not_opened;
    }
    dos::Handle out = 0;
    bool is_source = false;
    if (dos::create_file(target, out, in, &is_source) != dos::Error::none) {
        dos::close_file(in);
        if (is_source) return ConvertResult::same_file;  // it became the source meanwhile
        messages.message(not_found_text(target.text()));
        return ConvertResult::not_opened;
    }

    Streamed written = Streamed::failed;
    if (direction == Conversion::asciify) {
        HexEncoder encoder;
        written = stream(
            in, out, HexEncoder::max_text(block_size),
            [&](const uint8_t* bytes, size_t n, uint8_t* text) {
                return encoder.encode(bytes, n, reinterpret_cast<char*>(text));
            },
            [](uint8_t*) { return size_t(0); }, source_name, target.text(), messages);
    } else {
        HexDecoder decoder;
        auto tell_input_errors = [&] {
            if (const uint64_t errors = decoder.take_input_errors()) messages.message(input_error_text, errors);
        };
        written = stream(
            in, out, block_size,
            [&](const uint8_t* text, size_t n, uint8_t* bytes) {
                const size_t made = decoder.decode(text, n, bytes);
                tell_input_errors();
                return made;
            },
            [&](uint8_t* bytes) {
                const size_t made = decoder.finish(bytes);
                tell_input_errors();
                return made;
            },
            source_name, target.text(), messages);
    }
    dos::close_file(in);
    if (written == Streamed::stopped) {
        dos::delete_open_file(target, out);  // a part of the target is no target
        dos::close_file(out);
        return ConvertResult::stopped;
    }
    // A late write failure can first show when the file is closed.
    if (dos::close_file(out) != dos::Error::none && written == Streamed::whole)
        messages.message(write_error_text(target.text()));
    return ConvertResult::done;
}

}  // namespace koz
